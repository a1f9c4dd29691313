// A picture being drawn: 24-bit colours, shapes and pixel-font text, with the game's transparent
// colour wherever nothing is drawn. Every drawing operation is exact integer or plain floating-point
// arithmetic, so the same calls give the same pixels on every run.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace demo {

// 0xRRGGBB.
using Colour = uint32_t;

constexpr Colour RGB(int r, int g, int b) {
    return static_cast<Colour>((r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF));
}
constexpr int RedOf(Colour c) {
    return static_cast<int>(c >> 16 & 0xFF);
}
constexpr int GreenOf(Colour c) {
    return static_cast<int>(c >> 8 & 0xFF);
}
constexpr int BlueOf(Colour c) {
    return static_cast<int>(c & 0xFF);
}

// The colour the game keys out of every picture.
inline constexpr Colour KEY = RGB(0, 135, 0);
inline constexpr Colour WHITE = RGB(255, 255, 255);
inline constexpr Colour BLACK = RGB(0, 0, 0);

// c scaled to percent of its brightness (above 100 brightens, saturating).
Colour Shade(Colour c, int percent);
// The colour part of the way from a to b: step of steps.
Colour Blend(Colour a, Colour b, int step, int steps);

struct Point {
    double x = 0;
    double y = 0;
};

class Canvas {
  public:
    Canvas(int width, int height, Colour fill = KEY);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Colour At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const std::vector<Colour>& Pixels() const { return pixels_; }

    // Pixels outside the canvas are ignored. A colour that the game's 16-bit display would take
    // for the transparent one is moved off it, so only KEY itself is ever see-through.
    void Set(int x, int y, Colour c);
    void Fill(Colour c);
    // Right and bottom edges exclusive.
    void FillRect(int left, int top, int right, int bottom, Colour c);
    void FrameRect(int left, int top, int right, int bottom, int thickness, Colour c);
    void VerticalGradient(int left, int top, int right, int bottom, Colour upper, Colour lower);
    void Disc(Point centre, double radius, Colour c);
    void Ellipse(Point centre, double rx, double ry, Colour c);
    // Every pixel within radius of the segment.
    void Capsule(Point a, Point b, double radius, Colour c);
    // A convex polygon, corners in either order of turn.
    void ConvexPolygon(const std::vector<Point>& corners, Colour c);
    // Copies another canvas at (x, y), leaving its transparent pixels out.
    void Paste(const Canvas& other, int x, int y);

    // Pixel-font text: each font pixel becomes a scale x scale block; glyphs advance by their own
    // width plus one column, a space by three columns.
    void Text(int x, int y, std::string_view text, int scale, Colour c);
    // The same text with an outline of `outline` pixels around every glyph pixel.
    void OutlinedText(int x, int y, std::string_view text, int scale, Colour c, Colour outlineColour,
                      int outline);
    static int TextWidth(std::string_view text, int scale);

  private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

}  // namespace demo
