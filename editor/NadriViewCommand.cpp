// The command page: the characters, the commands of the chosen character and
// the steps of the chosen command; the command's own fields or one step's
// fourteen input conditions.

#include <array>
#include <span>
#include <string>

#include "compat/forms/controls.h"
#include "editor/NadriView.h"
#include "editor/PageSelection.h"
#include "fighterdata/NadriDoc.h"

using compat::forms::ComboBox;
using compat::forms::Notify;
using compat::forms::Rect;
using compat::forms::SpinButton;

namespace {

// Upper end of the up-down ranges for the command's numbers and level as well as for the steps'
// hold counts.
constexpr int MAX_STEP_VALUE = 10000;

// The kind decides how ShowCommandFields fills a row and how StoreCommandPage reads it back. Both
// switch on it without a default, so a new kind needs a case in each.
enum class CommandFieldKind {
    NUMBER,  // edit with its up-down
    CHOICE,  // fixed entries, NONE when nothing is chosen
    ACTION,  // the action names, NONE when nothing is chosen
    LEVEL,   // check box paired with an edit: NONE while unticked
    GROUP,   // a group box only
};

// The position of an entry is the stored value, here 0 for 右 and 1 for 左. Reordering or inserting
// entries would change the meaning of existing records.
constexpr const char* FACING_ENTRIES[] = {"右", "左"};
// Stored by position as well: 0 for 通常移動, 1 for 空中移動.
constexpr const char* MOVEMENT_ENTRIES[] = {"通常移動", "空中移動"};

// One table row drives both directions, showing and storing, so a field added to COMMAND_ROWS
// needs no further code as long as its kind exists.
struct CommandRow {
    CommandFieldKind kind;
    int label;  // the check box of LEVEL, the group box of GROUP
    Rect labelPlace;
    const char* caption;
    // The edit of NUMBER and LEVEL or the combo of CHOICE and ACTION; a GROUP row leaves it 0.
    int field = 0;
    Rect fieldPlace{};
    int spin = 0;
    Rect spinPlace{};
    int low = 0;
    int high = 0;
    std::span<const char* const> entries{};
    // An index in ints into CCommand, used through CommandInts. It need not follow the table
    // order: the rows labelled 1013, 1014 and 1015 use 11, 10 and 9.
    int ints = 0;  // the field's place in the command record
};

constexpr Rect Label(int x, int y) {
    return {x, y, 80, 20};
}

// The lower limit is a parameter because the time limit starts at 1; the upper one is the same for
// each number.
constexpr CommandRow Number(int label, Rect at, const char* caption, int edit, Rect editAt, int spin,
                            Rect spinAt, int low, int ints) {
    return {CommandFieldKind::NUMBER, label, at,  caption, edit, editAt, spin, spinAt, low,
            MAX_STEP_VALUE,           {},    ints};
}
// The range starts at 0, since the absence of a level is expressed by the check box and not by a
// special number in the edit.
constexpr CommandRow Level(int box, Rect at, const char* caption, int edit, Rect editAt, int spin,
                           Rect spinAt, int ints) {
    return {CommandFieldKind::LEVEL, box, at,  caption, edit, editAt, spin, spinAt, 0,
            MAX_STEP_VALUE,          {},  ints};
}
constexpr CommandRow Choice(int label, Rect at, const char* caption, int combo, Rect comboAt,
                            std::span<const char* const> entries, int ints) {
    return {CommandFieldKind::CHOICE, label, at, caption, combo, comboAt, 0, {}, 0, 0, entries, ints};
}
// The entries stay empty here: action names belong to the document and can change, so
// ShowCommandFields takes them from there each time.
constexpr CommandRow Action(int label, Rect at, const char* caption, int combo, Rect comboAt, int ints) {
    return {CommandFieldKind::ACTION, label, at, caption, combo, comboAt, 0, {}, 0, 0, {}, ints};
}
// The remaining members keep their defaults. The resulting ints of 0 is read by ShowCommandFields
// but not used for a group.
constexpr CommandRow Group(int box, Rect at, const char* caption) {
    return {CommandFieldKind::GROUP, box, at, caption};
}

// In the order the page lays them out.
const CommandRow COMMAND_ROWS[] = {
    Number(1004, Label(320, 65), "タイムリミット", 1223, {405, 65, 50, 20}, 1224, {455, 65, 20, 20}, 1, 0),
    Choice(1005, Label(320, 90), "向き", 1256, {405, 90, 80, 60}, FACING_ENTRIES, 1),
    Choice(1006, Label(320, 115), "移動状態", 1336, {405, 115, 100, 60}, MOVEMENT_ENTRIES, 2),
    Action(1007, Label(320, 140), "フィルタ１", 1258, {405, 140, 140, 200}, 3),
    Action(1008, Label(320, 165), "フィルタ２", 1339, {405, 165, 140, 200}, 4),
    Action(1009, Label(320, 190), "フィルタ３", 1340, {405, 190, 140, 200}, 5),
    Action(1010, Label(320, 215), "フィルタ４", 1341, {405, 215, 140, 200}, 6),
    Action(1011, Label(320, 240), "フィルタ５", 1342, {405, 240, 140, 200}, 7),
    Level(1260, Label(320, 265), "レベル", 1225, {405, 265, 50, 20}, 1264, {455, 265, 20, 20}, 8),
    Group(1024, {320, 290, 240, 125}, "コマンド成立時"),
    Action(1013, Label(325, 310), "空中", 1343, {410, 310, 140, 200}, 11),
    Action(1014, Label(325, 335), "立ち", 1344, {410, 335, 140, 200}, 10),
    Action(1015, Label(325, 360), "しゃがみ", 1345, {410, 360, 140, 200}, 9),
    Choice(1016, Label(325, 385), "向き", 1346, {410, 385, 80, 60}, FACING_ENTRIES, 12),
};

// The step's inputs, one row each: up, down, left, right, the diagonals and
// buttons 1 to 6.
constexpr int STEP_INPUTS = 14;
// The index is the input's number in the step's holdCount and state arrays, and the five control
// tables below run parallel to it. An input moved in one table must be moved in all of them.
constexpr const char* INPUT_NAMES[STEP_INPUTS] = {"上",   "下", "左", "右", "左上", "左下", "右上",
                                                  "右下", "Ａ", "Ｂ", "Ｃ", "Ｘ",   "Ｙ",   "Ｚ"};
// The numbers do not run on: 1260 serves 上 and 1261 stands at index 10 for Ｃ. 1260 is also the
// level check box of the command's own fields, so the two sets of fields cannot be on the page
// together.
constexpr int CHARGE_CHECKS[STEP_INPUTS] = {1260, 1376, 1377, 1378, 1379, 1380, 1381,
                                            1382, 1383, 1384, 1261, 1385, 1386, 1387};
// 1223 and 1225 double as the time limit and level edits of the command. What they mean at a given
// moment depends on m_nCurFrame.
constexpr int CHARGE_EDITS[STEP_INPUTS] = {1223, 1225, 1226, 1227, 1228, 1229, 1230,
                                           1231, 1232, 1233, 1234, 1235, 1236, 1237};
constexpr int CHARGE_SPINS[STEP_INPUTS] = {1224, 1264, 1265, 1266, 1267, 1268, 1269,
                                           1270, 1271, 1272, 1273, 1274, 1275, 1276};
// The jump from 1393 to 1402 steps over 1399 to 1401, which are the character list, the command
// combo and the step list.
constexpr int STATE_CHECKS[STEP_INPUTS] = {1388, 1389, 1390, 1391, 1392, 1393, 1402,
                                           1403, 1404, 1405, 1406, 1407, 1408, 1409};
// Each of these except 1347 to 1349 is also a combo of the command's own fields, with other
// entries, so EmptyFieldCombos has to run between the two uses.
constexpr int STATE_COMBOS[STEP_INPUTS] = {1256, 1336, 1258, 1339, 1340, 1341, 1342,
                                           1343, 1344, 1345, 1346, 1347, 1348, 1349};
// The button states, by value.
constexpr const char* STATE_ENTRIES[] = {"ニュートラル", "ダウン", "溜め", "アップ"};

// Row 0 is at 65 and row 13 at 390. With a height of 20 the last row ends at 410, inside the group
// boxes, which end at 420.
int StepRowY(int k) {
    return 65 + 25 * k;
}

// The command record is a flat run of ints, numbered as the fields' table numbers them.
std::int32_t* CommandInts(CCommand& command) {
    // Relies on CCommand consisting of 32-bit ints without gaps. A member inserted in the middle
    // would shift the numbers used in COMMAND_ROWS.
    return reinterpret_cast<std::int32_t*>(&command);
}
const std::int32_t* CommandInts(const CCommand& command) {
    return reinterpret_cast<const std::int32_t*>(&command);
}

// The cast is unchecked, so the id must belong to a combo box.
ComboBox& Combo(CNadriView& view, int id) {
    return static_cast<ComboBox&>(*view.Control(id));
}

// Moved before it is shown, so that the control does not appear for a moment at the place another
// set of fields gave it.
void Show(CNadriView& view, int id, const Rect& place) {
    view.Control(id)->MoveWindow(place);
    view.Control(id)->ShowWindow(true);
}

void ShowSpin(CNadriView& view, int id, const Rect& place, int low, int high) {
    auto& spin = static_cast<SpinButton&>(*view.Control(id));
    spin.MoveWindow(place);
    spin.SetRange(low, high);
    spin.ShowWindow(true);
}

// The combos the page's fields use: m_cmbKind, m_cmbCpuAction, 1258 and 1339 to 1375.
void EmptyFieldCombos(CNadriView& view) {
    // The functions that show fields append their entries, so without this a second showing would
    // list 右, 左, 右, 左.
    view.m_cmbKind.ResetContent();
    view.m_cmbCpuAction.ResetContent();
    view.m_cmbField1258.ResetContent();
    for (int id = 1339; id <= 1375; ++id) Combo(view, id).ResetContent();
}

// Appends to the list, so the caller clears it first. Three steps give STEP 0 to STEP 2, the names
// being positions counted from 0.
void FillStepList(CNadriView& view, int steps) {
    for (int s = 0; s < steps; ++s) view.m_lstStep.InsertString(-1, "STEP " + std::to_string(s));
}

// Expects emptied combos. Numbers and ticks go into the bound values, so they reach the controls
// when the caller runs UpdateData(false).
void ShowCommandFields(CNadriView& view, const CNadriDoc& doc, const CCommand& command) {
    const std::int32_t* ints = CommandInts(command);
    for (const CommandRow& row : COMMAND_ROWS) {
        view.Control(row.label)->SetWindowText(row.caption);
        Show(view, row.label, row.labelPlace);
        const int value = ints[row.ints];
        switch (row.kind) {
            case CommandFieldKind::GROUP:
                break;
            case CommandFieldKind::NUMBER:
                *view.NumberValue(row.field) = value;
                Show(view, row.field, row.fieldPlace);
                ShowSpin(view, row.spin, row.spinPlace, row.low, row.high);
                break;
            // A level of 0 is shown as a ticked box with 0, and NONE as an unticked box with 0, so
            // the tick alone tells the two apart.
            case CommandFieldKind::LEVEL:
                *view.CheckValue(row.label) = value != NONE;
                *view.NumberValue(row.field) = value == NONE ? 0 : value;
                Show(view, row.field, row.fieldPlace);
                ShowSpin(view, row.spin, row.spinPlace, row.low, row.high);
                break;
            case CommandFieldKind::CHOICE:
            case CommandFieldKind::ACTION: {
                ComboBox& combo = Combo(view, row.field);
                if (row.kind == CommandFieldKind::CHOICE) {
                    for (const char* entry : row.entries) combo.InsertString(-1, entry);
                } else {
                    // Added in document order, which makes the list position equal to the action
                    // index that is stored.
                    for (int a = 0; a < doc.m_nActionCount; ++a)
                        combo.InsertString(-1, doc.m_strActionName[a]);
                }
                // The count is taken after filling, so the stored value is checked against the
                // complete list.
                combo.SetCurSel(nadri::ListPosition(value, combo.GetCount()));
                Show(view, row.field, row.fieldPlace);
                break;
            }
        }
    }
}

// The mask says whether an input's condition is in use, and required holds its value; each half of
// a row shows one such pair. The group boxes get new captions and places here because the
// command's own fields use 1024 differently.
void ShowStepFields(CNadriView& view, const CCommandStep& step) {
    view.m_grpBox1024.SetWindowText("溜め");
    Show(view, 1024, {320, 45, 140, 375});
    view.m_grpBox1026.SetWindowText("状態");
    Show(view, 1026, {465, 45, 170, 375});
    for (int k = 0; k < STEP_INPUTS; ++k) {
        const int y = StepRowY(k);
        view.Control(CHARGE_CHECKS[k])->SetWindowText(INPUT_NAMES[k]);
        *view.CheckValue(CHARGE_CHECKS[k]) = step.mask.holdCount[k] != 0;
        Show(view, CHARGE_CHECKS[k], {325, y, 50, 20});
        *view.NumberValue(CHARGE_EDITS[k]) = step.required.holdCount[k];
        Show(view, CHARGE_EDITS[k], {380, y, 50, 20});
        ShowSpin(view, CHARGE_SPINS[k], {430, y, 20, 20}, 0, MAX_STEP_VALUE);
        view.Control(STATE_CHECKS[k])->SetWindowText(INPUT_NAMES[k]);
        *view.CheckValue(STATE_CHECKS[k]) = step.mask.state[k] != 0;
        Show(view, STATE_CHECKS[k], {470, y, 50, 20});
        ComboBox& combo = Combo(view, STATE_COMBOS[k]);
        for (const char* entry : STATE_ENTRIES) combo.InsertString(-1, entry);
        // The position is the state itself: 2 selects 溜め.
        combo.SetCurSel(nadri::ListPosition(step.required.state[k], combo.GetCount()));
        Show(view, STATE_COMBOS[k], {525, y, 100, 100});
    }
}

}  // namespace

