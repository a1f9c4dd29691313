#include "platform/Shutdown.h"

#include "compat/system/window.h"
#include "platform/Display.h"
#include "platform/Globals.h"
#include "platform/Movie.h"
#include "platform/SoundTable.h"
#include "platform/Window.h"

int QuitGame() {
    if (g_movieLoaded) return 0;
    StopMovie();
    UnclipCursor();
    ShutdownScreen();
    ShutdownSound();
    // A close that came from the window itself is already under way.
    if (g_quitState == 0 && g_hWnd) g_hWnd->PostClose();
    g_quitState = 2;
    return 1;
}
