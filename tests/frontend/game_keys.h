#pragma once
// The game's two key sets, as the headless tests press them: key set 1 (a player's
// default) and key set 2, which the option screen can give a player.

#include "compat/system/keys.h"

namespace game_keys {

struct KeySet {
    int up, down, left, right, button1, button2, button3;
};

// E D S F for the directions, J K L for buttons 1 to 3.
inline constexpr KeySet SET1{compat::system::KEY_E, compat::system::KEY_D, compat::system::KEY_S,
                             compat::system::KEY_F, compat::system::KEY_J, compat::system::KEY_K,
                             compat::system::KEY_L};
// The arrows for the directions, keypad 1 2 3 for the buttons.
inline constexpr KeySet SET2{compat::system::KEY_UP,      compat::system::KEY_DOWN,
                             compat::system::KEY_LEFT,    compat::system::KEY_RIGHT,
                             compat::system::KEY_NUMPAD1, compat::system::KEY_NUMPAD2,
                             compat::system::KEY_NUMPAD3};

}  // namespace game_keys
