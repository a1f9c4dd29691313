// Whole battles of the demo fighters: every pair comes to a winner, a picture of a battle
// of four, and six fighters through battle after battle under the sanitizers.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/frontend/long_run.h"

namespace {

using namespace battle_test;

TEST(DemoBattles, EveryPairOfComputerFightersEndsWithAWinnerWithin20000Steps) {
    for (int a = 0; a < 3; ++a) {
        for (int b = a; b < 3; ++b) {
            SCOPED_TRACE(std::string(DEMO_FIGHTERS[a]) + " and " + DEMO_FIGHTERS[b]);
            auto s = StartBattle({.fighters = {DEMO_FIGHTERS[a], DEMO_FIGHTERS[b]},
                                  .frameMs = 150,
                                  .seed = static_cast<uint32_t>(100 + 10 * a + b)});
            ASSERT_TRUE(RunToState(*s, 12, 500));
            // 150 ms frames: ten steps each, so 2,000 frames are 20,000 steps.
            int frames = 0;
            while (g_battleState == 12 && frames < 2000 && s->RunFrame()) ++frames;
            EXPECT_EQ(g_battleState, 13) << "after " << frames << " frames";
            int left = 0;
            for (int i = 0; i < 2; ++i) left += At(i) && At(i)->mainActor ? 1 : 0;
            EXPECT_EQ(left, 1);
            ASSERT_TRUE(RunToState(*s, 15, 500));
            EXPECT_NE(g_winnerPlayer, NONE);
            EXPECT_TRUE(s->Boxes().empty());
        }
    }
}

// Bram and Chika on seed 12 reach a step in which Chika is hit by Bram's projectile and her
// throw connects in the same pass: she must not hold him in her hit reaction, which never
// lets go, or the fight never ends.
TEST(DemoBattles, AThrowerHitInTheSamePassHoldsNobody) {
    auto s = StartBattle({.fighters = {"Bram", "Chika"}, .frameMs = 150, .seed = 12});
    ASSERT_TRUE(RunToState(*s, 12, 500));
    int frames = 0;
    while (g_battleState == 12 && frames < 2000 && s->RunFrame()) ++frames;
    EXPECT_EQ(g_battleState, 13);
}

// Computer fighters 30 px apart that start their throws in the same step: both throws meet in
// one collision pass. One holds the other, as long as its throw lasts, and the fight goes on.
TEST(DemoBattles, TwoThrowsMeetingInOnePassHoldOneFighterOnlyWhileTheThrowLasts) {
    constexpr int DEMO_THROW_ACTION = 16;
    constexpr int LONGEST_DEMO_THROW = 60;  // steps; the demo's throws hold for 19
    const char* const pairs[][2] = {{"Chika", "Bram"}, {"Aoi", "Aoi"}, {"Bram", "Aoi"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::string(pair[0]) + " and " + pair[1]);
        auto s = StartBattle({.fighters = {pair[0], pair[1]}, .frameMs = 150});
        ASSERT_TRUE(RunToState(*s, 12, 500));
        for (int i = 0; i < 2; ++i) {
            Actor& m = *At(i)->mainActor;
            m.x = static_cast<float>(300 + 30 * i);
            m.action = DEMO_THROW_ACTION;
            m.frame = 0;
            m.wait = 0;
            m.controlMode = CONTROL_ACTION;
        }
        int heldFor[2] = {0, 0}, longest = 0;
        bool someoneHeld = false;
        for (int step = 0; step < 600 && g_battleState == 12; ++step) {
            BattleStep();
            for (int i = 0; i < 2; ++i) {
                const bool held = At(i)->mainActor && At(i)->mainActor->controlMode == CONTROL_HELD;
                heldFor[i] = held ? heldFor[i] + 1 : 0;
                longest = std::max(longest, heldFor[i]);
                someoneHeld = someoneHeld || held;
            }
        }
        EXPECT_TRUE(someoneHeld);
        EXPECT_LE(longest, LONGEST_DEMO_THROW);
    }
}

TEST(DemoBattles, APictureOfFourFightersIsWrittenIntoTheBuildFolder) {
    const std::filesystem::path file = std::filesystem::path(KYV_BUILD_FOLDER) / "battle_four_fighters.bmp";
    std::filesystem::remove(file);
    auto s = StartBattle({.players = 4, .stretch = 0, .frameMs = 16, .seed = 4});
    ASSERT_TRUE(RunToState(*s, 12, 2000));
    // Into the fight, while all four are still in play.
    s->RunFrames(90);
    ASSERT_EQ(g_battleState, 12);
    ASSERT_TRUE(s->WriteScreen(file));
    EXPECT_GT(std::filesystem::file_size(file), 640u * 480u * 2u);
}

TEST(DemoBattles, SixFightersThroughBattleAfterBattle) {
    auto s = StartBattle({.players = 6, .stretch = 1, .frameMs = 150, .seed = 6});
    const LongRun r = RunLongBattle(*s, 5000, 1000);
    EXPECT_GE(r.steps, 5000);
    EXPECT_EQ(r.longBattles, 0) << "longest battle " << r.longestBattle << " steps";
    EXPECT_EQ(r.longHolds, 0) << "longest hold " << r.longestHold << " steps";
    EXPECT_TRUE(s->Boxes().empty());
}

// The limits are what the long runs are judged by: low ones must catch ordinary battles and
// throws, and count each long battle and each long hold once.
TEST(DemoBattles, TheLongRunReportsBattlesAndHoldsPastTheirLimits) {
    auto s = StartBattle({.frameMs = 150, .seed = 3});
    const LongRun r = RunLongBattle(*s, 5000, 1000, {.battleSteps = 300, .holdSteps = 10});
    EXPECT_GE(r.longBattles, 1);
    EXPECT_GE(r.longestBattle, 300);
    EXPECT_LE(r.longestBattle, 300 + 10);  // cut off within the frame that passed the limit
    EXPECT_GE(r.longHolds, 1);
    EXPECT_GT(r.longestHold, 10);
    EXPECT_TRUE(s->Boxes().empty());
}

}  // namespace
