/*
 * Keeps the picture in a primary surface in memory and, once a renderer exists, uploads it to a
 * texture and shows it. SetMode has to succeed before CreatePrimary, since the primary takes its
 * size from the mode. Present copies into the primary under pictureLock_ and shows it at once on
 * the opening thread; on another thread it leaves pending_ set for ShowPending. Without a renderer
 * the copies still happen and only the showing drops out.
 */
#include "compat/display/screen.h"

#include <SDL.h>

#include <chrono>
#include <mutex>

#include "compat/display/bmp.h"
#include "compat/system/clock.h"

namespace compat::display {

namespace {

std::optional<DisplayCapabilities> g_testCapabilities;

long long NowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Screen::~Screen() {
    // The texture goes first: destroying the renderer frees its textures too, so the other order
    // would free it twice.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

std::vector<DisplayDevice> Screen::EnumerateDevices(SDL_Window* window) {
    if (GetDisplayFaults().refuseDevice) return {};
    if (window) return {{"window", true, true}};
    return {{"memory", false, false}};
}

std::unique_ptr<Screen> Screen::Open(int device, SDL_Window* window) {
    auto devices = EnumerateDevices(window);
    if (devices.empty()) return nullptr;
    // Any negative index means the first device. The list holds at most one, so index 1 and above
    // is refused.
    if (device < 0) device = 0;
    if (device >= static_cast<int>(devices.size())) return nullptr;
    std::unique_ptr<Screen> screen(new Screen());
    screen->device_ = devices[static_cast<size_t>(device)];
    screen->window_ = window;
    screen->owner_ = std::this_thread::get_id();
    return screen;
}

DisplayCapabilities Screen::Capabilities() const {
    return g_testCapabilities.value_or(DisplayCapabilities{});
}

void Screen::SetCapabilitiesForTest(std::optional<DisplayCapabilities> caps) {
    g_testCapabilities = caps;
}

bool Screen::TakeOverDisplay() {
    if (GetDisplayFaults().refuseFullScreen) return false;
    // A window opened as a window stays one (the player asked for it); one opened
    // full screen takes the desktop.
    const bool fullScreen = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // A refusal returns before tookOver_ changes, so RestoreMode won't touch a window that was not
    // taken over.
    if (fullScreen && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
    tookOver_ = fullScreen;
    return true;
}

bool Screen::SetMode(int width, int height, int depthBits) {
    // Recorded before any check, so refused depths are listed too.
    modeRequests_.push_back(depthBits);
    if (GetDisplayFaults().refuseMode || depthBits != 16) return false;
    if (width <= 0 || height <= 0 || width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE) return false;
    width_ = width;
    height_ = height;
    if (window_ && !renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (renderer_) {
            SDL_RenderSetLogicalSize(renderer_, width, height);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                         width, height);
            if (!texture_) {
                // Without a texture nothing can be shown: stay headless.
                SDL_DestroyRenderer(renderer_);
                // A null renderer makes IsHeadless true, so the mode still succeeds and
                // WaitForVerticalBlank does its own pacing.
                renderer_ = nullptr;
            }
        }
    }
    return true;
}

void Screen::RestoreMode() {
    if (window_ && tookOver_) SDL_SetWindowFullscreen(window_, 0);
    tookOver_ = false;
}

Surface* Screen::CreatePrimary() {
    // Before a successful SetMode the size is 0 by 0, which CreateSurface refuses; a later call
    // tries again.
    if (!primary_) primary_ = CreateSurface(width_, height_);
    return primary_.get();
}

std::optional<PixelFormat> Screen::ReadPixelFormat(const Surface& surface) const {
    if (GetDisplayFaults().refusePixelFormat || surface.IsLost()) return std::nullopt;
    return PixelFormat{};
}

bool Screen::WaitForVerticalBlank() {
    if (!IsHeadless() || compat::system::ClockIsDriven()) return true;
    constexpr long long FRAME_US = 1000000 / 60;
    const long long now = NowUs();
    const long long next = lastBlankUs_ + FRAME_US;
    // The wait is cut to whole milliseconds: 5000 us after the last blank, 11666 us of the 16666
    // remain and the delay is 11 ms.
    if (now < next && next - now <= FRAME_US) SDL_Delay(static_cast<Uint32>((next - now) / 1000));
    lastBlankUs_ = NowUs();
    return true;
}

BlitResult Screen::Present(const Surface& back, const Rect& src, const Rect& dst) {
    if (!primary_) return BlitResult::INVALID_RECT;
    {
        // A movie presents from its streaming thread while the main thread may be
        // uploading the previous picture.
        std::lock_guard<std::mutex> lock(pictureLock_);
        BlitResult result = src.Width() == dst.Width() && src.Height() == dst.Height()
                                ? primary_->Blit(back, src, dst.left, dst.top)
                                : primary_->StretchBlit(back, src, dst);
        // A failed copy leaves pending_ as it was and shows nothing.
        if (result != BlitResult::OK) return result;
        pending_ = true;
    }
    if (std::this_thread::get_id() == owner_) Show();
    return BlitResult::OK;
}

void Screen::ShowPending() {
    if (pending_) Show();
}

void Screen::Show() {
    // Cleared before the upload, so a picture presented meanwhile from another thread sets it
    // again and is not missed.
    pending_ = false;
    if (!renderer_ || !texture_ || !primary_) return;
    {
        std::lock_guard<std::mutex> lock(pictureLock_);
        // The pitch is in bytes: a 640-pixel row is 1280. The lock covers only this upload, so a
        // presenting thread need not wait out the vsync below.
        SDL_UpdateTexture(texture_, nullptr, primary_->Row(0),
                          primary_->Width() * static_cast<int>(sizeof(Pixel)));
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool Screen::WritePicture(const std::filesystem::path& path) const {
    if (!primary_) return false;
    // Held until the file is written, so a Present on another thread waits and cannot change the
    // picture halfway.
    std::lock_guard<std::mutex> lock(pictureLock_);
    return WriteBmpFile(*primary_, path);
}

}  // namespace compat::display
