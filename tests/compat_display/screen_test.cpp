/*
 * Drives a Screen through its working order: open it, set a mode, create the primary surface, then
 * present a back surface onto it. Most tests open device -1 without a window and read the primary
 * directly or through a written BMP file; the last one uses a real SDL window. Surface loss and
 * injected faults are state outside the screen object, so the tests that use them also restore the
 * surfaces or clear the faults.
 */
#include "compat/display/screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "compat/display/bmp.h"
#include "compat/system/clock.h"

namespace {

using namespace compat::display;

TEST(HeadlessScreen, ShowsOnlySixteenBitModes) {
    auto screen = Screen::Open(-1, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsHeadless());
    EXPECT_FALSE(screen->SetMode(640, 480, 32));
    EXPECT_FALSE(screen->SetMode(640, 480, 24));
    EXPECT_TRUE(screen->SetMode(640, 480, 16));
    // Refused depths are recorded too, in the order they were asked for.
    EXPECT_EQ(screen->ModeRequests(), (std::vector<int>{32, 24, 16}));
}

TEST(HeadlessScreen, PresentKeepsThePictureAndWritesIt) {
    compat::system::ManualClock clock(0);
    auto screen = Screen::Open(-1, nullptr);
    ASSERT_TRUE(screen->TakeOverDisplay());
    ASSERT_TRUE(screen->SetMode(8, 4, 16));
    Surface* primary = screen->CreatePrimary();
    ASSERT_NE(primary, nullptr);
    Surface back(8, 4);
    back.SetPixel(2, 1, 0x1234);
    back.SetPixel(7, 3, 0xFFFF);
    EXPECT_TRUE(screen->WaitForVerticalBlank());
    // Source and destination are the same size, so pixels arrive unscaled at the same coordinates.
    ASSERT_EQ(screen->Present(back, back.Bounds(), back.Bounds()), BlitResult::OK);
    EXPECT_EQ(primary->GetPixel(2, 1), 0x1234);

    const auto path = std::filesystem::temp_directory_path() / "kyv_screen_test.bmp";
    ASSERT_TRUE(screen->WritePicture(path));
    const auto image = ReadBmpFile(path);
    // Removed before the assertion, because a failed ASSERT leaves the test at once and the file
    // would stay behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->At(2, 1), 0x1234);
    EXPECT_EQ(image->At(7, 3), 0xFFFF);
    EXPECT_EQ(image->At(0, 0), 0);
}

TEST(HeadlessScreen, LostPrimaryRefusesThePresent) {
    auto screen = Screen::Open(-1, nullptr);
    ASSERT_TRUE(screen->SetMode(4, 4, 16));
    screen->CreatePrimary();
    Surface back(4, 4);
    LoseAllSurfaces();
    EXPECT_EQ(screen->Present(back, back.Bounds(), back.Bounds()), BlitResult::SURFACE_LOST);
    // The loss hit the back surface as well as the primary, so both are restored before presenting
    // again.
    screen->Primary()->Restore();
    back.Restore();
    EXPECT_EQ(screen->Present(back, back.Bounds(), back.Bounds()), BlitResult::OK);
}

TEST(HeadlessScreen, InjectedRefusals) {
    SetDisplayFaults({.refuseDevice = true});
    EXPECT_TRUE(Screen::EnumerateDevices(nullptr).empty());
    EXPECT_EQ(Screen::Open(-1, nullptr), nullptr);
    // Each call replaces the whole set of faults: refuseDevice is no longer set, so Open works
    // again.
    SetDisplayFaults({.refuseFullScreen = true, .refuseMode = true, .refusePixelFormat = true});
    auto screen = Screen::Open(-1, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->TakeOverDisplay());
    EXPECT_FALSE(screen->SetMode(640, 480, 16));
    Surface s(1, 1);
    EXPECT_FALSE(screen->ReadPixelFormat(s));
    // Clears the faults for the tests that follow, and shows that the same screen recovers.
    SetDisplayFaults({});
    EXPECT_TRUE(screen->ReadPixelFormat(s));
}

TEST(HeadlessScreen, VerticalBlankPacesToSixtyHertz) {
    auto screen = Screen::Open(-1, nullptr);
    ASSERT_TRUE(screen->SetMode(4, 4, 16));
    // Starts the measurement at a blank. Six periods of 1/60 s are 100 ms; the limit of 80 leaves
    // room for timing error, and there is no upper limit because a busy machine may be late.
    screen->WaitForVerticalBlank();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) screen->WaitForVerticalBlank();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(80));
}

}  // namespace

namespace {

// With a window the picture goes through a streaming texture; SDL's dummy
// video still gives a window with a software renderer.
TEST(WindowScreen, PresentsThroughTheWindow) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 48, 0);
    if (!window) {
        // The skip below returns from the test, so the subsystem must be shut down first.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    {
        // The inner block destroys the screen before the window it draws to.
        const auto devices = compat::display::Screen::EnumerateDevices(window);
        ASSERT_EQ(devices.size(), 1u);
        EXPECT_TRUE(devices[0].has3D);
        auto screen = compat::display::Screen::Open(0, window);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->SetMode(64, 48, 16));
        EXPECT_FALSE(screen->IsHeadless());
        ASSERT_NE(screen->CreatePrimary(), nullptr);
        compat::display::Surface back(64, 48);
        back.SetPixel(3, 4, 0xABCD);
        EXPECT_TRUE(screen->WaitForVerticalBlank());
        EXPECT_EQ(screen->Present(back, back.Bounds(), back.Bounds()), compat::display::BlitResult::OK);
        // The primary keeps a readable copy even when the picture goes to a window.
        EXPECT_EQ(screen->Primary()->GetPixel(3, 4), 0xABCD);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
