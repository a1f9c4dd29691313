// Events pushed into SDL's queue by the tests of the input layers, as the keyboard would send them.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

namespace test_support {

inline void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

}  // namespace test_support
