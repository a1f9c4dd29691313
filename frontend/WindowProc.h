// The window procedure: what the game does with each message of its window, and the
// Escape key.
#pragma once

#include "compat/system/window.h"
#include "engine/Fighter.h"

// The fighters of the battle, one per player; every slot empty outside a battle.
extern FighterTable g_fighters;

enum class GameMessageKind {
    ACTIVATE_APP,     // value 1: the game became active, 0: it became inactive
    CLOSE,            // the window is asked to close
    DESTROY,          // the window is gone
    MOVE,             // x, y: the window's new position
    SET_CURSOR,       // the pointer is over the game
    KEY_DOWN,         // value: the key number (compat/system/keys.h)
    SYSTEM_KEY_DOWN,  // a key with Alt held, or F10
    OTHER,            // left to the default processing
};

struct GameMessage {
    GameMessageKind kind = GameMessageKind::OTHER;
    int value = 0;
    int x = 0;
    int y = 0;
};

// The result of the default processing, which has nothing to do here.
inline constexpr int DEFAULT_RESULT = 0;

// Handles one message; the result is 1 (TRUE) where a message is answered with it, else 0.
int WndProc(const GameMessage& message);
// Called for every key press: Escape quits the game unless a movie is loaded.
void OnKeyDown(int key);
// Hands one event of the window to the window procedure as the messages it stands for.
void DispatchWindowEvent(const compat::system::WindowEvent& event);
// Deletes every fighter of g_fighters and empties the slots.
void DeleteFighters();
