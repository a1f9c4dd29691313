#pragma once
// What a form or dialog is made of: its controls in creation order. The order
// fixes the tab order and each up-down button's buddy (the item before it).

#include <string>
#include <vector>

#include "compat/forms/geometry.h"

namespace compat::forms {

enum class ControlKind {
    TAB_STRIP,      // button-style tabs of fixed width
    LABEL,         // centred text on a sunken edge
    PLAIN_TEXT,     // left-aligned text without edge (dialogs)
    ICON,          // the application icon (dialogs)
    PICTURE_FRAME,  // black sunken frame the owner draws into
    GROUP_BOX,
    PUSH_BUTTON,
    DEFAULT_PUSH_BUTTON,  // the button Enter presses
    CHECK_BUTTON,        // automatic check box drawn as a push button
    SIMPLE_COMBO,        // edit field over an always-open list
    DROP_DOWN_COMBO,      // edit field with a list that drops down
    EDIT,
    LIST_BOX,
    H_SCROLL_BAR,
    V_SCROLL_BAR,
    SPIN_BUTTON,  // up-down arrows; the buddy is the edit created just before
};

struct TemplateItem {
    int id = 0;
    ControlKind kind = ControlKind::LABEL;
    std::string caption;  // UTF-8
    Rect place;           // pixels; forms lay out by code, so often empty
};

struct FormTemplate {
    std::string caption;  // dialogs only
    Size size;            // client size in pixels
    std::vector<TemplateItem> items;
};

// The form font: a Japanese gothic face in place of the original form font.
inline constexpr const char* FORM_FONT_FAMILY = "Noto Sans CJK JP";
inline constexpr int FORM_FONT_POINTS = 9;

}  // namespace compat::forms
