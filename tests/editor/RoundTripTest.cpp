// The whole road: a fighter made on the action page from an empty document,
// saved as a work file, opened again, written as a game file and loaded by
// the game's engine, whose fighter then runs the frames as they were typed.

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "editor/Resources.h"
#include "engine/Fighter.h"
#include "tests/editor/FramePageFixture.h"

namespace nadri_test {
namespace {

namespace fs = std::filesystem;

class EditorToEngine : public FramePageTest {
  protected:
    void AddFrame(int kind) {
        View().m_cmbKind.SetCurSel(kind);
        QTest::mouseClick(View().m_btnAddFrame.Widget(), Qt::LeftButton);
    }
};

TEST_F(EditorToEngine, AFighterMadeOnTheActionPageRunsInTheGame) {
    ASSERT_TRUE(Start());  // a new document: one character, nothing else
    ASSERT_EQ(Data().m_nActionCount, 0);
    Data().AddAction("立ち");
    Data().AddAction("続き");
    ClickTab(nadri::PAGE_ACTION);

    // Action 0: picture 3 for two steps, picture 4 for one, then on to action 1.
    ViewAction(0);
    AddFrame(FRAME_MOTION);
    AddFrame(FRAME_GOTO);
    ClickFrame(0);
    AddFrame(FRAME_MOTION);  // before the first: the two pictures in order
    ViewAction(0);
    ClickFrame(0);
    TypeInto(View().m_editNum1223, "3");
    TypeInto(View().m_editNum1227, "2");
    ClickFrame(1);
    TypeInto(View().m_editNum1223, "4");
    TypeInto(View().m_editNum1227, "1");
    ClickFrame(2);
    View().m_cmbCpuAction.SetCurSel(1);
    TypeInto(View().m_editNum1223, "1");
    // Action 1: picture 8, then picture 9 held, which the goto starts at.
    ViewAction(1);
    AddFrame(FRAME_MOTION);
    AddFrame(FRAME_MOTION);
    ViewAction(1);
    ClickFrame(0);
    TypeInto(View().m_editNum1223, "8");
    ClickFrame(1);
    TypeInto(View().m_editNum1223, "9");
    TypeInto(View().m_editNum1227, "50");
    ClickTab(nadri::PAGE_BASIC);  // stores the frame shown last
    Data().m_pCharacter[0]->neutralAction = 0;

    const std::string work = Temp().File("hero.nrd");
    Modals().AnswerFile(work);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_SAVE_AS));
    Data().AddAction("保存後");  // what the work file does not hold
    Modals().AnswerFile(work);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_OPEN));
    ASSERT_EQ(Data().m_nActionCount, 2);
    EXPECT_EQ(Kinds(0), (std::vector<int>{FRAME_MOTION, FRAME_MOTION, FRAME_GOTO}));

    const fs::path folder = Temp().Path() / "hero";
    fs::create_directories(folder);
    Modals().AnswerFile((folder / "SetUp.kyv").string());
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_CREATE_GAME_FILE));
    EXPECT_TRUE(Modals().MessageTexts().empty());

    // The game names its fighter folders relative to its own folder.
    const fs::path before = fs::current_path();
    fs::current_path(Temp().Path());
    auto fighter = std::make_unique<Fighter>();
    const bool loaded = fighter->LoadGameFile("hero\\");
    fs::current_path(before);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(fighter->actionCount, 2);
    BattleEffects effects;
    FighterTable table{};
    table[0] = fighter.get();
    fighter->Place(0, 0, 0, 80, 0, 0, nullptr, &effects, &table);
    fighter->prevMovementState = fighter->movementState = 0;
    std::vector<int> pictures;
    for (int step = 0; step < 6; ++step) {
        fighter->Tick();
        pictures.push_back(fighter->mainActor->picture);
    }
    EXPECT_EQ(pictures, (std::vector<int>{3, 3, 4, 9, 9, 9}));
    EXPECT_EQ(fighter->mainActor->action, 1);
}

}  // namespace
}  // namespace nadri_test
