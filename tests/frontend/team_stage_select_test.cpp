// The team select and the stage select through headless sessions: the computer players'
// chain, the final second, random teams; the stage ring with RANDOM, the preview, the
// label, the cursor kept between visits, the way into the battle and the missing stages.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Fighter.h"
#include "frontend/MatchSetup.h"
#include "frontend/Scenes.h"
#include "frontend/Settings.h"
#include "frontend/StageSelectScene.h"
#include "platform/BitmapFont.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/Sprite.h"
#include "tests/frontend/select_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace select_test;

// What the battle found when it was entered.
struct BattleEntry {
    int entered = 0;
    std::array<std::string, 6> folders;
    std::array<int, 6> teams{};
    int stageWidth = 0;
    int stageHeight = 0;
};
BattleEntry g_battle;

void RecordingBattle() {
    if (!g_sceneEntered) return;
    ++g_battle.entered;
    for (int i = 0; i < 6; ++i) {
        g_battle.folders[static_cast<size_t>(i)] = g_fighterFolder[i];
        g_battle.teams[static_cast<size_t>(i)] = g_team[i];
    }
    g_battle.stageWidth = g_stageSprite.Width();
    g_battle.stageHeight = g_stageSprite.Height();
}

class TeamSelect : public SelectScenes {
  protected:
    // Players with their devices (COMPUTER for the computer), in a team battle.
    static constexpr int COMPUTER = -1;
    void Begin(const std::vector<int>& devices) {
        Folder().AddFighters(static_cast<int>(devices.size()));
        Start(SCENE_TITLE);
        g_playerCount = static_cast<int>(devices.size());
        g_battleMode = TEAM_BATTLE;
        for (size_t i = 0; i < devices.size(); ++i) {
            g_control[i] = devices[i] == COMPUTER ? g_joystickCount + 2 : devices[i];
            g_fighterFolder[i] = FighterPath(static_cast<int>(i));
        }
        // The stage select is not needed here: the switch to it is what is seen.
        SetSceneFunction(SCENE_STAGE_SELECT, nullptr);
        Enter(SCENE_TEAM_SELECT);
        RunIntro();
    }
    std::vector<int> Teams() { return std::vector<int>(g_team, g_team + g_playerCount); }
};

TEST_F(TeamSelect, TwoHumansThenTheComputersThroughPlayerOnesDeviceAndBack) {
    Begin({0, 1, COMPUTER, COMPUTER});
    const int U = TEAM_UNDECIDED;
    EXPECT_EQ(Teams(), (std::vector<int>{U, U, U, U}));
    // Each human on the own device; a computer player does not move before player 1 has decided.
    game->Press(SET1.left);
    game->Press(SET2.left);
    game->Press(SET2.left);
    EXPECT_EQ(Teams(), (std::vector<int>{5, 4, U, U}));
    game->Press(SET2.button1);
    game->Press(SET2.left);  // decided: player 2 stays
    game->Press(SET1.button1);
    EXPECT_EQ(Teams(), (std::vector<int>{5, 4, U, U}));
    // Player 1's device now sets the first computer player; one press decides one player.
    game->Press(SET1.left);
    game->Press(SET1.button1);
    game->Press(SET1.left);
    game->Press(SET1.left);
    EXPECT_EQ(Teams(), (std::vector<int>{5, 4, 5, 4}));
    // Back along the chain: the first computer player, then player 1 chooses again.
    game->Press(SET1.button2);
    game->Press(SET1.left);
    EXPECT_EQ(Teams(), (std::vector<int>{5, 4, 4, 4}));
    game->Press(SET1.button2);
    game->Press(SET1.right);
    EXPECT_EQ(Teams(), (std::vector<int>{6, 4, 4, 4}));
    // Player 2 takes its own decision back; no one else can.
    game->Press(SET2.button2);
    game->Press(SET2.right);
    EXPECT_EQ(Teams(), (std::vector<int>{6, 5, 4, 4}));
    game->Press(SET2.button1);
    // Forward again to the end; the last computer player's button 2 only takes its own decision back.
    game->Press(SET1.left);
    game->Press(SET1.button1);
    game->Press(SET1.button1);
    game->Press(SET1.button1);
    game->Press(SET1.button2);
    game->Press(SET1.right);
    game->Press(SET1.button1);
    EXPECT_EQ(Teams(), (std::vector<int>{5, 5, 4, 5}));
    EXPECT_EQ(g_sceneId, SCENE_TEAM_SELECT);
    game->SetFrameMs(100);
    game->RunFrames(9);
    EXPECT_EQ(g_sceneId, SCENE_TEAM_SELECT) << "the final second has not passed";
    game->RunFrames(3);
    EXPECT_EQ(g_sceneId, SCENE_STAGE_SELECT);
    EXPECT_EQ(Teams(), (std::vector<int>{5, 5, 4, 5}));
}

