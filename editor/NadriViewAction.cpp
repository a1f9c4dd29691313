// The action page's actions: the selector, adding and deleting with the
// renumbering of every stored action number, and the fields of one action.

#include <algorithm>

#include "compat/forms/controls.h"
#include "editor/NadriView.h"
#include "editor/PageSelection.h"
#include "fighterdata/NadriDoc.h"

using compat::forms::ComboBox;
using compat::forms::Notify;
using compat::forms::Rect;
using compat::forms::SpinButton;

namespace {

// The position in this list is the number stored in cancelRule, so reordering the names would
// change the meaning of stored actions. The same holds for the states and comparisons below.
constexpr const char* CANCEL_RULE_NAMES[] = {"フリー", "高いレベル", "低いレベル", "同レベル", "指定ｱｸｼｮﾝ"};
constexpr const char* CANCEL_STATE_NAMES[] = {"フリー", "ヒット", "不可"};
constexpr const char* COMPARE_NAMES[] = {"等しい", "超える", "未満"};

// Stored for a choice with nothing chosen.
constexpr int32_t CANCEL_RULE_NONE = CANCEL_INTO_ANY;
constexpr int32_t CANCEL_STATE_NONE = CANCEL_NEVER;

// A label or group box of the action page with its text and place. The id must be registered,
// since the result of Control(id) is used without a null test.
struct Caption {
    int id;
    const char* text;
    Rect place;
};

constexpr Caption ACTION_CAPTIONS[] = {
    {1003, "アクションレベル", {220, 40, 100, 20}},
    {1024, "キャンセル", {220, 65, 215, 200}},
    {1026, "カウンターチェック", {220, 270, 215, 100}},
    {1027, "", {440, 40, 190, 225}},
    {1028, "分岐", {110, 380, 665, 200}},
    {1004, "キャンセル条件", {225, 85, 100, 20}},
    {1005, "キャンセル状態", {225, 110, 100, 20}},
    {1006, "フレームレンジ", {225, 135, 100, 20}},
    {1007, "から", {310, 160, 35, 20}},
    {1008, "キャンセル指定１", {225, 185, 100, 20}},
    {1009, "キャンセル指定２", {225, 210, 100, 20}},
    {1010, "キャンセル指定３", {225, 235, 100, 20}},
    {1011, "カウンター指定", {225, 290, 100, 20}},
    {1012, "チェック方法", {225, 315, 100, 20}},
    {1013, "基準値", {225, 340, 100, 20}},
    {1014, "反発吸収値", {445, 235, 100, 20}},
};

// A numeric edit with its up-down at the edit's right.
struct NumberPlace {
    // Id of the edit; its value travels through the m_nNum member with the same number.
    int edit;
    int spin;
    Rect place;  // of the edit
    // Both limits go to the spin's SetRange only. StoreActionPage writes the number as exchanged
    // and does not clamp it to them.
    int low;
    int high;
};

constexpr NumberPlace ACTION_NUMBERS[] = {
    {1223, 1224, {325, 40, 60, 20}, 0, 10000},       {1225, 1264, {225, 160, 60, 20}, 0, 10000},
    {1226, 1265, {350, 160, 60, 20}, 0, 10000},      {1227, 1266, {330, 340, 80, 20}, 0, 10000},
    {1228, 1267, {550, 235, 50, 20}, -10000, 10000},
};

// Holds no position, because the row follows from the index in ACTION_CHECKS. The table order is
// therefore the order on screen, not the order of the ids.
struct CheckPlace {
    int id;
    const char* text;
};
// From y 60 in steps of 25.
constexpr CheckPlace ACTION_CHECKS[] = {
    {1260, "壁跳ね返り"}, {1376, "壁方向跳ね返り"}, {1377, "中央止め X"}, {1378, "中央寄せ X"},
    {1380, "中央止め Y"}, {1381, "中央寄せ Y"},     {1379, "バウンド"},
};

// The eight branches in the record's order.
struct BranchRow {
    // A row joins the ids of four controls: the combo chooses the target action and the edit gives
    // the frame to enter it at.
    int label;
    const char* text;
    int combo;
    int edit;
    int spin;
    // Only the label's place is kept; combo, edit and spin sit at fixed distances of 105, 250 and
    // 300 to its right.
    int labelX;
    int y;
};
// Row i and BRANCHES[i] must mean the same branch, because showing and storing pair them by index
// alone. Moving an entry in just one of the tables would file a target under the wrong branch.
constexpr BranchRow BRANCH_ROWS[] = {
    {1015, "着地したら", 1344, 1229, 1268, 115, 400},
    {1016, "相殺勝ちしたら", 1345, 1230, 1269, 115, 425},
    {1017, "相殺負けしたら", 1346, 1231, 1270, 115, 450},
    {1018, "ヒットしたら", 1347, 1232, 1271, 115, 475},
    {1019, "ガードされたら", 1348, 1233, 1272, 115, 500},
    {1020, "ガードしたら", 1349, 1234, 1273, 115, 525},
    {1021, "壁にあたったら", 1350, 1235, 1274, 115, 550},
    {1022, "頂点に達したら", 1351, 1236, 1275, 445, 400},
};

// The eight branches in the record's order.
constexpr CJumpTarget CAction::*BRANCHES[] = {
    &CAction::onLanding, &CAction::onClashWin, &CAction::onClashLose, &CAction::onHit,
    &CAction::onGuarded, &CAction::onGuard,    &CAction::onWall,      &CAction::onApex};
// The pointer to member lets loops walk eight separately named fields. The index is not checked
// and must lie in 0 to 7.
CJumpTarget& Branch(CAction& action, int i) {
    return action.*BRANCHES[i];
}
const CJumpTarget& Branch(const CAction& action, int i) {
    return action.*BRANCHES[i];
}

// Turns a combo's selection into the number to store. The first entry gives 0; a negative
// selection, meaning nothing is chosen, gives `none`, which differs between fields.
int32_t ChosenOr(const ComboBox& combo, int32_t none) {
    const int chosen = combo.GetCurSel();
    return chosen < 0 ? none : chosen;
}

// Takes pointers so that the record's own fields change; a list of the values would only hold
// copies.
void FixAll(std::initializer_list<int32_t*> refs, int deleted, int32_t replacement) {
    for (int32_t* ref : refs) FixReference(ref, deleted, replacement);
}

}  // namespace

