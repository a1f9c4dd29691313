/*
 * Describes, as tables of items, the controls that edit a kind of frame: where a control stands,
 * what fills it, its range and the numbered field its value goes to. Small constexpr helpers build
 * the items, and most tables are fixed at compile time; the motion and random tables are put
 * together at run time from shared lists. FrameEditor picks the table for a kind and hands out a
 * view of it, not a copy. Control ids and some field numbers recur from table to table, so an id
 * or field has to be read together with its kind.
 */
#include "editor/FrameEditors.h"

#include <array>
#include <vector>

#include "editor/NadriForm.h"
#include "fighterdata/Records.h"

namespace nadri {

namespace {

using compat::forms::Rect;
using Choices = std::span<const char* const>;

// One item of each kind of control; the grid helpers below place them.
constexpr EditorItem Label(int id, int x, int y, int width, const char* text) {
    // Members not named here keep EditorItem's defaults, store and field among them. Designated
    // initializers must follow the order in which the members are declared.
    return {.id = id, .place = {x, y, width, 20}, .fill = EditorFill::CAPTION, .caption = text};
}
constexpr EditorItem Text(int id, Rect place, const char* text) {
    return {.id = id, .place = place, .fill = EditorFill::CAPTION, .caption = text};
}
constexpr EditorItem Plain(int id, Rect place) {
    return {.id = id, .place = place};
}
constexpr EditorItem Scroll(int id, Rect place, int low, int high) {
    return {.id = id, .place = place, .fill = EditorFill::SCROLL, .low = low, .high = high};
}
// Gives a range but sets no store: where a table uses a bare edit, another item names its id as
// pair and stores its value.
constexpr EditorItem Edit(int id, int x, int y, int width, int low, int high) {
    return {.id = id, .place = {x, y, width, 20}, .fill = EditorFill::RANGE, .low = low, .high = high};
}
constexpr EditorItem Number(int id, int x, int y, int width, int low, int high, int field) {
    EditorItem item = Edit(id, x, y, width, low, high);
    item.store = EditorStore::NUMBER;
    item.field = field;
    return item;
}
constexpr EditorItem Check(int id, int x, int y, int width, const char* text, int field) {
    EditorItem item = Label(id, x, y, width, text);
    item.store = EditorStore::CHECK;
    item.field = field;
    return item;
}
// One item covers two controls: the check box id and the edit recorded as pair. The table also
// needs an Edit item with that id, which brings the range. In the gauge table, check 1260 has pair
// 1226 and field 121, and edit 1226 allows 0 to 10000.
constexpr EditorItem Optional(int id, int x, int y, int width, const char* text, int edit, int field) {
    EditorItem item = Label(id, x, y, width, text);
    item.store = EditorStore::OPTIONAL;
    item.field = field;
    item.pair = edit;
    return item;
}
constexpr EditorItem Choice(int id, Rect place, Choices choices, int field, int none) {
    // The item keeps a view of the choices, not a copy, so the array behind it must outlive the
    // item; the arrays below have static storage.
    return {.id = id,
            .place = place,
            .fill = EditorFill::CHOICES,
            .choices = choices,
            .store = EditorStore::CHOICE,
            .field = field,
            .none = none};
}
constexpr EditorItem Names(int id, Rect place, NameSource names, int field, int none) {
    return {.id = id,
            .place = place,
            .fill = EditorFill::NAMES,
            .names = names,
            .store = EditorStore::CHOICE,
            .field = field,
            .none = none};
}
// Edit `id` holds the low end as typed, edit `pair` the high end.
constexpr EditorItem Ordered(int id, int x, int y, int width, int field, int field2, int pair) {
    // These limits apply to the low edit alone; the item for the pair has to state its own.
    EditorItem item = Edit(id, x, y, width, -10000, 10000);
    item.store = EditorStore::ORDERED;
    item.field = field;
    item.field2 = field2;
    item.pair = pair;
    return item;
}

// The grid of the kinds other than motion: labels at 220, controls at 305,
// a row every 25 pixels.
constexpr int LABEL_X = 220;
constexpr int CONTROL_X = 305;
// A name list in the grid ends at 305 + 140 = 445, so the frame edit stands 5 pixels to its right.
constexpr int TARGET_FRAME_X = 450;
constexpr int MAX_FRAME_NUMBER = 500;

constexpr EditorItem GridLabel(int id, int y, const char* text) {
    return Label(id, LABEL_X, y, 80, text);
}
constexpr EditorItem GridNumber(int id, int y, int low, int high, int field) {
    return Number(id, CONTROL_X, y, 50, low, high, field);
}
constexpr EditorItem GridEdit(int id, int y) {
    return Edit(id, CONTROL_X, y, 50, -10000, 10000);
}
constexpr EditorItem GridCheck(int id, int y, const char* text, int field) {
    return Check(id, LABEL_X, y, 80, text, field);
}
constexpr EditorItem GridOptional(int id, int y, const char* text, int edit, int field) {
    return Optional(id, LABEL_X, y, 80, text, edit, field);
}
constexpr EditorItem GridChoice(int id, int y, Choices choices, int field, int none, int width = 80,
                                int height = 60) {
    // The height, 60 or more in these tables, exceeds the row step of 25. List rectangles
    // therefore overlap the rows below, and spacing is judged by x, y and width.
    return Choice(id, {CONTROL_X, y, width, height}, choices, field, none);
}
constexpr EditorItem GridNames(int id, int y, NameSource names, int field, int none) {
    return Names(id, {CONTROL_X, y, 140, 200}, names, field, none);
}
// The frame of a jump target, beside its action list.
// Kept on purpose: a branch's frame is stored as typed, also beyond the
// frames of the action it names.
constexpr EditorItem TargetFrame(int id, int y, int field, int x = TARGET_FRAME_X) {
    // In these tables the frame's field directly follows that of the action list beside it, as 79
    // and 80 do for the counter.
    return Number(id, x, y, 50, 0, MAX_FRAME_NUMBER, field);
}

constexpr const char* DEPTH[] = {"手前", "通常", "奥"};
constexpr const char* ATTRIBUTES[] = {"属性なし", "強攻撃",       "弱攻撃", "上吹っ飛び",
                                      "前のめり", "後ろ吹っ飛び", "投げ",   "浮き"};
constexpr const char* COUNTER_OPS[] = {"セット", "プラス", "マイナス", "移動"};
constexpr const char* COMPARE[] = {"等しい", "超える", "未満"};
constexpr const char* COORDINATES[] = {"絶対座標", "相対座標", "完全相対"};
// Four poses in four orientations: position = 4 * orientation + pose, counted from 0. Position 5
// is 4 * 1 + 1, the second pose turned right.
constexpr const char* IMAGES[] = {
    "上段強やられ",         "下段強やられ",         "上段弱やられ",         "下段弱やられ",
    "上段強やられ右回転",   "下段強やられ右回転",   "上段弱やられ右回転",   "下段弱やられ右回転",
    "上段強やられ左回転",   "下段強やられ左回転",   "上段弱やられ左回転",   "下段弱やられ左回転",
    "上段強やられ上下反転", "下段強やられ上下反転", "上段弱やられ上下反転", "下段弱やられ上下反転",
};
// A separate list from IMAGES with its own order and its own field, 132 against 125, so a position
// in one means nothing in the other.
constexpr const char* REACTIONS[] = {
    "空中落下",     "上段強やられ",     "下段強やられ",     "上段弱やられ", "下段弱やられ",
    "上吹っ飛び",   "前のめり",         "後ろ吹っ飛び",     "浮き",         "空中弱やられ",
    "空中強やられ", "しゃがみ弱やられ", "しゃがみ強やられ",
};
constexpr const char* FACING[] = {"右", "左"};
constexpr const char* POINT_FACING[] = {"右", "左", "反転"};
constexpr const char* AIRBORNE[] = {"通常移動", "空中移動"};
constexpr const char* RECT_KINDS[] = {"やられ矩形", "画像矩形", "攻撃矩形", "ガード矩形"};
constexpr const char* STANCES[] = {"空中", "地上", "しゃがみ"};
constexpr const char* BACKDROPS[] = {"ノーマル", "ブラック", "ホワイト"};

// The part of the motion page that does not depend on the rectangle list; MakeMotion appends the
// rest. The scroll bars touch the preview: it spans x 220 to 540 and y 40 to 280, and the bars
// start at y 280 and x 540. Moving the preview means moving both bars.
constexpr EditorItem MOTION_FIXED[] = {
    // The picture preview and its scrolling.
    Plain(1178, {220, 40, 320, 240}),
    Scroll(1395, {220, 280, 320, 15}, -160, 160),
    Scroll(1397, {540, 40, 15, 240}, -60, 320),
    // Below the preview.
    Label(1003, 220, 300, 80, "画像番号"),
    Number(1223, 305, 300, 60, 0, 1024, 1),
    Label(1004, 220, 325, 80, "修正座標 X"),
    Number(1225, 305, 325, 60, -10000, 10000, 5),
    Label(1005, 220, 350, 80, "修正座標 Y"),
    Number(1226, 305, 350, 60, -10000, 10000, 6),
    Check(1260, 400, 300, 80, "半透明", 3),
    Check(1376, 400, 325, 80, "ガード不可", 15),
    Label(1007, 400, 350, 50, "奥行き"),
    Choice(1336, {455, 350, 80, 60}, DEPTH, 2, 1),
    // Right of the preview.
    Label(1006, 560, 40, 80, "表示ﾌﾚｰﾑ数"),
    Number(1227, 645, 40, 60, 1, 10000, 4),
    Optional(1386, 560, 65, 80, "移動量 X", 1228, 7),
    Edit(1228, 645, 65, 60, -10000, 10000),
    Optional(1387, 560, 90, 80, "移動量 Y", 1229, 8),
    Edit(1229, 645, 90, 60, -10000, 10000),
    Optional(1388, 560, 115, 80, "重力 X", 1230, 9),
    Edit(1230, 645, 115, 60, -10000, 10000),
    Optional(1389, 560, 140, 80, "重力 Y", 1231, 10),
    Edit(1231, 645, 140, 60, -10000, 10000),
    Label(1008, 560, 165, 80, "攻撃属性"),
    Choice(1258, {645, 165, 80, 160}, ATTRIBUTES, 11, 0),
    Label(1009, 560, 190, 80, "攻撃レベル"),
    Number(1232, 645, 190, 60, 0, 10000, 16),
    Label(1010, 560, 215, 80, "威力"),
    Number(1233, 645, 215, 60, -10000, 10000, 19),
    Label(1011, 560, 240, 80, "威力 X"),
    Number(1234, 645, 240, 60, -10000, 10000, 20),
    Label(1012, 560, 265, 80, "威力 Y"),
    Number(1235, 645, 265, 60, -10000, 10000, 21),
    Check(1377, 560, 290, 80, "空中攻撃", 17),
    Check(1378, 560, 315, 80, "空中ガード", 18),
    // Mark actions.
    Label(1013, 730, 40, 80, "相殺マーク"),
    Names(1339, {815, 40, 140, 200}, NameSource::ACTIONS, 12, NONE),
    Label(1014, 730, 65, 80, "ガードマーク"),
    Names(1340, {815, 65, 140, 200}, NameSource::ACTIONS, 13, NONE),
    Label(1015, 730, 90, 80, "ヒットマーク"),
    Names(1341, {815, 90, 140, 200}, NameSource::ACTIONS, 14, NONE),
    Text(1024, {5, 380, 525, 280}, "各矩形"),
};

// Copies the fixed items, then adds nine for each hit rectangle: a check box, and a label and an
// edit for each of the four edges. An entry added to HIT_RECTANGLES appears on the page with no
// change here.
std::vector<EditorItem> MakeMotion() {
    static constexpr const char* EDGES[] = {"左", "上", "右", "下"};
    std::vector<EditorItem> items(std::begin(MOTION_FIXED), std::end(MOTION_FIXED));
    for (const HitRectangle& block : HIT_RECTANGLES) {
        items.push_back(Check(block.check, block.x, block.y, 100, block.text, block.flag));
        // A block at x 10 indents its labels by 10, any other by 5: 10 gives 20, and 180 would
        // give 185. The edits follow 35 further on, at 55 or 220.
        const int labelX = block.x + (block.x == 10 ? 10 : 5);
        for (int edge = 0; edge < 4; ++edge) {
            // The check box takes the block's own row, so the edges start one row lower: with
            // block.y 400 they fall at 425, 450, 475 and 500.
            const int y = block.y + 25 * (edge + 1);
            items.push_back(Label(block.labels[edge], labelX, y, 30, EDGES[edge]));
            // 左 and 上 carry the pair with 右 and 下: stored smaller end first.
            if (edge < 2) {
                // Edge 0 stores to rect and rect + 2, edge 1 to rect + 1 and rect + 3. With rect
                // 30, the 左 edit stores fields 30 and 32 and names the 右 edit as its pair.
                items.push_back(Ordered(block.edits[edge], labelX + 35, y, 50, block.rect + edge,
                                        block.rect + edge + 2, block.edits[edge + 2]));
            } else {
                // No store is set here: the item two edges earlier writes this value, and a store
                // of its own would give the field a second writer.
                items.push_back(Edit(block.edits[edge], labelX + 35, y, 50, -10000, 10000));
            }
        }
    }
    return items;
}

constexpr EditorItem COUNTER[] = {
    GridLabel(1003, 65, "操作方法"),
    GridChoice(1336, 65, COUNTER_OPS, 73, COUNTER_ADD),
    GridLabel(1004, 90, "カウンター指定"),
    Names(1258, {CONTROL_X, 90, 140, 200}, NameSource::COUNTERS, 74, 0),
    GridLabel(1005, 115, "移動先ｶｳﾝﾀｰ"),
    Names(1339, {CONTROL_X, 115, 140, 200}, NameSource::COUNTERS, 75, NONE),
    GridLabel(1006, 140, "操作値"),
    GridNumber(1223, 140, -10000, 10000, 76),
    GridLabel(1007, 165, "分岐方法"),
    GridChoice(1340, 165, COMPARE, 77, NONE),
    GridLabel(1008, 190, "分岐値"),
    GridNumber(1225, 190, -10000, 10000, 78),
    GridLabel(1009, 215, "アクション"),
    GridNames(1341, 215, NameSource::ACTIONS, 79, NONE),
    TargetFrame(1226, 215, 80),
};

// Field numbers do not follow the rows: the check boxes use 68, 71 and 72, the coordinates below
// them 69 and 70. Field 72 is also used by the point move table.
constexpr EditorItem ADD_SPRITE[] = {
    GridLabel(1003, 65, "座標状態"),
    GridChoice(1336, 65, COORDINATES, 63, 1),
    GridLabel(1004, 90, "アクション"),
    GridNames(1258, 90, NameSource::ACTIONS, 64, 0),
    // Guard: the start frame is kept inside the sprite's own action, stored
    // after that action so the bound is the one just chosen.
    {.id = 1223,
     .place = {TARGET_FRAME_X, 90, 50, 20},
     .fill = EditorFill::RANGE,
     .low = 0,
     .high = MAX_FRAME_NUMBER,
     .store = EditorStore::SPRITE_FRAME,
     .field = 65,
     .field2 = 64},
    Check(1260, 220, 115, 80, "手前に表示", 68),
    Check(1376, 305, 115, 80, "時間外動作", 71),
    Check(1377, 390, 115, 80, "画面内動作", 72),
    GridLabel(1005, 140, "出現座標 X"),
    GridNumber(1225, 140, -10000, 10000, 69),
    GridLabel(1006, 165, "出現座標 Y"),
    GridNumber(1226, 165, -10000, 10000, 70),
};

constexpr EditorItem SOUND[] = {
    Number(1223, 220, 65, 60, 0, 1024, 62),
    Text(1118, {220, 90, 80, 20}, "再生"),
};

constexpr EditorItem MOVIE[] = {
    GridLabel(1003, 65, "ムービー番号"),
    GridNumber(1223, 65, 0, 999, 87),
};

// The interval must be at least 1, while the time and the count may be 0. The last two fields are
// crossed against the screen: the count is 86 and the check box below it 85.
constexpr EditorItem AFTERIMAGE[] = {
    GridLabel(1003, 65, "残像間隔"),    GridNumber(1223, 65, 1, 10000, 83), GridLabel(1004, 90, "表示時間"),
    GridNumber(1225, 90, 0, 10000, 84), GridLabel(1005, 115, "残像数"),     GridNumber(1226, 115, 0, 255, 86),
    GridCheck(1260, 140, "半透明", 85),
};

constexpr EditorItem GOTO[] = {
    GridLabel(1003, 65, "アクション"),
    GridNames(1336, 65, NameSource::ACTIONS, 88, NONE),
    TargetFrame(1223, 65, 89),
};

// The MP, HP and time checks differ only in where their fields are.
constexpr std::array<EditorItem, 7> GaugeCheck(int compare) {
    // Four fields in a row start at compare: the comparison, the value, the action and its frame.
    // For 100 these are 100 to 103. The array type states seven items; an eighth does not compile,
    // and leaving one out puts a default item at the end.
    return {
        GridLabel(1003, 65, "チェック方法"), GridChoice(1336, 65, COMPARE, compare, NONE),
        GridLabel(1005, 90, "基準値"),       GridNumber(1223, 90, 0, 500, compare + 1),
        GridLabel(1004, 115, "成立時"),      GridNames(1258, 115, NameSource::ACTIONS, compare + 2, NONE),
        TargetFrame(1225, 115, compare + 3),
    };
}
// The bases are 6 apart while each table uses four fields, so 104, 105, 110 and 111 are not
// touched by these checks.
constexpr auto MP_CHECK = GaugeCheck(100);
constexpr auto HP_CHECK = GaugeCheck(106);
constexpr auto TIME_CHECK = GaugeCheck(112);

// HP stands first on the screen but has the higher field in each pair: the gains are 119 for HP
// and 118 for MP, the maximums 121 and 120.
constexpr EditorItem GAUGE[] = {
    GridLabel(1003, 65, "ＨＰ増加量"),
    GridNumber(1223, 65, -10000, 10000, 119),
    GridLabel(1004, 90, "ＭＰ増加量"),
    GridNumber(1225, 90, -10000, 10000, 118),
    GridOptional(1260, 115, "ＨＰ最大値", 1226, 121),
    Edit(1226, CONTROL_X, 115, 50, 0, 10000),
    GridOptional(1376, 140, "ＭＰ最大値", 1227, 120),
    Edit(1227, CONTROL_X, 140, 50, 0, 10000),
};

constexpr EditorItem TIMER[] = {
    GridCheck(1260, 65, "タイマーオン", 122),
};

// Shares fields 123, 124 and 127 to 131 with the enemy action table, which has a reaction list in
// place of the picture list and no check box for field 126. A change to a shared field affects
// both kinds.
constexpr EditorItem CONTROL_ENEMY[] = {
    GridOptional(1260, 65, "座標 X", 1223, 123),
    GridEdit(1223, 65),
    GridOptional(1376, 90, "座標 Y", 1225, 124),
    GridEdit(1225, 90),
    GridLabel(1003, 115, "イメージ"),
    GridChoice(1336, 115, IMAGES, 125, 0, 140, 200),
    GridCheck(1377, 140, "手前表示", 126),
    GridLabel(1004, 165, "向き"),
    GridChoice(1258, 165, FACING, 127, 0, 40, 60),
    GridOptional(1378, 190, "移動値 X", 1226, 128),
    GridEdit(1226, 190),
    GridOptional(1379, 215, "移動値 Y", 1227, 129),
    GridEdit(1227, 215),
    GridOptional(1380, 240, "重力 X", 1228, 130),
    GridEdit(1228, 240),
    GridOptional(1381, 265, "重力 Y", 1229, 131),
    GridEdit(1229, 265),
};

constexpr EditorItem ENEMY_ACTION[] = {
    GridOptional(1260, 65, "座標 X", 1223, 123),
    GridEdit(1223, 65),
    GridOptional(1376, 90, "座標 Y", 1225, 124),
    GridEdit(1225, 90),
    GridLabel(1003, 115, "イメージ"),
    GridChoice(1336, 115, REACTIONS, 132, 0, 140, 200),
    GridLabel(1004, 140, "向き"),
    GridChoice(1258, 140, FACING, 127, 0, 40, 60),
    GridOptional(1378, 165, "移動値 X", 1226, 128),
    GridEdit(1226, 165),
    GridOptional(1379, 190, "移動値 Y", 1227, 129),
    GridEdit(1227, 190),
    GridOptional(1380, 215, "重力 X", 1228, 130),
    GridEdit(1228, 215),
    GridOptional(1381, 240, "重力 Y", 1229, 131),
    GridEdit(1229, 240),
};

constexpr EditorItem ENEMY_GAUGE[] = {
    GridLabel(1003, 65, "ＨＰ増加量"),
    GridNumber(1223, 65, -10000, 10000, 119),
    GridLabel(1004, 90, "ＭＰ増加量"),
    GridNumber(1225, 90, -10000, 10000, 118),
};

// Three captioned boxes surround their rows, and the first row of each stands 20 below the box's
// top: 45 and 65, 135 and 155, 245 and 265. A row added to a box needs 25 more height, and the
// boxes below have to move down with it.
constexpr EditorItem SCREEN_EFFECT[] = {
    Text(1024, {215, 45, 165, 75}, "画面停止"),
    GridLabel(1003, 65, "停止まで"),
    GridNumber(1223, 65, 0, 10000, 133),
    GridLabel(1004, 90, "停止時間"),
    GridNumber(1225, 90, 0, 10000, 134),
    Text(1026, {215, 135, 165, 95}, "フラッシュ"),
    GridLabel(1005, 155, "時間"),
    GridNumber(1226, 155, 0, 10000, 135),
    GridLabel(1006, 180, "間隔"),
    GridNumber(1227, 180, 0, 10000, 136),
    GridLabel(1007, 205, "発光色"),
    {.id = 1398, .place = {305, 205, 30, 20}, .store = EditorStore::FLASH_COLOR, .field = 137},
    Text(1174, {340, 205, 35, 20}, "色選択"),
    Text(1027, {215, 245, 165, 120}, "揺らす"),
    GridCheck(1260, 265, "左右に揺らす", 138),
    GridCheck(1376, 290, "固定", 139),
    GridLabel(1008, 315, "大きさ"),
    GridNumber(1228, 315, 0, 10000, 140),
    GridLabel(1009, 340, "時間"),
    GridNumber(1229, 340, 0, 10000, 141),
};

constexpr EditorItem LINE_CHECK[] = {
    GridLabel(1003, 65, "手前"),
    GridNames(1336, 65, NameSource::ACTIONS, 92, NONE),
    TargetFrame(1223, 65, 93),
    GridLabel(1004, 90, "奥"),
    GridNames(1258, 90, NameSource::ACTIONS, 96, NONE),
    TargetFrame(1225, 90, 97),
};

constexpr EditorItem POINT_MOVE[] = {
    GridCheck(1260, 65, "相対座標", 142),
    GridLabel(1003, 90, "位置 X"),
    GridNumber(1223, 90, 0, 500, 143),
    GridLabel(1004, 115, "位置 Y"),
    GridNumber(1225, 115, 0, 500, 144),
    GridLabel(1005, 140, "向き"),
    GridChoice(1336, 140, POINT_FACING, 145, NONE),
    GridLabel(1006, 165, "移動状態"),
    GridChoice(1258, 165, AIRBORNE, 146, NONE, 100, 60),
    GridCheck(1376, 190, "画面内動作", 72),
};

constexpr EditorItem CHARACTER_CHANGE[] = {
    GridLabel(1003, 65, "キャラクター"),
    Names(1336, {CONTROL_X, 65, 140, 200}, NameSource::CHARACTERS, 147, 0),
    GridLabel(1004, 90, "移動状態"),
    GridChoice(1258, 90, AIRBORNE, 148, NONE, 100, 60),
};

// The pairs run across the rows: left 150 goes with right 152, top 151 with bottom 153. Edits 1226
// and 1227 carry only their range; 1223 and 1225 store for them.
constexpr EditorItem DISTANCE_BRANCH[] = {
    GridLabel(1008, 65, "矩形選択"),
    GridChoice(1336, 65, RECT_KINDS, 149, 0, 140, 100),
    // Guard: the range is stored smaller end first on each axis, like the
    // motion frame's rectangles; as typed it could never overlap anything.
    GridLabel(1003, 90, "間合い 左"),
    Ordered(1223, CONTROL_X, 90, 50, 150, 152, 1226),
    GridLabel(1004, 115, "間合い 上"),
    Ordered(1225, CONTROL_X, 115, 50, 151, 153, 1227),
    GridLabel(1005, 140, "間合い 右"),
    GridEdit(1226, 140),
    GridLabel(1006, 165, "間合い 下"),
    GridEdit(1227, 165),
    GridLabel(1007, 190, "成立時"),
    GridNames(1258, 190, NameSource::ACTIONS, 154, NONE),
    TargetFrame(1228, 190, 155, 460),
    GridLabel(1009, 215, "位置状態"),
    GridChoice(1339, 215, STANCES, 145, NONE, 140, 200),
    GridCheck(1260, 240, "やられ判定", 37),
};

constexpr EditorItem SHADOW[] = {
    GridCheck(1260, 65, "影表示", 158),
    GridLabel(1003, 90, "画像番号"),
    GridNumber(1223, 90, 0, 1024, 159),
};

// Ten action lists, one per row, from y 65 down to 65 + 25 * 9 = 290. The ids are listed because
// they are not a plain run, and the fields come from the record's own table.
std::vector<EditorItem> MakeRandom() {
    static constexpr int COMBOS[10] = {1336, 1258, 1339, 1340, 1341, 1342, 1343, 1344, 1345, 1346};
    std::vector<EditorItem> items;
    for (int i = 0; i < 10; ++i) {
        items.push_back(GridNames(COMBOS[i], 65 + 25 * i, NameSource::ACTIONS,
                                  CActionFrame::RANDOM_ACTION_INTS[i], NONE));
    }
    return items;
}

// Field 1 is the picture number in the motion table and the backdrop here; the kind decides which.
constexpr EditorItem BACKGROUND_CHANGE[] = {
    Choice(1336, {220, 65, 140, 60}, BACKDROPS, 1, NONE),
};

}  // namespace

std::span<const EditorItem> FrameEditor(int kind) {
    // Both lists are built on the first call, whatever kind it asks for, and then kept. The
    // returned span points into them, so a plain local vector would leave it dangling. Static
    // locals are initialized once even when several threads call together.
    static const std::vector<EditorItem> motion = MakeMotion();
    static const std::vector<EditorItem> random = MakeRandom();
    // A new kind needs a case here besides its table; without one it falls to the default and gets
    // an empty span.
    switch (kind) {
        case FRAME_MOTION:
            return motion;
        case FRAME_COUNTER:
            return COUNTER;
        case FRAME_ADD_SPRITE:
            return ADD_SPRITE;
        case FRAME_SOUND:
            return SOUND;
        case FRAME_MOVIE:
            return MOVIE;
        case FRAME_AFTERIMAGE:
            return AFTERIMAGE;
        case FRAME_GOTO:
            return GOTO;
        case FRAME_MP_CHECK:
            return MP_CHECK;
        case FRAME_HP_CHECK:
            return HP_CHECK;
        case FRAME_TIME_CHECK:
            return TIME_CHECK;
        case FRAME_GAUGE:
            return GAUGE;
        case FRAME_TIMER:
            return TIMER;
        case FRAME_CONTROL_ENEMY:
            return CONTROL_ENEMY;
        case FRAME_ENEMY_ACTION:
            return ENEMY_ACTION;
        case FRAME_ENEMY_GAUGE:
            return ENEMY_GAUGE;
        case FRAME_SCREEN_EFFECT:
            return SCREEN_EFFECT;
        case FRAME_LINE_CHECK:
            return LINE_CHECK;
        case FRAME_POINT_MOVE:
            return POINT_MOVE;
        case FRAME_CHARACTER_CHANGE:
            return CHARACTER_CHANGE;
        case FRAME_DISTANCE_BRANCH:
            return DISTANCE_BRANCH;
        case FRAME_SHADOW:
            return SHADOW;
        case FRAME_RANDOM:
            return random;
        case FRAME_BACKGROUND_CHANGE:
            return BACKGROUND_CHANGE;
        default:
            // Release, death, line move, the music kinds and unknown kinds.
            return {};
    }
}

}  // namespace nadri
