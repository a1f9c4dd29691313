#include "compat/system/window.h"

#include <SDL.h>

#include "compat/system/keys.h"

namespace compat::system {
namespace {

Window* g_current = nullptr;

bool IsHeadlessDriver(const char* driver) {
    return driver && (SDL_strcasecmp(driver, "dummy") == 0 || SDL_strcasecmp(driver, "offscreen") == 0);
}

bool DriverHasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && !IsHeadlessDriver(driver);
}

// A run without a picture only when SDL's dummy or offscreen driver was asked for by name
// (SDL_VIDEODRIVER), as the tests and CI do.
bool HeadlessAskedFor() {
    return IsHeadlessDriver(SDL_GetCurrentVideoDriver()) &&
           IsHeadlessDriver(SDL_GetHint(SDL_HINT_VIDEODRIVER));
}

}  // namespace

Window::Window(const std::string& title, int width, int height, bool fullScreen)
    : ownerThread_(SDL_ThreadID()), width_(width), height_(height) {
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted_) {
        failure_ = std::string("no video driver could start: ") + SDL_GetError();
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
    if (videoStarted_ && DriverHasDisplay()) {
        if (width_ <= 0 || height_ <= 0) {
            SDL_DisplayMode mode;
            if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
                width_ = mode.w;
                height_ = mode.h;
            }
        }
        // A window may be resized; the picture keeps its shape inside it.
        Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
        sdlWindow_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      width_ > 0 ? width_ : 640, height_ > 0 ? height_ : 480, flags);
        if (!sdlWindow_) failure_ = std::string("the window could not be made: ") + SDL_GetError();
    }
    if (sdlWindow_ || HeadlessAskedFor()) {
        failure_.clear();
    } else {
        // Guard: without a display (no DISPLAY or WAYLAND_DISPLAY, as in an SSH session) the
        // window fell back to headless and the game ran with nothing on the screen until killed.
        if (failure_.empty())
            failure_ = std::string("only the ") + SDL_GetCurrentVideoDriver() + " video driver is available";
        g_current = this;
        return;
    }
    if (!sdlWindow_) {
        if (width_ <= 0) width_ = 640;
        if (height_ <= 0) height_ = 480;
        // Nobody can give a headless window the focus: it has it from the start.
        queued_.push_back({WindowEventKind::ACTIVATED});
    }
    g_current = this;
}

Window::~Window() {
    // Destroying an older Window must not hide a newer one that has since become current.
    if (g_current == this) g_current = nullptr;
    if (sdlWindow_) SDL_DestroyWindow(sdlWindow_);
    SDL_QuitSubSystem(videoStarted_ ? SDL_INIT_VIDEO : SDL_INIT_EVENTS);
}

bool Window::OnOwnerThread() const {
    return SDL_ThreadID() == ownerThread_;
}

bool Window::Translate(const SDL_Event& e, WindowEvent& event) {
    switch (e.type) {
        case SDL_QUIT:
            // Guard: SDL's own handlers make SIGINT and SIGTERM this event, so they end the
            // game as closing the window does instead of killing it mid-frame.
            event = {WindowEventKind::CLOSE_REQUESTED};
            return true;
        case SDL_WINDOWEVENT:
            // Events of other SDL windows are dropped; without an SDL window there is no id to
            // compare, so none are dropped here.
            if (sdlWindow_ && e.window.windowID != SDL_GetWindowID(sdlWindow_)) return false;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    event = {WindowEventKind::ACTIVATED};
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    event = {WindowEventKind::DEACTIVATED};
                    return true;
                case SDL_WINDOWEVENT_CLOSE:
                    event = {WindowEventKind::CLOSE_REQUESTED};
                    return true;
                case SDL_WINDOWEVENT_MOVED:
                    event = {WindowEventKind::MOVED, e.window.data1, e.window.data2};
                    return true;
                default:
                    return false;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            event = {e.type == SDL_KEYDOWN ? WindowEventKind::KEY_DOWN : WindowEventKind::KEY_UP};
            event.key = KeyNumberOfScancode(e.key.keysym.scancode);
            event.system = (e.key.keysym.mod & KMOD_ALT) != 0 || e.key.keysym.scancode == SDL_SCANCODE_F10;
            return true;
        }
        default:
            return false;
    }
}

bool Window::Poll(WindowEvent& event) {
    if (!queued_.empty()) {
        event = queued_.front();
        queued_.pop_front();
        return true;
    }
    SDL_Event e;
    // Events that Translate refuses are used up here: a mouse movement followed by a key press
    // gives the key press in one call. False means SDL's queue ran empty.
    while (SDL_PollEvent(&e)) {
        if (Translate(e, event)) return true;
    }
    return false;
}

void Window::WaitForEvent() {
    if (!queued_.empty() || !sdlWindow_) return;
    // The null pointer leaves the event in SDL's queue for Poll to take. The wait ends after 100
    // ms even when nothing came, so a caller must be ready for Poll to give false.
    SDL_WaitEventTimeout(nullptr, 100);
}

void Window::PostClose() {
    queued_.push_back({WindowEventKind::CLOSE_REQUESTED});
}

void Window::PostQuit() {
    queued_.push_back({WindowEventKind::QUIT});
}

void Window::Destroy() {
    // A second call does nothing, so DESTROYED is queued once. Clearing sdlWindow_ below keeps the
    // destructor from destroying the window again, and makes IsHeadless() true from then on.
    if (destroyed_) return;
    destroyed_ = true;
    if (sdlWindow_) {
        SDL_DestroyWindow(sdlWindow_);
        sdlWindow_ = nullptr;
    }
    queued_.push_back({WindowEventKind::DESTROYED});
}

void Window::SetCursorVisible(bool visible) {
    if (videoStarted_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Window::ConfineCursor(bool confine) {
    if (sdlWindow_) SDL_SetWindowGrab(sdlWindow_, confine ? SDL_TRUE : SDL_FALSE);
}

void Window::EnableTextInput(bool on) {
    if (!videoStarted_) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

Window* CurrentWindow() {
    return g_current;
}

}  // namespace compat::system