void CNadriView::RegisterActionHandlers() {
    OnNotify(1394, Notify::SELECTION_CHANGED, [this] { OnSelchangeActionCombo(); });
    OnNotify(1394, Notify::EDIT_CHANGED, [this] { OnEditchangeActionCombo(); });
    OnNotify(1103, Notify::CLICKED, [this] { OnAddAction(); });
    OnNotify(1115, Notify::CLICKED, [this] { OnDeleteAction(); });
}

// StorePage has to run before m_nCurAction changes. The controls still hold the old action's
// values, which would otherwise be written into the newly chosen record.
void CNadriView::OnSelchangeActionCombo() {
    StorePage();
    UpdateData(true);
    // ShowActionFields indexes the document with this value unchecked, so a selection that names
    // no action has to end up as NONE here.
    m_nCurAction = nadri::CheckedSelection(m_cmbAction.GetCurSel(), GetDocument()->m_nActionCount);
    // ShowActionFields appends its entries, so the lists must be empty first or the previous
    // action's frames and names would remain above the new ones.
    EmptyActionLists();
    if (m_nCurAction == NONE) {
        HideActionFields();
        UpdateData(false);
        return;
    }
    ShowActionFields();
    // ShowActionFields puts numbers and check states into members only; this call carries them
    // into the controls.
    UpdateData(false);
}

// Clearing m_nCurFrame also matters for storing: StoreActionPage writes the action's fields only
// while no frame is chosen. The cast below relies on the ids 1339 to 1351 being registered as
// combo boxes.
void CNadriView::EmptyActionLists() {
    m_lstFrame.ResetContent();
    HideFrameFields();
    m_nCurFrame = NONE;
    m_cmbCpuAction.ResetContent();
    m_cmbField1258.ResetContent();
    for (int id = 1339; id <= 1351; ++id) static_cast<ComboBox*>(Control(id))->ResetContent();
}

