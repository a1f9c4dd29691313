// The option screen: each player's control device, the screen stretch, the hit stop and
// the battle volume, saved to the settings file on EXIT.
#include <algorithm>
#include <string>

#include "engine/EngineInput.h"
#include "engine/Fighter.h"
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

constexpr int TITLE_START_Y = 350;
constexpr int TITLE_Y = 20;
// The title rises from y = 350 to y = 20 in 66 steps of 5 pixels, which at 0.015 s a step takes
// about one second.
constexpr int TITLE_STEP = 5;
constexpr int TEXT_PITCH = 15;
// Rows 0 to 5 are the players, and their row number is also the index into g_control. The rows
// from here on must follow them without a gap, because the cursor moves through plain numbers from
// 0 to ROW_COUNT - 1.
constexpr int ROW_STRETCH = 6;
constexpr int ROW_HIT_STOP = 7;
constexpr int ROW_VOLUME = 8;
constexpr int ROW_EXIT = 9;
constexpr int ROW_COUNT = 10;
constexpr int VOLUME_BOXES = 10;
constexpr ColorRef WHITE = Rgb(255, 255, 255);
constexpr ColorRef GREEN = Rgb(0, 255, 0);

enum OptionPhase : int { OPTION_TITLE = 0, OPTION_MENU = 1 };

struct OptionState {
    int phase = OPTION_TITLE;
    int titleY = TITLE_START_Y;
    float stepAccumulator = 0.0f;
    int row = 0;
    // The repeat timers are kept for each input slot, so a direction held on one device does not
    // disturb the repeat of another.
    float leftTimer[INPUT_SLOT_COUNT] = {};
    float rightTimer[INPUT_SLOT_COUNT] = {};
    bool left = false;
    Sprite back;
    Sound seChange;
    Sound seSelect;
};
OptionState g_option;

void EnterOption() {
    g_option.phase = OPTION_TITLE;
    g_option.row = 0;
    g_option.titleY = TITLE_START_Y;
    g_option.stepAccumulator = 0.0f;
    std::fill(std::begin(g_option.leftTimer), std::end(g_option.leftTimer), 0.0f);
    std::fill(std::begin(g_option.rightTimer), std::end(g_option.rightTimer), 0.0f);
    g_option.back.Load("data\\bmp\\back01.bmp", 1);
    g_music.Load("data\\wav\\music02.wav", 1);
    g_option.seChange.Load("data\\wav\\se_change.wav", 1);
    g_option.seSelect.Load("data\\wav\\se_select.wav", 1);
    // The music plays at the battle volume, so the player hears what is set.
    g_music.ChangeVolume(g_battleVolume);
    g_music.Loop();
}

void ReleaseOption() {
    g_option.back.Release();
    g_music.Release();
    g_option.seChange.Release();
    g_option.seSelect.Release();
}

// Turns the frame time into fixed steps, so the title rises at the same speed at any frame rate;
// the rest below one step stays for the next frame. The accumulator is also emptied in the menu
// phase, where the title no longer moves.
void StepTitle() {
    g_option.stepAccumulator += g_frameTime;
    while (g_option.stepAccumulator > MENU_STEP_SECONDS) {
        g_option.stepAccumulator -= MENU_STEP_SECONDS;
        // The clamp lets the title stop on TITLE_Y exactly, which RunOptionTitle tests with ==.
        if (g_option.phase == OPTION_TITLE) g_option.titleY = std::max(TITLE_Y, g_option.titleY - TITLE_STEP);
    }
}

void DrawDevice(int device, int y) {
    // The computer is tested first because its number depends on the joystick count: without
    // joysticks it is 2, which would otherwise show as joystick 1.
    if (device >= ComputerControlDevice()) {
        g_fontAz1.Draw(330, y, "COMPUTER");
    } else if (device <= 1) {
        g_fontAz1.Draw(330, y, "KEYBOARD");
        g_fontAz1.DrawSpaced(345 + g_fontAz1.TextWidth("KEYBOARD"), y, TEXT_PITCH, device == 0 ? "1" : "2");
    } else {
        g_fontAz1.Draw(330, y, "JOYSTICK");
        // Devices 0 and 1 are the key sets, so device 2 is shown as joystick 1.
        g_fontAz1.DrawSpaced(345 + g_fontAz1.TextWidth("JOYSTICK"), y, TEXT_PITCH,
                             std::to_string(device - 1));
    }
}

