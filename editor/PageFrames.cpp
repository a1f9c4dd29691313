/*
 * Supplies the tables that drive the form's pages: where each control of a page stands and what it
 * shows, and what each hide routine clears, empties and hides. The frames are compile-time
 * constants found by page number, and the view works through their rows in order. The hide tables
 * are built at run time, because they are filtered by the controls the form really has, and are
 * then kept. Many control ids serve several pages with another place, caption or list. A frame
 * therefore relies on the lists having been emptied before it is laid out.
 */
#include "editor/PageFrames.h"

#include <algorithm>
#include <initializer_list>

#include "editor/NadriForm.h"

namespace nadri {

namespace {

using compat::forms::Rect;

// Only the pointer is kept, so the text must outlive the table, as a string literal does.
constexpr FrameRow Caption(int id, Rect place, const char* text) {
    return {.id = id, .place = place, .content = FrameContent::CAPTION, .caption = text};
}
// Content stays at FrameRow's own default; for a caption that must change with the page, use
// Caption instead.
constexpr FrameRow Keep(int id, Rect place) {
    return {.id = id, .place = place};
}
// Names the source only; the entries are read from the document when the row is laid out.
constexpr FrameRow Names(int id, Rect place, NameSource source) {
    return {.id = id, .place = place, .content = FrameContent::NAMES, .names = source};
}
// Marks a list that starts without entries. Laying it out does not clear it, so its id has to be
// among those MakeAll empties, as 1120, 1400, 1401, 1410 and 1415 are.
constexpr FrameRow Empty(int id, Rect place) {
    return {.id = id, .place = place, .content = FrameContent::EMPTY};
}
// The id must be an edit with a bound number, because the value is written through NumberValue.
constexpr FrameRow Basic(int id, Rect place, int field) {
    return {.id = id, .place = place, .content = FrameContent::BASIC_VALUE, .basicField = field};
}
// For up-downs only, since LayOutRow casts the control without a check. Both limits are passed on
// to SetRange.
constexpr FrameRow Range(int id, Rect place, int low, int high) {
    return {.id = id, .place = place, .content = FrameContent::SPIN_RANGE, .rangeLow = low, .rangeHigh = high};
}
constexpr FrameRow Folder(int id, Rect place) {
    return {.id = id, .place = place, .content = FrameContent::FOLDER_TEXT};
}
constexpr FrameRow NewName(int id, Rect place) {
    return {.id = id, .place = place, .content = FrameContent::NEW_NAME_TEXT};
}
constexpr FrameRow Preview(int id, Rect place) {
    return {.id = id, .place = place, .content = FrameContent::PREVIEW};
}

// Each value takes a label, an edit and an up-down. The up-down touches the edit's right side: 140
// + 50 = 190.
constexpr FrameRow BASIC_FRAME[] = {
    Caption(1001, {10, 40, 120, 20}, "フォルダ指定"), Folder(1257, {140, 40, 400, 20}),
    Caption(1002, {10, 65, 120, 20}, "最大ＨＰ"),     Basic(1223, {140, 65, 50, 20}, BASIC_MAX_HP),
    Range(1224, {190, 65, 20, 20}, 0, 10000),         Caption(1003, {10, 90, 120, 20}, "初期ＨＰ"),
    Basic(1225, {140, 90, 50, 20}, BASIC_INITIAL_HP),  Range(1264, {190, 90, 20, 20}, 0, 10000),
    Caption(1004, {10, 115, 120, 20}, "最大ＭＰ"),    Basic(1226, {140, 115, 50, 20}, BASIC_MAX_MP),
    Range(1265, {190, 115, 20, 20}, 0, 10000),        Caption(1005, {10, 140, 120, 20}, "初期ＭＰ"),
    Basic(1227, {140, 140, 50, 20}, BASIC_INITIAL_MP), Range(1266, {190, 140, 20, 20}, 0, 10000),
};

// Buttons 1029 and 1043 return in CPU_FRAME with other texts, so both frames set the captions
// anew.
constexpr FrameRow CHARACTER_FRAME[] = {
    Names(1263, {5, 40, 100, 230}, NameSource::CHARACTERS),
    Caption(1029, {5, 275, 100, 20}, "キャラ追加"),
    Caption(1043, {5, 300, 100, 20}, "キャラ削除"),
};

// Buttons 1031 and 1032 add and delete here but move entries up and down in CPU_FRAME.
constexpr FrameRow COUNTER_FRAME[] = {
    Names(1284, {5, 40, 100, 230}, NameSource::COUNTERS),
    Caption(1031, {5, 275, 100, 20}, "カウンター追加"),
    Caption(1032, {5, 300, 100, 20}, "カウンター削除"),
    NewName(1337, {5, 325, 100, 20}),
    Keep(1417, {5, 350, 100, 20}),
};

// List 1256 gets the frame kinds here and the status kinds in STATUS_FRAME, which is why it must
// be emptied between the two pages.
constexpr FrameRow ACTION_FRAME[] = {
    Caption(1001, {5, 40, 100, 20}, "アクション"),
    Names(1394, {5, 65, 100, 255}, NameSource::ACTIONS),
    Caption(1103, {5, 325, 100, 20}, "アクション追加"),
    Caption(1115, {5, 350, 100, 20}, "アクション削除"),
    NewName(1337, {5, 375, 100, 20}),
    Caption(1417, {5, 400, 100, 20}, "変更"),
    Caption(1418, {5, 425, 100, 20}, "コピー"),
    Caption(1002, {110, 40, 100, 20}, "フレーム"),
    Names(1256, {110, 65, 100, 230}, NameSource::FRAME_KINDS),
    Empty(1120, {110, 85, 100, 233}),
    Keep(1116, {110, 325, 100, 20}),
    Keep(1117, {110, 350, 100, 20}),
};

// Only the characters are filled in at this point. Commands belong to one character, so 1400
// starts without entries, and so does 1401.
constexpr FrameRow COMMAND_FRAME[] = {
    Caption(1001, {5, 40, 100, 20}, "キャラクター"),
    Names(1399, {5, 85, 100, 233}, NameSource::CHARACTERS),
    Caption(1002, {110, 40, 100, 20}, "コマンド"),
    Empty(1400, {110, 65, 100, 255}),
    Keep(1175, {110, 325, 100, 20}),
    Keep(1176, {110, 350, 100, 20}),
    Keep(1177, {110, 375, 100, 20}),
    Keep(1179, {110, 400, 100, 20}),
    NewName(1337, {5, 375, 100, 20}),
    Keep(1417, {5, 400, 100, 20}),
    Caption(1003, {215, 40, 100, 20}, "フレーム"),
    Empty(1401, {215, 85, 100, 233}),
    Keep(1180, {215, 325, 100, 20}),
    Keep(1181, {215, 350, 100, 20}),
};

// List 1415 holds one entry per status object here, while the CPU page uses the same control for
// its items and starts it empty.
constexpr FrameRow STATUS_FRAME[] = {
    Names(1256, {5, 40, 100, 120}, NameSource::STATUS_KINDS),
    Names(1415, {5, 65, 100, 200}, NameSource::STATUS_OBJECTS),
    Keep(1413, {5, 270, 100, 20}),
    Keep(1414, {5, 295, 100, 20}),
    Preview(1416, {110, 40, 150, 50}),
};

// List 1120 shows the characters here, though the action page lays the same control out empty.
constexpr FrameRow CPU_FRAME[] = {
    Caption(1033, {5, 40, 100, 20}, "キャラクター"),
    Names(1120, {5, 85, 100, 255}, NameSource::CHARACTERS),
    Caption(1004, {110, 40, 100, 20}, "動作リスト"),
    Empty(1410, {110, 65, 100, 255}),
    Caption(1029, {110, 325, 100, 20}, "動作追加"),
    Caption(1043, {110, 350, 100, 20}, "動作削除"),
    Caption(1031, {110, 375, 100, 20}, "上移動"),
    Caption(1032, {110, 400, 100, 20}, "下移動"),
    Caption(1005, {215, 40, 100, 20}, "アクション"),
    Names(1336, {215, 65, 100, 255}, NameSource::ACTIONS),
    Empty(1415, {215, 85, 100, 233}),
    Caption(1103, {215, 325, 100, 20}, "アクション追加"),
    Caption(1115, {215, 350, 100, 20}, "アクション削除"),
};

// The position in this array is the page number, so the order must follow the PAGE_ constants. An
// entry left out at the end would become an empty span and show a blank page.
constexpr std::span<const FrameRow> FRAMES[PAGE_COUNT] = {
    BASIC_FRAME, CHARACTER_FRAME, COUNTER_FRAME, ACTION_FRAME, COMMAND_FRAME, STATUS_FRAME, CPU_FRAME,
};

// A run of ids as the routines write them; only ids on the form count.
struct Ids {
    int first;
    int last;
    // Converts implicitly, so that single ids and runs can be mixed in one list: 1030 becomes the
    // run from 1030 to 1030.
    constexpr Ids(int id) : first(id), last(id) {}  // NOLINT: a single id reads as itself
    // Both ends belong to the run. Two numbers in inner braces are therefore a range: {1001, 1028}
    // covers 28 ids, not two.
    constexpr Ids(int from, int to) : first(from), last(to) {}
};

std::vector<int> Expand(std::initializer_list<Ids> runs) {
    std::vector<int> ids;
    for (const Ids& run : runs) {
        for (int id = run.first; id <= run.last; ++id) {
            // Numbers inside a run that the form lacks are dropped, so a run may span gaps and the
            // view can look up every id it gets.
            if (FormHasControl(id)) ids.push_back(id);
        }
    }
    return ids;
}

// Every control of the form but the tab strip and the exceptions.
std::vector<int> AllExcept(std::initializer_list<Ids> exceptions) {
    const std::vector<int> keep = Expand(exceptions);
    std::vector<int> ids;
    for (const auto& item : NadriFormTemplate().items) {
        // The tab strip must stay, as it is the way to another page.
        if (item.id == IDC_TAB_PAGE) continue;
        if (std::find(keep.begin(), keep.end(), item.id) != keep.end()) continue;
        ids.push_back(item.id);
    }
    // Makes the order independent of the order of items in the form template.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Used before a whole page is replaced: every selection goes, and so do the entries of all lists
// that the frames fill by appending.
HideRoutine MakeAll() {
    return {SEL_ALL,
            Expand({1120,
                    1256,
                    1258,
                    1259,
                    1262,
                    1263,
                    1284,
                    1309,
                    1310,
                    1336,
                    {1339, 1375},
                    1394,
                    1399,
                    1400,
                    1401,
                    1410,
                    1415}),
            AllExcept({})};
}

// List 1263 and buttons 1029 and 1043 are left out of the runs, so the character page's own frame
// stays on screen.
HideRoutine MakeCharacterFields() {
    return {SEL_CHARACTER, Expand({1256, 1258, 1259, 1262, 1309, 1310, 1336, {1339, 1375}}),
            Expand({{1001, 1028},
                    1030,
                    1033,
                    1035,
                    {1049, 1061},
                    1102,
                    {1104, 1112},
                    {1223, 1226},
                    1256,
                    1258,
                    1259,
                    1262,
                    1264,
                    1265,
                    1309,
                    1310,
                    1336,
                    {1339, 1375}})};
}

// Covers three rows of label, edit and up-down: 1223 with 1224, 1225 with 1264, 1226 with 1265. No
// list is emptied, so the counter list keeps its entries.
HideRoutine MakeCounterFields() {
    return {SEL_COUNTER, {}, Expand({1001, 1002, 1003, 1223, 1224, 1225, 1226, 1264, 1265})};
}

// Hides the name edit 1337 and the buttons 1417 and 1418 too, since renaming and copying need a
// chosen action. Only the action's selection is cleared; the frame's index is not touched here.
HideRoutine MakeActionFields() {
    return {SEL_ACTION, Expand({1258, 1336, {1339, 1375}}),
            Expand({{1003, 1028}, 1030, 1033, 1035,         {1049, 1061}, 1102,
                    {1104, 1112}, 1118, 1174, 1178,         {1223, 1247}, 1257,
                    1258,         1260, 1261, {1264, 1283}, {1285, 1308}, {1313, 1331},
                    {1336, 1393}, 1395, 1397, 1398,         1417,         1418})};
}

// Unlike the action routine, this one skips 1337, 1417 and 1418, because the action stays chosen
// and can still be renamed or copied.
HideRoutine MakeFrameFields() {
    return {SEL_FRAME, Expand({1258, 1263, 1284, 1336, {1339, 1375}}),
            Expand({{1003, 1028}, 1030, 1033,         1035, {1049, 1061}, 1102, {1104, 1112}, 1118,
                    1174,         1178, {1223, 1247}, 1257, 1258,         1260, 1261,         {1263, 1308},
                    {1313, 1331}, 1336, {1338, 1393}, 1395, 1397,         1398})};
}

// Clears no selection, so the chosen command survives and a caller that wants it gone must reset
// it. Labels 1001 to 1003 and the lists 1399 to 1401 belong to the page's frame and are left out.
HideRoutine MakeCommandFields() {
    return {0, Expand({1120, 1256, 1258, 1263, 1284, 1336, {1339, 1375}, 1394}),
            Expand({{1004, 1033}, 1035, 1043, {1049, 1061}, {1102, 1112}, {1115, 1118},
                    1120,         1174, 1178, {1223, 1247}, 1256,         1257,
                    1258,         1260, 1261, {1263, 1308}, {1313, 1331}, 1336,
                    {1338, 1395}, 1397, 1398, {1402, 1409}})};
}

// Lists what remains instead of what goes, so a control added to the form is hidden by default. An
// exception is merely not hidden: 1417 and 1418 are not brought into view by it.
HideRoutine MakeStatusFields() {
    return {SEL_STATUS_OBJECT, Expand({1120, 1258, 1263, 1284, 1336, {1339, 1375}, 1394, 1399, 1400, 1401}),
            AllExcept({1256, 1259, 1262, 1309, 1310, {1413, 1419}})};
}

// The CPU character, pattern and item stay chosen; only the selections of the other pages are
// cleared. The runs begin at 1341, so 1339 and 1340 are neither emptied nor hidden, unlike in the
// routines above.
HideRoutine MakeCpuFields() {
    return {SEL_CHARACTER | SEL_ACTION | SEL_FRAME | SEL_COUNTER | SEL_STATUS_OBJECT | SEL_COMMAND,
            Expand({1259, 1262, 1263, 1284, 1309, 1310, {1341, 1375}, 1394, 1399, 1400, 1401}),
            Expand({{1007, 1012}, {1016, 1028}, 1030,         1035, {1049, 1061},
                    1102,         {1104, 1112}, 1116,         1117, 1118,
                    {1174, 1181}, {1226, 1230}, {1232, 1247}, 1257, {1259, 1263},
                    {1265, 1269}, {1271, 1310}, {1313, 1331}, 1337, 1338,
                    {1341, 1395}, {1397, 1409}, 1413,         1414, {1416, 1419}})};
}

}  // namespace

std::span<const FrameRow> PageFrame(int page) {
    // A tab strip without a selection may give a negative page; the empty span then makes ShowPage
    // lay out nothing.
    if (page < 0 || page >= PAGE_COUNT) return {};
    return FRAMES[page];
}

const HideRoutine& HideRoutineTable(HideRoutineId routine) {
    // All eight tables are built together at the first call, whichever one is asked for, so the
    // form template must be available by then. They live until the program ends, so callers may
    // hold the reference.
    static const HideRoutine all = MakeAll();
    static const HideRoutine character = MakeCharacterFields();
    static const HideRoutine counter = MakeCounterFields();
    static const HideRoutine action = MakeActionFields();
    static const HideRoutine frame = MakeFrameFields();
    static const HideRoutine command = MakeCommandFields();
    static const HideRoutine status = MakeStatusFields();
    static const HideRoutine cpu = MakeCpuFields();
    switch (routine) {
        case HideRoutineId::ALL:
            return all;
        case HideRoutineId::CHARACTER_FIELDS:
            return character;
        case HideRoutineId::COUNTER_FIELDS:
            return counter;
        case HideRoutineId::ACTION_FIELDS:
            return action;
        case HideRoutineId::FRAME_FIELDS:
            return frame;
        case HideRoutineId::COMMAND_FIELDS:
            return command;
        case HideRoutineId::STATUS_FIELDS:
            return status;
        case HideRoutineId::CPU_FIELDS:
            return cpu;
    }
    // Reached only by a value that is none of the enumerators; it gets the routine that hides
    // everything.
    return all;
}

}  // namespace nadri
