// The action page's actions: an action shown and stored, actions added, and
// the delete that renumbers every stored action number.

#include "tests/editor/EditorFixture.h"
#include "tests/editor/PageInput.h"

namespace nadri_test {
namespace {

using compat::forms::ComboBox;

// Drives the action page through its controls and checks the document's records. Tests that store
// fields show an action, change controls, leave the page and only then read the record.
class EditorActionPage : public EditorTest {
  protected:
    // The document's records (the shell's document hides the frame pointer).
    CNadriDoc& Rec() { return Doc(); }
    // The cast is unchecked, so the id must belong to a combo box.
    ComboBox& Combo(int id) { return *static_cast<ComboBox*>(View().Control(id)); }
    CAction& Action(int i) { return *Doc().m_pAction[i]; }
    // The names count from "act0" in each call, so in an empty document an action's name tells its
    // number, which the delete test relies on.
    void AddActions(int count) {
        for (int i = 0; i < count; ++i) Doc().AddAction("act" + std::to_string(i));
    }
    // The tab comes first, because the selector is used as part of the page being shown.
    void ShowAction(int i) {
        ClickTab(nadri::PAGE_ACTION);
        PickFromSelector(View().m_cmbAction, i);
    }
    // Any other page would do: changing the page is what stores the shown action's fields.
    void Leave() { ClickTab(nadri::PAGE_COUNTER); }
};

TEST_F(EditorActionPage, ShowsTheActionsFieldsItsFramesAndTheFrameCountAsTheRangeEnd) {
    ASSERT_TRUE(Start());
    AddActions(3);
    Doc().AddCounter("気力");
    // Seven frames, so the count shown as the end of the range differs from the stored 10000.
    // Position -1 appends, which keeps the frame list in this order.
    for (int kind :
         {FRAME_MOTION, FRAME_SOUND, FRAME_GOTO, FRAME_MOTION, FRAME_RANDOM, FRAME_DEATH, FRAME_MOTION})
        Doc().AddFrame(1, -1, kind);
    CAction& a = Action(1);
    a.level = 4;
    a.cancelFrames.low = 2;
    a.cancelFrames.high = 10000;
    a.cancelRule = CANCEL_INTO_LISTED;
    a.cancelState = CANCEL_AFTER_HIT;
    a.cancelAction[1] = 2;
    // The gauge list is HP, MP and then the counters, so the first counter sits at index 2 and one
    // counter makes three entries.
    a.conditionGauge = GAUGE_FIRST_COUNTER;
    a.conditionCompare = COMPARE_LESS;
    a.conditionValue = 30;
    a.bounceAbsorb = -7;
    a.centrePullY = 1;
    a.centreStopY = 0;
    a.onApex.action = 0;
    a.onApex.frame = 3;
    a.onHit.action = 9;  // past the actions: no selection
    ShowAction(1);
    ASSERT_EQ(View().m_nCurAction, 1);

    ASSERT_EQ(View().m_lstFrame.GetCount(), 7);
    EXPECT_EQ(View().m_lstFrame.GetText(1), "サウンド");
    EXPECT_EQ(View().m_lstFrame.GetText(0), "動き");
    const std::pair<compat::forms::Edit*, const char*> edits[] = {
        {&View().m_editNum1223, "4"},  {&View().m_editNum1225, "2"},  {&View().m_editNum1226, "7"},
        {&View().m_editNum1227, "30"}, {&View().m_editNum1228, "-7"}, {&View().m_editNum1236, "3"},
    };
    // Control 1226 shows 7, the number of frames, although the record still holds 10000 at this
    // point.
    for (const auto& [edit, text] : edits) EXPECT_EQ(edit->GetWindowText(), text);
    struct Shown {
        int combo;
        int selection;
        int count;
    };
    // The columns are control, selection and number of entries. Lists of actions hold three
    // entries here. Control 1339 shows no selection because its cancel action was left unset, and
    // 1347 because action 9 does not exist.
    for (const Shown& s : {Shown{1336, 4, 5}, Shown{1258, 1, 3}, Shown{1339, -1, 3}, Shown{1340, 2, 3},
                           Shown{1342, 2, 3}, Shown{1343, 2, 3}, Shown{1351, 0, 3}, Shown{1347, -1, 3}}) {
        EXPECT_EQ(Combo(s.combo).GetCurSel(), s.selection) << s.combo;
        EXPECT_EQ(Combo(s.combo).GetCount(), s.count) << s.combo;
    }
    EXPECT_EQ(Combo(1342).GetLBText(0), "ＨＰ");
    EXPECT_EQ(Combo(1342).GetLBText(2), "気力");
    EXPECT_EQ(View().m_chk1381.GetCheck(), 1);
    EXPECT_EQ(View().m_chk1380.GetCheck(), 0);
    // A null caption means that only the place and visibility are checked.
    struct Placed {
        int id;
        compat::forms::Rect place;
        const char* caption;
    };
    const Placed placed[] = {
        {1003, {220, 40, 100, 20}, "アクションレベル"},
        {1224, {385, 40, 20, 20}, nullptr},
        {1024, {220, 65, 215, 200}, "キャンセル"},
        {1007, {310, 160, 35, 20}, "から"},
        {1265, {410, 160, 20, 20}, nullptr},
        {1341, {330, 235, 100, 200}, nullptr},  // a drop-down's place includes its list
        {1266, {410, 340, 20, 20}, nullptr},
        {1027, {440, 40, 190, 225}, ""},
        {1381, {445, 185, 120, 20}, "中央寄せ Y"},
        {1379, {445, 210, 120, 20}, "バウンド"},
        {1267, {600, 235, 20, 20}, nullptr},
        {1028, {110, 380, 665, 200}, "分岐"},
        {1021, {115, 550, 100, 20}, "壁にあたったら"},
        {1350, {220, 550, 140, 200}, nullptr},
        {1235, {365, 550, 50, 20}, nullptr},
        {1022, {445, 400, 100, 20}, "頂点に達したら"},
        {1275, {745, 400, 20, 20}, nullptr},
        {1337, {5, 375, 100, 20}, nullptr},
        {1418, {5, 425, 100, 20}, "コピー"},
    };
    for (const Placed& p : placed) {
        EXPECT_EQ(PlaceOf(p.id), p.place) << p.id;
        EXPECT_TRUE(View().Control(p.id)->IsWindowVisible()) << p.id;
        if (p.caption) {
            EXPECT_EQ(View().Control(p.id)->GetWindowText(), p.caption) << p.id;
        }
    }
    int low = 0, high = 0;
    View().m_spin1267.GetRange(low, high);
    EXPECT_EQ(low, -10000);
    EXPECT_EQ(high, 10000);

    // The shown frame count becomes the range's high end.
    Leave();
    // Showing and leaving is enough to change the record: 10000 was shown as 7, and 7 is what gets
    // stored.
    EXPECT_EQ(a.cancelFrames.high, 7);
    EXPECT_EQ(a.cancelFrames.low, 2);
    // Number 9 matched none of the three actions, so the combo had no selection and the store
    // wrote NONE over it.
    EXPECT_EQ(a.onHit.action, NONE);  // it named no action
    EXPECT_EQ(a.onApex.action, 0);
}

TEST_F(EditorActionPage, StoresEveryFieldAsTyped) {
    ASSERT_TRUE(Start());
    AddActions(4);
    Action(2).centreStopX = Action(2).centreStopY = 0;  // every check starts cleared
    ShowAction(2);
    TypeInto(View().m_editNum1223, "12");
    // The ends are typed in reverse, 30 and then 5; the store swaps them into 5 to 30.
    TypeInto(View().m_editNum1225, "30");
    TypeInto(View().m_editNum1226, "5");
    TypeInto(View().m_editNum1227, "-4");
    TypeInto(View().m_editNum1228, "66");
    Combo(1336).SetCurSel(3);
    Combo(1258).SetCurSel(0);
    Combo(1339).SetCurSel(3);
    Combo(1340).SetCurSel(0);
    Combo(1341).SetCurSel(1);
    Combo(1342).SetCurSel(1);
    Combo(1343).SetCurSel(0);
    // The eight branches have consecutive controls, combos from 1344 and frame numbers from 1229.
    // With four actions, i % 4 gives the choices 0, 1, 2, 3 twice, and the frames run from 100 to
    // 107.
    for (int i = 0; i < 8; ++i) {
        Combo(1344 + i).SetCurSel(i % 4);
        TypeInto(*static_cast<compat::forms::Edit*>(View().Control(1229 + i)), std::to_string(100 + i));
    }
    // A click toggles a box, so these four flags end at 1, and the three that are not clicked must
    // stay 0.
    for (int id : {1260, 1377, 1379, 1381})
        ClickButton(*static_cast<compat::forms::Button*>(View().Control(id)));
    Leave();

    const CAction& a = Action(2);
    EXPECT_EQ(a.level, 12);
    EXPECT_EQ(a.cancelFrames.low, 5);  // smaller end first
    EXPECT_EQ(a.cancelFrames.high, 30);
    EXPECT_EQ(a.conditionValue, -4);
    EXPECT_EQ(a.bounceAbsorb, 66);
    EXPECT_EQ(a.cancelRule, 3);
    EXPECT_EQ(a.cancelState, 0);
    EXPECT_EQ(a.cancelAction[0], 3);
    EXPECT_EQ(a.cancelAction[1], 0);
    EXPECT_EQ(a.cancelAction[2], 1);
    EXPECT_EQ(a.conditionGauge, GAUGE_MP);
    EXPECT_EQ(a.conditionCompare, COMPARE_EQUAL);
    // The order must follow the controls from 1344 to 1351, since the index ties each branch to
    // what was typed above.
    const CJumpTarget* branches[] = {&a.onLanding, &a.onClashWin, &a.onClashLose, &a.onHit,
                                     &a.onGuarded, &a.onGuard,    &a.onWall,      &a.onApex};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(branches[i]->action, i % 4) << i;
        EXPECT_EQ(branches[i]->frame, 100 + i) << i;     // as typed, past the target's frames
        EXPECT_EQ(branches[i]->frameRange.low, 0) << i;  // never written
        EXPECT_EQ(branches[i]->frameRange.high, 10000) << i;
    }
    EXPECT_EQ(a.wallBounce, 1);
    EXPECT_EQ(a.wallTurn, 0);
    EXPECT_EQ(a.centreStopX, 1);
    EXPECT_EQ(a.centrePullX, 0);
    EXPECT_EQ(a.bounce, 1);
    EXPECT_EQ(a.centreStopY, 0);
    EXPECT_EQ(a.centrePullY, 1);
}

// The fields first get values other than their none values, so a field that the store skipped
// would keep its old number and fail.
TEST_F(EditorActionPage, StoresEachComboWithNothingChosenAsItsNoneValue) {
    ASSERT_TRUE(Start());
    AddActions(3);
    CAction& a = Action(0);
    a.cancelRule = 3;
    a.cancelState = 0;
    for (int32_t& c : a.cancelAction) c = 1;
    a.conditionGauge = 1;
    a.conditionCompare = 1;
    for (CJumpTarget* b : {&a.onLanding, &a.onClashWin, &a.onClashLose, &a.onHit, &a.onGuarded, &a.onGuard,
                           &a.onWall, &a.onApex})
        b->action = 2;
    // The action must be shown before the combos are cleared, because showing it sets them from
    // the record.
    ShowAction(0);
    for (int id : {1336, 1258}) Combo(id).SetCurSel(-1);
    // These thirteen controls are the three cancel actions, the gauge, the comparison and the
    // eight branches.
    for (int id = 1339; id <= 1351; ++id) Combo(id).SetCurSel(-1);
    Leave();
    struct Expected {
        const char* field;
        int32_t stored;
        // The cancel rule and cancel state have none values of their own, 0 and 2; the other
        // fields use NONE.
        int32_t none;
    };
    const Expected expected[] = {
        {"cancelRule", a.cancelRule, 0},
        {"cancelState", a.cancelState, 2},
        {"cancelAction 0", a.cancelAction[0], NONE},
        {"cancelAction 2", a.cancelAction[2], NONE},
        {"conditionGauge", a.conditionGauge, NONE},
        {"conditionCompare", a.conditionCompare, NONE},
        {"onLanding", a.onLanding.action, NONE},
        {"onWall", a.onWall.action, NONE},
        {"onApex", a.onApex.action, NONE},
    };
    for (const Expected& e : expected) EXPECT_EQ(e.stored, e.none) << e.field;
}

TEST_F(EditorActionPage, AddsATypedNameAndEndsWithNothingSelected) {
    ASSERT_TRUE(Start());
    AddActions(1);
    ShowAction(0);
    TypeIntoSelector(View().m_cmbAction, "");
    ClickButton(View().m_btnAddAction);
    EXPECT_EQ(Doc().m_nActionCount, 1);
    TypeIntoSelector(View().m_cmbAction, "立ち");
    EXPECT_EQ(View().m_nCurAction, NONE);  // typing already dropped the selection
    ClickButton(View().m_btnAddAction);
    ASSERT_EQ(Doc().m_nActionCount, 2);
    // The new action goes after the existing one, as number 1, and starts without frames.
    EXPECT_EQ(Doc().m_strActionName[1], "立ち");
    EXPECT_EQ(Doc().m_nFrameCount[1], 0);
    ASSERT_EQ(View().m_cmbAction.GetCount(), 2);
    EXPECT_EQ(View().m_cmbAction.GetLBText(1), "立ち");
    EXPECT_EQ(View().m_cmbAction.GetWindowText(), "");
    // Adding does not select the new action: the selector is cleared, the cancel group is hidden
    // and the frame list is empty.
    EXPECT_EQ(View().m_cmbAction.GetCurSel(), -1);
    EXPECT_FALSE(View().m_grpBox1024.IsWindowVisible());
    EXPECT_EQ(View().m_lstFrame.GetCount(), 0);
}

// When action 3 goes, a reference to 3 becomes NONE, higher numbers drop by one (4 to 3, 5 to 4)
// and lower ones stay. The records below mix these cases so that a field left out of the
// renumbering shows up under its own name.
TEST_F(EditorActionPage, DeletingAction3Of6RenumbersEveryStoredActionNumber) {
    ASSERT_TRUE(Start());
    AddActions(6);
    CAction& a0 = Action(0);
    a0.cancelAction[0] = 3, a0.cancelAction[1] = 4, a0.cancelAction[2] = 5;
    // NONE is among the values because it must pass through the renumbering unchanged.
    a0.onLanding.action = 2, a0.onHit.action = 3, a0.onApex.action = 5, a0.onWall.action = NONE;
    // One frame of each kind that holds action numbers, and two that hold
    // positions in fixed lists.
    auto add = [&](int kind) -> CActionFrame& {
        // Position -1 appends, so the new frame is the last one of action 5. The frames later keep
        // the order of these calls.
        Doc().AddFrame(5, -1, kind);
        return *Rec().m_pFrame[5][Doc().m_nFrameCount[5] - 1];
    };
    CActionFrame& motion = add(FRAME_MOTION);
    motion.clashMarkAction = 3, motion.guardMarkAction = 4, motion.hitMarkAction = 1;
    add(FRAME_COUNTER).counterTarget.action = 5;
    add(FRAME_ADD_SPRITE).spawnTarget.action = 3;
    add(FRAME_GOTO).gotoTarget.action = 4;
    add(FRAME_MP_CHECK).mpTarget.action = 3;
    add(FRAME_HP_CHECK).hpTarget.action = 5;
    add(FRAME_TIME_CHECK).timeTarget.action = 3;
    CActionFrame& line = add(FRAME_LINE_CHECK);
    line.frontLineTarget.action = 3, line.backLineTarget.action = 4;
    add(FRAME_DISTANCE_BRANCH).rangeTarget.action = 5;
    CActionFrame& random = add(FRAME_RANDOM);
    for (int i = 0; i < 10; ++i) random.randomAction(i) = i % 6;
    add(FRAME_CONTROL_ENEMY).enemyImage = 3;
    add(FRAME_ENEMY_ACTION).enemyReaction = 5;
    CActionFrame& sound = add(FRAME_SOUND);
    // Which fields are renumbered depends on the frame's kind, so this 3 must survive the delete.
    sound.hitMarkAction = 3;  // not a field of a sound frame
    CCharacter& c = *Doc().m_pCharacter[0];
    c.neutralAction = 3, c.walkAction = 5, c.hitActions[11] = 4;
    // Hit images follow a different rule: one that showed the deleted action falls back to action
    // 0 instead of NONE. Higher numbers still drop by one, as slots 9 and 15 show.
    c.hitImageActions[0] = 3, c.hitImageActions[8] = 3, c.hitImageActions[9] = 5, c.hitImageActions[15] = 4;
    c.startAction = 3, c.winAction = 1, c.airWinAction = 5;
    Doc().AddCommand(0, -1, "波動");
    CCommand& command = *Doc().m_pCommand[0][0];
    command.result.airAction = 3, command.result.standAction = 5, command.result.crouchAction = 2;
    command.filter[0] = 3, command.filter[4] = 4;
    Doc().AddCpuPattern(0, "近距離");
    // The item that names the deleted action stays in its pattern with NONE, so the second item
    // keeps its position.
    Doc().AddCpuItem(0, 0, 3);
    Doc().AddCpuItem(0, 0, 5);
    CCpuSettings& cpu = Doc().m_CpuSettings[0];
    // One setting names the deleted action, one lies above it and one below.
    cpu.lineMoveAction = 3, cpu.highGuardAction = 4, cpu.lowGuardAction = 0;

    // The delete button works on the selected action, so action 3 has to be shown first.
    ShowAction(3);
    ClickButton(View().m_btnDeleteAction);

    ASSERT_EQ(Doc().m_nActionCount, 5);
    const char* names[] = {"act0", "act1", "act2", "act4", "act5"};
    ASSERT_EQ(View().m_cmbAction.GetCount(), 5);
    // The names close the gap in the document and in the selector alike: "act4" moves to index 3
    // and "act5" to index 4.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Doc().m_strActionName[i], names[i]);
        EXPECT_EQ(View().m_cmbAction.GetLBText(i), names[i]);
    }
    EXPECT_EQ(View().m_cmbAction.GetCurSel(), -1);
    EXPECT_EQ(View().m_nCurAction, NONE);
    // The frames move along with their action, and all thirteen must still be there.
    ASSERT_EQ(Doc().m_nFrameCount[4], 13);  // action 5 is now 4

