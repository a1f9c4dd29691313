// The logo, the first scene after start-up, and the return to the title.
#include "frontend/MenuFrame.h"
#include "frontend/MenuScenes.h"
#include "frontend/Scenes.h"
#include "frontend/Settings.h"
#include "platform/BitmapFont.h"
#include "platform/Display.h"
#include "platform/Sound.h"
#include "platform/Sprite.h"
#include "platform/Timing.h"

namespace {

constexpr ColorRef WHITE = Rgb(255, 255, 255);
constexpr float LOGO_WHITE_SECONDS = 1.0f;
constexpr float LOGO_SHOWN_SECONDS = 3.0f;
constexpr float LOGO_AFTER_SECONDS = 0.5f;
constexpr unsigned LOGO_START_WAIT_MS = 100;

// LOGO_DONE and LOGO_SKIPPED both land in the default branch of LogoScene, which ends the scene.
enum LogoPhase : int { LOGO_WHITE = 0, LOGO_SHOWN = 1, LOGO_AFTER = 2, LOGO_DONE = 3, LOGO_SKIPPED = 4 };

struct LogoState {
    // The logo is the first scene and is never entered through a switch: it notices its
    // first frame itself.
    bool started = false;
    int phase = LOGO_WHITE;
    float timer = 0.0f;
    Sprite logo;
    Sound seLogo;
};
LogoState g_logo;

// The fonts are global: the select scenes draw with them and do not load them themselves.
void LoadFonts() {
    g_fontAz1.Load("data\\bmp\\a-z1", 2);
    g_fontAz2.Load("data\\bmp\\a-z2", 1);
    g_fontSelect.Load("data\\bmp\\select", 0);
    g_fontAz3.Load("data\\bmp\\a-z3", 1);
    g_fontAz4.Load("data\\bmp\\a-z4", 2);
}

void StartLogo() {
    // The start-up's time is not the logo's.
    g_frameTime = 0.0f;
    g_logo.seLogo.Load("data\\wav\\se_logo.wav", 1);
    g_logo.logo.Load("data\\bmp\\logo.bmp", 1);
    // CaptureScreen grabs into this sprite, so it has to exist before the logo ends.
    g_snapshotSprite.Create(MENU_SCREEN_WIDTH, MENU_SCREEN_HEIGHT);
    LoadFonts();
    // A volume out of range becomes -5; it is not clamped to the nearer limit.
    if (g_battleVolume < MIN_BATTLE_VOLUME || g_battleVolume > MAX_BATTLE_VOLUME) g_battleVolume = -5;
    FillScreen(WHITE);
    WaitMs(LOGO_START_WAIT_MS);
    g_logo.phase = LOGO_WHITE;
    g_logo.timer = 0.0f;
    g_logo.started = true;
}

// The timer restarts with each phase, so the limits of 1, 3 and 0.5 seconds count separately and
// are not points on one time line.
void NextLogoPhase(int phase) {
    g_logo.phase = phase;
    g_logo.timer = 0.0f;
}

}  // namespace

// Takes back what StartLogo set up, except g_battleVolume. With started false, the next LogoScene
// call loads everything again.
void ResetLogoScene() {
    g_logo.started = false;
    g_logo.phase = LOGO_WHITE;
    g_logo.timer = 0.0f;
    g_logo.logo.Release();
    g_logo.seLogo.Release();
    g_snapshotSprite.Release();
    g_music.Release();
    g_fontAz1 = BitmapFont();
    g_fontAz2 = BitmapFont();
    g_fontSelect = BitmapFont();
    g_fontAz3 = BitmapFont();
    g_fontAz4 = BitmapFont();
}

void LogoScene() {
    if (!g_logo.started || g_sceneEntered) StartLogo();
    // Tested before the switch, so a press in any phase ends the scene within the same frame. A
    // press during the white phase means the logo sound is never played.
    if (AnySlotSkips()) g_logo.phase = LOGO_SKIPPED;
    g_logo.timer += g_frameTime;

    switch (g_logo.phase) {
        case LOGO_WHITE:
            // Nothing is drawn in this phase; the white comes from the FillScreen in StartLogo.
            if (g_logo.timer > LOGO_WHITE_SECONDS) {
                g_logo.seLogo.Play();
                NextLogoPhase(LOGO_SHOWN);
            }
            break;
        case LOGO_SHOWN:
            FillScreen(WHITE);
            g_logo.logo.Draw(320 - g_logo.logo.Width() / 2, 240 - g_logo.logo.Height() / 2, 0, 0, -1, -1);
            if (g_logo.timer > LOGO_SHOWN_SECONDS) NextLogoPhase(LOGO_AFTER);
            break;
        case LOGO_AFTER:
            FillScreen(WHITE);
            if (g_logo.timer > LOGO_AFTER_SECONDS) NextLogoPhase(LOGO_DONE);
            break;
        default:
            g_logo.logo.Release();
            g_logo.seLogo.Release();
            // Taken before the switch, so that the title can wipe in over the last logo screen.
            CaptureScreen();
            g_sceneId = SCENE_TITLE;
            g_prevSceneId = 0;
            break;
    }
    PresentScreen();
}

// Needs one frame only: the unequal ids make the frame loop set g_sceneEntered, and the title
// starts on the next frame.
void ReturnToTitleScene() {
    ClearScreen();
    PresentScreen();
    g_sceneId = SCENE_TITLE;
    g_prevSceneId = 0;
}
