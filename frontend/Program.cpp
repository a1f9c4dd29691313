#include "frontend/Program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "compat/system/window.h"
#include "engine/Random.h"
#include "frontend/BattleScene.h"
#include "frontend/FrameLoop.h"
#include "frontend/Scenes.h"
#include "frontend/Settings.h"
#include "frontend/WindowProc.h"
#include "platform/BasePath.h"
#include "platform/Globals.h"
#include "platform/Timing.h"
#include "platform/Window.h"

namespace {

std::unique_ptr<compat::system::Window> g_window;

bool WindowWanted() {
    const char* value = std::getenv(WINDOW_VARIABLE);
    return value && *value && std::strcmp(value, "0") != 0;
}

// The game folder is the folder the game is started in: pictures and sounds load from
// it as the files of fighters, stages and settings are found in it.
void UseStartFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (!error) SetBasePath(folder.string());
}

}  // namespace

bool StartGame() {
    UseStartFolder();
    g_fighters.fill(nullptr);
    RegisterBattleScene();
    // Full screen on the desktop (its size); in a window the picture's own size.
    const bool windowed = WindowWanted();
    g_window =
        std::make_unique<compat::system::Window>("K.Y.V", windowed ? 640 : 0, windowed ? 480 : 0, !windowed);
    if (g_window->Failed()) {
        // Guard: a game that cannot show its window says so and ends, instead of ending
        // silently with success or running with nothing on the screen.
        std::fprintf(stderr,
                     "kyv: no display to show the game on (%s); start it inside a desktop session, or set "
                     "SDL_VIDEODRIVER=dummy to run it without a picture\n",
                     g_window->Failure().c_str());
        g_window.reset();
        return false;
    }
    g_hWnd = g_window.get();
    SeedRandom(static_cast<uint32_t>(std::time(nullptr)));
    EnableIme(0);
    LoadSettings();
    ResetFrameClock();
    return true;
}

void EndGame() {
    g_hWnd = nullptr;
    g_window.reset();
}

int WinMain() {
    if (!StartGame()) return 1;
    while (RunLoopOnce() != LoopPass::QUIT) {
    }
    EndGame();
    return 0;
}
