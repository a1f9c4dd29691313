/*
 * Checks QuitGame against a real window, screen and sound set up afresh for each test. The quit
 * state decides what it does: from 0 it shuts down and posts one close request, from 1 it shuts
 * down without posting, and at 2 a further call posts nothing. A loaded movie makes it refuse and
 * change neither state nor screen.
 */
#include "platform/Shutdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "compat/system/window.h"
#include "platform/Display.h"
#include "platform/Globals.h"
#include "platform/Movie.h"
#include "platform/SoundTable.h"
#include "platform/Window.h"

using compat::system::Window;
using compat::system::WindowEvent;
using compat::system::WindowEventKind;

namespace {

class PlatformShutdown : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_unique<Window>("K.Y.V", 640, 480, false);
        g_hWnd = window_.get();
        // Throws away events from creating the window, so later calls see only what QuitGame
        // posts.
        Drain();
        g_quitState = 0;
        g_movieLoaded = 0;
        EXPECT_EQ(InitScreen(640, 480, 2), 1);
        InitSound();
    }
    void TearDown() override {
        g_movieLoaded = 0;
        ShutdownScreen();
        ShutdownSound();
        // The global is a bare pointer to the window owned here, so it is cleared before the
        // window goes.
        g_hWnd = nullptr;
        window_.reset();
        g_quitState = 0;
    }
    std::vector<WindowEventKind> Drain() {
        std::vector<WindowEventKind> kinds;
        WindowEvent e;
        while (window_->Poll(e)) kinds.push_back(e.kind);
        return kinds;
    }
    std::unique_ptr<Window> window_;
};

}  // namespace

TEST_F(PlatformShutdown, ShutsDownOnceAndAsksTheWindowToCloseOnce) {
    // Clipped on purpose, so that the check below can show that quitting frees the cursor.
    ClipCursorToScreen();
    EXPECT_EQ(QuitGame(), 1);
    EXPECT_EQ(g_quitState, 2);
    EXPECT_EQ(ScreenIsReady(), 0);
    EXPECT_EQ(g_screen, nullptr);
    EXPECT_EQ(IsCursorClipped(), 0);
    EXPECT_EQ(Drain(), std::vector<WindowEventKind>{WindowEventKind::CLOSE_REQUESTED});
    EXPECT_EQ(QuitGame(), 1);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(PlatformShutdown, CloseFromTheWindowPostsNothing) {
    g_quitState = 1;
    EXPECT_EQ(QuitGame(), 1);
    EXPECT_EQ(g_quitState, 2);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(PlatformShutdown, RefusedWhileAMovieIsLoaded) {
    g_movieLoaded = 1;
    EXPECT_EQ(QuitGame(), 0);
    EXPECT_EQ(g_quitState, 0);
    EXPECT_EQ(ScreenIsReady(), 1);
    EXPECT_TRUE(Drain().empty());
}
