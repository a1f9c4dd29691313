// The title screen: BATTLE leads to the players select, OPTION to the option screen.
#include "frontend/MenuFrame.h"
#include "frontend/MenuScenes.h"
#include "frontend/Scenes.h"
#include "platform/BitmapFont.h"
#include "platform/Display.h"
#include "platform/Sound.h"
#include "platform/Sprite.h"
#include "platform/Timing.h"

namespace {

// LeaveTitle and the menu drawing test against these values, and the cursor flips with 1 - cursor,
// so the two entries must stay 0 and 1.
enum TitleEntry : int { TITLE_BATTLE = 0, TITLE_OPTION = 1 };

struct TitleState {
    MenuFrame frame;
    int cursor = TITLE_BATTLE;
    Sprite wipe;
    Sprite back;
    Sound seChange;
    Sound seSelect;
};
TitleState g_title;

void EnterTitle() {
    g_title.cursor = TITLE_BATTLE;
    g_title.wipe.Load("data\\bmp\\back01.bmp", 1);
    g_title.back.Load("data\\bmp\\title\\back.bmp", 1);
    g_title.seChange.Load("data\\wav\\se_change.wav", 1);
    g_title.seSelect.Load("data\\wav\\se_select.wav", 1);
    // The title starts its music on every entry.
    g_music.Load("data\\wav\\music01.wav", 1);
    g_music.Loop();
    g_title.frame.Enter(MENU_PHASE_WIPE);
}

// Lets go of the music too, so it ends with the title whether the scene is left or reset.
void ReleaseTitle() {
    g_title.wipe.Release();
    g_title.back.Release();
    g_title.seChange.Release();
    g_title.seSelect.Release();
    g_music.Release();
}

void DrawTitleMenu() {
    g_title.back.Draw(0, 0, 0, 0, -1, -1);
    DrawCentered(g_fontAz1, 20, "MULTI PLAYERS FIGHTING GAME");
    g_fontAz1.Draw(440, 280, "Version 2.10");
    DrawCentered(g_fontAz1, 450, "K.Y.V");
    // Only the entry under the cursor is shown; moving the cursor swaps the word in place.
    DrawCentered(g_fontAz2, 350, g_title.cursor == TITLE_BATTLE ? "BATTLE" : "OPTION");
}

void LeaveTitle() {
    g_title.seSelect.Play();
    if (g_title.cursor == TITLE_BATTLE) {
        CaptureScreen();
        g_title.frame.SwitchTo(SCENE_PLAYERS_SELECT);
        g_freshMusic = 1;
    } else {
        // The option screen draws no wipe: nothing to capture.
        g_title.frame.SwitchTo(SCENE_OPTION);
    }
    // The wait stands between playing the select sound and releasing it, which leaves the sound
    // time to be heard.
    WaitMs(MENU_LEAVE_WAIT_MS);
    ReleaseTitle();
}

void HandleTitleSlot(int, const InputState& input) {
    if (IsPressed(input, INPUT_UP)) {
        g_title.seChange.Play();
        g_title.cursor = 1 - g_title.cursor;
    }
    // With two entries, down does the same as up. Both pressed in one reading cancel out: 0
    // becomes 1, then 0 again.
    if (IsPressed(input, INPUT_DOWN)) {
        g_title.seChange.Play();
        g_title.cursor = 1 - g_title.cursor;
    }
    // Tested after the moves, so a direction pressed together with the button confirms the entry
    // just moved to.
    if (IsPressed(input, INPUT_BUTTON1)) LeaveTitle();
}

}  // namespace

void ResetTitleScene() {
    ReleaseTitle();
    g_title.frame = MenuFrame();
    g_title.cursor = TITLE_BATTLE;
}

void TitleScene() {
    if (g_sceneEntered) EnterTitle();
    if (g_title.frame.RunIntro(g_title.wipe)) {
        // Drawn before the input is handled: LeaveTitle captures this finished menu and then
        // releases the back picture.
        DrawTitleMenu();
        HandleEverySlot(g_title.frame.left, HandleTitleSlot);
    }
    PresentScreen();
}
