#include "platform/Window.h"

#include "compat/system/window.h"
#include "platform/Globals.h"

int g_appActive = 0;
int g_quitState = 0;
int g_cursorShown = 1;
int g_messageBoxUp = 0;

namespace {
int g_cursorClipped = 0;
}

void SetAppActive(int value) {
    g_appActive = value;
}

void EnableIme(int on) {
    if (g_hWnd) g_hWnd->EnableTextInput(on != 0);
}

// The game window is the whole screen area the cursor was kept in; on this desktop
// the window stands for 0, 0, g_screenWidth, g_screenHeight.
void ClipCursorToScreen() {
    if (g_hWnd) g_hWnd->ConfineCursor(true);
    g_cursorClipped = 1;
}

void UnclipCursor() {
    if (g_hWnd) g_hWnd->ConfineCursor(false);
    g_cursorClipped = 0;
}

int IsCursorClipped() {
    return g_cursorClipped;
}
