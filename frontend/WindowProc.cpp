#include "frontend/WindowProc.h"

#include <cstdint>

#include "compat/system/keys.h"
#include "platform/Display.h"
#include "platform/Globals.h"
#include "platform/Movie.h"
#include "platform/Shutdown.h"
#include "platform/Timing.h"
#include "platform/Window.h"

FighterTable g_fighters{};

namespace {

using compat::system::WindowEvent;
using compat::system::WindowEventKind;

void OnClose() {
    // Kept on purpose: closing is refused while a movie is loaded; the players can skip it first.
    if (g_movieLoaded) return;
    // Guard: a battle closed from the desktop gives its fighters back, as Escape does.
    DeleteFighters();
    if (g_quitState == 0) {
        g_quitState = 1;
        QuitGame();
    } else if (g_quitState == 1) {
        QuitGame();
    }
    if (g_hWnd) g_hWnd->Destroy();
}

void OnMove(int x, int y) {
    g_windowX = static_cast<int16_t>(static_cast<uint16_t>(x));
    g_windowY = static_cast<int16_t>(static_cast<uint16_t>(y));
    // Guard: the picture is presented into the window itself, whose top left is the
    // picture's; placing it at the window's position on the desktop pushed it out of a
    // window that does not sit at 0, 0.
    g_presentRect = {0, 0, g_screenWidth, g_screenHeight};
}

}  // namespace

void DeleteFighters() {
    for (Fighter*& fighter : g_fighters) {
        delete fighter;
        fighter = nullptr;
    }
}

void OnKeyDown(int key) {
    if (key != compat::system::KEY_ESCAPE) return;
    // Kept on purpose: like closing, Escape does nothing while a movie is loaded.
    if (g_movieLoaded) return;
    DeleteFighters();
    QuitGame();
}

int WndProc(const GameMessage& message) {
    switch (message.kind) {
        case GameMessageKind::ACTIVATE_APP:
            SetAppActive(message.value != 0 ? 1 : 0);
            // The time spent inactive never becomes a frame time.
            if (message.value != 0) ResetFrameClock();
            return 0;
        case GameMessageKind::CLOSE:
            OnClose();
            return 0;
        case GameMessageKind::DESTROY:
            if (g_hWnd) g_hWnd->PostQuit();
            return 0;
        case GameMessageKind::MOVE:
            OnMove(message.x, message.y);
            return DEFAULT_RESULT;
        case GameMessageKind::SET_CURSOR:
            if (g_messageBoxUp) return DEFAULT_RESULT;
            if (g_hWnd) g_hWnd->SetCursorVisible(false);
            return 1;
        case GameMessageKind::KEY_DOWN:
            OnKeyDown(message.value);
            return DEFAULT_RESULT;
        case GameMessageKind::SYSTEM_KEY_DOWN:
            // Alt combinations and F10 do nothing while system keys are not allowed.
            if (g_allowSystemKeys == 0) return 0;
            return DEFAULT_RESULT;
        case GameMessageKind::OTHER:
            break;
    }
    return DEFAULT_RESULT;
}

void DispatchWindowEvent(const WindowEvent& event) {
    switch (event.kind) {
        case WindowEventKind::ACTIVATED:
            WndProc({GameMessageKind::ACTIVATE_APP, 1});
            // The pointer comes back over the game with the focus.
            WndProc({GameMessageKind::SET_CURSOR});
            return;
        case WindowEventKind::DEACTIVATED:
            WndProc({GameMessageKind::ACTIVATE_APP, 0});
            return;
        case WindowEventKind::CLOSE_REQUESTED:
            WndProc({GameMessageKind::CLOSE});
            return;
        case WindowEventKind::DESTROYED:
            WndProc({GameMessageKind::DESTROY});
            return;
        case WindowEventKind::MOVED:
            WndProc({GameMessageKind::MOVE, 0, event.x, event.y});
            return;
        case WindowEventKind::KEY_DOWN:
            WndProc({event.system ? GameMessageKind::SYSTEM_KEY_DOWN : GameMessageKind::KEY_DOWN, event.key});
            return;
        case WindowEventKind::KEY_UP:
        case WindowEventKind::QUIT:
            WndProc({GameMessageKind::OTHER});
            return;
    }
}
