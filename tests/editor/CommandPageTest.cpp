// The command page: the commands of the chosen character, their steps, the
// command's fields with their none values and a step's input conditions.

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <filesystem>
#include <map>

#include "fighterdata/NadriDoc.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/UserActions.h"

#ifndef NADRI_SCREENSHOT_DIR
// Drives the command page by clicks and typing and compares lists, fields and document after each
// move. The fixture builds commands whose steps carry recognisable charge times, so a test can see
// from the numbers alone which steps moved, vanished or were added. A chosen command shows the
// command's fields and a chosen step shows the step's inputs in their place. Both use some of the
// same controls: edit 1223 is the time limit in one and the charge of "上" in the other. Choosing
// something else or leaving the page stores what was shown. This fallback folder is relative to
// the working directory.
#define NADRI_SCREENSHOT_DIR "screenshots"
#endif

namespace nadri_test {
namespace {

using compat::forms::ComboBox;

// The combos of the command's fields by record int, as the page places them.
constexpr int COMMAND_COMBOS[][2] = {{1256, 1}, {1336, 2}, {1258, 3},  {1339, 4},  {1340, 5}, {1341, 6},
                                     {1342, 7}, {1345, 9}, {1344, 10}, {1343, 11}, {1346, 12}};

// Views the record as a plain int array, so it holds only while CCommand is made of 32-bit ints
// without gaps. The tests use indexes 0 to 12, and COMMAND_COMBOS gives the index behind each
// combo.
std::int32_t* Ints(CCommand& command) {
    return reinterpret_cast<std::int32_t*>(&command);
}

// Holds the starting data and the readers shared by the tests. The readers look at the live
// document and controls each time, so their results are snapshots to be taken again after every
// action.
class EditorCommandPage : public EditorTest {
  protected:
    // Character 0 with commands "c0", "c1", "c2"; command k has k + 1 steps and
    // step s of command k holds the charge time 10 k + s for "上".
    void StartWithCommands() {
        // The asserts here end only this helper, so a test goes on after a failed start.
        ASSERT_TRUE(Start());
        Doc().AddCharacter("別");
        for (const char* name : {"立ち", "歩き", "跳び"}) Doc().AddAction(name);
        for (int k = 0; k < 3; ++k) {
            Doc().AddCommand(0, -1, "c" + std::to_string(k));
            for (int s = 0; s <= k; ++s) {
                // Position -1 appends, so the new step has index s and the next line can reach it.
                Doc().AddStep(0, k, -1);
                Doc().m_pStep[0][k][s]->required.holdCount[INPUT_UP] = 10 * k + s;
            }
        }
        // The tab is opened only once the data is complete, and character 0 must be chosen before
        // its commands are listed.
        ClickTab(nadri::PAGE_COMMAND);
        ClickEntry(View().m_lstCommandCharacter, 0);
    }
    ComboBox& Combo(int id) { return static_cast<ComboBox&>(*View().Control(id)); }
    CCommand& Command(int k) { return *Doc().m_pCommand[0][k]; }
    std::vector<std::string> Entries(compat::forms::Window& control) {
        std::vector<std::string> texts;
        // Combos and list boxes read their entries through different calls. A control that is not
        // a combo is taken for a list box without a check, so pass nothing else.
        if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
            for (int i = 0; i < combo->GetCount(); ++i) texts.push_back(combo->GetLBText(i));
        } else {
            auto& list = static_cast<compat::forms::ListBox&>(control);
            for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetText(i));
        }
        return texts;
    }
    // Copies just the first m_nCommandCount[0] names, since the array has room for more than are
    // in use.
    std::vector<std::string> CommandNames() {
        return {Doc().m_strCommandName[0], Doc().m_strCommandName[0] + Doc().m_nCommandCount[0]};
    }
    std::vector<int> ChargeTimes(int k) {
        std::vector<int> times;
        for (int s = 0; s < Doc().m_nStepCount[0][k]; ++s)
            times.push_back(Doc().m_pStep[0][k][s]->required.holdCount[INPUT_UP]);
        return times;
    }
    // One control stands for its whole group: label 1004 for the command's fields here, check box
    // 1388 for the step's inputs below.
    bool ShowsCommandFields() { return View().m_stLabel1004.IsWindowVisible(); }
    bool ShowsStepFields() { return View().m_chk1388.IsWindowVisible(); }
};

