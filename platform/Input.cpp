#include "platform/Input.h"

#include <algorithm>
#include <iterator>

#include "compat/input/input_system.h"
#include "compat/input/joystick.h"
#include "compat/system/keys.h"
#include "platform/Messages.h"

namespace {

namespace ci = compat::input;
namespace keys = compat::system;

// Device state, one set for the program; defined before g_input so that it is
// still there when g_input releases it at exit.
ci::InputSystem g_inputSystem;
ci::Keyboard g_keyboard;
ci::JoystickDevice g_joysticks[MAX_JOYSTICKS];
struct Centre {
    int x = 0;
    int y = 0;
};
Centre g_centres[MAX_JOYSTICKS];

constexpr int KEY_SETS[2][12] = {
    {keys::KEY_E, keys::KEY_D, keys::KEY_S, keys::KEY_F, keys::KEY_J, keys::KEY_K, keys::KEY_L, keys::KEY_U,
     keys::KEY_I, keys::KEY_O, keys::KEY_P, keys::KEY_SEMICOLON},
    {keys::KEY_UP, keys::KEY_DOWN, keys::KEY_LEFT, keys::KEY_RIGHT, keys::KEY_NUMPAD1, keys::KEY_NUMPAD2,
     keys::KEY_NUMPAD3, keys::KEY_NUMPAD4, keys::KEY_NUMPAD5, keys::KEY_NUMPAD6, keys::KEY_NUMPAD_ADD,
     keys::KEY_NUMPAD0},
};

bool IsActive(int32_t state) {
    return state == BUTTON_PRESSED || state == BUTTON_HELD;
}

// One step of the machine shared by directions and buttons; `pressedAgain`
// turns a held reading back into a pressed one.
int32_t Advance(int32_t& runningState, int32_t& hold, bool on, int32_t step, bool pressedAgain) {
    int32_t next;
    if (on) {
        if (runningState == BUTTON_NONE || runningState == BUTTON_RELEASED) {
            next = BUTTON_PRESSED;
        } else {
            hold = std::min(hold + step, MAX_HOLD_COUNT);
            next = pressedAgain ? BUTTON_PRESSED : BUTTON_HELD;
        }
    } else if (runningState == BUTTON_PRESSED || hold > 0) {
        next = BUTTON_RELEASED;
        hold = 0;
    } else {
        next = BUTTON_NONE;
    }
    runningState = next;
    return next;
}

struct Diagonal {
    int id;
    int a;
    int b;
};
// In the order they are derived.
constexpr Diagonal DIAGONALS[4] = {
    {INPUT_UP_LEFT, INPUT_UP, INPUT_LEFT},
    {INPUT_DOWN_LEFT, INPUT_DOWN, INPUT_LEFT},
    {INPUT_UP_RIGHT, INPUT_UP, INPUT_RIGHT},
    {INPUT_DOWN_RIGHT, INPUT_DOWN, INPUT_RIGHT},
};

}  // namespace

int g_joystickCount = 0;
InputManager g_input;

InputDevices::InputDevices() {
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < 12; ++i) keyMap[set][i] = KEY_SETS[set][i];
}

// Kept on purpose: each failure shows only its bare code ("0" to "3", "12") and the
// game goes on with what was opened.
void InputDevices::Init() {
    if (!g_inputSystem.Start()) {
        ShowMessage("0");
        return;
    }
    if (!g_keyboard.Open()) {
        g_inputSystem.Stop();
        ShowMessage("1");
        return;
    }
    if (!g_keyboard.UseGameKeyNumbers()) {
        g_keyboard.Close();
        g_inputSystem.Stop();
        ShowMessage("2");
        return;
    }
    if (!g_keyboard.FollowWindowFocus()) {
        g_keyboard.Close();
        g_inputSystem.Stop();
        ShowMessage("3");
        return;
    }
    g_keyboard.Acquire();

    for (auto& joystick : g_joysticks) joystick.Close();
    EnumJoysticks();

    for (int j = 0; j < g_joystickCount; ++j) {
        ci::JoystickDevice& joystick = g_joysticks[j];
        if (!joystick.UsePositionFormat() || !joystick.FollowWindowFocus()) {
            // Kept on purpose: the count stays as found, so the later joysticks
            // keep their slots and are read all the same.
            joystick.Close();
            g_inputSystem.Stop();
            ShowMessage("12");
            return;
        }
        // Positions are read on their own 0..65535 scale, so the devices need no range.
        joystick.Acquire();
    }
}

void InputDevices::EnumJoysticks() {
    g_joystickCount = 0;
    int attached = ci::AttachedJoystickCount();
    for (int index = 0; index < attached && g_joystickCount < MAX_JOYSTICKS; ++index) {
        if (!g_joysticks[g_joystickCount].Open(index)) continue;
        if (ci::AttachedJoystickCount() == 0) return;
        ci::JoystickPosition position;
        Centre& centre = g_centres[g_joystickCount];
        // Kept on purpose: a failed reading leaves the centre at 0, 0, so this joystick
        // reads left at x 0 and right above it, up at y 0 and down above it.
        if (ci::ReadJoystickPosition(g_joystickCount, position)) {
            centre.x = static_cast<int>(position.x);
            centre.y = static_cast<int>(position.y);
        } else {
            centre = Centre{};
        }
        ++g_joystickCount;
    }
}

