#pragma once
// The input service as a whole: started once for the keyboard and the joystick
// devices, and the failures tests can provoke in each step of opening them.

namespace compat::input {

// Steps that a test can make fail.
enum class InputFault {
    START,               // the input service cannot be started
    KEYBOARD_OPEN,        // no keyboard device
    KEYBOARD_KEY_NUMBERS,  // the keyboard refuses the game's key numbering
    KEYBOARD_FOCUS,       // the keyboard cannot follow the window's focus
    JOYSTICK_OPEN,        // a joystick device cannot be made
    JOYSTICK_FORMAT,      // a joystick refuses the position-and-buttons format
    JOYSTICK_FOCUS,       // a joystick cannot follow the window's focus
    POSITION_READ,        // every joystick position reading fails
    COUNT,
};

void SetFault(InputFault fault, bool on);
bool HasFault(InputFault fault);
void ClearFaults();

// Holds one reference on SDL's joystick and event services.
class InputSystem {
  public:
    InputSystem() = default;
    ~InputSystem() { Stop(); }
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    bool Start();
    void Stop();
    bool IsStarted() const { return started_; }

  private:
    bool started_ = false;
};

}  // namespace compat::input
