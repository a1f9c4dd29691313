// The game's eight input slots (two keyboard key sets, six joysticks) and the
// state of their sixteen inputs from reading to reading.
#pragma once

#include <cstdint>

#include "compat/input/keyboard.h"
#include "fighterdata/Records.h"

// The sixteen inputs of a slot (InputId) and their ButtonState are those of the records.

constexpr int INPUT_SLOT_COUNT = 8;
constexpr int MAX_JOYSTICKS = 6;
constexpr int32_t MAX_HOLD_COUNT = 30000;

// One reading of a slot: per input the readings held after the pressing one and
// its ButtonState, as the command steps of a fighter compare them.
struct InputState : CInputState {
    void Clear() { *this = InputState(); }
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

    InputState slotState[INPUT_SLOT_COUNT];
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
    // The reading of the slot in the current reading: the first read of a slot samples its
    // device and advances the slot's state; later reads give that same reading.
    void Read(InputState& out, int slot);
    // Starts the next reading: once per frame, and once per battle step for the fighters.
    void NextReading();
    // Clears the slots' states; the next read of each slot samples its device again.
    void ClearStates();
    InputDevices& devices() { return devices_; }

  private:
    InputDevices devices_;
    // Guard: every read used to advance the slot, so several players on one device (the default
    // with no settings file) took each other's presses and only the first one saw them.
    bool readThisTime_[INPUT_SLOT_COUNT] = {};
    InputState reading_[INPUT_SLOT_COUNT];
};

extern InputManager g_input;
