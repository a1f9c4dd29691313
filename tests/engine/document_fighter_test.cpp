// Fighters made through the editor's document and written as a game file, read by the game.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/Fighter.h"
#include "fighterdata/GameFileWriter.h"
#include "fighterdata/NadriDoc.h"

namespace {

namespace fs = std::filesystem;

class EngineDocumentFighter : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::current_path(fs::canonical("/proc/self/exe").parent_path());
        // One folder per test: ctest runs the tests of this file side by side.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = fs::path("engine_fighters") / ("document_" + name);
        gamePath_ = "engine_fighters\\document_" + name + "\\";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        doc_ = std::make_unique<CNadriDoc>();
        doc_->OnNewDocument();
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Adds an editor frame of the kind to the action and returns it for the test to fill.
    CActionFrame& Frame(int action, int kind) {
        doc_->AddFrame(action, -1, kind);
        return *doc_->m_pFrame[action][doc_->m_nFrameCount[action] - 1];
    }

    std::unique_ptr<Fighter> Load() {
        std::ofstream(folder_ / "SetUp.kyv", std::ios::binary) << fighterdata::GameFileBytes(*doc_);
        auto f = std::make_unique<Fighter>();
        EXPECT_TRUE(f->LoadGameFile(gamePath_));
        return f;
    }

    fs::path folder_;
    std::string gamePath_;  // the folder as the game names it
    std::unique_ptr<CNadriDoc> doc_;
};

TEST_F(EngineDocumentFighter, EditorFramesRunWithTheEditorsValuesForUnusedFields) {
    doc_->AddCounter("ゲージ");
    doc_->AddAction("立ち");
    doc_->AddAction("行き先");
    // Action 0: a picture, a counter frame left at the editor's defaults (add, never branch), a
    // counter frame that branches into action 1 at frame 1, which shows at once.
    CActionFrame& picture = Frame(0, FRAME_MOTION);
    picture.picture = 3;
    picture.wait = 2;
    CActionFrame& add = Frame(0, FRAME_COUNTER);
    add.operand = 5;
    CActionFrame& branch = Frame(0, FRAME_COUNTER);
    branch.operand = 0;
    branch.branchCompare = COMPARE_EQUAL;
    branch.branchValue = 5;
    branch.counterTarget.action = 1;
    branch.counterTarget.frame = 1;
    Frame(1, FRAME_MOTION);
    CActionFrame& target = Frame(1, FRAME_MOTION);
    target.picture = 9;
    target.wait = 4;
    doc_->m_pCounter[0]->maximum = 100;
    doc_->m_pCharacter[0]->neutralAction = 0;

    std::unique_ptr<Fighter> f = Load();
    ASSERT_EQ(f->actionCount, 2);
    EXPECT_EQ(f->actions[0]->cancelState, 2);  // the editor's new action cannot be cancelled
    EXPECT_EQ(f->actions[0]->cancelFrames.high, 10000);
    BattleEffects effects;
    FighterTable table{};
    table[0] = f.get();
    f->Place(0, 0, 0, 80, 0, 0, nullptr, &effects, &table);
    const Actor& m = *f->mainActor;
    EXPECT_EQ(m.coordMode, 2);
    EXPECT_EQ(m.stance, 1);
    EXPECT_EQ(m.airGuard, 1);

    f->prevMovementState = f->movementState = 0;
    std::vector<int> pictures;
    for (int step = 0; step < 4; ++step) {
        f->Tick();
        pictures.push_back(m.picture);
    }
    EXPECT_EQ(pictures, (std::vector<int>{3, 3, 9, 9}));
    EXPECT_EQ(f->counters[0]->value, 5);
    EXPECT_EQ(m.action, 1);
}

TEST_F(EngineDocumentFighter, CommandsAndStepsReachTheCharactersList) {
    doc_->AddAction("通常");
    doc_->AddAction("必殺");
    Frame(0, FRAME_MOTION);
    Frame(1, FRAME_MOTION);
    doc_->m_pCharacter[0]->neutralAction = 0;
    doc_->AddCommand(0, -1, "波動");
    CCommand& command = *doc_->m_pCommand[0][0];
    command.timeLimit = 10;
    command.result.standAction = 1;
    doc_->AddStep(0, 0, -1);
    doc_->AddStep(0, 0, -1);
    CCommandStep& down = *doc_->m_pStep[0][0][0];
    down.mask.state[1] = 1;
    down.required.state[1] = 1;
    CCommandStep& button = *doc_->m_pStep[0][0][1];
    button.mask.state[8] = 1;
    button.required.state[8] = 2;

    std::unique_ptr<Fighter> f = Load();
    ASSERT_TRUE(f->commandLists[0]);
    ASSERT_EQ(f->commandLists[0]->count, 1);
    const Command& c = *f->commandLists[0]->commands[0];
    EXPECT_EQ(c.timeLimit, 10);
    EXPECT_EQ(c.stepCount, 2);
    EXPECT_EQ(c.result.standAction, 1);
    EXPECT_EQ(c.result.level, 0);
    EXPECT_EQ(c.facing, NONE);
}

}  // namespace
