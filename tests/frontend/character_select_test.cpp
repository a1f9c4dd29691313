// The character select through headless sessions: the list of fighters, the cursor
// over pages of 42, RANDOM, the hold repeat, the explanation, the turns of the players
// and the ways out.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Fighter.h"
#include "frontend/FighterList.h"
#include "frontend/MatchSetup.h"
#include "frontend/Scenes.h"
#include "frontend/Settings.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "tests/frontend/select_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace select_test;

class CharacterSelect : public SelectScenes {
  protected:
    // A session in the selection with `fighters` fighters and two players.
    void Begin(int fighters, int players = 2, int mode = BATTLE_ROYAL) {
        Folder().AddFighters(fighters);
        Start(SCENE_CHARACTER_SELECT);
        // The switch to the next scene is what is seen here.
        SetSceneFunction(SCENE_TEAM_SELECT, nullptr);
        SetSceneFunction(SCENE_STAGE_SELECT, nullptr);
        g_playerCount = players;
        g_battleMode = mode;
        RunIntro();
    }
    // The colour at the top left of a cell of the page shown.
    uint16_t CellPixel(int k) { return PixelAt(16 + 45 * (k % 6) + 2, 81 + 55 * (k / 6) + 2); }
    uint16_t ImagePixel() { return PixelAt(462, 180); }
    uint16_t NamePixel() { return PixelAt(462, 425); }
};

