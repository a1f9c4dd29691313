/*
 * Provides the timing and input that the menu scenes share. Frame time becomes fixed steps, which
 * drive a wipe in horizontal bands; a timed hold follows, and then the scene's own menu takes
 * over. A scene calls Enter on its entry frame and steps once per frame before drawing, since the
 * step moves the wipe and clears the left flag.
 */
#include "frontend/MenuFrame.h"

#include "frontend/Scenes.h"
#include "platform/BitmapFont.h"
#include "platform/Sprite.h"
#include "platform/Timing.h"

void MenuFrame::Enter(int startPhase) {
    phase = startPhase;
    wipeCounter = 0;
    stepAccumulator = 0.0f;
    holdTimer = 0.0f;
    left = false;
}

// Time short of a full step is carried into the next frame, so the speed does not depend on the
// display rate. The returned count goes on after wipeCounter has stopped at WIPE_STEPS.
int MenuFrame::Step(bool wiping) {
    left = false;
    stepAccumulator += g_frameTime;
    int steps = 0;
    while (stepAccumulator > MENU_STEP_SECONDS) {
        stepAccumulator -= MENU_STEP_SECONDS;
        ++steps;
        if (wiping && wipeCounter < WIPE_STEPS) ++wipeCounter;
    }
    return steps;
}

// Leaves wipeCounter at its end value; a scene with a second wipe has to zero it first.
void MenuFrame::WipeInto(Sprite& under, Sprite& picture, int next) {
    if (!Wipe(under, picture)) return;
    phase = next;
    holdTimer = 0.0f;
}

bool MenuFrame::Wipe(Sprite& under, Sprite& picture) {
    const bool pressed = AnySlotSkips();
    under.Draw(0, 0, 0, 0, -1, -1);
    // All bands grow together, by one row for every WIPE_BAND_PITCH steps.
    const int bandHeight = wipeCounter / WIPE_BAND_PITCH;
    if (bandHeight > 0) {
        for (int band = 0; band < WIPE_BANDS; ++band) {
            const int y = band * WIPE_BAND_PITCH;
            picture.Draw(0, y, 0, y, MENU_SCREEN_WIDTH, bandHeight);
        }
    }
    // A skip can end the wipe half drawn; Hold then draws the whole picture.
    return pressed || wipeCounter >= WIPE_STEPS;
}

bool MenuFrame::Hold(Sprite& picture) {
    picture.Draw(0, 0, 0, 0, -1, -1);
    holdTimer += g_frameTime;
    return holdTimer > MENU_HOLD_SECONDS;
}

// The frame in which the hold ends still returns false, so the menu starts one frame later.
bool MenuFrame::RunIntro(Sprite& wipePicture) {
    Step(phase == MENU_PHASE_WIPE);
    if (phase == MENU_PHASE_WIPE) {
        if (Wipe(g_snapshotSprite, wipePicture)) {
            phase = MENU_PHASE_HOLD;
            holdTimer = 0.0f;
        }
        return false;
    }
    if (phase == MENU_PHASE_HOLD) {
        if (Hold(wipePicture)) phase = MENU_PHASE_MENU;
        return false;
    }
    return true;
}

void MenuFrame::SwitchTo(int target) {
    g_sceneId = target;
    // With 0 here the frame loop reports an entry even when the target is the scene already
    // running.
    g_prevSceneId = 0;
    left = true;
}

// Two slots exist without any joystick; three joysticks make slots 0 to 4.
int MenuSlotCount() {
    return g_joystickCount + 2;
}

InputState ReadMenuSlot(int slot) {
    InputState state;
    g_input.Read(state, slot);
    return state;
}

bool IsPressed(const InputState& state, int input) {
    return state.state[input] == BUTTON_PRESSED;
}

bool IsHeld(const InputState& state, int input) {
    return state.holdCount[input] > 0;
}

bool AnySkipButtonPressed(const InputState& state) {
    for (int b = 0; b < MENU_SKIP_BUTTONS; ++b)
        if (IsPressed(state, INPUT_BUTTON1 + b)) return true;
    return false;
}

bool AnySlotSkips() {
    // Every slot is read, so that none keeps a press for a later frame.
    bool pressed = false;
    for (int slot = 0; slot < MenuSlotCount(); ++slot)
        if (AnySkipButtonPressed(ReadMenuSlot(slot))) pressed = true;
    return pressed;
}

// Were the delay 0.5 and the period 0.1, a held input would step at the press, after 0.5 seconds
// and then every 0.1. A long frame can return several steps at once.
int RepeatSteps(float& timer, const InputState& state, int input) {
    int steps = 0;
    if (IsPressed(state, input)) ++steps;
    if (IsHeld(state, input)) {
        timer += g_frameTime;
        while (timer > REPEAT_DELAY_SECONDS) {
            ++steps;
            timer -= REPEAT_PERIOD_SECONDS;
        }
    } else if (!IsPressed(state, input)) {
        timer = 0.0f;
    }
    return steps;
}

void CaptureScreen() {
    g_snapshotSprite.Grab(0, 0, MENU_SCREEN_WIDTH, MENU_SCREEN_HEIGHT);
}

int CenteredX(BitmapFont& font, std::string_view text) {
    return MENU_SCREEN_WIDTH / 2 - font.TextWidth(text) / 2;
}

void DrawCentered(BitmapFont& font, int y, std::string_view text) {
    font.Draw(CenteredX(font, text), y, text);
}
