/*
 * Draws a movie's decoded frames into the game's back buffer and presents them. A renderer is
 * created for the current display, agrees on a media type, gets a surface of the movie's size, and
 * then takes each frame through the callback, the copy into that surface and the copy to the back
 * buffer. The surface is one global shared by all renderers, and the renderer's lock covers its
 * use while frames arrive.
 */
#include "platform/MovieRenderer.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/Display.h"
#include "platform/Movie.h"
#include "platform/ObjectTable.h"

std::unique_ptr<compat::display::Surface> g_movieSurface;

namespace {

using compat::movie::MediaType;
using compat::movie::PixelFormat;

// A zero mask would give 32, the full width; it counts as shift 0 instead.
int TrailingZeros(uint32_t mask) {
    return mask == 0 ? 0 : std::countr_zero(mask);
}

}  // namespace

// A null back buffer in the result means there is nothing to draw on; Create then returns null and
// MoviePlayer::Open fails.
MovieDisplay CurrentMovieDisplay() {
    MovieDisplay display;
    if (!g_screen || g_screen->Primary() == nullptr || !g_backBuffer) return display;
    std::optional<compat::display::PixelFormat> format = g_screen->ReadPixelFormat(*g_screen->Primary());
    if (!format) return display;
    display.backBuffer = g_backBuffer.get();
    display.format = {format->bitsPerPixel, format->redMask, format->greenMask, format->blueMask};
    display.screenWidth = g_screenWidth;
    display.screenHeight = g_screenHeight;
    display.present = [] { PresentScreen(); };
    display.restore = RestoreSurfaces;
    return display;
}

std::unique_ptr<MovieRenderer> MovieRenderer::Create() {
    return Create(CurrentMovieDisplay());
}

std::unique_ptr<MovieRenderer> MovieRenderer::Create(const MovieDisplay& display) {
    if (display.backBuffer == nullptr) return nullptr;
    return std::unique_ptr<MovieRenderer>(new MovieRenderer(display));
}

MovieRenderer::MovieRenderer(const MovieDisplay& shown) : display(shown) {
    g_movieSurface.reset();
    // Distance between the lowest red and green bits: masks F800 and 07E0 give 11 - 5 = 6, masks
    // 7C00 and 03E0 give 10 - 5 = 5. Red below green wraps to a large byte that matches neither
    // layout.
    redGreenShift =
        static_cast<uint8_t>(TrailingZeros(display.format.redMask) - TrailingZeros(display.format.greenMask));
}

MovieRenderer::~MovieRenderer() {
    // Waits for a frame still being drawn before its surface goes.
    std::lock_guard guard(lock);
    g_movieSurface.reset();
}

void MovieRenderer::BreakConnect() {}

// Frames are copied without conversion, so the type must have the display's own depth and, at 16
// bits, its own colour layout.
bool MovieRenderer::CheckMediaType(const MediaType& type) {
    if (type.kind != compat::movie::StreamKind::VIDEO) return false;
    if (type.bitsPerPixel != display.format.depth) return false;
    switch (display.format.depth) {
        case 16:
            if (redGreenShift == 6) return type.format == PixelFormat::RGB565;
            if (redGreenShift == 5) return type.format == PixelFormat::RGB555;
            return false;
        case 24:
            return type.format == PixelFormat::RGB24;
        case 32:
            return type.format == PixelFormat::RGB32;
        default:
            return false;
    }
}

bool MovieRenderer::SetMediaType(const MediaType& type) {
    inputType = type;
    std::lock_guard guard(lock);
    // The height can be negative, so its absolute value gives the surface size. If creation fails
    // the surface stays null and later frames are not drawn.
    g_movieSurface = compat::display::CreateSurface(type.width, std::abs(type.height));
    if (!g_movieSurface) return false;
    SetSurfaceColorKey(*g_movieSurface, TRANSPARENT_COLOR);
    return true;
}

void MovieRenderer::DoRenderSample(const compat::movie::Frame& frame) {
    // The rounding mode belongs to the calling thread, so it is set here, where the frames arrive.
    std::fesetround(FE_TOWARDZERO);
    std::lock_guard guard(lock);
    // Runs before the surface checks, so the pause on the first frame and the end test happen even
    // when the picture is skipped. ResumeMovieTick relies on the lock being held here.
    if (frameCallback != nullptr) frameCallback();
    if (!g_movieSurface) return;
    if (g_movieSurface->IsLost()) return;  // this frame is skipped
    CopyMovieFrame(frame, inputType, *g_movieSurface);
    Present(g_movieSurface->Width(), g_movieSurface->Height());
}

void MovieRenderer::EndOfStream() {
    // Guard: the end of the stream counts as the last frame, so a movie whose
    // last picture comes earlier than half a second before its stated length
    // still ends instead of leaving the game in its movie state.
    std::lock_guard guard(lock);
    if (frameCallback != nullptr) frameCallback();
}

// A destination of exactly the movie's size gets a plain copy; any other is stretched over the
// whole screen. On a 640 by 480 screen, a 640 by 480 movie is copied and a 320 by 240 one
// stretched.
void MovieRenderer::Present(int width, int height) {
    using compat::display::BlitResult;
    using compat::display::Rect;
    compat::display::Surface& back = *display.backBuffer;
    const Rect source{0, 0, width, height};
    const MovieRect& to = g_movieDestination;
    BlitResult result;
    if (to.right - to.left == width && to.bottom - to.top == height) {
        result = back.Blit(*g_movieSurface, source, to.left, to.top);
        // The copy is not repeated after the restore, so this frame is not presented.
        if (result == BlitResult::SURFACE_LOST && display.restore != nullptr) display.restore();
    } else {
        const Rect screen{0, 0, display.screenWidth, display.screenHeight};
        result = back.StretchBlit(*g_movieSurface, source, screen);
        // Either surface can be the lost one; only a lost back buffer leads to a second try.
        if (result == BlitResult::SURFACE_LOST && back.IsLost() && display.restore != nullptr) {
            // A lost back buffer is restored and asked once more.
            display.restore();
            result = back.StretchBlit(*g_movieSurface, source, screen);
        }
    }
    // After a failed copy the screen keeps the picture it had.
    if (result != BlitResult::OK) return;
    if (display.present != nullptr) display.present();
}

void CopyMovieFrame(const compat::movie::Frame& frame, const MediaType& type,
                    compat::display::Surface& surface) {
    constexpr int BYTES_PER_PIXEL = 2;
    const size_t sourceRow = static_cast<size_t>(type.RowBytes());
    // An empty row would also make the row count below divide by zero.
    if (sourceRow == 0 || frame.data == nullptr) return;
    // Guard: a frame and a surface of different sizes would have read or written
    // past one of them; only the rows and columns both hold are copied.
    int rows = std::min({std::abs(type.height), surface.Height(), static_cast<int>(frame.size / sourceRow)});
    size_t rowBytes = std::min(static_cast<size_t>(type.width) * BYTES_PER_PIXEL,
                               static_cast<size_t>(surface.Width()) * BYTES_PER_PIXEL);
    rowBytes = std::min(rowBytes, sourceRow);
    // Bottom-up: the first stored row is the picture's last.
    for (int i = 0; i < rows; ++i) {
        // For 240 rows, stored row 0 goes to surface row 239 and row 239 to 0. A short frame of
        // 120 rows fills only surface rows 239 down to 120. The source advances by its full row
        // length even when fewer bytes are copied.
        const uint8_t* source = frame.data + static_cast<size_t>(i) * sourceRow;
        std::memcpy(surface.Row(surface.Height() - 1 - i), source, rowBytes);
    }
}
