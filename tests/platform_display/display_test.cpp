/*
 * Sets the screen up, draws, presents and shuts down, then checks the result through the platform
 * globals, the object table, the recorded message boxes and single pixels. Tests on Display start
 * with a working 640 x 480 screen, so those that need other conditions call ShutdownScreen, change
 * them and call InitScreen again. Tests on ProgramFolder and SetUpError start without a screen,
 * since they expect InitScreen to fail. Pixels are 16-bit with 5, 6 and 5 bits for red, green and
 * blue: full red reads 0xF800 and full blue 0x001F.
 */
#include <gtest/gtest.h>

#include "compat/display/bmp.h"
#include "platform/Globals.h"
#include "tests/platform_display/display_fixture.h"

namespace {

using namespace display_test;
using compat::display::DisplayFaults;

TEST_F(Display, SetUpMakesTheTwoFullScreenEntries) {
    EXPECT_EQ(g_screenWidth, 640);
    EXPECT_EQ(g_screenHeight, 480);
    auto& table = GetObjectTable();
    // InitScreen itself fills slots 0 and 1, which is why the first loaded picture lands in slot
    // 2.
    for (int slot : {0, 1}) {
        const ObjectEntry& e = table.entry[slot];
        ASSERT_NE(e.surface, nullptr);
        EXPECT_EQ(e.width, 640);
        EXPECT_EQ(e.height, 480);
        EXPECT_EQ(e.name, "");
        // The entry keeps the key as an Rgb colour while the surface keeps it as a 16-bit pixel,
        // so the two are compared with different constants.
        EXPECT_EQ(e.colorKey, Rgb(0, 135, 0));
        EXPECT_EQ(e.surface->ColorKey(), KEY);
    }
    EXPECT_EQ(table.entry[2].surface, nullptr);
    EXPECT_EQ(g_presentRect, (compat::display::Rect{0, 0, 640, 480}));
    EXPECT_EQ(g_hwStretch, 1);
    EXPECT_EQ(g_hwMirror, 1);
    EXPECT_EQ(g_backBuffer->ClipRect(), (compat::display::Rect{0, 0, 640, 480}));
}

TEST_F(Display, CapabilitiesComeFromTheDisplay) {
    for (bool stretch : {false, true})
        for (bool mirror : {false, true}) {
            ShutdownScreen();
            // Set between shutdown and set-up, because the two flags are checked as InitScreen
            // leaves them; a screen already up would show the old values.
            compat::display::Screen::SetCapabilitiesForTest(
                compat::display::DisplayCapabilities{stretch, mirror});
            ASSERT_EQ(InitScreen(640, 480, 2), 1);
            EXPECT_EQ(g_hwStretch, stretch ? 1 : 0) << stretch << mirror;
            EXPECT_EQ(g_hwMirror, mirror ? 1 : 0) << stretch << mirror;
        }
}

TEST_F(Display, SetUpResetsTheWindowKeys) {
    ShutdownScreen();
    // Non-zero values are planted first, so the zeros below can only come from InitScreen.
    g_lastKey = 42;
    g_allowSystemKeys = 1;
    ASSERT_EQ(InitScreen(640, 480, 2), 1);
    EXPECT_EQ(g_lastKey, 0);
    EXPECT_EQ(g_allowSystemKeys, 0);
}

// One failing step of InitScreen and the text expected after "Screen : " in its box.
struct SetUpFault {
    DisplayFaults faults;
    const char* message;
};

// Built on ProgramFolder because Display's SetUp asserts that InitScreen succeeds, which would end
// the test before its fault is set.
class SetUpError : public ProgramFolder, public ::testing::WithParamInterface<SetUpFault> {};

TEST_P(SetUpError, ShowsItsBoxAndLeavesNothingToDrawInto) {
    compat::display::SetDisplayFaults(GetParam().faults);
    EXPECT_EQ(InitScreen(640, 480, 2), 0);
    // Lifted before the draws, so that their doing nothing follows from the failed set-up and not
    // from a fault still in force.
    compat::display::SetDisplayFaults({});
    EXPECT_EQ(Boxes(), std::vector<std::string>{std::string("エラー発生|Screen : ") + GetParam().message});
    // Every draw and present does nothing now.
    ClearScreen();
    FillScreen(Rgb(255, 255, 255));
    DrawLine(0, 0, 10, 10, Rgb(255, 0, 0), 1);
    DrawRect(0, 0, 10, 10, 0, 0, 1);
    DrawObject(0, 0, 0, 0, 0, 10, 10, 0);
    DrawObject(0, 0, 1, 0, 0, 10, 10, 1);
    DrawObjectStretched(0, 0, 1, 0, 0, 10, 10, 20, 20);
    CopyScreenRect(1, 0, 0, 10, 10);
    EXPECT_EQ(PresentScreen(), PRESENT_NO_DISPLAY);
    EXPECT_EQ(ScreenIsReady(), 0);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SetUpFault; a failing case is then printed by its message instead of its raw bytes.
void PrintTo(const SetUpFault& f, std::ostream* os) {
    *os << f.message;
}

// refuseSurfaceAt counts surface creations from 0: front, back, then the Buffer and Screen
// sprites. Reordering the creations in InitScreen would change which message belongs to which
// number.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, SetUpError,
    ::testing::Values(SetUpFault{{.refuseDevice = true}, "DirectDrawが使用できません"},
                      SetUpFault{{.refuseFullScreen = true}, "フルスクリーン化できません"},
                      SetUpFault{{.refuseMode = true}, "解像度が変更できません"},
                      SetUpFault{{.refuseSurfaceAt = 0}, "表画面が生成できません"},
                      SetUpFault{{.refuseSurfaceAt = 1}, "裏画面が生成できません"},
                      SetUpFault{{.refuseSurfaceAt = 2}, "Bufferスプライトが生成できません"},
                      SetUpFault{{.refuseSurfaceAt = 3}, "Screenスプライトが生成できません"},
                      SetUpFault{{.refusePixelFormat = true}, "ピクセル情報が取得できません"}));

TEST_F(ProgramFolder, ARefusedDepthOf32IsTriedOnceMoreAt24) {
    g_displayDepth = 32;
    EXPECT_EQ(InitScreen(640, 480, 2), 0);
    // g_screen still exists after a failed InitScreen, so its requests can be read until
    // ShutdownScreen. Both depths are refused here without a fault being set, yet only one box
    // appears.
    EXPECT_EQ(g_screen->ModeRequests(), (std::vector<int>{32, 24}));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"エラー発生|Screen : 解像度が変更できません"});
    ShutdownScreen();
    g_displayDepth = 16;
    compat::display::SetDisplayFaults({.refuseMode = true});
    EXPECT_EQ(InitScreen(640, 480, 2), 0);
    // A refused 16 has no second try, and the list starts afresh with the new screen.
    EXPECT_EQ(g_screen->ModeRequests(), (std::vector<int>{16}));
}

