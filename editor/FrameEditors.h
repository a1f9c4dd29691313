#pragma once
// The editors of the 28 frame kinds as tables: each item places one control,
// gives it its caption, list or range, and may bind it to integers of the
// frame record. The view walks a kind's table to show a frame and again, with
// the same items, to store it.

#include <array>
#include <span>

#include "compat/forms/geometry.h"
#include "compat/forms/keys.h"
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

// One of the motion frame's eight hit rectangles: its block in the motion
// editor (the enable box at the corner, the four edges below), the frame's
// ints, the letter key that arms it for mouse editing and its preview colour.
struct HitRectangle {
    int x, y;
    int check;
    const char* text;
    int flag;                  // int of the enable flag
    int rect;                  // int of the left edge
    std::array<int, 4> edits;  // left, top, right, bottom
    std::array<int, 4> labels;
    compat::forms::Key key;
    compat::forms::Rgb colour;
};

inline constexpr compat::forms::Rgb ATTACK{255, 0, 0}, UPPER_HURT{255, 255, 0}, LOWER_HURT{0, 255, 0},
    GUARD{0, 255, 255}, PUSH{255, 0, 255};
// Attack 1 and 2, upper hurt 1 and 2, lower hurt 1 and 2, guard, push.
// clang-format off
inline constexpr std::array<HitRectangle, 8> HIT_RECTANGLES = {{
    {10,  400, 1379, "攻撃矩形１(A)",     22, 24, {1236, 1237, 1238, 1239}, {1016, 1017, 1018, 1019},
     compat::forms::Key::A, ATTACK},
    {10,  525, 1380, "攻撃矩形２ (Z)",    23, 28, {1240, 1241, 1242, 1243}, {1020, 1021, 1022, 1023},
     compat::forms::Key::Z, ATTACK},
    {145, 400, 1381, "やられ上段１ (S)",  37, 39, {1244, 1245, 1246, 1247}, {1049, 1050, 1051, 1052},
     compat::forms::Key::S, UPPER_HURT},
    {145, 525, 1382, "やられ上段２ (X)",  38, 43, {1288, 1290, 1291, 1292}, {1053, 1054, 1055, 1056},
     compat::forms::Key::X, UPPER_HURT},
    {280, 400, 1383, "やられ下段１ (D)",  47, 49, {1293, 1294, 1295, 1296}, {1057, 1058, 1059, 1060},
     compat::forms::Key::D, LOWER_HURT},
    {280, 525, 1384, "やられ下段２ (C)",  48, 53, {1297, 1298, 1299, 1300}, {1061, 1105, 1106, 1107},
     compat::forms::Key::C, LOWER_HURT},
    {410, 400, 1261, "ガード矩形 (F)",    32, 33, {1301, 1302, 1303, 1304}, {1108, 1109, 1110, 1111},
     compat::forms::Key::F, GUARD},
    {410, 525, 1385, "ぶつかり矩形 (V)",  57, 58, {1305, 1306, 1307, 1308}, {1112, 1025, 1030, 1033},
     compat::forms::Key::V, PUSH},
}};
// clang-format on

}  // namespace nadri