void DrawSwitch(int y, const char* label, int value) {
    g_fontAz1.Draw(150, y, label);
    g_fontAz1.Draw(150 + g_fontAz1.TextWidth(label), y, value ? "ON" : "OFF");
}

void DrawVolume() {
    const char* label = "BATTLE VOLUME : ";
    g_fontAz1.Draw(150, 315, label);
    const int left = 150 + g_fontAz1.TextWidth(label);
    const int top = 316;
    const int bottom = 312 + g_fontAz1.Height();
    for (int k = 0; k < VOLUME_BOXES; ++k) {
        const int x0 = left + 10 * k;
        const int x1 = x0 + 8;
        // One box stands for one decibel above -10: a volume of -3 fills boxes 0 to 6, 0 fills all
        // ten and -10 none. The empty boxes are drawn as outlines only.
        if (k < g_battleVolume + VOLUME_BOXES) {
            DrawRect(x0, top, x1, bottom, GREEN, WHITE, 1);
        } else {
            DrawLine(x0, top, x1 - 1, top, WHITE, 1);
            DrawLine(x1 - 1, top, x1 - 1, bottom - 1, WHITE, 1);
            DrawLine(x1 - 1, bottom - 1, x0, bottom - 1, WHITE, 1);
            DrawLine(x0, bottom - 1, x0, top, WHITE, 1);
        }
    }
}

void DrawCursor() {
    const int row = g_option.row;
    if (row < SETTINGS_PLAYERS) {
        g_fontAz1.Draw(160, 113 + 25 * row, "*");
    } else if (row == ROW_EXIT) {
        g_fontAz1.Draw(305 - g_fontAz1.TextWidth("EXIT") / 2, 438, "*");
    } else {
        // Stretch, hit stop and volume give y = 263, 288 and 313, two pixels above the lines that
        // DrawOptionMenu writes at 265, 290 and 315. A change of the row spacing has to be made in
        // both places.
        g_fontAz1.Draw(135, 263 + 25 * (row - ROW_STRETCH), "*");
    }
}

void DrawOptionMenu() {
    g_option.back.Draw(0, 0, 0, 0, -1, -1);
    DrawCentered(g_fontAz2, TITLE_Y, "OPTION");
    g_fontAz1.Draw(150, 90, "CONTROL OPTION");
    for (int p = 1; p <= SETTINGS_PLAYERS; ++p) {
        const int y = 90 + 25 * p;
        g_fontAz1.Draw(180, y, "PLAYER");
        g_fontAz1.DrawSpaced(280, y, TEXT_PITCH, std::to_string(p) + " :");
        DrawDevice(g_control[p - 1], y);
    }
    DrawSwitch(265, "SCREEN STRETCH : ", g_screenStretch);
    DrawSwitch(290, "HIT STOP : ", g_hitStop);
    DrawVolume();
    DrawCentered(g_fontAz1, 440, "EXIT");
    DrawCursor();
}

void Change() {
    g_option.seChange.Play();
}

// Steps through the devices as a ring: with one joystick the computer is 3, so left from 0 gives 3
// and right from 3 gives 0. The two tests are separate, so left and right in the same reading
// cancel out.
void ChangeDevice(int& device, const InputState& input) {
    if (IsPressed(input, INPUT_LEFT) || IsPressed(input, INPUT_BUTTON2)) {
        device = device == 0 ? ComputerControlDevice() : device - 1;
        Change();
    }
    if (IsPressed(input, INPUT_RIGHT) || IsPressed(input, INPUT_BUTTON1)) {
        device = device >= ComputerControlDevice() ? 0 : device + 1;
        Change();
    }
}