TEST_F(Display, TheClipListStaysTheGameScreenForOtherSizes) {
    ShutdownScreen();
    ASSERT_EQ(InitScreen(800, 600, 2), 1);
    EXPECT_EQ(g_backBuffer->ClipRect(), (compat::display::Rect{0, 0, 640, 480}));
    WritePicture("p.bmp", 20, 20, [](int, int) { return 0xFF0000u; });
    const int slot = LoadObject("p.bmp", 1);
    ClearScreen();
    // The 20 x 20 picture would reach (649, 489), so it crosses the corner of the clip list at
    // (640, 480).
    DrawObject(630, 470, slot, 0, 0, 20, 20, 0);
    EXPECT_EQ(Back(639, 479), 0xF800);
    EXPECT_EQ(Back(640, 475), 0);  // inside the back buffer, outside the clip list
    EXPECT_EQ(Back(635, 480), 0);
    // A colour fill is a copy too and is clipped; GDI drawing is not.
    FillScreen(Rgb(0, 0, 255));
    EXPECT_EQ(Back(639, 479), 0x001F);
    EXPECT_EQ(Back(799, 599), 0);
    DrawRect(700, 500, 710, 510, Rgb(255, 0, 0), Rgb(255, 0, 0), 1);
    EXPECT_EQ(Back(705, 505), 0xF800);
}

