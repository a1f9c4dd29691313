// The menu scenes on the demo folder: the logo and its skip, the title's two entries,
// the players select and the battle mode with their targets, the music across visits,
// and a later slot left alone once a scene has switched.

#include <gtest/gtest.h>

#include "engine/EngineConstants.h"
#include "engine/Fighter.h"
#include "tests/frontend/menu_fixture.h"

namespace {

using namespace menu_test;

}  // namespace

TEST_F(MenuScenes, TheLogoShowsForThreeSecondsAfterAWhiteSecondUnlessSkipped) {
    struct Case {
        const char* name;
        int pressAtFrame;  // 0: never
        bool seLogo;
        int titleBy;  // the frame by which the title runs
    };
    // 50 ms frames: the white second is frames 1 to 21, the logo until about frame 82.
    const Case cases[] = {
        {"no press", 0, true, 100},
        {"a press in the white second", 10, false, 10},
        {"a press while the logo shows", 40, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterMenuScenes();
        session::SessionOptions options;
        options.frameMs = 50;
        session::HeadlessSession& game = Start(options);
        int titleAt = 0;
        for (int frame = 1; frame <= 120 && !titleAt; ++frame) {
            if (frame == c.pressAtFrame) game.Tap(SET1.button1);
            ASSERT_TRUE(game.RunFrame());
            if (frame == 30 && c.pressAtFrame != 10) WriteScreen("logo");
            if (g_sceneId == SCENE_TITLE) titleAt = frame;
        }
        EXPECT_GT(titleAt, 0);
        EXPECT_LE(titleAt, c.titleBy);
        if (c.pressAtFrame) {
            EXPECT_EQ(titleAt, c.pressAtFrame);
        } else {
            EXPECT_GE(titleAt, 85);  // 1 + 3 + 0.5 s
        }
        EXPECT_EQ(game_->Plays("se_logo") == 1, c.seLogo);
        for (const session::SoundPlayed& s : game.Sounds())
            if (s.name.find("se_logo") != std::string::npos) {
                EXPECT_GE(s.frame, 20);
            }
        game_.reset();
    }
}

TEST_F(MenuScenes, TheTitleLeadsToThePlayersSelectOrToTheOptionScreen) {
    struct Case {
        const char* name;
        int moves;  // presses of down before button 1
        int target;
        int freshMusic;
    };
    const Case cases[] = {
        {"BATTLE", 0, SCENE_PLAYERS_SELECT, 1},
        {"OPTION", 1, SCENE_OPTION, 0},
        {"BATTLE again", 2, SCENE_PLAYERS_SELECT, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterMenuScenes();
        Start();
        ToTitleMenu();
        EXPECT_EQ(game_->Plays("music01.wav", 1), 1);
        g_freshMusic = 0;
        for (int i = 0; i < c.moves; ++i) game_->Press(SET1.down);
        if (c.moves == 0) WriteScreen("title");
        game_->Press(SET1.button1);
        EXPECT_EQ(g_sceneId, c.target);
        EXPECT_EQ(g_freshMusic, c.freshMusic);
        EXPECT_EQ(game_->Plays("se_select"), 1);
        EXPECT_EQ(game_->Plays("se_change"), c.moves);
        game_.reset();
    }
}

TEST_F(MenuScenes, ThePlayersSelectWrapsAndLeadsByTheCount) {
    struct Case {
        const char* name;
        int ups;
        int downs;
        int players;
        int target;
    };
    const Case cases[] = {
        {"two players", 0, 0, 2, SCENE_CHARACTER_SELECT},
        {"up on 2 gives 6", 1, 0, 6, SCENE_BATTLE_MODE},
        {"down from 2 to 3", 0, 1, 3, SCENE_BATTLE_MODE},
        {"down on 6 gives 2", 1, 1, 2, SCENE_CHARACTER_SELECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterMenuScenes();
        Start();
        ToTitleMenu();
        game_->Press(SET1.button1);
        SkipWipe();
        ASSERT_EQ(g_sceneId, SCENE_PLAYERS_SELECT);
        g_battleMode = TEAM_BATTLE;
        for (int i = 0; i < c.ups; ++i) game_->Press(SET1.up);
        for (int i = 0; i < c.downs; ++i) game_->Press(SET1.down);
        EXPECT_EQ(g_playerCount, c.players);
        if (c.players == 6) WriteScreen("players_select");
        game_->Press(SET1.button1);
        EXPECT_EQ(g_sceneId, c.target);
        EXPECT_EQ(g_freshMusic, 0);
        // Two players always fight a battle royal; otherwise the mode is chosen next.
        EXPECT_EQ(g_battleMode, c.players == 2 ? BATTLE_ROYAL : TEAM_BATTLE);
        game_.reset();
    }
}

TEST_F(MenuScenes, TheBattleModeSwitchesBothWaysAndLeadsOnOrBack) {
    Start();
    ToTitleMenu();
    game_->Press(SET1.button1);
    SkipWipe();
    game_->Press(SET1.down);  // 3 players
    game_->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_BATTLE_MODE);
    game_->RunFrame();
    EXPECT_EQ(g_battleMode, BATTLE_ROYAL);
    game_->Press(SET1.down);
    EXPECT_EQ(g_battleMode, TEAM_BATTLE);
    WriteScreen("battle_mode");
    game_->Press(SET1.up);
    game_->Press(SET1.up);
    EXPECT_EQ(g_battleMode, TEAM_BATTLE);
    // Back to the players select, which shows its menu at once and keeps the count.
    game_->Press(SET1.button2);
    EXPECT_EQ(g_sceneId, SCENE_PLAYERS_SELECT);
    EXPECT_EQ(g_freshMusic, 0);
    game_->Press(SET1.down);
    EXPECT_EQ(g_playerCount, 4);
    game_->Press(SET1.button1);
    game_->RunFrame();
    game_->Press(SET1.button1);
    EXPECT_EQ(g_sceneId, SCENE_CHARACTER_SELECT);
    EXPECT_EQ(g_battleMode, TEAM_BATTLE);
    EXPECT_EQ(g_playerCount, 4);
}

TEST_F(MenuScenes, TheMenuMusicStartsOnlyAfterTheTitleOrABattlesMenu) {
    Start();
    ToTitleMenu();
    game_->Press(SET1.button1);
    SkipWipe();
    EXPECT_EQ(game_->Plays("music02.wav", 1), 1);
    // Players select, battle mode and back keep the music that plays.
    game_->Press(SET1.down);
    game_->Press(SET1.button1);
    game_->RunFrame();
    game_->Press(SET1.button2);
    game_->RunFrame();
    EXPECT_EQ(g_sceneId, SCENE_PLAYERS_SELECT);
    EXPECT_EQ(game_->Plays("music02.wav", 1), 1);
    EXPECT_FALSE(g_music.IsEmpty());
    // Back to the title: its own music again.
    game_->Tap(SET1.button2);
    game_->RunFrame();
    EXPECT_TRUE(g_music.IsEmpty());
    game_->RunFrame();
    EXPECT_EQ(game_->Plays("music01.wav", 1), 2);
    SkipWipe();
    // As after a battle's menu: the battle mode entered afresh starts the music and wipes.
    game_->Press(SET1.button1);
    ASSERT_EQ(g_sceneId, SCENE_PLAYERS_SELECT);
    g_sceneId = SCENE_BATTLE_MODE;
    g_prevSceneId = 0;
    g_freshMusic = 1;
    game_->RunFrame();
    EXPECT_EQ(game_->Plays("music02.wav", 1), 2);
    game_->RunFrame();
    game_->Press(SET1.button1);  // ends the wipe only
    EXPECT_EQ(g_sceneId, SCENE_BATTLE_MODE);
    game_->RunFrames(40);
    // Leaving forward stops the music.
    game_->Tap(SET1.button1);
    game_->RunFrame();
    EXPECT_EQ(g_sceneId, SCENE_CHARACTER_SELECT);
    EXPECT_TRUE(g_music.IsEmpty());
}

TEST_F(MenuScenes, NoLaterSlotActsOnceAScenesSwitched) {
    Start();
    ToTitleMenu();
    // Key set 2's up would turn the cursor to OPTION after BATTLE was chosen.
    game_->Tap(SET1.button1);
    game_->Tap(SET2.up);
    game_->RunFrame();
    EXPECT_EQ(g_sceneId, SCENE_PLAYERS_SELECT);
    EXPECT_EQ(game_->Plays("se_change"), 0);
    SkipWipe();
    // Two players chosen by key set 1; key set 2's up would make them six.
    game_->Tap(SET1.button1);
    game_->Tap(SET2.up);
    game_->RunFrame();
    EXPECT_EQ(g_sceneId, SCENE_CHARACTER_SELECT);
    EXPECT_EQ(g_playerCount, 2);
    EXPECT_EQ(g_battleMode, BATTLE_ROYAL);
}

// Two players press the same button together, on key sets 1 and 2, and hold it: the scene
// the first press leads to reads the second one as held, not as a press of its own.
TEST_F(MenuScenes, APressHeldThroughASwitchIsNotAFreshPressInTheNextScene) {
    struct Case {
        const char* name;
        int players;  // 0: the press is given in the title
        int set1Key;
        int set2Key;
        int scene;  // where the press leads, and where the game still is afterwards
    };
    const Case cases[] = {
        {"the title's BATTLE into the players select's wipe", 0, SET1.button1, SET2.button1,
         SCENE_PLAYERS_SELECT},
        {"three players into the battle mode", 3, SET1.button1, SET2.button1, SCENE_BATTLE_MODE},
        {"the battle mode back to the players select", 3, SET1.button2, SET2.button2, SCENE_PLAYERS_SELECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterMenuScenes();
        Start();
        ToTitleMenu();
        if (c.players > 0) {
            game_->Press(SET1.button1);
            SkipWipe();
            game_->Press(SET1.down);
            ASSERT_EQ(g_playerCount, c.players);
            if (c.scene == SCENE_PLAYERS_SELECT) {
                game_->Press(SET1.button1);
                ASSERT_EQ(g_sceneId, SCENE_BATTLE_MODE);
                game_->RunFrame();
            }
        }
        game_->Key(c.set1Key, true);
        game_->Key(c.set2Key, true);
        game_->RunFrames(5);
        EXPECT_EQ(g_sceneId, c.scene);
        game_->Key(c.set1Key, false);
        game_->Key(c.set2Key, false);
        game_->RunFrame();
        if (c.players == 0) {
            // The wipe runs on: 0.7 s later the menu does not take a press yet.
            game_->RunFrames(40);
            const int count = g_playerCount;
            game_->Press(SET1.down);
            EXPECT_EQ(g_playerCount, count) << "the wipe was skipped";
        }
        EXPECT_EQ(g_sceneId, c.scene);
        game_.reset();
    }
}

TEST_F(MenuScenes, TheReturnToTheTitleClearsTheScreenAndSwitches) {
    Start();
    ToTitleMenu();
    g_sceneId = SCENE_RETURN_TO_TITLE;
    game_->RunFrame();
    EXPECT_EQ(g_sceneId, SCENE_TITLE);
    EXPECT_EQ(game_->Screen().At(320, 240), 0);
    game_->RunFrames(40);
    EXPECT_EQ(game_->Plays("music01.wav", 1), 2);
    // Part way through the wipe: the bands over the last captured screen, the logo's
    // white one (the return to the title captures nothing).
    WriteScreen("title_wipe");
    EXPECT_EQ(game_->Screen().At(320, 9), 0xFFFF);
    EXPECT_NE(game_->Screen().At(320, 1), 0xFFFF);
}