// Combo 1400 is both a list of commands and the place to type a new name, hence its two handlers.
void CNadriView::RegisterCommandHandlers() {
    OnNotify(1399, Notify::SELECTION_CHANGED, [this] { OnSelchangeCommandCharacterList(); });
    OnNotify(1400, Notify::SELECTION_CHANGED, [this] { OnSelchangeCommandCombo(); });
    OnNotify(1400, Notify::EDIT_CHANGED, [this] { OnEditchangeCommandCombo(); });
    OnNotify(1401, Notify::SELECTION_CHANGED, [this] { OnSelchangeStepList(); });
    OnNotify(1175, Notify::CLICKED, [this] { OnAddCommand(); });
    OnNotify(1176, Notify::CLICKED, [this] { OnDeleteCommand(); });
    OnNotify(1177, Notify::CLICKED, [this] { OnMoveCommandUp(); });
    OnNotify(1179, Notify::CLICKED, [this] { OnMoveCommandDown(); });
    OnNotify(1180, Notify::CLICKED, [this] { OnAddStep(); });
    OnNotify(1181, Notify::CLICKED, [this] { OnDeleteStep(); });
}

// Numbers and ticks are read from the bound values, combo choices directly from the controls.
// Nothing is written unless both the character and the command are valid indices.
void CNadriView::StoreCommandPage() {
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCharacter;
    const int k = m_nCurCommand;
    if (!nadri::Selects(c, doc.m_nCharacterCount) || !nadri::Selects(k, doc.m_nCommandCount[c])) return;
    // No step chosen means that the command's own fields are on the page. The test matters because
    // the controls are shared: edit 1223 holds the time limit here, but the hold count of 上 when a
    // step is shown.
    if (m_nCurFrame < 0) {
        std::int32_t* ints = CommandInts(*doc.m_pCommand[c][k]);
        for (const CommandRow& row : COMMAND_ROWS) {
            switch (row.kind) {
                case CommandFieldKind::GROUP:
                    break;
                case CommandFieldKind::NUMBER:
                    ints[row.ints] = *NumberValue(row.field);
                    break;
                case CommandFieldKind::LEVEL:
                    // Unticking drops the number: 5 with a tick is stored as 5, without one as
                    // NONE.
                    ints[row.ints] = *CheckValue(row.label) == 1 ? *NumberValue(row.field) : NONE;
                    break;
                case CommandFieldKind::CHOICE:
                case CommandFieldKind::ACTION: {
                    const int chosen = Combo(*this, row.field).GetCurSel();
                    ints[row.ints] = chosen < 0 ? NONE : chosen;
                    break;
                }
            }
        }
        return;
    }
    // Checked apart from the command, because the step count can be looked up only with valid
    // character and command indices.
    if (!nadri::Selects(m_nCurFrame, doc.m_nStepCount[c][k])) return;
    CCommandStep& step = *doc.m_pStep[c][k][m_nCurFrame];
    for (int input = 0; input < STEP_INPUTS; ++input) {
        step.mask.holdCount[input] = *CheckValue(CHARGE_CHECKS[input]);
        step.required.holdCount[input] = *NumberValue(CHARGE_EDITS[input]);
        step.mask.state[input] = *CheckValue(STATE_CHECKS[input]);
        const int chosen = Combo(*this, STATE_COMBOS[input]).GetCurSel();
        // Unlike the command's combos, an empty choice becomes 0, which is ニュートラル, and not NONE.
        step.required.state[input] = chosen < 0 ? 0 : chosen;
    }
}

