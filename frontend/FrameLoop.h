// The frame loop: messages first; when none is waiting, one frame of the movie or of
// the current scene. An inactive game waits for messages and runs no frames.
#pragma once

// Presses counted while a movie plays; more than 20 skip it.
extern int g_movieSkipCount;
inline constexpr int MOVIE_SKIP_PRESSES = 20;

// What one pass of the loop did.
enum class LoopPass {
    MESSAGE,  // handled one message of the window
    WAITED,   // inactive: waited for a message
    FRAME,    // ran one frame
    QUIT,     // the quit message came: the loop ends
};

LoopPass RunLoopOnce();
// One frame: the frame time, the movie's end and step, or the scene, and the scene's entry.
void RunFrame();
// The movie hook: 0 every frame while a movie plays (counts the presses that skip it),
// 1 ends the movie; 2 and 3 serve the renderer's own hook (pause with a cleared screen,
// present), which nothing switches on.
void UpdateMovie(int mode);
