// The game's orderly shutdown.
#pragma once

// Stops the movie, gives back the display and the sounds and closes the window;
// 1 when it shut down, 0 when refused because a movie is loaded.
int QuitGame();