// The old page is stored before the three current indices change, since they tell StoreCommandPage
// where the values belong. Command and step then go back to NONE, as their old numbers mean
// nothing for another character.
void CNadriView::OnSelchangeCommandCharacterList() {
    StorePage();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    m_nCurCharacter = nadri::CheckedSelection(m_lstCommandCharacter.GetCurSel(), doc.m_nCharacterCount);
    HideCommandFields();
    m_cmbCommand.ResetContent();
    m_nCurCommand = NONE;
    m_lstStep.ResetContent();
    m_nCurFrame = NONE;
    if (m_nCurCharacter != NONE) {
        // Appended in document order, so a position in the combo can be used directly as a command
        // index.
        for (int k = 0; k < doc.m_nCommandCount[m_nCurCharacter]; ++k) {
            m_cmbCommand.InsertString(-1, doc.m_strCommandName[m_nCurCharacter][k]);
        }
    }
    UpdateData(false);
}

// Shows the command's own fields and lists its steps without choosing one. Storing comes before
// the combos are emptied, or the old choices would be lost.
void CNadriView::OnSelchangeCommandCombo() {
    StorePage();
    HideCommandFields();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCharacter;
    // Checked before the command count is read, because c is used as an array index and may be
    // NONE.
    const bool character = nadri::Selects(c, doc.m_nCharacterCount);
    m_nCurCommand =
        character ? nadri::CheckedSelection(m_cmbCommand.GetCurSel(), doc.m_nCommandCount[c]) : NONE;
    // Marks the page as showing the command's own fields, so the next store writes the command
    // record and not a step.
    m_nCurFrame = NONE;
    m_lstStep.ResetContent();
    EmptyFieldCombos(*this);
    if (character && m_nCurCommand != NONE) {
        FillStepList(*this, doc.m_nStepCount[c][m_nCurCommand]);
        ShowCommandFields(*this, doc, *doc.m_pCommand[c][m_nCurCommand]);
    }
    UpdateData(false);
}

