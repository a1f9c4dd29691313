// The title of the select scenes, falling into place letter by letter.
#pragma once

#include <string_view>

// Drawn in g_fontAz2: each letter starts half a line above the one before and stops at the
// title's row, so the letters land one after another.
struct FallingTitle {
    static constexpr int START = -50;
    static constexpr int LIMIT = 10000;
    static constexpr int PIXELS_PER_STEP = 2;

    // The first letter's y while it falls.
    int drop = START;

    void Restart() { drop = START; }
    // The fall of `steps` menu steps.
    void Fall(int steps);
    // The letters from x on, none below `top`.
    void Draw(int x, int top, std::string_view text) const;
};