    struct Ref {
        const char* what;
        int32_t value;
        int32_t expected;
    };
    // Reads from action 4, where the frames are now. The index is the order in which they were
    // added: 0 is the motion frame, 3 the goto, 9 the random one and 12 the sound.
    auto frame = [&](int i) -> const CActionFrame& { return *Rec().m_pFrame[4][i]; };
    // Each entry copies its value, so the table has to be built after the delete.
    const Ref refs[] = {
        {"cancel 0", a0.cancelAction[0], NONE},
        {"cancel 1", a0.cancelAction[1], 3},
        {"cancel 2", a0.cancelAction[2], 4},
        {"onLanding", a0.onLanding.action, 2},
        {"onHit", a0.onHit.action, NONE},
        {"onApex", a0.onApex.action, 4},
        {"onWall", a0.onWall.action, NONE},
        {"clash mark", frame(0).clashMarkAction, NONE},
        {"guard mark", frame(0).guardMarkAction, 3},
        {"hit mark", frame(0).hitMarkAction, 1},
        {"counter", frame(1).counterTarget.action, 4},
        {"sprite", frame(2).spawnTarget.action, NONE},
        {"goto", frame(3).gotoTarget.action, 3},
        {"mp", frame(4).mpTarget.action, NONE},
        {"hp", frame(5).hpTarget.action, 4},
        {"time", frame(6).timeTarget.action, NONE},
        {"front line", frame(7).frontLineTarget.action, NONE},
        {"back line", frame(7).backLineTarget.action, 3},
        {"distance", frame(8).rangeTarget.action, 4},
        {"enemy image", frame(10).enemyImage, 3},
        {"enemy reaction", frame(11).enemyReaction, 5},
        {"sound", frame(12).hitMarkAction, 3},
        {"neutral", c.neutralAction, NONE},
        {"walk", c.walkAction, 4},
        {"crouch strong hit", c.hitActions[11], 3},
        {"image 0", c.hitImageActions[0], 0},
        {"image 8 (left rotation)", c.hitImageActions[8], 0},
        {"image 9 (left rotation)", c.hitImageActions[9], 4},
        {"image 15", c.hitImageActions[15], 3},
        {"start", c.startAction, NONE},
        {"win", c.winAction, 1},
        {"air win", c.airWinAction, 4},
        {"command air", command.result.airAction, NONE},
        {"command stand", command.result.standAction, 4},
        {"command crouch", command.result.crouchAction, 2},
        {"filter 0", command.filter[0], NONE},
        {"filter 4", command.filter[4], 3},
        {"cpu item 0", Doc().m_pCpuItem[0][0][0]->action, NONE},
        {"cpu item 1", Doc().m_pCpuItem[0][0][1]->action, 4},
        {"line move", cpu.lineMoveAction, NONE},
        {"high guard", cpu.highGuardAction, 3},
        {"low guard", cpu.lowGuardAction, 0},
    };
    for (const Ref& r : refs) EXPECT_EQ(r.value, r.expected) << r.what;
    // Before the delete the ten entries were 0 to 5 and then 0 to 3. Both threes become NONE, 4
    // and 5 become 3 and 4, and the rest stay.
    const int32_t randomAfter[10] = {0, 1, 2, NONE, 3, 4, 0, 1, 2, NONE};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(frame(9).randomAction(i), randomAfter[i]) << i;

    // Without a selected action the delete changes nothing.
    ClickButton(View().m_btnDeleteAction);
    EXPECT_EQ(Doc().m_nActionCount, 5);
}

}  // namespace
}  // namespace nadri_test
