#pragma once
// The input service as a whole: started once for the keyboard and the joystick
// devices, and the failures tests can provoke in each step of opening them.

namespace compat::input {

// Steps that a test can make fail.
enum class InputFault {
    kStart,               // the input service cannot be started
    kKeyboardOpen,        // no keyboard device
    kKeyboardKeyNumbers,  // the keyboard refuses the game's key numbering
    kKeyboardFocus,       // the keyboard cannot follow the window's focus
    kJoystickOpen,        // a joystick device cannot be made
    kJoystickFormat,      // a joystick refuses the position-and-buttons format
    kJoystickFocus,       // a joystick cannot follow the window's focus
    kPositionRead,        // every joystick position reading fails
    kCount,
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
