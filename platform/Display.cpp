/*
 * Sets up the game's screen, draws to its back buffer, shows it and closes it again. InitScreen
 * picks a device, takes over the display, sets the mode and creates the surfaces, then starts
 * sound and movies; the ready flag goes up only at its end. Until then the drawing functions do
 * nothing and PresentScreen reports that there is no display. When the back buffer is found lost,
 * the surfaces are restored but the failed operation is not repeated, so the caller's next frame
 * has to draw it.
 */
#include "platform/Display.h"

#include <string_view>

#include "compat/system/window.h"
#include "platform/Globals.h"
#include "platform/Messages.h"
#include "platform/Movie.h"
#include "platform/ObjectTable.h"
#include "platform/SoundTable.h"

using compat::display::BlitResult;
using compat::display::Rect;
using compat::display::Screen;
using compat::display::Surface;

int g_screenWidth = 0;
int g_screenHeight = 0;
int g_has3D = 0;
int g_hwStretch = 0;
int g_hwMirror = 0;
int g_displayDepth = 16;
Rect g_presentRect;
Rect g_presentSource;
std::unique_ptr<Screen> g_screen;
std::unique_ptr<Surface> g_backBuffer;

namespace {

// The clip list of the back buffer: the game's screen, whatever size was asked.
constexpr Rect CLIP_LIST{0, 0, 640, 480};

// Cleared when InitScreen begins and set as its last step, so a set-up that failed midway counts
// as not ready even if the back buffer exists.
int g_screenReady = 0;

int ScreenError(std::string_view message) {
    return ShowError("Screen", message, 0);
}

SDL_Window* MainWindow() {
    return g_hWnd ? g_hWnd->sdl() : nullptr;
}

}  // namespace

int ScreenIsReady() {
    return g_screenReady && g_backBuffer != nullptr;
}

// Returns true to go on to the next device and false to stop at this one. A device that cannot be
// opened leaves context alone; one that opens but lacks 3D or textures empties it. InitScreen
// opens device -1 if no screen is held after the loop.
bool EnumDevice(int device, const compat::display::DisplayDevice& info, std::unique_ptr<Screen>* context) {
    g_has3D = 0;
    auto screen = Screen::Open(device, MainWindow());
    if (!screen) return true;
    if (info.has3D && info.hasTextures) {
        *context = std::move(screen);
        g_has3D = 1;
        return false;
    }
    context->reset();
    return true;
}

// The first failing step ends the set-up with ScreenError's result and leaves what was already
// made in place; ShutdownScreen is what undoes a partial set-up.
int InitScreen(int width, int height, int memoryMode) {
    g_screenReady = 0;
    g_screenWidth = width;
    g_screenHeight = height;

    const auto devices = Screen::EnumerateDevices(MainWindow());
    for (int i = 0; i < static_cast<int>(devices.size()); ++i)
        if (!EnumDevice(i, devices[static_cast<size_t>(i)], &g_screen)) break;
    if (!g_screen) g_screen = Screen::Open(-1, MainWindow());
    if (!g_screen) return ScreenError("DirectDrawが使用できません");

    // Surfaces here are memory whatever the memory mode says; it only chose
    // where the display of old placed them.
    (void)memoryMode;

    if (!g_screen->TakeOverDisplay()) return ScreenError("フルスクリーン化できません");
    bool modeSet = g_screen->SetMode(width, height, g_displayDepth);
    if (!modeSet && g_displayDepth == 32) {
        // A refused 32-bit mode is tried once more at 24 bits. The global keeps the 24, so a later
        // InitScreen starts from there.
        g_displayDepth = 24;
        modeSet = g_screen->SetMode(width, height, g_displayDepth);
    }
    if (!modeSet) return ScreenError("解像度が変更できません");
    if (!g_screen->CreatePrimary()) return ScreenError("表画面が生成できません");
    g_backBuffer = compat::display::CreateSurface(width, height);
    if (!g_backBuffer) return ScreenError("裏画面が生成できません");
    g_backBuffer->SetClipRect(CLIP_LIST);

    auto& table = GetObjectTable();
    const std::string_view names[2] = {"Bufferスプライトが生成できません",
                                       "Screenスプライトが生成できません"};
    // Slots 0 and 1 get surfaces as large as the screen, and the message names the one that could
    // not be made.
    for (int slot = 0; slot < 2; ++slot) {
        ObjectEntry& entry = table.entry[slot];
        entry.surface = compat::display::CreateSurface(width, height);
        if (!entry.surface) return ScreenError(names[slot]);
        SetSurfaceColorKey(*entry.surface, TRANSPARENT_COLOR);
        entry.colorKey = TRANSPARENT_COLOR;
        entry.width = static_cast<int16_t>(width);
        entry.height = static_cast<int16_t>(height);
    }

    // The driver's and the emulation's answers are one here, so the device chosen does not matter.
    const compat::display::DisplayCapabilities caps = g_screen->Capabilities();
    g_hwStretch = caps.stretch ? 1 : 0;
    g_hwMirror = caps.mirror ? 1 : 0;

    if (!g_screen->ReadPixelFormat(*g_backBuffer)) return ScreenError("ピクセル情報が取得できません");

    // The picture slots are emptied on every set-up, so pictures loaded before it have to be
    // loaded again.
    for (int slot = FIRST_PICTURE_SLOT; slot < OBJECT_SLOTS; ++slot) {
        ObjectEntry& entry = table.entry[slot];
        entry.surface.reset();
        entry.name.clear();
        entry.colorKey = TRANSPARENT_COLOR;
        entry.width = 0;
        entry.height = 0;
    }

    // Right and bottom are position plus size: a window at 100, 50 with a 640 by 480 screen gives
    // 100, 50, 740, 530.
    g_presentRect = {g_windowX, g_windowY, g_windowX + width, g_windowY + height};
    g_presentSource = {0, 0, width, height};

    InitSound();
    ClearSoundTable();

    g_lastKey = 0;
    g_allowSystemKeys = 0;

    InitMovie();
    g_screenReady = 1;
    return 1;
}

