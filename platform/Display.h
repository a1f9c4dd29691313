// The game's screen: set up, whole-screen drawing, presentation and teardown.
#pragma once

#include <memory>

#include "compat/display/color.h"
#include "compat/display/screen.h"
#include "compat/display/surface.h"

// A colour as red, green and blue bytes (red lowest).
using ColorRef = compat::display::ColorRef;
constexpr ColorRef Rgb(int red, int green, int blue) {
    return compat::display::MakeColorRef(red, green, blue);
}

extern int g_screenWidth;
extern int g_screenHeight;
// 1 when the chosen device draws with 3-D hardware.
extern int g_has3D;
// 1 when stretched copies are done by the display, 0 when they go through the work surface.
extern int g_hwStretch;
// 1 when mirrored copies are done by the display, 0 when they are drawn column by column.
extern int g_hwMirror;
// Bits per pixel asked of the display mode; 16 at start.
extern int g_displayDepth;
// Where the back buffer is shown on the screen, and which part of it.
extern compat::display::Rect g_presentRect;
extern compat::display::Rect g_presentSource;

// The display device; null before InitScreen and after ShutdownScreen.
extern std::unique_ptr<compat::display::Screen> g_screen;
// The target of every draw; null while there is none.
extern std::unique_ptr<compat::display::Surface> g_backBuffer;

// What PresentScreen reports besides the copy's own result.
inline constexpr int PRESENT_DONE = 0;
inline constexpr int PRESENT_NO_DISPLAY = -1;
inline constexpr int PRESENT_NO_BLANK = -2;

// 1 done, 0 after an error box.
int InitScreen(int width, int height, int memoryMode);
void ClearScreen();
void FillScreen(ColorRef colour);
void DrawLine(int x1, int y1, int x2, int y2, ColorRef colour, int penWidth);
void DrawRect(int left, int top, int right, int bottom, ColorRef fillColour, ColorRef penColour,
              int penWidth);
// Waits for the vertical blank and shows the back buffer: PRESENT_DONE or a failure code.
int PresentScreen();
// Shows a picture that another thread presented (the movie's); the main loop calls it.
void ShowPresentedScreen();
// Device choice of InitScreen: keeps the first device with 3-D and textures
// in *context. False stops the enumeration.
bool EnumDevice(int device, const compat::display::DisplayDevice& info,
                std::unique_ptr<compat::display::Screen>* context);
void ShutdownScreen();
// 1 once InitScreen went through; draws and presents do nothing otherwise.
int ScreenIsReady();