// Expects a valid m_nCurAction and emptied lists, and leaves the final UpdateData(false) to its
// caller.
void CNadriView::ShowActionFields() {
    const CNadriDoc& doc = *GetDocument();
    const int frameCount = doc.m_nFrameCount[m_nCurAction];
    const CAction& action = *doc.m_pAction[m_nCurAction];

    m_editName.MoveWindow(5, 375, 100, 20);
    // The edit shows the exchanged m_strNewName, not the name of the chosen action.
    m_editName.SetWindowText(m_strNewName);
    m_btnRename.MoveWindow(5, 400, 100, 20);
    m_btnCopyAction.MoveWindow(5, 425, 100, 20);
    for (compat::forms::Window* control :
         {static_cast<compat::forms::Window*>(&m_editName), static_cast<compat::forms::Window*>(&m_btnRename),
          static_cast<compat::forms::Window*>(&m_btnCopyAction)})
        control->ShowWindow(true);

    // One row is added per frame in document order, so the row number is the frame index. A kind
    // without a name still gets an empty row, which keeps the later rows aligned.
    for (int f = 0; f < frameCount; ++f) {
        const int kind = doc.m_pFrame[m_nCurAction][f]->kind;
        // Guard: a kind read from a file may lie outside the names.
        m_lstFrame.InsertString(
            -1, nadri::Selects(kind, FRAME_KIND_COUNT) ? m_strFrameKindName[kind] : std::string());
    }

    for (const Caption& caption : ACTION_CAPTIONS) {
        Control(caption.id)->MoveWindow(caption.place);
        Control(caption.id)->SetWindowText(caption.text);
        Control(caption.id)->ShowWindow(true);
    }

    m_nNum1223 = action.level;
    // With a stored range of 5 to 50 and 12 frames, the edits show 5 and 12.
    m_nNum1225 = action.cancelFrames.low;
    // Kept on purpose: the high end shows at most the frame count, which the
    // next store writes back.
    m_nNum1226 = std::min(action.cancelFrames.high, frameCount);
    m_nNum1227 = action.conditionValue;
    m_nNum1228 = action.bounceAbsorb;
    for (const NumberPlace& number : ACTION_NUMBERS) {
        Control(number.edit)->MoveWindow(number.place);
        auto& spin = *static_cast<SpinButton*>(Control(number.spin));
        // The spin touches the edit's right side: edit 1223 starts at x 325 and is 60 wide, so
        // spin 1224 goes to x 385.
        spin.MoveWindow(number.place.x + number.place.width, number.place.y, 20, 20);
        spin.SetRange(number.low, number.high);
        Control(number.edit)->ShowWindow(true);
        spin.ShowWindow(true);
    }

    // The combo must be filled before this is called, since a selection can only be set among
    // entries that exist.
    auto place = [](ComboBox& combo, Rect where, int32_t value) {
        combo.MoveWindow(where);
        // NONE and a value past the list show no selection.
        combo.SetCurSel(value);
        combo.ShowWindow(true);
    };
    // On this page m_cmbCpuAction, control 1336, holds the cancel rule; the computer-play page
    // uses the same control for its own purpose.
    for (const char* name : CANCEL_RULE_NAMES) m_cmbCpuAction.InsertString(-1, name);
    place(m_cmbCpuAction, {330, 85, 100, 200}, action.cancelRule);
    for (const char* name : CANCEL_STATE_NAMES) m_cmbField1258.InsertString(-1, name);
    place(m_cmbField1258, {330, 110, 100, 200}, action.cancelState);
    ComboBox* cancels[] = {&m_cmbField1339, &m_cmbField1340, &m_cmbField1341};
    for (int i = 0; i < 3; ++i) {
        // The three rows land at y 185, 210 and 235, level with the labels 1008, 1009 and 1010.
        FillNames(*cancels[i], nadri::NameSource::ACTIONS);
        place(*cancels[i], {330, 185 + 25 * i, 100, 200}, action.cancelAction[i]);
    }
    // conditionGauge stores the position in this combo, so these two entries must go in first to
    // take 0 and 1 ahead of the counters.
    m_cmbField1342.InsertString(-1, "ＨＰ");
    m_cmbField1342.InsertString(-1, "ＭＰ");
    FillNames(m_cmbField1342, nadri::NameSource::COUNTERS);
    place(m_cmbField1342, {330, 290, 100, 200}, action.conditionGauge);
    for (const char* name : COMPARE_NAMES) m_cmbField1343.InsertString(-1, name);
    place(m_cmbField1343, {330, 315, 100, 200}, action.conditionCompare);

    for (std::size_t i = 0; i < std::size(ACTION_CHECKS); ++i) {
        auto& check = *static_cast<compat::forms::Button*>(Control(ACTION_CHECKS[i].id));
        // Index 0 lies at y 60 and the last one, index 6 with id 1379, at y 210.
        check.MoveWindow(445, 60 + 25 * static_cast<int>(i), 120, 20);
        check.SetWindowText(ACTION_CHECKS[i].text);
        check.ShowWindow(true);
    }
    // Any nonzero stored value becomes 1, the checked state. A stored 5 is therefore written back
    // as 1 by the next store if the box stays checked.
    m_bCheck1260 = action.wallBounce != 0;
    m_bCheck1376 = action.wallTurn != 0;
    m_bCheck1377 = action.centreStopX != 0;
    m_bCheck1378 = action.centrePullX != 0;
    m_bCheck1379 = action.bounce != 0;
    m_bCheck1380 = action.centreStopY != 0;
    m_bCheck1381 = action.centrePullY != 0;

    // The first row puts its label at x 115, the combo at 220, the edit at 365 and the spin at
    // 415. The eighth row starts a second column at x 445.
    for (int i = 0; i < static_cast<int>(std::size(BRANCH_ROWS)); ++i) {
        const BranchRow& row = BRANCH_ROWS[i];
        const CJumpTarget& branch = Branch(action, i);
        Control(row.label)->MoveWindow(row.labelX, row.y, 100, 20);
        Control(row.label)->SetWindowText(row.text);
        Control(row.label)->ShowWindow(true);
        auto& combo = *static_cast<ComboBox*>(Control(row.combo));
        FillNames(combo, nadri::NameSource::ACTIONS);
        place(combo, {row.labelX + 105, row.y, 140, 200}, branch.action);
        *NumberValue(row.edit) = branch.frame;
        Control(row.edit)->MoveWindow(row.labelX + 250, row.y, 50, 20);
        auto& spin = *static_cast<SpinButton*>(Control(row.spin));
        spin.MoveWindow(row.labelX + 300, row.y, 20, 20);
        spin.SetRange(0, 10000);
        Control(row.edit)->ShowWindow(true);
        spin.ShowWindow(true);
    }
}