// One test covers all four inputs, so several of them pressed in one reading still flip the value
// just once.
void Toggle(int& value, const InputState& input) {
    if (IsPressed(input, INPUT_LEFT) || IsPressed(input, INPUT_RIGHT) || IsPressed(input, INPUT_BUTTON1) ||
        IsPressed(input, INPUT_BUTTON2)) {
        value = value == 0 ? 1 : 0;
        Change();
    }
}

void StepVolume(int steps, int direction) {
    for (int i = 0; i < steps; ++i) {
        const int next = g_battleVolume + direction;
        // A step past either end is dropped without a sound: at 0 a step up would give 1, so
        // nothing changes.
        if (next < MIN_BATTLE_VOLUME || next > MAX_BATTLE_VOLUME) continue;
        g_battleVolume = next;
        // Passes on just the change of this step, where EnterOption passes the whole volume after
        // loading the music.
        g_music.ChangeVolume(direction);
        Change();
    }
}

void LeaveOption() {
    g_option.seSelect.Play();
    // The wait has to come before ReleaseOption, which lets go of the sound that is still playing.
    WaitMs(MENU_LEAVE_WAIT_MS);
    // Kept on purpose: EXIT always saves, changed or not; a failed save is not reported.
    SaveSettings();
    ReleaseOption();
    // The back buffer still holds the menu drawn earlier in this frame, so the capture works
    // although the background sprite is already released.
    CaptureScreen();
    g_sceneId = SCENE_TITLE;
    g_prevSceneId = 0;
    g_option.left = true;
}

void HandleOptionSlot(int slot, const InputState& input) {
    if (IsPressed(input, INPUT_UP)) {
        g_option.row = g_option.row == 0 ? ROW_COUNT - 1 : g_option.row - 1;
        Change();
    }
    if (IsPressed(input, INPUT_DOWN)) {
        g_option.row = g_option.row == ROW_COUNT - 1 ? 0 : g_option.row + 1;
        Change();
    }
    // Read after the cursor has moved, so a left, right or button press in the same reading acts
    // on the new row.
    const int row = g_option.row;
    if (row < SETTINGS_PLAYERS) {
        ChangeDevice(g_control[row], input);
    } else if (row == ROW_STRETCH) {
        Toggle(g_screenStretch, input);
    } else if (row == ROW_HIT_STOP) {
        Toggle(g_hitStop, input);
    } else if (row == ROW_VOLUME) {
        // Both directions are asked on each reading of this row, which lets RepeatSteps put the
        // timer of a released direction back to 0.
        StepVolume(RepeatSteps(g_option.leftTimer[slot], input, INPUT_LEFT), -1);
        StepVolume(RepeatSteps(g_option.rightTimer[slot], input, INPUT_RIGHT), +1);
    } else if (IsPressed(input, INPUT_BUTTON1)) {
        LeaveOption();
    }
}

void RunOptionTitle() {
    const bool skip = AnySlotSkips();
    g_option.back.Draw(0, 0, 0, 0, -1, -1);
    DrawCentered(g_fontAz2, g_option.titleY, "OPTION");
    // The phase changes after the drawing, so the menu shows and takes input from the next frame
    // on, and the skipping press is not also handled as a menu choice here.
    if (skip || g_option.titleY == TITLE_Y) g_option.phase = OPTION_MENU;
}

}  // namespace

// The title position, the accumulator and the repeat timers are left alone, since EnterOption sets
// them before they are used again.
void ResetOptionScene() {
    ReleaseOption();
    g_option.phase = OPTION_TITLE;
    g_option.row = 0;
}

void OptionScene() {
    if (g_sceneEntered) EnterOption();
    // Cleared before the slots are handled: HandleEverySlot watches this flag by reference, and a
    // value left from the last EXIT would block all input.
    g_option.left = false;
    StepTitle();
    if (g_option.phase == OPTION_TITLE) {
        RunOptionTitle();
    } else {
        DrawOptionMenu();
        HandleEverySlot(g_option.left, HandleOptionSlot);
    }
    PresentScreen();
}
