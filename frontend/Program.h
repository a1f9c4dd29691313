// The game program: start-up, the frame loop for the program's whole life, and the end.
#pragma once

// Name of the environment variable that opens the game in a window instead of full screen.
inline constexpr char WINDOW_VARIABLE[] = "KYV_WINDOW";

// The start-up: the game folder, the window, the random seed, the input method, the
// settings (input, display, sound) and the frame clock. False, with a line on standard
// error, when the window cannot be shown: nothing else has started.
bool StartGame();
// Closes what is left of the window once the loop has ended.
void EndGame();
// StartGame, the frame loop until the quit message, EndGame. Returns 0, or 1 at once
// when the window cannot be shown.
int WinMain();