// Numbers and checks are read from the members and are only as fresh as the last UpdateData(true),
// whereas the combos are asked directly. Without a valid action nothing is written.
void CNadriView::StoreActionPage() {
    CNadriDoc& doc = *GetDocument();
    if (!nadri::Selects(m_nCurAction, doc.m_nActionCount)) return;
    // A selected frame is written by the frame editor, not here.
    if (m_nCurFrame != NONE) return;
    CAction& action = *doc.m_pAction[m_nCurAction];
    action.level = m_nNum1223;
    action.cancelRule = ChosenOr(m_cmbCpuAction, CANCEL_RULE_NONE);
    action.cancelState = ChosenOr(m_cmbField1258, CANCEL_STATE_NONE);
    // The two ends are sorted, so 30 and 10 typed in that order are stored as low 10 and high 30.
    action.cancelFrames.low = std::min(m_nNum1225, m_nNum1226);
    action.cancelFrames.high = std::max(m_nNum1225, m_nNum1226);
    action.cancelAction[0] = ChosenOr(m_cmbField1339, NONE);
    action.cancelAction[1] = ChosenOr(m_cmbField1340, NONE);
    action.cancelAction[2] = ChosenOr(m_cmbField1341, NONE);
    action.conditionGauge = ChosenOr(m_cmbField1342, NONE);
    action.conditionCompare = ChosenOr(m_cmbField1343, NONE);
    action.conditionValue = m_nNum1227;
    action.wallBounce = m_bCheck1260;
    action.wallTurn = m_bCheck1376;
    action.centreStopX = m_bCheck1377;
    action.centrePullX = m_bCheck1378;
    action.bounce = m_bCheck1379;
    action.bounceAbsorb = m_nNum1228;
    action.centreStopY = m_bCheck1380;
    action.centrePullY = m_bCheck1381;
    for (int i = 0; i < static_cast<int>(std::size(BRANCH_ROWS)); ++i) {
        CJumpTarget& branch = Branch(action, i);
        // The position in the combo is stored as the action number, which requires the combo to
        // list the actions in document order.
        branch.action = ChosenOr(*static_cast<ComboBox*>(Control(BRANCH_ROWS[i].combo)), NONE);
        // Kept on purpose: the frame is stored as typed, also past the target's frames.
        branch.frame = *NumberValue(BRANCH_ROWS[i].edit);
    }
}