TEST_F(Display, FillScreenBlackIsClearScreen) {
    // A colour goes down before each way of clearing, so neither can pass by finding the screen
    // already black.
    FillScreen(Rgb(10, 200, 30));
    EXPECT_EQ(Back(0, 0), ToPixel(10, 200, 30));
    EXPECT_EQ(Back(639, 479), ToPixel(10, 200, 30));
    ClearScreen();
    // Copies the whole screen from the first row's pointer, which relies on the rows lying one
    // after another, 640 pixels each.
    const std::vector<Pixel> cleared(g_backBuffer->Row(0), g_backBuffer->Row(0) + 640 * 480);
    FillScreen(Rgb(10, 200, 30));
    FillScreen(Rgb(0, 0, 0));
    EXPECT_EQ(std::vector<Pixel>(g_backBuffer->Row(0), g_backBuffer->Row(0) + 640 * 480), cleared);
    EXPECT_EQ(cleared[1234], 0);
}

TEST_F(Display, RectanglesAndLinesOnTheBackBuffer) {
    // A progress box: white border one pixel wide, filled green.
    DrawRect(585, 450, 605, 480, Rgb(0, 255, 0), Rgb(255, 255, 255), 1);
    EXPECT_EQ(Back(585, 450), 0xFFFF);
    EXPECT_EQ(Back(604, 479), 0xFFFF);
    // Right and bottom are exclusive: 585 to 605 paints columns 585 to 604, and 450 to 480 paints
    // rows 450 to 479.
    EXPECT_EQ(Back(605, 460), 0);
    EXPECT_EQ(Back(586, 451), ToPixel(0, 255, 0));
    EXPECT_EQ(Back(603, 478), ToPixel(0, 255, 0));
    DrawLine(10, 5, 20, 5, Rgb(255, 255, 255), 1);
    EXPECT_EQ(Back(19, 5), 0xFFFF);
    // The end point of a line is not drawn: 10 to 20 covers columns 10 to 19.
    EXPECT_EQ(Back(20, 5), 0);
}

TEST_F(Display, PresentShowsTheBackBuffer) {
    FillScreen(Rgb(255, 0, 0));
    ASSERT_EQ(PresentScreen(), PRESENT_DONE);
    EXPECT_EQ(g_screen->Primary()->GetPixel(320, 240), 0xF800);
    const auto path = folder_ / "shot.bmp";
    ASSERT_TRUE(g_screen->WritePicture(path));
    // Reading the file back gives the same 16-bit red that was presented.
    EXPECT_EQ(compat::display::ReadBmpFile(path)->At(5, 5), 0xF800);
}

TEST_F(Display, PresentAfterALossRestoresAndTheNextFrameShows) {
    compat::display::LoseAllSurfaces();
    // The present that meets the loss reports it and restores the surfaces, but shows no frame;
    // the caller has to draw again before the next one.
    EXPECT_EQ(PresentScreen(), static_cast<int>(compat::display::BlitResult::SURFACE_LOST));
    EXPECT_FALSE(g_backBuffer->IsLost());
    EXPECT_FALSE(g_screen->Primary()->IsLost());
    FillScreen(Rgb(0, 0, 255));
    ASSERT_EQ(PresentScreen(), PRESENT_DONE);
    EXPECT_EQ(g_screen->Primary()->GetPixel(0, 0), 0x001F);
}

TEST_F(Display, ShutdownReleasesEveryEntry) {
    WritePicture("a.bmp", 4, 4, [](int, int) { return 0x112233u; });
    const int slot = LoadObject("a.bmp", 1);
    ASSERT_EQ(slot, 2);
    ShutdownScreen();
    EXPECT_EQ(g_screen, nullptr);
    EXPECT_EQ(GetObjectTable().entry[0].surface, nullptr);
    EXPECT_EQ(GetObjectTable().entry[slot].surface, nullptr);
    EXPECT_EQ(GetObjectTable().entry[slot].name, "");
    // The fixture's TearDown calls it once more, so repeated calls have to stay harmless.
    ShutdownScreen();  // nothing left to do
}

}  // namespace
