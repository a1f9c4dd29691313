/*
 * Drops a title into place: Fall advances one shared height and Draw derives each letter's row
 * from it, so no letter needs state of its own.
 */
#include "frontend/FallingTitle.h"

#include <algorithm>
#include <string>

#include "platform/BitmapFont.h"

void FallingTitle::Fall(int steps) {
    drop = std::min(drop + PIXELS_PER_STEP * steps, LIMIT);
}

void FallingTitle::Draw(int x, int top, std::string_view text) const {
    const int half = g_fontAz2.Height() / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        // With half 10, drop 30 and top 20, the first three letters stand at 20, 20 and 10.
        const int y = std::min(drop - static_cast<int>(i) * half, top);
        g_fontAz2.Draw(x, y, std::string(1, text[i]));
        x += g_fontAz2.CharWidth(text[i]);
    }
}
