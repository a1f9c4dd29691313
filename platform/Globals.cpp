/*
 * Start values: no window, no key, system keys swallowed, position 0, 0.
 */
#include "platform/Globals.h"

compat::system::Window* g_hWnd = nullptr;
int g_lastKey = 0;
int g_allowSystemKeys = 0;
int g_windowX = 0;
int g_windowY = 0;