// Switches the page from the command's own fields to those of one step. If no valid step is
// selected, the fields stay hidden.
void CNadriView::OnSelchangeStepList() {
    StorePage();
    UpdateData(true);
    EmptyFieldCombos(*this);
    HideCommandFields();
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCharacter;
    const bool character = nadri::Selects(c, doc.m_nCharacterCount);
    // Read again from the combo because OnAddStep sets m_nCurCommand to NONE but leaves the
    // combo's selection; a click on a step finds the command again this way.
    m_nCurCommand =
        character ? nadri::CheckedSelection(m_cmbCommand.GetCurSel(), doc.m_nCommandCount[c]) : NONE;
    m_nCurFrame = m_nCurCommand != NONE
                      ? nadri::CheckedSelection(m_lstStep.GetCurSel(), doc.m_nStepCount[c][m_nCurCommand])
                      : NONE;
    if (m_nCurFrame != NONE) ShowStepFields(*this, *doc.m_pStep[c][m_nCurCommand][m_nCurFrame]);
    UpdateData(false);
}

// Typing gives up the current command. OnAddCommand therefore appends a typed name at the end,
// whereas with a command still picked it inserts at that command's position.
void CNadriView::OnEditchangeCommandCombo() {
    StorePage();
    m_lstStep.ResetContent();
    m_nCurFrame = NONE;
    m_nCurCommand = NONE;
    m_lstStep.SetCurSel(-1);
    HideCommandFields();
}

