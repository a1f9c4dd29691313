#pragma once
// The game's key numbers: the PC keyboard's scan-code set 1, with the extended
// keys at 0x80 + code, as the game's key sets are written in. 0 is no key.

#include <cstdint>

namespace compat::system {

enum KeyNumber : uint8_t {
    KEY_ESCAPE = 0x01,
    KEY1 = 0x02,
    KEY_Q = 0x10,
    KEY_W = 0x11,
    KEY_E = 0x12,
    KEY_R = 0x13,
    KEY_U = 0x16,
    KEY_I = 0x17,
    KEY_O = 0x18,
    KEY_P = 0x19,
    KEY_RETURN = 0x1C,
    KEY_LEFT_CONTROL = 0x1D,
    KEY_A = 0x1E,
    KEY_S = 0x1F,
    KEY_D = 0x20,
    KEY_F = 0x21,
    KEY_J = 0x24,
    KEY_K = 0x25,
    KEY_L = 0x26,
    KEY_SEMICOLON = 0x27,
    KEY_LEFT_SHIFT = 0x2A,
    KEY_LEFT_ALT = 0x38,
    KEY_SPACE = 0x39,
    KEY_F10 = 0x44,
    KEY_NUMPAD7 = 0x47,
    KEY_NUMPAD8 = 0x48,
    KEY_NUMPAD9 = 0x49,
    KEY_NUMPAD4 = 0x4B,
    KEY_NUMPAD5 = 0x4C,
    KEY_NUMPAD6 = 0x4D,
    KEY_NUMPAD_ADD = 0x4E,
    KEY_NUMPAD1 = 0x4F,
    KEY_NUMPAD2 = 0x50,
    KEY_NUMPAD3 = 0x51,
    KEY_NUMPAD0 = 0x52,
    KEY_RIGHT_ALT = 0xB8,
    KEY_UP = 0xC8,
    KEY_LEFT = 0xCB,
    KEY_RIGHT = 0xCD,
    KEY_DOWN = 0xD0,
};

// The key number of an SDL scancode; 0 for keys the game has no number for.
int KeyNumberOfScancode(int sdlScancode);
// The SDL scancode of a key number; 0 (SDL's unknown key) for numbers without a key.
int ScancodeOfKeyNumber(int keyNumber);

}  // namespace compat::system
