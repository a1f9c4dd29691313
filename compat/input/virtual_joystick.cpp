/*
 * Attaches a virtual SDL joystick, opens it, and feeds it positions and buttons through that
 * handle. SDL applies the values at its next joystick update, so a reader sees them only after
 * one.
 */
#include "compat/input/virtual_joystick.h"

#include <SDL.h>

namespace compat::input {
namespace {
Sint16 ToAxis(uint32_t v) {
    // Clamped before the shift so that large values stay at the far end: 0 gives -32768, 32768
    // gives 0, and 65535 or more gives 32767.
    if (v > 65535) v = 65535;
    return static_cast<Sint16>(static_cast<int>(v) - 32768);
}
}  // namespace

VirtualJoystick::VirtualJoystick() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 8, 0);
    if (index_ >= 0) {
        instance_ = SDL_JoystickGetDeviceInstanceID(index_);
        handle_ = SDL_JoystickOpen(index_);
    }
    if (handle_) SetPosition(32768, 32768);
}

VirtualJoystick::~VirtualJoystick() {
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return;
    if (handle_) SDL_JoystickClose(handle_);
    // Detaching by index: find the index this joystick has now.
    if (handle_ || index_ >= 0) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            // Indexes may have moved since construction, so index_ could name another joystick;
            // the instance id still picks out this one.
            if (SDL_JoystickIsVirtual(i) && SDL_JoystickGetDeviceInstanceID(i) == instance_) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualJoystick::SetPosition(uint32_t x, uint32_t y) {
    if (!handle_) return;
    SDL_JoystickSetVirtualAxis(handle_, 0, ToAxis(x));
    SDL_JoystickSetVirtualAxis(handle_, 1, ToAxis(y));
}

void VirtualJoystick::SetButton(int button, bool down) {
    if (handle_) SDL_JoystickSetVirtualButton(handle_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

}  // namespace compat::input
