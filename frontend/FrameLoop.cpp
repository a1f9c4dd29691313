#include "frontend/FrameLoop.h"

#include "compat/system/clock.h"
#include "compat/system/window.h"
#include "frontend/MenuFrame.h"
#include "frontend/Scenes.h"
#include "frontend/WindowProc.h"
#include "platform/Display.h"
#include "platform/Globals.h"
#include "platform/Input.h"
#include "platform/Movie.h"
#include "platform/Sound.h"
#include "platform/Timing.h"
#include "platform/Window.h"

int g_movieSkipCount = 0;

void UpdateMovie(int mode) {
    switch (mode) {
        case 0: {
            // One count per slot and frame, however many of its buttons were pressed.
            for (int slot = 0; slot < MenuSlotCount(); ++slot)
                if (AnySkipButtonPressed(ReadMenuSlot(slot))) ++g_movieSkipCount;
            if (g_movieSkipCount > MOVIE_SKIP_PRESSES) {
                g_movieSkipCount = 0;
                EndMovie();
            }
            ResumeMovieTick();
            return;
        }
        case 1:
            g_movieSkipCount = 0;
            EndMovie();
            return;
        case 2:
            g_music.TogglePause();
            ClearScreen();
            return;
        case 3:
            PresentScreen();
            return;
        default:
            return;
    }
}

void RunFrame() {
    const uint32_t reading = compat::system::NowMs();
    // The difference as an unsigned count, so the clock's wrap gives the right small value.
    const uint32_t elapsed = reading - g_lastFrameTick;
    g_frameTime = static_cast<float>(static_cast<double>(elapsed) * 0.001);
    g_lastFrameTick = compat::system::NowMs();
    g_input.NextReading();

    // Set at start, so the first frame ends the (absent) movie once.
    if (g_movieEnded) {
        UpdateMovie(1);
        g_movieEnded = 0;
    }
    if (g_moviePlaying) {
        UpdateMovie(0);
        // The movie presents on its own thread; its pictures are shown from here.
        ShowPresentedScreen();
    } else {
        RunScene(g_sceneId);
    }

    g_sceneEntered = g_sceneId != g_prevSceneId ? 1 : 0;
    g_prevSceneId = g_sceneId;
}

LoopPass RunLoopOnce() {
    compat::system::WindowEvent event;
    if (g_hWnd->Poll(event)) {
        if (event.kind == compat::system::WindowEventKind::QUIT) return LoopPass::QUIT;
        DispatchWindowEvent(event);
        return LoopPass::MESSAGE;
    }
    if (!g_appActive) {
        g_hWnd->WaitForEvent();
        return LoopPass::WAITED;
    }
    RunFrame();
    return LoopPass::FRAME;
}
