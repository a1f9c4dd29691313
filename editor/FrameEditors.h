#pragma once
// The editors of the 28 frame kinds as tables: each item places one control,
// gives it its caption, list or range, and may bind it to integers of the
// frame record. The view walks a kind's table to show a frame and again, with
// the same items, to store it.

#include <span>

#include "compat/forms/geometry.h"
#include "editor/PageFrames.h"

namespace nadri {

// What an item puts into its control when it is laid out.
enum class EditorFill {
    PLAIN,    // moved and shown only
    CAPTION,  // labels, check boxes, buttons and group boxes: the text
    CHOICES,  // a combo of fixed choices
    NAMES,    // a combo of the document's names
    RANGE,    // a numeric edit; its up-down stands right of it with the range
    SCROLL,   // a preview scroll bar: the range, scrolled back to 0
};

// How an item's control and the frame's integers are exchanged.
enum class EditorStore {
    NONE,          // layout only
    NUMBER,        // edit <-> int
    CHECK,         // check box <-> 0 or 1
    CHOICE,        // combo selection <-> int; nothing chosen stores `none`
    OPTIONAL,      // check box `id` with edit `pair`: the edit's value when ticked, NONE when not
    ORDERED,       // edits `id` and `pair` <-> ints `field` and `field2`, smaller end first
    SPRITE_FRAME,  // edit <-> int `field`, bounded by the frames of the action in int `field2`
    FLASH_COLOR,   // the view's flash colour <-> int
};

struct EditorItem {
    int id = 0;
    compat::forms::Rect place;
    EditorFill fill = EditorFill::PLAIN;
    const char* caption = nullptr;
    std::span<const char* const> choices = {};
    NameSource names = NameSource::NONE;
    int low = 0;
    int high = 0;
    EditorStore store = EditorStore::NONE;
    int field = 0;
    int field2 = 0;
    int pair = 0;
    int none = 0;
};

// The editor of a frame kind; empty for the kinds without fields and for a
// value outside the kinds.
std::span<const EditorItem> FrameEditor(int kind);

// The up-down paired with a numeric edit, 0 for an id that is no numeric edit.
int SpinOfEdit(int editId);

}  // namespace nadri
