#pragma once
// What a form or dialog is made of: its controls in creation order. The order
// fixes the tab order and each up-down button's buddy (the item before it).

#include <string>
#include <vector>

#include "compat/forms/geometry.h"

namespace compat::forms {

enum class ControlKind {
    TabStrip,      // button-style tabs of fixed width
    Label,         // centred text on a sunken edge
    PlainText,     // left-aligned text without edge (dialogs)
    Icon,          // the application icon (dialogs)
    PictureFrame,  // black sunken frame the owner draws into
    GroupBox,
    PushButton,
    DefaultPushButton,  // the button Enter presses
    CheckButton,        // automatic check box drawn as a push button
    SimpleCombo,        // edit field over an always-open list
    DropDownCombo,      // edit field with a list that drops down
    Edit,
    ListBox,
    HScrollBar,
    VScrollBar,
    SpinButton,  // up-down arrows; the buddy is the edit created just before
};

struct TemplateItem {
    int id = 0;
    ControlKind kind = ControlKind::Label;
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
