// Limits that exist only in the game; the records' own values come with the records.
#pragma once

#include "fighterdata/Records.h"

inline constexpr int kMaxMedia = 1024;    // pictures and sounds of one fighter
inline constexpr int kMaxSpawned = 1024;  // sprites and marks of one fighter
inline constexpr int kMaxGrabbed = 5;     // opponents one fighter holds
inline constexpr int kMaxFighters = 6;
