#pragma once
// How many frames of 16 ms the menu scenes need before a test may go on.

namespace menu_timing {

// Beyond a wipe (1.5 s) and its hold (0.5 s), or two of each.
inline constexpr int ONE_WIPE_FRAMES = 150;
inline constexpr int TWO_WIPES_FRAMES = 290;
// A falling title: two pixels a step, each letter half a line behind the one before.
inline constexpr int TITLE_DROP_FRAMES = 200;
// What a test waits for a scene's next state before it gives up.
inline constexpr int SCENE_LIMIT = 1000;

}  // namespace menu_timing
