#pragma once
// The game's key numbers: the PC keyboard's scan-code set 1, with the extended
// keys at 0x80 + code, as the game's key sets are written in. 0 is no key.

#include <cstdint>

namespace compat::system {

enum KeyNumber : uint8_t {
    kKeyEscape = 0x01,
    kKey1 = 0x02,
    kKeyQ = 0x10,
    kKeyW = 0x11,
    kKeyE = 0x12,
    kKeyR = 0x13,
    kKeyU = 0x16,
    kKeyI = 0x17,
    kKeyO = 0x18,
    kKeyP = 0x19,
    kKeyReturn = 0x1C,
    kKeyLeftControl = 0x1D,
    kKeyA = 0x1E,
    kKeyS = 0x1F,
    kKeyD = 0x20,
    kKeyF = 0x21,
    kKeyJ = 0x24,
    kKeyK = 0x25,
    kKeyL = 0x26,
    kKeySemicolon = 0x27,
    kKeyLeftShift = 0x2A,
    kKeyLeftAlt = 0x38,
    kKeySpace = 0x39,
    kKeyF10 = 0x44,
    kKeyNumpad7 = 0x47,
    kKeyNumpad8 = 0x48,
    kKeyNumpad9 = 0x49,
    kKeyNumpad4 = 0x4B,
    kKeyNumpad5 = 0x4C,
    kKeyNumpad6 = 0x4D,
    kKeyNumpadAdd = 0x4E,
    kKeyNumpad1 = 0x4F,
    kKeyNumpad2 = 0x50,
    kKeyNumpad3 = 0x51,
    kKeyNumpad0 = 0x52,
    kKeyRightAlt = 0xB8,
    kKeyUp = 0xC8,
    kKeyLeft = 0xCB,
    kKeyRight = 0xCD,
    kKeyDown = 0xD0,
};

// The key number of an SDL scancode; 0 for keys the game has no number for.
int KeyNumberOfScancode(int sdlScancode);

}  // namespace compat::system
