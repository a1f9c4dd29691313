#include "compat/system/message_box.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include "compat/system/window.h"

namespace compat::system {
namespace {

std::mutex g_boxesMutex;
std::vector<ShownBox> g_boxes;
std::atomic<int> g_boxesUp{0};

// One line on standard error: line breaks inside the text become spaces.
void WriteLine(std::string_view title, std::string_view text) {
    std::string line(title);
    line += ": ";
    for (char c : text) line += (c == '\r' || c == '\n') ? ' ' : c;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void ShowWarningBox(std::string_view title, std::string_view text) {
    {
        std::lock_guard<std::mutex> lock(g_boxesMutex);
        g_boxes.push_back({std::string(title), std::string(text)});
    }
    Window* window = CurrentWindow();
    // SDL's box belongs to the main thread and blocks; headless runs and other
    // threads only write the line.
    if (window && !window->IsHeadless() && window->OnOwnerThread()) {
        std::string t(title), m(text);
        ++g_boxesUp;
        int shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, t.c_str(), m.c_str(), window->sdl());
        --g_boxesUp;
        if (shown == 0) return;
    }
    WriteLine(title, text);
}

std::vector<ShownBox> ShownBoxes() {
    std::lock_guard<std::mutex> lock(g_boxesMutex);
    return g_boxes;
}

void ClearShownBoxes() {
    std::lock_guard<std::mutex> lock(g_boxesMutex);
    g_boxes.clear();
}

bool BoxIsUp() {
    return g_boxesUp.load() > 0;
}

}  // namespace compat::system