// Typing in the selector puts the fields away. The page is stored first, while m_nCurFrame still
// tells whether a frame or the action itself is being edited; clearing it earlier would send the
// store to the wrong record.
void CNadriView::OnEditchangeActionCombo() {
    StorePage();
    m_lstFrame.ResetContent();
    m_nCurFrame = NONE;
    m_lstFrame.SetCurSel(-1);
    HideFrameFields();
    HideActionFields();
}

void CNadriView::OnAddAction() {
    // On the computer-play page the same button adds a pattern item.
    if (m_tabPage.GetCurSel() != nadri::PAGE_ACTION) return;
    StorePage();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    const std::string name = m_cmbAction.GetWindowText();
    // An empty name or a full list adds nothing, yet the selector and fields below are cleared all
    // the same.
    if (!name.empty() && doc.m_nActionCount < MAX_ACTIONS) {
        doc.AddAction(name);
        // AddAction has already raised the count, so the new action is the last one. Appending its
        // name keeps combo positions equal to action indices.
        m_cmbAction.InsertString(-1, doc.m_strActionName[doc.m_nActionCount - 1]);
    }
    HideActionFields();
    HideFrameFields();
    m_lstFrame.ResetContent();
    m_nCurFrame = NONE;
    m_lstFrame.SetCurSel(-1);
    m_cmbAction.SetCurSel(-1);
    m_cmbAction.SetWindowText("");
    UpdateData(false);
}

void CNadriView::OnDeleteAction() {
    // On the computer-play page the same button deletes a pattern item.
    if (m_tabPage.GetCurSel() != nadri::PAGE_ACTION) return;
    CNadriDoc& doc = *GetDocument();
    // The index is copied so that the renumbering, the document and the combo all work with the
    // same action, whatever the hide routines do to the selection.
    const int deleted = m_nCurAction;
    if (nadri::Selects(deleted, doc.m_nActionCount)) {
        // References are renumbered while the action is still in the document, so the loops run
        // over the old count and include the action about to go.
        FixActionRefs(deleted);
        doc.DeleteAction(deleted);
        m_cmbAction.DeleteString(deleted);
        HideActionFields();
        HideFrameFields();
    }
    // This part also runs when no action was chosen, so the button then still clears the selector
    // text and the frame list.
    m_lstFrame.ResetContent();
    m_nCurFrame = NONE;
    m_lstFrame.SetCurSel(-1);
    m_cmbAction.SetCurSel(-1);
    m_cmbAction.SetWindowText("");
}

