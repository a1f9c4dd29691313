// The choice of the number of players and, for three or more, of the battle mode. Both
// keep the music of the scene before them unless they are entered afresh.
#include <string>

#include "engine/EngineConstants.h"
#include "engine/Fighter.h"
#include "frontend/MenuFrame.h"
#include "frontend/MenuScenes.h"
#include "frontend/Scenes.h"
#include "platform/BitmapFont.h"
#include "platform/Display.h"
#include "platform/Sound.h"
#include "platform/Sprite.h"
#include "platform/Timing.h"

namespace {

constexpr int MIN_PLAYERS = 2;
constexpr int MAX_PLAYERS = 6;
constexpr int CURSOR_PITCH = 30;

// The pictures and sounds both scenes load; each scene has its own.
struct PlayersMenu {
    MenuFrame frame;
    Sprite back;
    Sound seChange;
    Sound seSelect;
    Sound seBack;
};
PlayersMenu g_players;
PlayersMenu g_mode;

// Expects g_freshMusic to be set by the scene before. With 1 the music is loaded and the wipe
// runs; otherwise g_music is not touched, so the earlier scene must have left it playing.
void EnterPlayersMenu(PlayersMenu& menu) {
    menu.back.Load("data\\bmp\\back02.bmp", 1);
    menu.seChange.Load("data\\wav\\se_change.wav", 1);
    menu.seSelect.Load("data\\wav\\se_select.wav", 1);
    menu.seBack.Load("data\\wav\\se_back.wav", 1);
    if (g_freshMusic == 1) {
        g_music.Load("data\\wav\\music02.wav", 1);
        g_music.Loop();
        menu.frame.Enter(MENU_PHASE_WIPE);
    } else {
        // The music of the scene before plays on, and the menu shows at once.
        menu.frame.Enter(MENU_PHASE_MENU);
    }
}

// Leaves g_music out, because the two scenes hand it to each other while it plays; an exit that
// ends the music releases it separately.
void ReleasePlayersMenu(PlayersMenu& menu) {
    menu.back.Release();
    menu.seChange.Release();
    menu.seSelect.Release();
    menu.seBack.Release();
}

void DrawBack(PlayersMenu& menu) {
    menu.back.Draw(0, 0, 0, 0, -1, -1);
}

// ---- players select

void DrawPlayersMenu() {
    DrawBack(g_players);
    DrawCentered(g_fontAz1, 20, "SELECT BATTLE PLAYERS");
    for (int count = MIN_PLAYERS; count <= MAX_PLAYERS; ++count) {
        const int y = 120 + 60 * (count - MIN_PLAYERS);
        g_fontAz2.DrawSpaced(200, y, CURSOR_PITCH, std::to_string(count));
        g_fontAz2.Draw(230, y, "PLAYERS");
    }
    // The star stands two pixels above its row: 2 players give y = 118 beside the line at 120, and
    // 6 give 358 beside 360.
    g_fontAz2.DrawSpaced(165, 60 * g_playerCount - 2, CURSOR_PITCH, "*");
}

void ConfirmPlayers() {
    g_players.seSelect.Play();
    if (g_playerCount == MIN_PLAYERS) {
        // Taken while the menu is still in the back buffer, so the next scene gets the menu as its
        // previous screen.
        CaptureScreen();
        // Two players always fight a battle royal.
        g_battleMode = BATTLE_ROYAL;
        g_players.frame.SwitchTo(SCENE_CHARACTER_SELECT);
    } else {
        // Covers the menu before the capture, so that the snapshot holds the bare background.
        DrawBack(g_players);
        CaptureScreen();
        g_players.frame.SwitchTo(SCENE_BATTLE_MODE);
    }
    // SwitchTo merely records the target, so the wait and the release still run within this frame.
    // The release comes last, after the sound has had its time.
    WaitMs(MENU_LEAVE_WAIT_MS);
    // Tells the battle mode scene to skip its wipe and its music load, as the music here is not
    // released.
    g_freshMusic = 0;
    ReleasePlayersMenu(g_players);
}

void BackToTitle() {
    g_players.seBack.Play();
    CaptureScreen();
    g_players.frame.SwitchTo(SCENE_TITLE);
    WaitMs(MENU_LEAVE_WAIT_MS);
    ReleasePlayersMenu(g_players);
    g_music.Release();
}

void HandlePlayersSlot(int, const InputState& input) {
    if (IsPressed(input, INPUT_BUTTON1)) {
        ConfirmPlayers();
        // Guard: the choice is taken; a later test of this reading would change it.
        return;
    }
    if (IsPressed(input, INPUT_UP)) {
        g_players.seChange.Play();
        // The choice is a ring from 2 to 6: up from 2 gives 6, and down from 6 gives 2.
        g_playerCount = g_playerCount <= MIN_PLAYERS ? MAX_PLAYERS : g_playerCount - 1;
    }
    if (IsPressed(input, INPUT_DOWN)) {
        g_players.seChange.Play();
        g_playerCount = g_playerCount >= MAX_PLAYERS ? MIN_PLAYERS : g_playerCount + 1;
    }
    if (IsPressed(input, INPUT_BUTTON2)) BackToTitle();
}

// ---- battle mode

const char* ModeName(int mode) {
    // Any value other than TEAM_BATTLE reads as a battle royal, as it does for the cursor in
    // DrawModeMenu.
    return mode == TEAM_BATTLE ? "TEAM BATTLE" : "BATTLE ROYAL";
}

void DrawModeMenu() {
    DrawBack(g_mode);
    DrawCentered(g_fontAz1, 20, "SELECT BATTLE MODE");
    DrawCentered(g_fontAz2, 120, ModeName(BATTLE_ROYAL));
    DrawCentered(g_fontAz2, 200, ModeName(TEAM_BATTLE));
    // A centred name starts at 320 minus half its width, so the star stands 20 pixels to the left
    // of the chosen name, whatever its length.
    const int cursorX = 300 - g_fontAz2.TextWidth(ModeName(g_battleMode)) / 2;
    g_fontAz2.DrawSpaced(cursorX, g_battleMode == TEAM_BATTLE ? 198 : 118, CURSOR_PITCH, "*");
}

// Unlike BackToPlayers, this exit keeps the menu in the snapshot and ends the music.
void ConfirmMode() {
    g_mode.seSelect.Play();
    CaptureScreen();
    g_mode.frame.SwitchTo(SCENE_CHARACTER_SELECT);
    WaitMs(MENU_LEAVE_WAIT_MS);
    ReleasePlayersMenu(g_mode);
    g_music.Release();
}

void BackToPlayers() {
    g_mode.seBack.Play();
    DrawBack(g_mode);
    CaptureScreen();
    g_mode.frame.SwitchTo(SCENE_PLAYERS_SELECT);
    // The music plays on and the players menu returns without a wipe.
    g_freshMusic = 0;
    WaitMs(MENU_LEAVE_WAIT_MS);
    ReleasePlayersMenu(g_mode);
}

void HandleModeSlot(int, const InputState& input) {
    if (IsPressed(input, INPUT_BUTTON1)) {
        ConfirmMode();
        // Without this return, button 2 in the same reading would run BackToPlayers and replace
        // the target just set.
        return;
    }
    if (IsPressed(input, INPUT_UP)) {
        g_mode.seChange.Play();
        // With two modes, up and down do the same thing, and both in one reading bring back the
        // first mode.
        g_battleMode = g_battleMode == TEAM_BATTLE ? BATTLE_ROYAL : TEAM_BATTLE;
    }
    if (IsPressed(input, INPUT_DOWN)) {
        g_mode.seChange.Play();
        g_battleMode = g_battleMode == TEAM_BATTLE ? BATTLE_ROYAL : TEAM_BATTLE;
    }
    if (IsPressed(input, INPUT_BUTTON2)) BackToPlayers();
}

}  // namespace

void ResetPlayersScenes() {
    for (PlayersMenu* menu : {&g_players, &g_mode}) {
        ReleasePlayersMenu(*menu);
        // A fresh MenuFrame also clears the counters and the `left` flag of an earlier visit.
        menu->frame = MenuFrame();
    }
}

void PlayersSelectScene() {
    if (g_sceneEntered) EnterPlayersMenu(g_players);
    if (g_players.frame.RunIntro(g_players.back)) {
        // The menu is drawn before the input is handled, because the captures in ConfirmPlayers
        // and BackToTitle rely on it being in the back buffer.
        DrawPlayersMenu();
        HandleEverySlot(g_players.frame.left, HandlePlayersSlot);
    }
    PresentScreen();
}

void BattleModeScene() {
    if (g_sceneEntered) EnterPlayersMenu(g_mode);
    if (g_mode.frame.RunIntro(g_mode.back)) {
        DrawModeMenu();
        HandleEverySlot(g_mode.frame.left, HandleModeSlot);
    }
    PresentScreen();
}
