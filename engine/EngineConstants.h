// Limits and codes that exist only in the game; the records' own values come with the records.
#pragma once

#include "fighterdata/Records.h"

inline constexpr int MAX_MEDIA = 1024;    // pictures and sounds of one fighter
inline constexpr int MAX_SPAWNED = 1024;  // sprites and marks of one fighter
inline constexpr int MAX_GRABBED = 5;     // opponents one fighter holds
inline constexpr int MAX_FIGHTERS = 6;

// What the player's directions ask of a free-moving main actor. The same number means one thing
// on the ground and another in the air.
enum MovementState : int {
    MOVE_NEUTRAL = 0,
    // On the ground.
    MOVE_WALK_RIGHT = 1,
    MOVE_WALK_LEFT = 2,
    MOVE_JUMP_UP = 3,
    MOVE_JUMP_RIGHT = 4,
    MOVE_JUMP_LEFT = 5,
    MOVE_CROUCH = 6,
    MOVE_FALL = 7,  // off the ground while bound to the screen
    // In the air.
    MOVE_AIR_RIGHT = 1,
    MOVE_AIR_LEFT = 2,
    MOVE_AIR_UP = 3,
    MOVE_AIR_DOWN = 4,
    MOVE_AIR_UP_RIGHT = 5,
    MOVE_AIR_UP_LEFT = 6,
    MOVE_AIR_DOWN_RIGHT = 7,
    MOVE_AIR_DOWN_LEFT = 8,
};

// Steps a direction must be held before it moves the fighter; diagonals need fewer.
inline constexpr int DIRECTION_HOLD_STEPS = 10;
inline constexpr int DIAGONAL_HOLD_STEPS = 8;

// A spawned actor whose picture's corner leaves this area around the origin is removed.
inline constexpr int PLAY_AREA_HALF_WIDTH = 1280;
inline constexpr int PLAY_AREA_HALF_HEIGHT = 960;

// How the players fight: each for itself, or in teams.
enum BattleMode : int { BATTLE_ROYAL = 0, TEAM_BATTLE = 1 };

// The back buffer the fighters draw into.
inline constexpr int SCREEN_WIDTH = 640;
inline constexpr int SCREEN_HEIGHT = 480;

// Who meets whom in a contact: two spawned actors (they can only clash and push), a spawned actor
// hitting a character (a projectile: the shooter neither gains nor recoils), or a character.
enum ContactKind : int { CONTACT_SPAWNED = 0, CONTACT_PROJECTILE = 1, CONTACT_CHARACTER = 2 };

// A contact with the hit stop on: normal steps first, then the paused ones.
inline constexpr int HIT_STOP_DELAY = 3;
inline constexpr int CLASH_STOP_TIME = 40;
inline constexpr int HIT_STOP_TIME = 10;

// A defender whose picture reaches beyond these x is pressed against the wall behind it.
inline constexpr int PINNED_LEFT_X = 40;
inline constexpr int PINNED_RIGHT_X = 600;

// The draws of computer play: a pattern's rate is out of this many.
inline constexpr int CPU_RATE_SCALE = 10000;
inline constexpr int GUARD_RATE_SCALE = 100;