// Visits each place handled here that stores an action number. Deleting action 3 turns a stored 5
// into 4 and leaves 2 alone, while 3 itself becomes NONE; only the hit images fall back to action
// 0 instead. A new field holding an action number has to be added here, or it will point to a
// different action after a delete.
void CNadriView::FixActionRefs(int deleted) {
    CNadriDoc& doc = *GetDocument();
    const int k = deleted;
    for (int a = 0; a < doc.m_nActionCount; ++a) {
        CAction& action = *doc.m_pAction[a];
        for (int32_t& cancel : action.cancelAction) FixReference(&cancel, k, NONE);
        for (int i = 0; i < static_cast<int>(std::size(BRANCH_ROWS)); ++i)
            FixReference(&Branch(action, i).action, k, NONE);
        for (int f = 0; f < doc.m_nFrameCount[a]; ++f) {
            CActionFrame& frame = *doc.m_pFrame[a][f];
            // Only the fields belonging to the frame's own kind are treated as action numbers; the
            // rest of the record is left alone. A new kind with a target action needs its own
            // case.
            switch (frame.kind) {
                case FRAME_MOTION:
                    FixAll({&frame.clashMarkAction, &frame.guardMarkAction, &frame.hitMarkAction}, k, NONE);
                    break;
                case FRAME_COUNTER:
                    FixReference(&frame.counterTarget.action, k, NONE);
                    break;
                case FRAME_ADD_SPRITE:
                    FixReference(&frame.spawnTarget.action, k, NONE);
                    break;
                case FRAME_GOTO:
                    FixReference(&frame.gotoTarget.action, k, NONE);
                    break;
                case FRAME_MP_CHECK:
                    FixReference(&frame.mpTarget.action, k, NONE);
                    break;
                case FRAME_HP_CHECK:
                    FixReference(&frame.hpTarget.action, k, NONE);
                    break;
                case FRAME_TIME_CHECK:
                    FixReference(&frame.timeTarget.action, k, NONE);
                    break;
                case FRAME_LINE_CHECK:
                    FixAll({&frame.frontLineTarget.action, &frame.backLineTarget.action}, k, NONE);
                    break;
                case FRAME_DISTANCE_BRANCH:
                    FixReference(&frame.rangeTarget.action, k, NONE);
                    break;
                case FRAME_RANDOM:
                    // randomAction must return a reference into the frame, as its address is
                    // passed on to be changed in place.
                    for (int i = 0; i < 10; ++i) FixReference(&frame.randomAction(i), k, NONE);
                    break;
                default:
                    // Kept on purpose: the enemy's image and reaction are
                    // positions in fixed lists, not action numbers.
                    break;
            }
        }
    }
    for (int c = 0; c < doc.m_nCharacterCount; ++c) {
        for (int command = 0; command < doc.m_nCommandCount[c]; ++command) {
            CCommand& record = *doc.m_pCommand[c][command];
            FixAll({&record.result.airAction, &record.result.standAction, &record.result.crouchAction}, k,
                   NONE);
            // Guard: the filter actions are action numbers too and follow the delete.
            for (int32_t& filter : record.filter) FixReference(&filter, k, NONE);
        }
        CCharacter& character = *doc.m_pCharacter[c];
        // The record is also reachable as a row of ints, of which 492 to 516, twenty-five in all,
        // are action numbers. Inserting or moving a field ahead of them in CCharacter shifts this
        // range.
        int32_t* ints = character.Ints();
        for (int i = 492; i <= 516; ++i) FixReference(&ints[i], k, NONE);
        // Guard: all sixteen hit images are renumbered, the left rotations
        // (ints 525-528) with the others.
        for (int32_t& image : character.hitImageActions) FixReference(&image, k, 0);
        FixAll({&character.startAction, &character.winAction, &character.airWinAction}, k, NONE);
    }
    // Guard: the computer-play data names actions too; every slot is kept by
    // the document, so every slot follows the delete.
    for (int c = 0; c < MAX_CHARACTERS; ++c) {
        CCpuSettings& settings = doc.m_CpuSettings[c];
        FixAll({&settings.lineMoveAction, &settings.highGuardAction, &settings.lowGuardAction}, k, NONE);
        // Pattern counts are kept per character and item counts per pattern, so a slot without
        // patterns passes through with only its three settings adjusted.
        for (int p = 0; p < doc.m_nCpuPatternCount[c]; ++p) {
            for (int i = 0; i < doc.m_nCpuItemCount[c][p]; ++i)
                FixReference(&doc.m_pCpuItem[c][p][i]->action, k, NONE);
        }
    }
}