void CNadriView::OnAddCommand() {
    StorePage();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCharacter;
    if (nadri::Selects(c, doc.m_nCharacterCount)) {
        const std::string name = m_cmbCommand.GetWindowText();
        const int count = doc.m_nCommandCount[c];
        // With an empty name or a full table nothing changes, and the text stays in the combo.
        if (!name.empty() && count < MAX_COMMANDS) {
            // Every command starts with one zeroed step.
            if (!nadri::Selects(m_nCurCommand, count)) {
                // The count was taken before the addition, so it is the index of the new command:
                // with 4 commands the new one is 4, and its first step goes there.
                doc.AddCommand(c, -1, name);
                doc.AddStep(c, count, -1);
                m_cmbCommand.InsertString(-1, doc.m_strCommandName[c][count]);
            } else {
                const int at = m_nCurCommand;
                // The new command takes the chosen position and the combo follows: inserting at 1
                // moves the old entry 1 to 2.
                doc.AddCommand(c, at, name);
                doc.AddStep(c, at, -1);
                m_cmbCommand.InsertString(at, doc.m_strCommandName[c][at]);
            }
            HideCommandFields();
            m_lstStep.ResetContent();
            // The indices are dropped because the fields are hidden and an insertion has shifted
            // the commands; a later store would otherwise write old values into the new command.
            m_nCurCommand = NONE;
            m_nCurFrame = NONE;
            m_lstStep.SetCurSel(-1);
            m_cmbCommand.SetCurSel(-1);
            m_cmbCommand.SetWindowText("");
        }
    }
    UpdateData(false);
}

