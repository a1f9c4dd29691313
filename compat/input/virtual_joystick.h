#pragma once
// A joystick that exists only in SDL, for tests: attached on construction,
// detached on destruction, moved and pressed by the test.

#include <cstdint>

struct _SDL_Joystick;

namespace compat::input {

class VirtualJoystick {
  public:
    VirtualJoystick();  // two axes at the centre, eight buttons up
    ~VirtualJoystick();
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    bool IsAttached() const { return handle_ != nullptr; }
    int DeviceIndex() const { return index_; }
    // x and y in 0..65535.
    void SetPosition(uint32_t x, uint32_t y);
    void SetButton(int button, bool down);  // button 0..7

  private:
    int index_ = -1;
    int32_t instance_ = -1;
    _SDL_Joystick* handle_ = nullptr;
};

}  // namespace compat::input
