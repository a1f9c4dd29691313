// The engine's view of the input manager: one reading of a slot in the layout of the records'
// input block. Kept apart so engine code need not see the platform's input declarations.
#pragma once

#include <cstdint>
#include <cstring>

class InputManager;

// The game's one input object.
extern InputManager g_input;

// One reading of the slot (32 integers: hold counts, then button states).
void ReadControlSlotInts(InputManager& input, int slot, std::int32_t (&out)[32]);
// The first control device that means the computer: the joystick count + 2.
int ComputerControlDevice();

template <typename Reading>
void ReadControlSlot(InputManager& input, int slot, Reading& out) {
    static_assert(sizeof(Reading) == 32 * 4, "an input block");
    std::int32_t ints[32];
    ReadControlSlotInts(input, slot, ints);
    std::memcpy(static_cast<void*>(&out), ints, sizeof ints);
}
