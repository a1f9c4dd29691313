// State shared between the platform layer and the front end's window procedure.
#pragma once

namespace compat::system {
class Window;
}

// The main window; null until the front end creates it.
extern compat::system::Window* g_hWnd;
// Last key seen by the window procedure; reset when the screen is set up.
extern int g_lastKey;
// 0: system key combinations (Alt, F10) are swallowed.
extern int g_allowSystemKeys;
// Where the window sits on the desktop; the present goes there.
extern int g_windowX;
extern int g_windowY;
