/*
 * Keeps one shared key array current from an SDL event watch and copies it out on Read. Open
 * installs the watch, but key events count only after Acquire. A focus loss clears the array and
 * sets a flag that makes Read return LOST until the next Acquire. The mutex guards this state
 * because SDL runs the watch on whichever thread adds the event.
 */
#include "compat/input/keyboard.h"

#include <SDL.h>

#include <mutex>

#include "compat/input/input_system.h"
#include "compat/system/keys.h"

namespace compat::input {
namespace {

// One keyboard for the program: SDL's key events are program-wide too.
std::mutex g_keysMutex;
KeyArray g_keys{};
bool g_lost = false;
bool g_acquired = false;

int WatchEvents(void*, SDL_Event* e) {
    std::lock_guard<std::mutex> lock(g_keysMutex);
    if (e->type == SDL_KEYDOWN || e->type == SDL_KEYUP) {
        int number = system::KeyNumberOfScancode(e->key.keysym.scancode);
        // Number 0 stands for a scancode without a game key. Events arriving while the keyboard is
        // not acquired leave the array alone.
        if (number != 0 && g_acquired)
            g_keys[static_cast<size_t>(number)] = e->type == SDL_KEYDOWN ? 0x80 : 0;
    } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        g_keys.fill(0);
        g_lost = true;
    }
    // SDL ignores the result of an event watch, so this drops or keeps nothing.
    return 1;
}

}  // namespace

bool Keyboard::Open() {
    if (open_) return true;
    if (HasFault(InputFault::KEYBOARD_OPEN)) return false;
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
    SDL_AddEventWatch(WatchEvents, nullptr);
    watching_ = true;
    open_ = true;
    std::lock_guard<std::mutex> lock(g_keysMutex);
    g_keys.fill(0);
    g_lost = false;
    g_acquired = false;
    return true;
}

bool Keyboard::UseGameKeyNumbers() {
    return open_ && !HasFault(InputFault::KEYBOARD_KEY_NUMBERS);
}

bool Keyboard::FollowWindowFocus() {
    return open_ && !HasFault(InputFault::KEYBOARD_FOCUS);
}

void Keyboard::Acquire() {
    if (!open_) return;
    std::lock_guard<std::mutex> lock(g_keysMutex);
    g_lost = false;
    g_acquired = true;
    // Keys already held when the window comes back count as down.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        // Only held keys are written; the rest keep the 0 left by Open, Unacquire or the focus
        // loss.
        for (int code = 0; state && code < count; ++code) {
            int number = system::KeyNumberOfScancode(code);
            if (number != 0 && state[code]) g_keys[static_cast<size_t>(number)] = 0x80;
        }
    }
}

void Keyboard::Unacquire() {
    if (!open_) return;
    std::lock_guard<std::mutex> lock(g_keysMutex);
    g_acquired = false;
    // The releases of keys held now will be ignored, so without this they would still read as down
    // after the next Acquire.
    g_keys.fill(0);
}

void Keyboard::Close() {
    if (!open_) return;
    if (watching_) {
        SDL_DelEventWatch(WatchEvents, nullptr);
        watching_ = false;
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    open_ = false;
    std::lock_guard<std::mutex> lock(g_keysMutex);
    g_keys.fill(0);
    g_acquired = false;
}

Keyboard::ReadResult Keyboard::Read(KeyArray& keys) {
    if (!open_) return ReadResult::NOT_OPEN;
    // Moves the desktop's pending key events through the watch above.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_PumpEvents();
    // Taken only after pumping: the pump calls WatchEvents on this same thread, and that locks
    // this non-recursive mutex, so holding it earlier would deadlock.
    std::lock_guard<std::mutex> lock(g_keysMutex);
    if (g_lost) return ReadResult::LOST;
    keys = g_keys;
    return ReadResult::READ;
}

}  // namespace compat::input