void ClearScreen() {
    // Guard: after a failed set-up there is nothing to draw into.
    if (!ScreenIsReady()) return;
    if (g_backBuffer->FillRect({0, 0, g_screenWidth, g_screenHeight}, 0) == BlitResult::SURFACE_LOST)
        RestoreSurfaces();
}

void FillScreen(ColorRef colour) {
    if (!ScreenIsReady()) return;
    // The display's own value for the colour: the low 16 bits of what it reads back.
    const uint32_t value = MatchColor(*g_backBuffer, colour);
    if (g_backBuffer->FillRect({0, 0, g_screenWidth, g_screenHeight},
                               static_cast<compat::display::Pixel>(value)) == BlitResult::SURFACE_LOST)
        RestoreSurfaces();
}

// The drawing layer cannot reach a lost back buffer; like a refused copy, that
// restores the surfaces and the line or rectangle is not drawn.
static bool BackBufferReachable() {
    if (!ScreenIsReady()) return false;
    if (!g_backBuffer->IsLost()) return true;
    RestoreSurfaces();
    return false;
}

void DrawLine(int x1, int y1, int x2, int y2, ColorRef colour, int penWidth) {
    if (!BackBufferReachable()) return;
    g_backBuffer->DrawLine(x1, y1, x2, y2, compat::display::ToPixel(colour), penWidth);
}

void DrawRect(int left, int top, int right, int bottom, ColorRef fillColour, ColorRef penColour,
              int penWidth) {
    if (!BackBufferReachable()) return;
    g_backBuffer->DrawRectangle(left, top, right, bottom, compat::display::ToPixel(fillColour),
                                compat::display::ToPixel(penColour), penWidth);
}

// The result is PRESENT_NO_DISPLAY or PRESENT_NO_BLANK when no copy was tried, otherwise the
// BlitResult as a number. A lost surface is still reported to the caller after the restore.
int PresentScreen() {
    // Guard: after a failed set-up there is no screen to show.
    if (!ScreenIsReady() || !g_screen) return PRESENT_NO_DISPLAY;
    if (!g_screen->WaitForVerticalBlank()) return PRESENT_NO_BLANK;
    const BlitResult result = g_screen->Present(*g_backBuffer, g_presentSource, g_presentRect);
    if (result == BlitResult::SURFACE_LOST) RestoreSurfaces();
    return static_cast<int>(result);
}

// Tests only g_screen, not the ready flag, so a call without a screen does nothing.
void ShowPresentedScreen() {
    if (g_screen) g_screen->ShowPending();
}

// Tests g_screen rather than the ready flag, so it also cleans up after a set-up that failed
// partway; a second call returns at once. The display mode is restored while g_screen still
// exists, after the surfaces are gone.
void ShutdownScreen() {
    if (!g_screen) return;
    auto& table = GetObjectTable();
    for (ObjectEntry& entry : table.entry) {
        if (!entry.surface) continue;
        entry.surface.reset();
        entry.name.clear();
        entry.colorKey = TRANSPARENT_COLOR;
        entry.width = 0;
        entry.height = 0;
    }
    g_backBuffer.reset();
    g_screen->RestoreMode();
    g_screen.reset();
    g_screenReady = 0;
}