// Where a path of moves leaves the cursor, and which page is shown: the first player's choice
// names the cell (-1: RANDOM, a fighter picked at random), cell 0 shows the page.
TEST_F(CharacterSelect, TheCursorTurnsPagesAndWrapsBothWays) {
    const int R = SET1.right, L = SET1.left, U = SET1.up, D = SET1.down;
    struct Case {
        const char* name;
        int fighters;
        std::vector<int> moves;
        int chosen;       // fighter index, or -1 for RANDOM
        int firstOnPage;  // fighter in cell 0 of the page shown, or -1 for an empty cell
    } cases[] = {
        {"a step right", 42, {R}, 1, 0},
        {"42: right from the last column opens page 1", 42, {R, R, R, R, R, R}, -1, -1},
        {"42: right from page 1's last column wraps to page 0",
         42,
         {R, R, R, R, R, R, R, R, R, R, R, R},
         0,
         0},
        {"42: left from page 0 goes to the last column of page 1", 42, {L}, -1, -1},
        {"42: and back right to page 0", 42, {L, R}, 0, 0},
        {"43: the 43rd fighter opens page 1", 43, {R, R, R, R, R, R}, 42, 42},
        {"43: left from page 0, then to the first column", 43, {L, L, L, L, L, L}, 42, 42},
        {"43: the same row on the next page", 43, {D, D, R, R, R, R, R, R}, -1, 42},
        {"43: left from page 1's first column to page 0's last", 43, {R, R, R, R, R, R, L}, 5, 0},
        {"1: an empty cell is RANDOM", 1, {R}, -1, 0},
        {"1: left wraps on the only page", 1, {L}, -1, 0},
        {"up in the top row stays", 42, {U}, 0, 0},
        {"down to the bottom row and no further", 42, {D, D, D, D, D, D, D, D}, 36, 0},
        {"down and up", 42, {D, D, U}, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(c.fighters);
        for (int key : c.moves) game->Press(key);
        const uint16_t first = CellPixel(0);
        EXPECT_EQ(first, c.firstOnPage < 0 ? To565(BACK03) : To565(FaceColour(c.firstOnPage)));
        game->Press(SET1.button1);
        if (c.chosen >= 0) {
            EXPECT_EQ(g_fighterFolder[0], FighterPath(c.chosen));
        } else {
            const auto listed = ListFighters();
            EXPECT_NE(std::find(listed.begin(), listed.end(), g_fighterFolder[0]), listed.end())
                << g_fighterFolder[0];
        }
        EXPECT_EQ(g_sceneId, SCENE_CHARACTER_SELECT);
        NextCase();
    }
}

TEST_F(CharacterSelect, RandomShowsNoFighterAndPicksAListedOne) {
    Begin(1);
    EXPECT_EQ(ImagePixel(), To565(ImageColour(0)));
    EXPECT_EQ(NamePixel(), To565(NameColour(0)));
    game->Press(SET1.right);
    // Neither the fighter's image nor its name stays; "RANDOM" is written where the name was.
    EXPECT_EQ(ImagePixel(), To565(BACK03));
    const session::Picture screen = game->Screen();
    int lettering = 0;
    for (int y = 419; y < 440; ++y)
        for (int x = 400; x < 525; ++x)
            if (screen.At(x, y) != To565(BACK03) && screen.At(x, y) != To565(NameColour(0))) ++lettering;
    EXPECT_GT(lettering, 20);
    for (int x = 400; x < 525; ++x) EXPECT_NE(screen.At(x, 425), To565(NameColour(0)));
    game->Press(SET1.button1);
    game->Press(SET1.button1);
    EXPECT_EQ(g_fighterFolder[0], FighterPath(0));
    EXPECT_EQ(g_fighterFolder[1], FighterPath(0));
    EXPECT_EQ(g_sceneId, SCENE_STAGE_SELECT);
}

TEST_F(CharacterSelect, HoldingADirectionRepeatsAfterHalfASecondAndHidesTheFighter) {
    struct Case {
        int ms;
        int changes;  // se_change plays: one at the press, one every 0.1 s after 0.5 s
        int chosen;
    } cases[] = {{300, 1, 6}, {950, 6, 36}, {1450, 11, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        Begin(42);
        const int before = game->Plays("se_change");
        game->SetFrameMs(10);
        game->Key(SET1.down, true);
        game->RunFrames(c.ms / 10);
        EXPECT_EQ(ImagePixel(), To565(BACK03)) << "the image is hidden while the direction is held";
        EXPECT_EQ(NamePixel(), To565(BACK03));
        game->Key(SET1.down, false);
        game->RunFrame();
        game->RunFrame();
        EXPECT_EQ(game->Plays("se_change") - before, c.changes);
        EXPECT_EQ(ImagePixel(), To565(ImageColour(c.chosen))) << "the release shows the fighter again";
        EXPECT_EQ(NamePixel(), To565(NameColour(c.chosen)));
        game->Press(SET1.button1);
        EXPECT_EQ(g_fighterFolder[0], FighterPath(c.chosen));
        NextCase();
    }
}

TEST_F(CharacterSelect, TheExplanationStaysUntilAButtonAndOnlyForAFighterWithOne) {
    Folder().AddFighter("A", 0, true, true);
    Folder().AddFighter("B", 1, false, false);
    Start(SCENE_CHARACTER_SELECT);
    RunIntro();
    game->Press(SET1.button3);
    EXPECT_EQ(PixelAt(320, 240), To565(ExplanationColour(0)));
    game->Press(SET1.right);  // the cursor does not move under the explanation
    game->RunFrames(10);
    EXPECT_EQ(PixelAt(320, 240), To565(ExplanationColour(0)));
    // Button 1 only takes the explanation away.
    game->Press(SET1.button1);
    EXPECT_TRUE(g_fighterFolder[0].empty());
    EXPECT_EQ(ImagePixel(), To565(ImageColour(0)));
    // A fighter without an explanation or an image: button 3 does nothing, no image is drawn.
    game->Press(SET1.right);
    game->Press(SET1.button3);
    EXPECT_EQ(ImagePixel(), To565(BACK03));
    EXPECT_EQ(NamePixel(), To565(NameColour(1)));
    game->Press(SET1.button1);
    EXPECT_EQ(g_fighterFolder[0], "fighter\\B\\");
}

TEST_F(CharacterSelect, PlayersChooseInTurnAndGoBack) {
    struct Case {
        int players;
        int mode;
        int backTarget;
        int doneTarget;
    } cases[] = {
        {2, BATTLE_ROYAL, SCENE_PLAYERS_SELECT, SCENE_STAGE_SELECT},
        {3, TEAM_BATTLE, SCENE_BATTLE_MODE, SCENE_TEAM_SELECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        Begin(5, c.players, c.mode);
        g_control[1] = g_joystickCount + 2;  // player 2 is the computer: any slot chooses for it
        game->Press(SET1.button1);           // player 1: fighter 0
        game->Press(SET2.right);             // player 2's turn, cursor on 1
        game->Press(SET2.button2);           // back: player 1 again, the cursor where player 2 left it
        game->Press(SET1.button1);
        EXPECT_EQ(g_fighterFolder[0], FighterPath(1));
        for (int p = 1; p < c.players; ++p) {
            game->Press(SET1.right);
            game->Press(SET2.button1);
            EXPECT_EQ(g_fighterFolder[p], FighterPath(1 + p));
        }
        EXPECT_EQ(g_sceneId, c.doneTarget);
        EXPECT_EQ(g_freshMusic, 0);
        if (c.mode == BATTLE_ROYAL) {
            for (int i = 0; i < 6; ++i) EXPECT_EQ(g_team[i], i);
        }
        EXPECT_FALSE(g_music.IsEmpty()) << "the music plays on into the next scene";
        NextCase();

        // Button 2 for player 1 goes back one menu and lets the music start afresh there.
        Begin(5, c.players, c.mode);
        const int inUse = PicturesInUse();
        game->Press(SET1.button2);
        EXPECT_EQ(g_sceneId, c.backTarget);
        EXPECT_EQ(g_freshMusic, 1);
        // The panel, the wipe picture, five faces, the name and the image.
        EXPECT_EQ(inUse - PicturesInUse(), 9);
        NextCase();
    }
}

TEST_F(CharacterSelect, OnceTheSceneHasSwitchedNoLaterSlotActs) {
    Begin(3);
    game->Press(SET1.button1);
    const int selects = game->Plays("se_select");
    // Both key sets confirm the last player in the same frame: the first one leaves the scene.
    game->Tap(SET1.button1);
    game->Tap(SET2.button1);
    game->RunFrame();
    EXPECT_EQ(g_sceneId, SCENE_STAGE_SELECT);
    EXPECT_EQ(game->Plays("se_select") - selects, 1);
    EXPECT_EQ(g_fighterFolder[1], FighterPath(0));
}

TEST_F(CharacterSelect, WithoutFightersItSaysSoAndReturnsToTheTitleLeavingNothingLoaded) {
    // Folders without a face or a name are not fighters.
    Folder().AddFighter("NoName", 0, true, true);
    fs::remove(Folder().Root() / "fighter" / "NoName" / "bmp" / "name.bmp");
    Folder().AddFighter("NoFace", 1, true, true);
    fs::remove(Folder().Root() / "fighter" / "NoFace" / "bmp" / "face.bmp");
    Start(SCENE_TITLE);
    const int inUse = PicturesInUse();
    for (int visit = 0; visit < 3; ++visit) {
        Enter(SCENE_CHARACTER_SELECT);
        // The message stands for the two waits around the switch and the entry's last wait.
        const uint32_t before = game->ClockMs();
        game->RunFrame();
        const uint32_t took = game->ClockMs() - before;
        EXPECT_GE(took, 2500u);
        EXPECT_LT(took, 2600u);
        EXPECT_EQ(g_sceneId, SCENE_TITLE);
        EXPECT_TRUE(g_music.IsEmpty());
        EXPECT_EQ(PicturesInUse(), inUse) << visit;
    }
    EXPECT_EQ(game->Plays("se_ng"), 3);
    // "CHARACTER" above and "NOT FOUND" below the middle, on black.
    const session::Picture screen = game->Screen();
    int above = 0, below = 0;
    for (int x = 200; x < 440; ++x) {
        for (int y = 200; y < 235; ++y) above += screen.At(x, y) != 0;
        for (int y = 245; y < 280; ++y) below += screen.At(x, y) != 0;
    }
    EXPECT_GT(above, 20);
    EXPECT_GT(below, 20);
}

TEST_F(CharacterSelect, TheListSkipsFoldersWhosePathIsTooLong) {
    const std::string fits(250, 'a');  // "fighter\" + 250 + "\" = 259 bytes
    const std::string tooLong(251, 'b');
    Folder().AddFighter(fits, 0, false, false);
    Folder().AddFighter(tooLong, 1, false, false);
    Folder().AddFighter("C", 2, false, false);
    Start(SCENE_TITLE);
    const std::vector<std::string> listed = ListFighters();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], "fighter\\" + fits + "\\");
    EXPECT_EQ(listed[1], "fighter\\C\\");
}

TEST_F(CharacterSelect, ScreenshotOnTheDemoFolder) {
    for (const char* part : {"fighter", "stage"}) {
        fs::remove_all(Folder().Root() / part);
        fs::create_directory_symlink(fs::path(KYV_DEMO_FOLDER) / part, Folder().Root() / part);
    }
    fs::remove_all(Folder().Root() / "data");
    fs::create_directory_symlink(fs::path(KYV_DEMO_FOLDER) / "data", Folder().Root() / "data");
    Start(SCENE_CHARACTER_SELECT);
    g_playerCount = 3;
    g_control[1] = g_joystickCount + 2;
    RunIntro();
    game->Press(SET1.right);
    game->RunFrames(200);
    ASSERT_TRUE(game->WriteScreen(ScreenshotFolder() / "character_select.bmp"));
    game->Press(SET1.button1);
    game->RunFrames(200);  // until the whole title has fallen into place
    ASSERT_TRUE(game->WriteScreen(ScreenshotFolder() / "character_select_cpu.bmp"));
    game->Press(SET1.button3);
    ASSERT_TRUE(game->WriteScreen(ScreenshotFolder() / "character_select_explanation.bmp"));
}

}  // namespace