RawInput InputDevices::ReadKeyboard(int keySet) {
    RawInput raw;
    ci::KeyArray keyArray{};
    ci::Keyboard::ReadResult result = g_keyboard.Read(keyArray);
    if (result == ci::Keyboard::ReadResult::LOST) {
        g_keyboard.Acquire();
        result = g_keyboard.Read(keyArray);
    }
    // Guard: a keyboard that never opened, or that cannot be read again after a lost
    // focus, left the key array unfilled; it now reads as nothing pressed.
    if (result != ci::Keyboard::ReadResult::READ) return raw;
    const int* map = keyMap[keySet];
    auto down = [&](int i) { return (keyArray[static_cast<size_t>(map[i]) & 0xFF] & 0x80) != 0; };
    raw.up = down(0) && !down(1);
    raw.down = down(1) && !down(0);
    raw.left = down(2) && !down(3);
    raw.right = down(3) && !down(2);
    for (int b = 0; b < 8; ++b) raw.button[b] = down(4 + b);
    return raw;
}

RawInput InputDevices::ReadJoystick(int number) {
    RawInput raw;
    ci::JoystickPosition position;
    if (!ci::ReadJoystickPosition(number, position)) return raw;
    const Centre& c = g_centres[number];
    int x = static_cast<int>(position.x);
    int y = static_cast<int>(position.y);
    if (x <= c.x / 2)
        raw.left = true;
    else if (x >= c.x + c.x / 2)
        raw.right = true;
    if (y <= c.y / 2)
        raw.up = true;
    else if (y >= c.y + c.y / 2)
        raw.down = true;
    for (int b = 0; b < 6; ++b) raw.button[b] = (position.buttons >> b) & 1u;
    return raw;
}

void InputDevices::ReadSlot(InputState& out, int slot) {
    // Guard: a slot outside the eight would index past the states; it is ignored.
    if (slot < 0 || slot >= INPUT_SLOT_COUNT) return;
    RawInput raw = slot < 2 ? ReadKeyboard(slot) : ReadJoystick(slot - 2);
    UpdateStates(slotState[slot], out, raw);
}

void InputDevices::UpdateStates(InputState& p, InputState& o, const RawInput& raw) {
    const bool flags[4] = {raw.up, raw.down, raw.left, raw.right};

    for (int d = INPUT_UP; d <= INPUT_RIGHT; ++d) {
        // Leaving a diagonal by letting its other direction go presses this one again.
        bool pressedAgain = false;
        for (const Diagonal& diag : DIAGONALS) {
            if (diag.a != d && diag.b != d) continue;
            int other = diag.a == d ? diag.b : diag.a;
            if (IsActive(p.state[diag.id]) && !flags[other]) pressedAgain = true;
        }
        o.state[d] = Advance(p.state[d], p.holdCount[d], flags[d], 1, pressedAgain);
    }

    for (int b = 0; b < 8; ++b) {
        int id = INPUT_BUTTON1 + b;
        // Kept on purpose: button 1's hold count rises by two per reading.
        int32_t step = b == 0 ? 2 : 1;
        o.state[id] = Advance(p.state[id], p.holdCount[id], raw.button[b], step, false);
    }

    for (const Diagonal& diag : DIAGONALS) {
        bool on = IsActive(o.state[diag.a]) && IsActive(o.state[diag.b]);
        o.state[diag.id] = Advance(p.state[diag.id], p.holdCount[diag.id], on, 1, false);
        if (on) {
            o.state[diag.a] = BUTTON_NONE;
            o.state[diag.b] = BUTTON_NONE;
        }
    }

    // Buttons 7 and 8 keep the caller's hold counts.
    for (int i = 0; i < INPUT_BUTTON1 + 6; ++i) o.holdCount[i] = p.holdCount[i];
}

void InputManager::Read(InputState& out, int slot) {
    if (slot < 0 || slot >= INPUT_SLOT_COUNT) return;
    const size_t at = static_cast<size_t>(slot);
    if (!readThisTime_[at]) {
        devices_.ReadSlot(reading_[at], slot);
        readThisTime_[at] = true;
    }
    // What a read writes: every state and the hold counts but those of buttons 7 and 8.
    const InputState& r = reading_[at];
    std::copy(std::begin(r.state), std::end(r.state), std::begin(out.state));
    std::copy(r.holdCount, r.holdCount + INPUT_BUTTON1 + 6, out.holdCount);
}

void InputManager::NextReading() {
    std::fill(std::begin(readThisTime_), std::end(readThisTime_), false);
}

void InputManager::ClearStates() {
    devices_.ClearStates();
    NextReading();
}

void InputDevices::ClearStates() {
    for (InputState& s : slotState) s.Clear();
}

void InputDevices::Release() {
    g_keyboard.Unacquire();
    g_keyboard.Close();
    for (auto& joystick : g_joysticks) {
        joystick.Unacquire();
        joystick.Close();
    }
    g_inputSystem.Stop();
    ci::CloseJoystickReaders();
}
