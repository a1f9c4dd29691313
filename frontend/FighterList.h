// The fighters installed under "fighter\" and the rules of the cursor over their
// pages of faces.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

inline constexpr int MAX_LISTED_FIGHTERS = 481;
inline constexpr int FIGHTERS_PER_PAGE = 42;
inline constexpr int PAGE_COLUMNS = 6;
inline constexpr int PAGE_ROWS = 7;
// The longest folder path a fighter may have (it was held in 260-byte strings).
inline constexpr std::size_t MAX_FIGHTER_PATH = 259;

// The fighter folders ("fighter\" + name + "\") that hold both "bmp\face.bmp" and
// "bmp\name.bmp", in the order of the folder search, at most MAX_LISTED_FIGHTERS.
std::vector<std::string> ListFighters();

// The cursor (an index into the list; at or beyond the count it is "RANDOM") and
// the page it lies on.
struct FighterCursor {
    int cursor = 0;
    int page = 0;
};

// One step of the cursor. Each returns true when the page turned (the faces change).
bool StepUp(FighterCursor& c);
bool StepDown(FighterCursor& c);
bool StepRight(FighterCursor& c, int count);
bool StepLeft(FighterCursor& c, int count);