// Does not store the page, since its values would go into the command being deleted. Without a
// valid command it still clears the step list, the selection and the text.
void CNadriView::OnDeleteCommand() {
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCharacter;
    if (nadri::Selects(c, doc.m_nCharacterCount) && nadri::Selects(m_nCurCommand, doc.m_nCommandCount[c])) {
        doc.DeleteCommand(c, m_nCurCommand);
        // Needs the old index, so it comes before m_nCurCommand is reset.
        m_cmbCommand.DeleteString(m_nCurCommand);
        HideCommandFields();
    }
    m_lstStep.ResetContent();
    m_nCurCommand = NONE;
    m_nCurFrame = NONE;
    m_lstStep.SetCurSel(-1);
    m_cmbCommand.SetCurSel(-1);
    m_cmbCommand.SetWindowText("");
}

void CNadriView::OnMoveCommandUp() {
    UpdateData(true);
    // Stored before the swap, so the edits reach the command at k and move with it.
    StorePage();
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCharacter;
    const int k = m_nCurCommand;
    if (nadri::Selects(c, doc.m_nCharacterCount) && nadri::Selects(k, doc.m_nCommandCount[c]) && k >= 1) {
        doc.SwapCommands(c, k - 1, k);
        // The combo repeats the swap by taking the entry out and putting it back one higher. With
        // A, B, C and k = 2 the list becomes A, C, B; the name is read at k - 1 because the
        // document is already swapped.
        m_cmbCommand.DeleteString(k);
        m_cmbCommand.InsertString(k - 1, doc.m_strCommandName[c][k - 1]);
        m_cmbCommand.SetCurSel(k - 1);
        // The fields stay on the page, so the index must follow the command or the next store
        // would overwrite its neighbour.
        m_nCurCommand = k - 1;
    }
    UpdateData(false);
}

