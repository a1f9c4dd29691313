#pragma once
// Colours of the game's 16-bit display.

#include <cstdint>

namespace compat::display {

// One pixel: 5 bits red, 6 green, 5 blue, red in the high bits.
using Pixel = uint16_t;

// A colour as red, green and blue bytes packed red-lowest (0x00BBGGRR).
using ColorRef = uint32_t;

// "No colour": every bit set.
inline constexpr ColorRef INVALID_COLOR = 0xFFFFFFFFu;

constexpr ColorRef MakeColorRef(int red, int green, int blue) {
    return static_cast<ColorRef>(red & 0xFF) | static_cast<ColorRef>(green & 0xFF) << 8 |
           static_cast<ColorRef>(blue & 0xFF) << 16;
}
constexpr int RedOf(ColorRef c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(ColorRef c) {
    return static_cast<int>(c >> 8 & 0xFF);
}
constexpr int BlueOf(ColorRef c) {
    return static_cast<int>(c >> 16 & 0xFF);
}

// The one rule by which every colour becomes a pixel: each channel keeps its
// high bits. Pictures and the transparent colour both go through it, so a
// picture pixel of the key colour (or of any colour that truncates to the same
// value) always matches the key.
constexpr Pixel ToPixel(int red, int green, int blue) {
    return static_cast<Pixel>((red & 0xF8) << 8 | (green & 0xFC) << 3 | (blue & 0xF8) >> 3);
}
constexpr Pixel ToPixel(ColorRef c) {
    return ToPixel(RedOf(c), GreenOf(c), BlueOf(c));
}

// A pixel back to bytes, low bits filled from the high ones (for writing pictures out).
constexpr ColorRef ToColorRef(Pixel p) {
    int r = p >> 11 & 0x1F, g = p >> 5 & 0x3F, b = p & 0x1F;
    return MakeColorRef(r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
}

}  // namespace compat::display
