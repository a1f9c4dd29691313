// The frame that the menu scenes share: the wipe of the scene's picture in 48 bands over
// the previous scene's last screen, the hold on that picture, the menu, and the way a
// scene is left. Scenes with two wipes in a row use the same pieces (Step, Wipe, Hold).
#pragma once

#include <string_view>

#include "platform/Input.h"

class BitmapFont;
class Sprite;

enum MenuPhase : int { MENU_PHASE_WIPE = 0, MENU_PHASE_HOLD = 1, MENU_PHASE_MENU = 2 };
// The phases of the select scenes, which wipe twice: their picture over the previous
// screen, then their panel over their picture.
enum SelectPhase : int {
    PHASE_WIPE = 0,
    PHASE_HOLD = 1,
    PHASE_PANEL_WIPE = 2,
    PHASE_PANEL_HOLD = 3,
    PHASE_SELECT = 4,
};

// One step of the menus' clock, in seconds.
inline constexpr float MENU_STEP_SECONDS = 0.015f;
// Steps of a whole wipe (1.5 s).
inline constexpr int WIPE_STEPS = 100;
inline constexpr int WIPE_BANDS = 48;
inline constexpr int WIPE_BAND_PITCH = 10;
// How long the wiped-in picture stands before the menu.
inline constexpr float MENU_HOLD_SECONDS = 0.5f;
// The stand-still after a confirm or back sound, so that it is heard.
inline constexpr unsigned MENU_LEAVE_WAIT_MS = 500;
inline constexpr int MENU_SCREEN_WIDTH = 640;
inline constexpr int MENU_SCREEN_HEIGHT = 480;
// Buttons 1 to 6 end a wipe, skip the logo, a movie or the winner screen.
inline constexpr int MENU_SKIP_BUTTONS = 6;

struct MenuFrame {
    int phase = MENU_PHASE_WIPE;
    int wipeCounter = 0;
    float stepAccumulator = 0.0f;
    float holdTimer = 0.0f;
    // Set by SwitchTo: the scene has switched in this frame (see HandleEverySlot).
    bool left = false;

    // Entry: the starting phase (MENU_PHASE_WIPE, or MENU_PHASE_MENU without a wipe), and
    // every counter at 0.
    void Enter(int startPhase);
    // Adds the frame time to the step accumulator and takes the steps it holds; while
    // `wiping`, each step adds 1 to the wipe counter, up to WIPE_STEPS. Returns the steps
    // taken. Also clears `left` for the new frame.
    int Step(bool wiping);
    // One frame of a wipe: reads every input slot, draws `under` whole and `picture` in
    // bands over it. True when the wipe has ended, by a press or by the counter.
    bool Wipe(Sprite& under, Sprite& picture);
    // Wipe, and once it has ended the hold `next` starts with its timer at 0.
    void WipeInto(Sprite& under, Sprite& picture, int next);
    // Step for a select scene: its two wipe phases count the wipe.
    int StepSelect() { return Step(phase == PHASE_WIPE || phase == PHASE_PANEL_WIPE); }
    // One frame of the hold: draws `picture` whole and counts the hold timer. True once
    // the hold is over.
    bool Hold(Sprite& picture);
    // The single-wipe frame: Step, then the wipe over g_snapshotSprite or the hold on
    // `wipePicture`, moving at most one phase a frame. True when the frame is a menu
    // frame: the scene draws its menu and handles the input.
    bool RunIntro(Sprite& wipePicture);
    // The switch: g_sceneId := target, g_prevSceneId := 0, and `left` set.
    void SwitchTo(int target);
};

// The input slots the menus read: both key sets and each joystick.
int MenuSlotCount();
// One reading of a slot.
InputState ReadMenuSlot(int slot);
bool IsPressed(const InputState& state, int input);
// Held after the pressing reading (its hold count above 0).
bool IsHeld(const InputState& state, int input);
bool AnySkipButtonPressed(const InputState& state);
// Reads every slot; true when one of them has a skip button pressed.
bool AnySlotSkips();

// Reads every slot in slot order and hands each reading to `handle(slot, input)` until `left`
// is set. Guard: the loop used to stop at the switch, so a later slot's press, held through
// that frame, came to the next scene as a fresh press; every slot is still read, and once the
// scene has switched (what it loaded let go, its choice taken) the readings are not acted on.
template <typename Handle>
void HandleEverySlot(const bool& left, Handle handle) {
    for (int slot = 0; slot < MenuSlotCount(); ++slot) {
        const InputState input = ReadMenuSlot(slot);
        if (!left) handle(slot, input);
    }
}

// The hold repeat of a direction: one step at the press, and while it stays held, one
// more step each time more than 0.5 s has gathered, the timer then giving back 0.1 s.
// Returns the steps of this reading; the timer is 0 while the input is left alone.
int RepeatSteps(float& timer, const InputState& state, int input);
inline constexpr float REPEAT_DELAY_SECONDS = 0.5f;
inline constexpr float REPEAT_PERIOD_SECONDS = 0.1f;

// The whole back buffer into g_snapshotSprite, for the next scene's wipe.
void CaptureScreen();
// The x that centres `text` on the screen.
int CenteredX(BitmapFont& font, std::string_view text);
void DrawCentered(BitmapFont& font, int y, std::string_view text);
