#pragma once
// The game's one window over SDL, and its events in the game's own terms.
// With SDL's dummy or offscreen video driver named in SDL_VIDEODRIVER the window is
// headless: it exists only as this object and is active from the start. Without a
// display otherwise, it fails to open.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace compat::system {

enum class WindowEventKind {
    ACTIVATED,    // the game window gained the focus
    DEACTIVATED,  // it lost the focus
    CLOSE_REQUESTED,
    DESTROYED,
    MOVED,    // x, y: the window's new position
    KEY_DOWN,  // key: key number (compat/input numbering), system: Alt held or F10
    KEY_UP,
    QUIT,  // the quit request of PostQuit
};

struct WindowEvent {
    WindowEventKind kind = WindowEventKind::QUIT;
    int x = 0;
    int y = 0;
    int key = 0;
    bool system = false;
};

class Window {
  public:
    // Opens a window of the given size (or the desktop's, when 0); full screen
    // when asked. Headless when SDL_VIDEODRIVER names the dummy or offscreen driver;
    // otherwise, when no window can be shown, Failed() tells why.
    Window(const std::string& title, int width, int height, bool fullScreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsHeadless() const { return sdlWindow_ == nullptr; }
    // No window could be shown and none without a display was asked for.
    bool Failed() const { return !failure_.empty(); }
    // Why it failed (SDL's words); empty when it opened.
    const std::string& Failure() const { return failure_; }
    // True on the thread that made the window (SDL's boxes belong there).
    bool OnOwnerThread() const;
    // Null when headless.
    SDL_Window* sdl() const { return sdlWindow_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Takes the next event without waiting; false when none is waiting.
    bool Poll(WindowEvent& event);
    // Waits until an event is waiting (returns at once when headless and idle
    // would never end, so a headless loop cannot hang).
    void WaitForEvent();

    // Queues a close request, as the user closing the window would.
    void PostClose();
    // Queues the quit event that ends the frame loop.
    void PostQuit();
    // Closes the SDL window; a DESTROYED event follows.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    void SetCursorVisible(bool visible);
    void ConfineCursor(bool confine);
    void EnableTextInput(bool on);

    // Events queued by tests, taken before SDL's.
    void Inject(const WindowEvent& event) { queued_.push_back(event); }

  private:
    bool Translate(const SDL_Event& sdlEvent, WindowEvent& event);

    SDL_Window* sdlWindow_ = nullptr;
    bool videoStarted_ = false;
    unsigned long ownerThread_ = 0;
    bool destroyed_ = false;
    int width_ = 0;
    int height_ = 0;
    std::deque<WindowEvent> queued_;
    std::string failure_;
};

// The window message boxes are shown over; null when there is none.
Window* CurrentWindow();

}  // namespace compat::system