TEST_F(EditorCommandPage, ChoosingACharacterListsItsCommandsOnly) {
    StartWithCommands();
    EXPECT_EQ(Entries(View().m_lstCommandCharacter), (std::vector<std::string>{"通常", "別"}));
    EXPECT_EQ(Entries(View().m_cmbCommand), (std::vector<std::string>{"c0", "c1", "c2"}));
    ClickEntry(View().m_lstCommandCharacter, 1);
    EXPECT_EQ(View().m_nCurCharacter, 1);
    EXPECT_EQ(View().m_cmbCommand.GetCount(), 0);
    EXPECT_EQ(View().m_nCurCommand, NONE);
}

// The chosen entry decides the place and the combo's text decides the name. That is why "c2"
// appears twice after the first add: the new command took index 2 and the old one moved to 3 with
// its steps.
TEST_F(EditorCommandPage, AddInsertsBeforeTheChosenCommandOrAppendsWithOneZeroedStep) {
    StartWithCommands();
    Command(2).timeLimit = 9;
    // Choosing command 2 puts its name into the combo; adding inserts there.
    ClickEntry(View().m_cmbCommand, 2);
    Click(View().m_btnAddCommand);
    ASSERT_EQ(Doc().m_nCommandCount[0], 4);
    EXPECT_EQ(CommandNames(), (std::vector<std::string>{"c0", "c1", "c2", "c2"}));
    EXPECT_EQ(Entries(View().m_cmbCommand), CommandNames());
    ASSERT_EQ(Doc().m_nStepCount[0][2], 1);
    const CCommandStep& step = *Doc().m_pStep[0][2][0];
    // Walks the step int by int from its start to one past its end, so every field is covered
    // without being named.
    EXPECT_TRUE(std::all_of(reinterpret_cast<const int32_t*>(&step),
                            reinterpret_cast<const int32_t*>(&step + 1), [](int32_t v) { return v == 0; }));
    // A new command is not all zeros: the time limit starts at 1 and a filter at NONE. The 9 set
    // above belongs to the old command, which is now at index 3.
    EXPECT_EQ(Command(2).timeLimit, 1);
    EXPECT_EQ(Command(2).filter[0], NONE);
    // The old command 2 with its three steps is now command 3.
    EXPECT_EQ(Command(3).timeLimit, 9);
    EXPECT_EQ(ChargeTimes(3), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(View().m_nCurCommand, NONE);
    EXPECT_EQ(View().m_cmbCommand.GetCurSel(), -1);
    EXPECT_EQ(View().m_cmbCommand.GetWindowText(), "");
    EXPECT_FALSE(ShowsCommandFields());

    // A typed name selects nothing, so the new command goes to the end.
    TypeIntoCombo(View().m_cmbCommand, "波動拳");
    Click(View().m_btnAddCommand);
    EXPECT_EQ(Doc().m_strCommandName[0][4], "波動拳");
    EXPECT_EQ(Doc().m_nStepCount[0][4], 1);
    // An empty name adds nothing.
    Click(View().m_btnAddCommand);
    EXPECT_EQ(Doc().m_nCommandCount[0], 5);
}

// Inserting at step 1 turns 20, 21, 22 into 20, 0, 21, 22; the 0 is the new, zeroed step.
// Afterwards neither group of fields is shown, yet the combo still names command 2, which is what
// lets the next add append to it.
TEST_F(EditorCommandPage, AddStepInsertsAtTheChosenStepAndKeepsTheListNumbered) {
    StartWithCommands();
    ClickEntry(View().m_cmbCommand, 2);
    ClickEntry(View().m_lstStep, 1);
    ASSERT_TRUE(ShowsStepFields());
    Click(View().m_btnAddStep);
    EXPECT_EQ(ChargeTimes(2), (std::vector<int>{20, 0, 21, 22}));
    EXPECT_EQ(Entries(View().m_lstStep), (std::vector<std::string>{"STEP 0", "STEP 1", "STEP 2", "STEP 3"}));
    EXPECT_EQ(View().m_nCurFrame, NONE);
    EXPECT_EQ(View().m_lstStep.GetCurSel(), -1);
    EXPECT_FALSE(ShowsStepFields());
    EXPECT_FALSE(ShowsCommandFields());
    // With no step chosen the combo's command gets a step at its end.
    Click(View().m_btnAddStep);
    EXPECT_EQ(ChargeTimes(2), (std::vector<int>{20, 0, 21, 22, 0}));

    // Deleting a step goes back to the command's fields, renumbered.
    ClickEntry(View().m_lstStep, 0);
    Click(View().m_btnDeleteStep);
    // The step with 20 is gone and the rest moved up by one.
    EXPECT_EQ(ChargeTimes(2), (std::vector<int>{0, 21, 22, 0}));
    EXPECT_EQ(Entries(View().m_lstStep).size(), 4u);
    EXPECT_TRUE(ShowsCommandFields());
    // The last remaining step stays.
    ClickEntry(View().m_cmbCommand, 0);
    ClickEntry(View().m_lstStep, 0);
    Click(View().m_btnDeleteStep);
    // Command 0 began with a single step, so the delete is refused and a command keeps at least
    // one.
    EXPECT_EQ(Doc().m_nStepCount[0][0], 1);
}

// An index that has no entry in its list shows as no selection, and the store then writes NONE.
// The 99 is therefore lost by just showing the command and moving on, while the 2 and the 1 that
// do have entries come back as they were.
TEST_F(EditorCommandPage, CombosShowNoneAsNoSelectionAndStoreItBack) {
    StartWithCommands();
    Command(1).filter[0] = 99;  // beyond the action list
    Command(1).result.standAction = 2;
    Command(1).result.facing = 1;
    ClickEntry(View().m_cmbCommand, 1);
    ASSERT_TRUE(ShowsCommandFields());
    EXPECT_EQ(View().m_stLabel1014.GetWindowText(), "立ち");
    EXPECT_EQ(Entries(Combo(1344)), (std::vector<std::string>{"立ち", "歩き", "跳び"}));
    EXPECT_EQ(Entries(Combo(1336)), (std::vector<std::string>{"通常移動", "空中移動"}));
    EXPECT_EQ(Combo(1344).GetCurSel(), 2);
    EXPECT_EQ(Combo(1346).GetCurSel(), 1);
    for (const auto& [id, field] : COMMAND_COMBOS) {
        if (id != 1344 && id != 1346) {
            EXPECT_EQ(Combo(id).GetCurSel(), -1) << id;
        }
    }
    // Filter 3 alone, filters 1 and 2 none; crouching and airborne actions.
    Combo(1340).SetCurSel(2);
    Combo(1345).SetCurSel(0);
    Combo(1343).SetCurSel(1);
    Combo(1256).SetCurSel(0);
    // Choosing another command is what stores command 1; the ints are read after that.
    ClickEntry(View().m_cmbCommand, 0);
    const std::int32_t* ints = Ints(Command(1));
    const std::map<int, int> expected = {{1, 0},    {2, NONE}, {3, NONE}, {4, NONE}, {5, 2}, {6, NONE},
                                         {7, NONE}, {9, 0},    {10, 2},   {11, 1},   {12, 1}};
    for (const auto& [field, value] : expected) EXPECT_EQ(ints[field], value) << "int " << field;
    // A new command's defaults come back unchanged.
    const CCommand fresh;
    // The range covers ints 0 to 12. The const_cast is there because Ints takes a non-const
    // reference; the fresh command is only read.
    EXPECT_EQ(std::vector<int>(Ints(Command(2)), Ints(Command(2)) + 13),
              std::vector<int>(Ints(const_cast<CCommand&>(fresh)), Ints(const_cast<CCommand&>(fresh)) + 13));
}

// The tick decides whether there is a level at all, and the edit only supplies its value. With 3
// stored, unticking gives NONE even though the edit still reads 3. The time limit is typed in
// every case to show that it is stored regardless of the box.
TEST_F(EditorCommandPage, TheLevelBoxStoresTheEditOnlyWhileTicked) {
    struct Case {
        int stored;
        int shownTick;
        std::string shownEdit;
        int tick;  // the box as the user leaves it
        std::string typed;
        int expected;
    };
    const Case cases[] = {
        {NONE, 0, "0", 1, "7", 7},       // ticking gives the typed level
        {NONE, 0, "0", 0, "7", NONE},    // unticked: NONE whatever the edit shows
        {3, 1, "3", 0, "3", NONE},       // unticking drops the level
        {3, 1, "3", 1, "20000", 20000},  // as typed beyond the arrows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        StartWithCommands();
        Command(0).result.level = c.stored;
        ClickEntry(View().m_cmbCommand, 0);
        EXPECT_EQ(View().m_chk1260.GetWindowText(), "レベル");
        EXPECT_EQ(View().m_chk1260.GetCheck(), c.shownTick);
        EXPECT_EQ(View().m_editNum1225.GetWindowText(), c.shownEdit);
        // A click toggles the box, so it is made only when the shown state differs from the wanted
        // one.
        if (View().m_chk1260.GetCheck() != c.tick) Click(View().m_chk1260);
        TypeInto(View().m_editNum1225, c.typed);
        TypeInto(View().m_editNum1223, "42");
        ClickTab(nadri::PAGE_BASIC);
        EXPECT_EQ(Command(0).result.level, c.expected);
        EXPECT_EQ(Command(0).timeLimit, 42);
        // Each case needs an editor of its own. The test framework calls SetUp before the first
        // case and TearDown after the last, so doing both here, in this order, keeps the calls
        // paired.
        TearDown();
        SetUp();
    }
}

// Each input has a charge part and a state part, and each part has a mask saying whether it is
// tested and a required value. The two are stored separately: unticking Ｚ clears its mask but
// leaves the required 30 in place. The required state 7 has no entry among the four, so it shows
// as no selection and is stored as 0.
TEST_F(EditorCommandPage, StepRowsShowAndStoreTheFourteenInputs) {
    StartWithCommands();
    CCommandStep& step = *Doc().m_pStep[0][1][1];
    step.mask.holdCount[INPUT_BUTTON6] = 1;
    step.required.holdCount[INPUT_BUTTON6] = 30;
    step.mask.state[INPUT_DOWN_RIGHT] = 1;
    step.required.state[INPUT_DOWN_RIGHT] = 3;
    step.required.state[INPUT_UP] = 7;  // not a button state: no entry chosen
    // Buttons 7 and 8 have no control; the page leaves them alone.
    step.mask.holdCount[14] = 1;
    step.required.state[15] = 2;
    ClickEntry(View().m_cmbCommand, 1);
    ClickEntry(View().m_lstStep, 1);
    ASSERT_TRUE(ShowsStepFields());
    EXPECT_FALSE(ShowsCommandFields());
    EXPECT_EQ(View().m_grpBox1024.GetWindowText(), "溜め");
    EXPECT_EQ(View().m_grpBox1026.GetWindowText(), "状態");
    // Row 13 is "Ｚ" at y = 65 + 25 * 13.
    EXPECT_EQ(View().m_chk1387.GetWindowText(), "Ｚ");
    EXPECT_EQ(View().m_chk1387.GetCheck(), 1);
    EXPECT_EQ(View().m_editNum1237.GetWindowText(), "30");
    // Row 13 gives 65 + 25 * 13 = 390, the y expected for the charge edit and the state combo
    // alike.
    EXPECT_EQ(PlaceOf(1237), (compat::forms::Rect{380, 390, 50, 20}));
    EXPECT_EQ(PlaceOf(1349), (compat::forms::Rect{525, 390, 100, 100}));
    EXPECT_EQ(View().m_chk1403.GetWindowText(), "右下");
    EXPECT_EQ(View().m_chk1403.GetCheck(), 1);
    EXPECT_EQ(Combo(1343).GetCurSel(), 3);
    EXPECT_EQ(Entries(Combo(1343)), (std::vector<std::string>{"ニュートラル", "ダウン", "溜め", "アップ"}));
    EXPECT_EQ(Combo(1256).GetCurSel(), -1);

    Click(View().m_chk1387);  // untick the charge of Ｚ
    Click(View().m_chk1388);  // test the state of 上
    TypeInto(View().m_editNum1223, "5");
    Combo(1339).SetCurSel(1);  // 右: pressed
    // Choosing step 0 stores step 1 first and then fills the same controls from step 0. That is
    // why edit 1223 ends at 10, the charge time 10 * 1 + 0, and not at the 5 just typed.
    ClickEntry(View().m_lstStep, 0);
    EXPECT_EQ(step.mask.holdCount[INPUT_BUTTON6], 0);
    EXPECT_EQ(step.required.holdCount[INPUT_BUTTON6], 30);
    EXPECT_EQ(step.mask.state[INPUT_UP], 1);
    EXPECT_EQ(step.required.holdCount[INPUT_UP], 5);
    EXPECT_EQ(step.required.state[INPUT_RIGHT], 1);
    EXPECT_EQ(step.required.state[INPUT_DOWN_RIGHT], 3);
    // A required state with no entry chosen is stored as neutral.
    EXPECT_EQ(step.required.state[INPUT_UP], 0);
    EXPECT_EQ(step.mask.holdCount[14], 1);
    EXPECT_EQ(step.required.state[15], 2);
    // The step shown now is step 0.
    EXPECT_EQ(View().m_editNum1223.GetWindowText(), "10");
}

// The shown fields must be stored before the records trade places, or the typed 42 would land in
// the neighbour. Name, steps and time limit travel together, and the selection follows the command
// to its new index.
TEST_F(EditorCommandPage, MovingACommandStoresItAndKeepsItChosen) {
    StartWithCommands();
    ClickEntry(View().m_cmbCommand, 1);
    TypeInto(View().m_editNum1223, "42");
    Click(View().m_btnMoveCommandUp);
    EXPECT_EQ(CommandNames(), (std::vector<std::string>{"c1", "c0", "c2"}));
    EXPECT_EQ(Entries(View().m_cmbCommand), CommandNames());
    EXPECT_EQ(Command(0).timeLimit, 42);
    EXPECT_EQ(ChargeTimes(0), (std::vector<int>{10, 11}));
    EXPECT_EQ(View().m_nCurCommand, 0);
    EXPECT_EQ(View().m_cmbCommand.GetCurSel(), 0);
    Click(View().m_btnMoveCommandUp);  // the first stays first
    EXPECT_EQ(CommandNames(), (std::vector<std::string>{"c1", "c0", "c2"}));

    TypeInto(View().m_editNum1223, "43");
    Click(View().m_btnMoveCommandDown);
    // The second click works without choosing again because the first left "c1" chosen at its new
    // place; it goes from 0 to 1 to 2.
    Click(View().m_btnMoveCommandDown);
    EXPECT_EQ(CommandNames(), (std::vector<std::string>{"c0", "c2", "c1"}));
    EXPECT_EQ(Command(2).timeLimit, 43);
    EXPECT_EQ(View().m_nCurCommand, 2);
    Click(View().m_btnMoveCommandDown);  // the last stays last
    EXPECT_EQ(CommandNames(), (std::vector<std::string>{"c0", "c2", "c1"}));
    EXPECT_EQ(Entries(View().m_cmbCommand), CommandNames());
}

// The steps have to move with the commands: after the middle one goes, index 1 is "c2" and holds
// 20, 21, 22. Nothing is chosen afterwards, so a second click on delete changes nothing.
TEST_F(EditorCommandPage, DeleteRemovesTheChosenCommandWithItsSteps) {
    StartWithCommands();
    ClickEntry(View().m_cmbCommand, 1);
    Click(View().m_btnDeleteCommand);
    EXPECT_EQ(CommandNames(), (std::vector<std::string>{"c0", "c2"}));
    EXPECT_EQ(Entries(View().m_cmbCommand), CommandNames());
    EXPECT_EQ(ChargeTimes(1), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(View().m_lstStep.GetCount(), 0);
    EXPECT_EQ(View().m_cmbCommand.GetWindowText(), "");
    EXPECT_FALSE(ShowsCommandFields());
    Click(View().m_btnDeleteCommand);  // nothing chosen
    EXPECT_EQ(Doc().m_nCommandCount[0], 2);
}

// The page checks a list index against the document's counts before using it. There are three
// commands, so entry 3 is one past the end and leaves the current command NONE. The buttons then
// leave the command count at 3.
TEST_F(EditorCommandPage, EntriesTheDocumentDoesNotHoldSelectNothing) {
    StartWithCommands();
    // Lists out of step with the document.
    View().m_cmbCommand.InsertString(-1, "ghost");
    ClickEntry(View().m_cmbCommand, 3);
    EXPECT_EQ(View().m_nCurCommand, NONE);
    EXPECT_FALSE(ShowsCommandFields());
    Click(View().m_btnAddStep);
    Click(View().m_btnDeleteCommand);
    EXPECT_EQ(Doc().m_nCommandCount[0], 3);
    ClickEntry(View().m_cmbCommand, 0);
    View().m_lstStep.InsertString(-1, "STEP 1");
    // Command 0 has only step 0, so entry 1 names no step and the current step stays NONE.
    ClickEntry(View().m_lstStep, 1);
    EXPECT_EQ(View().m_nCurFrame, NONE);
    EXPECT_FALSE(ShowsStepFields());
    Click(View().m_btnDeleteStep);
    EXPECT_EQ(Doc().m_nStepCount[0][0], 1);
}

// Saves what the view shows at the moment of the call, so the page must already be in the wanted
// state. The image format follows from the extension of the name, and a file of the same name is
// overwritten.
void SaveScreenshot(CNadriView& view, const char* name) {
    const QImage image = view.Widget()->grab().toImage();
    const std::filesystem::path folder = NADRI_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    // A failed save marks the test as failed but returns only from this helper, so the caller
    // carries on.
    ASSERT_TRUE(image.save(QString::fromStdString((folder / name).string())));
}

// The pictures are for a person to look at; the test itself checks only that they were saved and
// that the right group is visible. The values are written before the command is chosen, since that
// is when the controls are filled.
TEST_F(EditorCommandPage, ScreenshotsOfACommandAndOfAStep) {
    StartWithCommands();
    Command(2).filter[0] = 1;
    Command(2).result.level = 2;
    Command(2).result.standAction = 0;
    Command(2).facing = 0;
    CCommandStep& step = *Doc().m_pStep[0][2][1];
    step.mask.holdCount[INPUT_DOWN] = 1;
    step.required.holdCount[INPUT_DOWN] = 40;
    step.mask.state[INPUT_BUTTON1] = 1;
    step.required.state[INPUT_BUTTON1] = 1;
    ClickEntry(View().m_cmbCommand, 2);
    SaveScreenshot(View(), "command_page.png");
    EXPECT_TRUE(View().m_grpBox1024.IsWindowVisible());
    ClickEntry(View().m_lstStep, 1);
    SaveScreenshot(View(), "command_step.png");
    EXPECT_TRUE(View().m_grpBox1026.IsWindowVisible());
}

}  // namespace
}  // namespace nadri_test
