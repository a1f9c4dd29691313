#pragma once
// The visible screen. With a window it shows the presented picture through an
// RGB565 streaming texture, scaled to the window, with vsync. Without one it is
// headless: the picture stays in memory, tests read it or write it to a bitmap
// file, and the vertical-blank wait paces to 60 Hz unless a test drives the clock.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "compat/display/surface.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace compat::display {

struct DisplayDevice {
    std::string name;
    bool has3D = false;  // drawn by a graphics device
    bool hasTextures = false;
};

// Which copies the display does itself; the others the caller does pixel by pixel.
struct DisplayCapabilities {
    bool stretch = true;
    bool mirror = true;
};

// The pixel layout of the display's surfaces.
struct PixelFormat {
    int bitsPerPixel = 16;
    uint32_t redMask = 0xF800;
    uint32_t greenMask = 0x07E0;
    uint32_t blueMask = 0x001F;
};

class Screen {
  public:
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The devices a screen can be opened on; `window` may be null (headless).
    static std::vector<DisplayDevice> EnumerateDevices(SDL_Window* window);
    // Opens a device of the list, or the default one for -1; null when refused.
    static std::unique_ptr<Screen> Open(int device, SDL_Window* window);

    bool IsHeadless() const { return renderer_ == nullptr; }
    const DisplayDevice& Device() const { return device_; }
    // Which copies the display does itself. The device and its fallback layer are one
    // here, so there is one answer for both.
    DisplayCapabilities Capabilities() const;
    // Tests choose the answer; nullopt gives the real one back.
    static void SetCapabilitiesForTest(std::optional<DisplayCapabilities> caps);

    // A full-screen window takes the whole display, a window opened as one stays a
    // window; false when refused.
    bool TakeOverDisplay();
    // Only 16 bits per pixel can be shown; every other depth is refused.
    bool SetMode(int width, int height, int depthBits);
    // The depths asked of SetMode so far, in order.
    const std::vector<int>& ModeRequests() const { return modeRequests_; }
    // Gives the desktop its mode back and the display to the others.
    void RestoreMode();

    // The visible surface, made once; null when refused.
    Surface* CreatePrimary();
    Surface* Primary() const { return primary_.get(); }
    std::optional<PixelFormat> ReadPixelFormat(const Surface& surface) const;

    bool WaitForVerticalBlank();
    // Copies src of `back` onto dst of the primary surface and shows it. Off the
    // thread that opened the screen the picture is only kept, and the opening
    // thread shows it at its next ShowPending.
    BlitResult Present(const Surface& back, const Rect& src, const Rect& dst);
    void ShowPending();

    // The picture as last presented (headless or not).
    bool WritePicture(const std::filesystem::path& path) const;

  private:
    Screen() = default;
    void Show();

    DisplayDevice device_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<Surface> primary_;
    std::vector<int> modeRequests_;
    int width_ = 0;
    int height_ = 0;
    bool tookOver_ = false;
    std::atomic<bool> pending_{false};
    mutable std::mutex pictureLock_;  // guards the primary surface's pixels
    std::thread::id owner_;
    long long lastBlankUs_ = 0;
};

}  // namespace compat::display
