// The game's eight input slots (two keyboard key sets, six joysticks) and the
// state of their sixteen inputs from reading to reading.
#pragma once

#include <cstdint>

#include "compat/input/keyboard.h"

// The sixteen inputs of a slot.
enum InputId : int {
    kInputUp = 0,
    kInputDown = 1,
    kInputLeft = 2,
    kInputRight = 3,
    kInputUpLeft = 4,
    kInputDownLeft = 5,
    kInputUpRight = 6,
    kInputDownRight = 7,
    kInputButton1 = 8,  // buttons 1 to 8 are 8 to 15
    kInputCount = 16,
};

enum ButtonState : int {
    kButtonNone = 0,
    kButtonPressed = 1,  // pressed in this reading
    kButtonHeld = 2,
    kButtonReleased = 3,  // released in this reading
};

constexpr int kInputSlotCount = 8;
constexpr int kMaxJoysticks = 6;
constexpr int32_t kMaxHoldCount = 30000;

// One reading of a slot; the layout of the record part CInputState.
struct InputState {
    int32_t holdCount[kInputCount];  // readings held after the pressing one
    int32_t state[kInputCount];      // ButtonState
    InputState() { Clear(); }
    void Clear();
};
static_assert(sizeof(InputState) == 128);

// One reading of one device; diagonals are derived, never read.
struct RawInput {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool button[8] = {};
};

// Joysticks found at start-up (0 to 6).
extern int g_joystickCount;

class InputDevices {
  public:
    InputDevices();

    // Opens the input service, the keyboard and the joysticks; failures show
    // their code in a message and the game goes on.
    void Init();
    // Samples the slot's device and advances its state by one reading into `out`.
    void ReadSlot(InputState& out, int slot);
    // Advances `running` by the reading `raw` and writes the result into `out`.
    static void UpdateStates(InputState& running, InputState& out, const RawInput& raw);
    void ClearStates();
    void Release();

    InputState slotState[kInputSlotCount];
    // Key numbers of up, down, left, right and buttons 1 to 8 for key sets 1 and 2.
    int keyMap[2][12];

  private:
    static void EnumJoysticks();
    RawInput ReadKeyboard(int keySet);
    static RawInput ReadJoystick(int number);
};

class InputManager {
  public:
    InputManager() = default;
    // The devices are released when the program ends.
    ~InputManager() { devices_.Release(); }
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    void Init() { devices_.Init(); }
    // One reading: every call advances the slot.
    void Read(InputState& out, int slot) { devices_.ReadSlot(out, slot); }
    void ClearStates() { devices_.ClearStates(); }
    InputDevices& devices() { return devices_; }

  private:
    InputDevices devices_;
};

extern InputManager g_input;
