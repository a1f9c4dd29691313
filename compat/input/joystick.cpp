/*
 * Opens joysticks along two separate paths. JoystickDevice holds one handle from Open to Close,
 * while ReadJoystickPosition opens handles of its own on first use and keeps them until
 * CloseJoystickReaders. SDL counts the opens of a joystick, so closing it on one path leaves the
 * other path's handle valid.
 */
#include "compat/input/joystick.h"

#include <SDL.h>

#include <map>

#include "compat/input/input_system.h"

namespace compat::input {
namespace {

// Readings keep their own handles and their own reference on SDL's joystick
// service, so they go on working whatever happens to the devices.
struct Readers {
    bool started = false;
    // Keyed by instance id, because device indexes shift when a joystick is unplugged and the id
    // does not.
    std::map<SDL_JoystickID, SDL_Joystick*> open;

    void CloseAll() {
        // After SDL has shut down its joysticks the handles are gone already.
        bool alive = SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
        for (auto& [id, joystick] : open)
            if (alive) SDL_JoystickClose(joystick);
        open.clear();
        if (started) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        started = false;
    }
};

// Never destroyed: the input manager releases its readings during exit.
Readers& TheReaders() {
    static Readers* readers = new Readers;
    return *readers;
}

// Shifts SDL's signed range up by 32768: -32768 gives 0, 0 gives 32768 and 32767 gives 65535. An
// axis the joystick lacks reads as centred.
uint32_t AxisValue(SDL_Joystick* joystick, int axis) {
    if (SDL_JoystickNumAxes(joystick) <= axis) return 32768;
    return static_cast<uint32_t>(static_cast<int>(SDL_JoystickGetAxis(joystick, axis)) + 32768);
}

}  // namespace

int AttachedJoystickCount() {
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return 0;
    int n = SDL_NumJoysticks();
    return n < 0 ? 0 : n;
}

bool JoystickDevice::Open(int index) {
    Close();
    if (HasFault(InputFault::JOYSTICK_OPEN) || !SDL_WasInit(SDL_INIT_JOYSTICK)) return false;
    joystick_ = SDL_JoystickOpen(index);
    return joystick_ != nullptr;
}

bool JoystickDevice::UsePositionFormat() {
    return joystick_ && !HasFault(InputFault::JOYSTICK_FORMAT);
}

bool JoystickDevice::FollowWindowFocus() {
    return joystick_ && !HasFault(InputFault::JOYSTICK_FOCUS);
}

void JoystickDevice::Close() {
    // Once SDL's joystick service is down the handle has been freed with it, so it is only
    // forgotten here.
    if (joystick_ && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    acquired_ = false;
}

bool ReadJoystickPosition(int number, JoystickPosition& position) {
    if (HasFault(InputFault::POSITION_READ)) return false;
    Readers& readers = TheReaders();
    if (!readers.started) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
        readers.started = true;
    }
    // Refreshes the device list as well as the state, so the range check below sees joysticks just
    // plugged in or removed.
    SDL_JoystickUpdate();
    if (number < 0 || number >= SDL_NumJoysticks()) return false;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(number);
    auto it = readers.open.find(id);
    SDL_Joystick* joystick = it == readers.open.end() ? nullptr : it->second;
    if (!joystick) {
        joystick = SDL_JoystickOpen(number);
        if (!joystick) return false;
        readers.open[id] = joystick;
        // The update above ran before this handle existed; a second one lets the first reading
        // carry current values.
        SDL_JoystickUpdate();
    }
    if (!SDL_JoystickGetAttached(joystick)) return false;
    position.x = AxisValue(joystick, 0);
    position.y = AxisValue(joystick, 1);
    position.buttons = 0;
    int buttons = SDL_JoystickNumButtons(joystick);
    // The mask has 32 bits, so further buttons are ignored. Buttons 0 and 3 held together give 1 |
    // 8 = 9.
    for (int b = 0; b < buttons && b < 32; ++b)
        if (SDL_JoystickGetButton(joystick, b)) position.buttons |= 1u << b;
    return true;
}

void CloseJoystickReaders() {
    TheReaders().CloseAll();
}

}  // namespace compat::input
