#pragma once
// Message boxes that never block a headless run: with a display they are SDL's
// box over the game window; without one they are one line on standard error.
// Every box is also recorded, so tests can read what was shown.

#include <string>
#include <string_view>
#include <vector>

namespace compat::system {

struct ShownBox {
    std::string title;
    std::string text;
};

// Shows a warning box (UTF-8 title and text) and returns when it is closed.
void ShowWarningBox(std::string_view title, std::string_view text);

// Every box shown since the last clear, oldest first.
std::vector<ShownBox> ShownBoxes();
void ClearShownBoxes();

// True while a box is up (a real one can take a while to be closed).
bool BoxIsUp();

}  // namespace compat::system
