/*
 * Copies the platform's input readings into plain integers for the engine.
 */
#include "engine/EngineInput.h"

#include <cstring>

#include "platform/Input.h"

void ReadControlSlotInts(InputManager& input, int slot, std::int32_t (&out)[32]) {
    InputState reading;
    input.Read(reading, slot);
    // With unequal sizes the copy would overrun one buffer.
    static_assert(sizeof reading == sizeof out);
    std::memcpy(out, &reading, sizeof out);
}

int ComputerControlDevice() {
    return g_joystickCount + 2;
}