void CNadriView::OnMoveCommandDown() {
    UpdateData(true);
    StorePage();
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCharacter;
    const int k = m_nCurCommand;
    // Measured against one less than the count, which leaves out the last command as it has
    // nowhere to go. With a single command the limit is 0 and nothing moves.
    if (nadri::Selects(c, doc.m_nCharacterCount) && nadri::Selects(k, doc.m_nCommandCount[c] - 1)) {
        doc.SwapCommands(c, k + 1, k);
        m_cmbCommand.DeleteString(k);
        m_cmbCommand.InsertString(k + 1, doc.m_strCommandName[c][k + 1]);
        m_cmbCommand.SetCurSel(k + 1);
        m_nCurCommand = k + 1;
    }
    UpdateData(false);
}

void CNadriView::OnAddStep() {
    StorePage();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCharacter;
    const bool character = nadri::Selects(c, doc.m_nCharacterCount);
    m_nCurCommand =
        character ? nadri::CheckedSelection(m_cmbCommand.GetCurSel(), doc.m_nCommandCount[c]) : NONE;
    if (m_nCurCommand != NONE && doc.m_nStepCount[c][m_nCurCommand] < MAX_STEPS) {
        const int steps = doc.m_nStepCount[c][m_nCurCommand];
        // A chosen step passes its own position; without one, -1 appends, as in OnAddCommand.
        doc.AddStep(c, m_nCurCommand, nadri::Selects(m_nCurFrame, steps) ? m_nCurFrame : -1);
        // The entries are position numbers: the new last position goes at the end.
        m_lstStep.InsertString(-1, "STEP " + std::to_string(steps));
        HideCommandFields();
        // Positions may have shifted and the fields are hidden, so with both indices at NONE the
        // next StoreCommandPage writes nothing.
        m_nCurCommand = NONE;
        m_nCurFrame = NONE;
        m_lstStep.SetCurSel(-1);
    }
    UpdateData(false);
}

void CNadriView::OnDeleteStep() {
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCharacter;
    const int k = m_nCurCommand;
    if (!nadri::Selects(c, doc.m_nCharacterCount) || !nadri::Selects(k, doc.m_nCommandCount[c])) return;
    // One step has to remain, in keeping with OnAddCommand, which gives each new command a first
    // step.
    if (!nadri::Selects(m_nCurFrame, doc.m_nStepCount[c][k]) || doc.m_nStepCount[c][k] <= 1) return;
    doc.DeleteStep(c, k, m_nCurFrame);
    HideCommandFields();
    // Must be reset before the call below, which stores the page first. If the command stayed set
    // while m_nCurFrame is NONE, the step's controls would be written into the command's own
    // record, with the hold count of 上 as its time limit.
    m_nCurCommand = NONE;
    m_nCurFrame = NONE;
    m_lstStep.SetCurSel(-1);
    // Takes the command from the combo's unchanged selection and rebuilds the step list, so the
    // entries are numbered from 0 without a gap again.
    OnSelchangeCommandCombo();
}
