#pragma once
// Joysticks through SDL. A joystick device is opened and set up once at start;
// its position is read separately by joystick number (SDL's device index), with
// both axes mapped to 0..65535 (centre about 32768), as the game's thresholds expect.

#include <cstdint>

struct _SDL_Joystick;

namespace compat::input {

// How many joysticks are attached.
int AttachedJoystickCount();

class JoystickDevice {
  public:
    JoystickDevice() = default;
    ~JoystickDevice() { Close(); }
    JoystickDevice(const JoystickDevice&) = delete;
    JoystickDevice& operator=(const JoystickDevice&) = delete;

    // Opening, in order: the device at SDL index `index`, the position and
    // buttons format, following the window's focus.
    bool Open(int index);
    bool UsePositionFormat();
    bool FollowWindowFocus();
    void Acquire() { acquired_ = joystick_ != nullptr; }
    void Unacquire() { acquired_ = false; }
    void Close();
    bool IsOpen() const { return joystick_ != nullptr; }

  private:
    _SDL_Joystick* joystick_ = nullptr;
    bool acquired_ = false;
};

struct JoystickPosition {
    uint32_t x = 0;        // 0 left .. 65535 right
    uint32_t y = 0;        // 0 up .. 65535 down
    uint32_t buttons = 0;  // bit n: button n + 1
};

// Reads joystick `number`; false when there is no such joystick or it cannot be read.
bool ReadJoystickPosition(int number, JoystickPosition& position);

// Closes the handles the position readings opened.
void CloseJoystickReaders();

}  // namespace compat::input
