/*
 * Maps a game key number to a scancode and pushes a key event for it; SDL runs its event watches
 * inside the push, before this returns.
 */
#include "compat/input/virtual_keyboard.h"

#include <SDL.h>

#include "compat/system/keys.h"

namespace compat::input {

bool PressVirtualKey(int keyNumber, bool down) {
    const int scancode = system::ScancodeOfKeyNumber(keyNumber);
    if (scancode == SDL_SCANCODE_UNKNOWN || !SDL_WasInit(SDL_INIT_EVENTS)) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    return SDL_PushEvent(&e) == 1;
}

}  // namespace compat::input
