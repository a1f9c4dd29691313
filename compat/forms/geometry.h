#pragma once
// Plain geometry and colour values of the forms layer; positions are client
// pixels of the window that holds the control.

#include <cstdint>

namespace compat::forms {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// x, y, width, height: the form's way of writing a place.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Dialog units of the form font (a 9-point gothic face at 96 dpi: 6 x 12
// pixels per base unit) to pixels; templates written in dialog units keep
// their proportions.
constexpr int DIALOG_BASE_X = 6;
constexpr int DIALOG_BASE_Y = 12;
constexpr int DialogUnitsToPixelsX(int units) {
    return units * DIALOG_BASE_X / 4;
}
constexpr int DialogUnitsToPixelsY(int units) {
    return units * DIALOG_BASE_Y / 8;
}
constexpr Rect DialogUnitsToPixels(Rect units) {
    return {DialogUnitsToPixelsX(units.x), DialogUnitsToPixelsY(units.y), DialogUnitsToPixelsX(units.width),
            DialogUnitsToPixelsY(units.height)};
}

}  // namespace compat::forms
