// The window helpers of the platform layer: active flag, quit state, cursor and input method.
#pragma once

// 1 while the application is active.
extern int g_appActive;
// 0 running, 1 the window is closing, 2 shut down.
extern int g_quitState;
// 1 while the mouse cursor is shown; initially 1.
extern int g_cursorShown;
// 1 while a ShowMessage box is open.
extern int g_messageBoxUp;

void SetAppActive(int value);
// Switches text input (the input method) on or off.
void EnableIme(int on);
void ClipCursorToScreen();
void UnclipCursor();
int IsCursorClipped();