// With no settings file every player is on key set 1: the players who share it all see each
// press, and the computer players after them are set through it as ever, one press a step.
TEST_F(TeamSelect, PlayersSharingOneDeviceAllSeeItsPresses) {
    struct Case {
        const char* name;
        std::vector<int> devices;
        std::vector<int> teams;
    };
    const Case cases[] = {
        {"three humans on key set 1", {0, 0, 0}, {5, 5, 5}},
        {"two humans and a computer on key set 1", {0, 0, COMPUTER}, {5, 5, 4}},
        {"three humans and three computers", {0, 0, 0, COMPUTER, COMPUTER, COMPUTER}, {5, 5, 5, 4, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(c.devices);
        game->Press(SET1.left);
        game->Press(SET1.button1);
        const size_t humans = static_cast<size_t>(
            std::count_if(c.devices.begin(), c.devices.end(), [](int d) { return d != COMPUTER; }));
        // The press that decided the humans moves no computer player.
        for (size_t i = humans; i < c.devices.size(); ++i) {
            for (int step = 0; step < static_cast<int>(i - humans); ++step) game->Press(SET1.left);
            game->Press(SET1.left);
            game->Press(SET1.left);
            game->Press(SET1.button1);
        }
        EXPECT_EQ(Teams(), c.teams);
        game->SetFrameMs(100);
        game->RunFrames(12);
        EXPECT_EQ(g_sceneId, SCENE_STAGE_SELECT);
        NextCase();
    }
}

TEST_F(TeamSelect, PlayersLeftOnTheQuestionMarkGetRandomTeams) {
    Begin({0, 1, COMPUTER});
    game->Press(SET1.button1);
    game->Press(SET2.left);
    game->Press(SET2.button1);
    game->Press(SET1.button1);
    game->SetFrameMs(100);
    game->RunFrames(12);
    ASSERT_EQ(g_sceneId, SCENE_STAGE_SELECT);
    EXPECT_EQ(g_team[1], 5);
    for (int i : {0, 2}) {
        EXPECT_GE(g_team[i], 0);
        EXPECT_LT(g_team[i], 6);
    }
}

TEST_F(TeamSelect, ADecisionTakenBackPausesTheFinalSecondWithoutRestartingIt) {
    Begin({0, 1});
    game->Press(SET1.button1);
    game->Press(SET2.button1);  // all decided: the second starts
    game->SetFrameMs(100);
    game->RunFrames(6);
    game->Press(SET2.button2);
    game->RunFrames(20);
    EXPECT_EQ(g_sceneId, SCENE_TEAM_SELECT) << "no time gathers while someone is undecided";
    game->Press(SET2.button1);
    game->RunFrame();
    EXPECT_EQ(g_sceneId, SCENE_TEAM_SELECT);
    game->RunFrame();
    EXPECT_EQ(g_sceneId, SCENE_STAGE_SELECT) << "the time gathered before counts";
}

// With player 1 played by the computer, the first human's device sets the computer
// players; with no human at all, any slot does.
TEST_F(TeamSelect, WithoutAHumanPlayerOneTheChainStillEnds) {
    struct Case {
        std::vector<int> devices;
        int chainKeys;  // 1: key set 1, 2: key set 2
        std::vector<int> teams;
    } cases[] = {
        {{COMPUTER, 0, COMPUTER}, 1, {4, 5, 3}},
        {{COMPUTER, 1, COMPUTER}, 2, {4, 5, 3}},
        {{COMPUTER, COMPUTER}, 2, {4, 3}},
        {{COMPUTER, COMPUTER}, 1, {4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chainKeys);
        Begin(c.devices);
        const KeySet& k = c.chainKeys == 1 ? SET1 : SET2;
        if (c.devices.size() == 3) {
            game->Press(k.left);
            game->Press(k.button1);
        }
        game->Press(k.left);
        game->Press(k.left);
        game->Press(k.button1);
        game->Press(k.left);
        game->Press(k.left);
        game->Press(k.left);
        game->Press(k.button1);
        EXPECT_EQ(Teams(), c.teams);
        game->SetFrameMs(100);
        game->RunFrames(12);
        EXPECT_EQ(g_sceneId, SCENE_STAGE_SELECT);
        NextCase();
    }
}

TEST_F(TeamSelect, EveryVisitStartsUndecidedWithTheSameComputerPlayers) {
    Begin({0, COMPUTER});
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        EXPECT_EQ(Teams(), (std::vector<int>{6, 6}));
        game->Press(SET1.left);
        game->Press(SET1.button1);
        game->Press(SET1.left);
        game->Press(SET1.left);
        game->Press(SET1.button1);
        EXPECT_EQ(Teams(), (std::vector<int>{5, 4}));
        game->SetFrameMs(100);
        game->RunFrames(12);
        EXPECT_EQ(g_sceneId, SCENE_STAGE_SELECT);
        Enter(SCENE_TEAM_SELECT);
        RunIntro();
    }
}

class StageSelect : public SelectScenes {
  protected:
    void Begin(int stages) {
        Folder().AddStages(stages);
        g_battle = BattleEntry();
        Start(SCENE_STAGE_SELECT);
        // The start-up puts the real battle in the table; the recording one takes its place.
        SetSceneFunction(SCENE_BATTLE, RecordingBattle);
        RunIntro();
    }
    uint16_t PreviewPixel() { return PixelAt(320, 240); }
    // The label's band of the screen from x = 300 on.
    std::vector<uint16_t> LabelBand() {
        const session::Picture screen = game->Screen();
        std::vector<uint16_t> band;
        for (int y = 368; y < 368 + g_fontAz1.Height(); ++y)
            for (int x = 300; x < 640; ++x) band.push_back(screen.At(x, y));
        return band;
    }
    // The label as the font draws it, one letter every 15 pixels, up to x = 495.
    std::vector<uint16_t> ExpectedLabel(const std::string& text) {
        FillScreen(Rgb(0x20, 0x30, 0x40));
        g_fontAz1.DrawSpaced(495 - 15 * static_cast<int>(text.size()), 368, 15, text);
        PresentScreen();
        return LabelBand();
    }
};

TEST_F(StageSelect, TheCursorRingsThroughTheStagesAndRandom) {
    const int U = SET1.up, D = SET1.down, L = SET1.left, R = SET1.right;
    struct Case {
        std::vector<int> moves;
        int shown;  // stage on the preview, -1 for RANDOM
        std::string label;
    } cases[] = {
        {{}, 0, "STAGE 001"},           {{U}, -1, "RANDOM"},      {{L}, -1, "RANDOM"},
        {{U, D}, 0, "STAGE 001"},       {{D, R}, 2, "STAGE 003"}, {{D, D, D}, -1, "RANDOM"},
        {{D, D, D, D}, 0, "STAGE 001"}, {{U, U}, 2, "STAGE 003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + " after " + std::to_string(c.moves.size()));
        Begin(3);
        for (int key : c.moves) game->Press(key);
        const std::vector<uint16_t> label = LabelBand();
        if (c.shown >= 0) {
            EXPECT_EQ(PreviewPixel(), To565(StageColour(c.shown)));
            // Preview of 320 x 240 in a white frame.
            EXPECT_EQ(PixelAt(161, 121), To565(StageColour(c.shown)));
            EXPECT_EQ(PixelAt(478, 358), To565(StageColour(c.shown)));
            EXPECT_EQ(PixelAt(159, 240), 0xFFFF);
            EXPECT_EQ(PixelAt(481, 240), 0xFFFF);
            EXPECT_EQ(PixelAt(152, 240), To565(BACK01));
        } else {
            // The white bars round the empty preview, and the question mark in it.
            EXPECT_EQ(PixelAt(159, 240), 0xFFFF);
            EXPECT_EQ(PixelAt(320, 119), 0xFFFF);
            EXPECT_EQ(PixelAt(200, 200), To565(BACK01));
        }
        EXPECT_EQ(label, ExpectedLabel(c.label));
        NextCase();
    }
}

TEST_F(StageSelect, TheChosenStageGoesToTheBattleAndTheCursorIsKept) {
    Folder().AddFighters(2);
    Folder().AddStages(3);
    g_battle = BattleEntry();
    // From the character select of a battle royal to the battle.
    Start(SCENE_CHARACTER_SELECT);
    // The start-up puts the real battle in the table; the recording one takes its place.
    SetSceneFunction(SCENE_BATTLE, RecordingBattle);
    RunIntro();
    game->Press(SET1.right);
    game->Press(SET1.button1);
    game->Press(SET1.left);
    game->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_STAGE_SELECT);
    RunIntro();
    game->Press(SET1.down);
    game->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_BATTLE);
    ASSERT_EQ(g_battle.entered, 1);
    EXPECT_EQ(g_battle.folders[0], FighterPath(1));
    EXPECT_EQ(g_battle.folders[1], FighterPath(0));
    EXPECT_EQ(g_battle.teams, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(g_battle.stageWidth, 640) << "the stage at its full size";
    EXPECT_EQ(g_battle.stageHeight, 480);
    EXPECT_TRUE(g_music.IsEmpty()) << "the menu music stops before the battle";
    g_stageSprite.DrawAt(0, 0, 0);
    PresentScreen();
    EXPECT_EQ(PixelAt(10, 10), To565(StageColour(1)));

    // The next visit starts on the same stage; RANDOM is not kept.
    Enter(SCENE_STAGE_SELECT);
    RunIntro();
    EXPECT_EQ(PreviewPixel(), To565(StageColour(1)));
    game->Press(SET1.down);
    game->Press(SET1.down);
    game->Press(SET1.button1);
    EXPECT_EQ(g_battle.entered, 2);
    EXPECT_EQ(g_battle.stageWidth, 640);
    Enter(SCENE_STAGE_SELECT);
    RunIntro();
    EXPECT_EQ(PreviewPixel(), To565(StageColour(0)));
}

TEST_F(StageSelect, OnceTheSceneHasSwitchedNoLaterSlotActs) {
    Begin(2);
    game->Tap(SET1.button1);
    game->Tap(SET2.button1);
    game->RunFrame();
    EXPECT_EQ(g_sceneId, SCENE_BATTLE);
    EXPECT_EQ(game->Plays("se_select"), 1);
}

TEST_F(StageSelect, WithoutStagesItSaysSoAndReturnsToTheTitleLeavingNothingLoaded) {
    Start(SCENE_TITLE);
    const int inUse = PicturesInUse();
    for (int visit = 0; visit < 3; ++visit) {
        g_music.Load("data\\wav\\music03.wav", 1);
        Enter(SCENE_STAGE_SELECT);
        game->RunFrame();
        EXPECT_EQ(g_sceneId, SCENE_TITLE);
        EXPECT_EQ(PicturesInUse(), inUse);
        EXPECT_TRUE(g_music.IsEmpty());
    }
    const auto& boxes = game->Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "メッセージ");
    EXPECT_NE(boxes[0].text.find("ステージＢＭＰがありません"), std::string::npos);
}

// The three scenes on the demo folder, written out for a person to look at.
class DemoScreens : public SelectScenes {
  protected:
    void UseDemo() {
        for (const char* part : {"data", "fighter", "stage"}) {
            fs::remove_all(Folder().Root() / part);
            fs::create_directory_symlink(fs::path(KYV_DEMO_FOLDER) / part, Folder().Root() / part);
        }
    }
};

TEST_F(DemoScreens, TeamAndStageSelect) {
    UseDemo();
    Start(SCENE_TITLE);
    g_playerCount = 4;
    g_battleMode = TEAM_BATTLE;
    const char* fighters[] = {"fighter\\Aoi\\", "fighter\\Bram\\", "fighter\\Chika\\", "fighter\\Aoi\\"};
    for (int i = 0; i < 4; ++i) g_fighterFolder[i] = fighters[i];
    g_control[1] = 1;
    g_control[2] = g_control[3] = g_joystickCount + 2;
    Enter(SCENE_TEAM_SELECT);
    RunIntro();
    game->Press(SET1.left);
    game->Press(SET1.button1);
    game->Press(SET2.left);
    game->Press(SET2.left);
    game->Press(SET1.left);
    game->Press(SET1.left);
    game->Press(SET1.left);
    game->RunFrames(30);
    ASSERT_TRUE(game->WriteScreen(ScreenshotFolder() / "team_select.bmp"));
    game->Press(SET2.button1);
    game->Press(SET1.button1);
    game->Press(SET1.button1);
    game->SetFrameMs(100);
    game->RunFrames(12);
    ASSERT_EQ(g_sceneId, SCENE_STAGE_SELECT);
    RunIntro();
    game->Press(SET1.down);
    game->RunFrames(30);
    ASSERT_TRUE(game->WriteScreen(ScreenshotFolder() / "stage_select.bmp"));
    game->Press(SET1.up);
    game->Press(SET1.up);
    ASSERT_TRUE(game->WriteScreen(ScreenshotFolder() / "stage_select_random.bmp"));
}

}  // namespace
