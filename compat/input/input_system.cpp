/*
 * Keeps a table of provoked failures that the device code consults, and holds one counted
 * reference on SDL's joystick and event subsystems between Start and Stop.
 */
#include "compat/input/input_system.h"

#include <SDL.h>

#include <array>
#include <atomic>

namespace compat::input {
namespace {
std::array<std::atomic<bool>, static_cast<size_t>(InputFault::COUNT)> g_faults{};
}

void SetFault(InputFault fault, bool on) {
    g_faults[static_cast<size_t>(fault)] = on;
}

bool HasFault(InputFault fault) {
    return g_faults[static_cast<size_t>(fault)];
}

void ClearFaults() {
    for (auto& f : g_faults) f = false;
}

bool InputSystem::Start() {
    if (started_) return true;
    if (HasFault(InputFault::START)) return false;
    started_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) == 0;
    return started_;
}

void InputSystem::Stop() {
    // Without this check a second Stop, such as the destructor's, would give back a reference this
    // object no longer holds.
    if (!started_) return;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS);
    started_ = false;
}

}  // namespace compat::input
