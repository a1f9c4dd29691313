// Limits that exist only in the game; the records' own values come with the records.
#pragma once

#include "fighterdata/Records.h"

inline constexpr int MAX_MEDIA = 1024;    // pictures and sounds of one fighter
inline constexpr int MAX_SPAWNED = 1024;  // sprites and marks of one fighter
inline constexpr int MAX_GRABBED = 5;     // opponents one fighter holds
inline constexpr int MAX_FIGHTERS = 6;

// The battle modes of a match.
inline constexpr int BATTLE_ROYAL = 0;
inline constexpr int TEAM_BATTLE = 1;
