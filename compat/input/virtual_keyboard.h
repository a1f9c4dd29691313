#pragma once
// Keys pressed by tests: each press or release is queued as the desktop would
// queue it, so the keyboard array and the window's key events both see it.

namespace compat::input {

// Presses (down) or releases the key of a game key number (compat/system/keys.h).
// False when the number has no key or the event cannot be queued.
bool PressVirtualKey(int keyNumber, bool down);

}  // namespace compat::input
