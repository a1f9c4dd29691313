/*
 * Draws shapes and text into a canvas's pixel array. The shapes work out which pixels they cover
 * and hand each one to Set, which drops those outside the canvas and keeps ordinary colours apart
 * from the transparent one. Round and slanted shapes test pixel centres inside a clipped box,
 * while rectangles, gradients and glyph blocks go through FillRect. Later drawing covers earlier
 * drawing, so the order of calls decides what is seen.
 */
#include "tools/Canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/PixelFont.h"

namespace demo {

namespace {

int Clamp255(int v) {
    return std::clamp(v, 0, 255);
}

// The box of pixels whose centres can lie within the shape's extent.
struct Box {
    // Right and bottom are exclusive, as in FillRect.
    int left, top, right, bottom;
};

// Widened by a pixel or so to keep rounding from cutting an edge; the shape's own test decides the
// rest. An extent from 10.2 to 20.5 gives columns 9 to 22. A shape wholly off the canvas gives an
// empty range, so its loops do not run.
Box BoxOf(double minX, double minY, double maxX, double maxY, int w, int h) {
    return {std::max(0, static_cast<int>(std::floor(minX)) - 1),
            std::max(0, static_cast<int>(std::floor(minY)) - 1),
            std::min(w, static_cast<int>(std::ceil(maxX)) + 2),
            std::min(h, static_cast<int>(std::ceil(maxY)) + 2)};
}

}  // namespace

// Works in whole numbers and then clamps: 200 at 140 percent is 280 and becomes 255.
Colour Shade(Colour c, int percent) {
    return RGB(Clamp255(RedOf(c) * percent / 100), Clamp255(GreenOf(c) * percent / 100),
               Clamp255(BlueOf(c) * percent / 100));
}

// Step 0 gives a and step equal to steps gives b exactly; between them the division drops the
// fraction, so 0 to 255 at step 1 of 4 is 63. The step is not clamped, and a value past b
// continues along the same line.
Colour Blend(Colour a, Colour b, int step, int steps) {
    if (steps <= 0) return a;
    auto mix = [&](int x, int y) { return x + (y - x) * step / steps; };
    return RGB(mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)), mix(BlueOf(a), BlueOf(b)));
}

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Canvas::Set(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // The display keeps the high 5, 6 and 5 bits of red, green and blue.
    if (c != KEY && (RedOf(c) & 0xF8) == 0 && (GreenOf(c) & 0xFC) == (GreenOf(KEY) & 0xFC) &&
        (BlueOf(c) & 0xF8) == 0) {
        // The test above matches colours with red below 8, green from 132 to 135 and blue below 8,
        // which share the key's 16-bit value. Raising blue to 8 moves them to the next blue level:
        // (3, 133, 5) becomes (3, 133, 8). The constructor's fill does not pass through here.
        c = RGB(RedOf(c), GreenOf(c), 8);
    }
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Canvas::Fill(Colour c) {
    FillRect(0, 0, width_, height_, c);
}

void Canvas::FillRect(int left, int top, int right, int bottom, Colour c) {
    // Clipping in the loop bounds saves visiting pixels Set would drop. A rectangle whose right is
    // not beyond its left draws nothing.
    for (int y = std::max(0, top); y < std::min(height_, bottom); ++y) {
        for (int x = std::max(0, left); x < std::min(width_, right); ++x) Set(x, y, c);
    }
}

void Canvas::FrameRect(int left, int top, int right, int bottom, int thickness, Colour c) {
    // The four bars lie inside the rectangle and overlap at the corners, which does no harm as
    // they share one colour.
    FillRect(left, top, right, top + thickness, c);
    FillRect(left, bottom - thickness, right, bottom, c);
    FillRect(left, top, left + thickness, bottom, c);
    FillRect(right - thickness, top, right, bottom, c);
}

void Canvas::VerticalGradient(int left, int top, int right, int bottom, Colour upper, Colour lower) {
    // One less than the number of rows, so the last row is exactly the lower colour: 480 rows give
    // a span of 479. The minimum of 1 lets a single row take the upper colour.
    const int span = std::max(1, bottom - top - 1);
    for (int y = top; y < bottom; ++y) FillRect(left, y, right, y + 1, Blend(upper, lower, y - top, span));
}

void Canvas::Disc(Point centre, double radius, Colour c) {
    Ellipse(centre, radius, radius, c);
}

void Canvas::Ellipse(Point centre, double rx, double ry, Colour c) {
    // Guards the divisions by the radii below.
    if (rx <= 0 || ry <= 0) return;
    const Box b = BoxOf(centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry, width_, height_);
    for (int y = b.top; y < b.bottom; ++y) {
        for (int x = b.left; x < b.right; ++x) {
            // Half a pixel is added because the test is made at the pixel's centre. Dividing by
            // the radius turns the ellipse into a circle of radius 1.
            const double dx = (x + 0.5 - centre.x) / rx;
            const double dy = (y + 0.5 - centre.y) / ry;
            if (dx * dx + dy * dy <= 1.0) Set(x, y, c);
        }
    }
}

void Canvas::Capsule(Point a, Point b, double radius, Colour c) {
    const Box box = BoxOf(std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius,
                          std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius, width_, height_);
    const double vx = b.x - a.x;
    const double vy = b.y - a.y;
    const double length2 = vx * vx + vy * vy;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const double px = x + 0.5 - a.x;
            const double py = y + 0.5 - a.y;
            // t is how far along the segment the nearest point lies, and clamping it rounds off
            // the ends. From (0, 0) to (10, 0), the centre (12.5, 0.5) gives t = 1.25, clamped to
            // 1, so the distance is measured from b. When both ends coincide t is 0 and the shape
            // is a disc.
            double t = length2 > 0 ? (px * vx + py * vy) / length2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double dx = px - t * vx;
            const double dy = py - t * vy;
            if (dx * dx + dy * dy <= radius * radius) Set(x, y, c);
        }
    }
}

void Canvas::ConvexPolygon(const std::vector<Point>& corners, Colour c) {
    if (corners.size() < 3) return;
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const Box box = BoxOf(minX, minY, maxX, maxY, width_, height_);
    const size_t n = corners.size();
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            bool anyPositive = false, anyNegative = false;
            for (size_t i = 0; i < n; ++i) {
                const Point& p = corners[i];
                const Point& q = corners[(i + 1) % n];
                // The sign tells on which side of the edge the centre lies. Inside a convex shape
                // it agrees for every edge, positive or negative according to the order of the
                // corners; 0 is on the edge's line and rules nothing out.
                const double cross = (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x);
                if (cross > 0) anyPositive = true;
                if (cross < 0) anyNegative = true;
            }
            if (!(anyPositive && anyNegative)) Set(x, y, c);
        }
    }
}

void Canvas::Paste(const Canvas& other, int x, int y) {
    for (int sy = 0; sy < other.Height(); ++sy) {
        for (int sx = 0; sx < other.Width(); ++sx) {
            const Colour c = other.At(sx, sy);
            if (c != KEY) Set(x + sx, y + sy, c);
        }
    }
}

void Canvas::Text(int x, int y, std::string_view text, int scale, Colour c) {
    int pen = x;
    for (char ch : text) {
        const char* const* rows = GlyphRows(ch);
        int first = 0, end = 0;
        GlyphColumns(ch, first, end);
        // Spaces and characters without a glyph draw nothing and move the pen by three columns.
        // TextWidth follows the same rule, and the two must change together or centred text
        // shifts.
        if (!rows || ch == ' ') {
            pen += 3 * scale;
            continue;
        }
        for (int gy = 0; gy < GLYPH_ROWS; ++gy) {
            for (int gx = first; gx < end; ++gx) {
                if (rows[gy][gx] != '#') continue;
                FillRect(pen + (gx - first) * scale, y + gy * scale, pen + (gx - first + 1) * scale,
                         y + (gy + 1) * scale, c);
            }
        }
        // The extra column is the gap to the next glyph: five columns at scale 2 advance the pen
        // by 12.
        pen += (end - first + 1) * scale;
    }
}

void Canvas::OutlinedText(int x, int y, std::string_view text, int scale, Colour c, Colour outlineColour,
                          int outline) {
    // Draws the text once for each offset in the square around it, 24 times for an outline of 2.
    // The text itself comes last, as the copies would otherwise cover it.
    for (int dy = -outline; dy <= outline; ++dy) {
        for (int dx = -outline; dx <= outline; ++dx) {
            if (dx != 0 || dy != 0) Text(x + dx, y + dy, text, scale, outlineColour);
        }
    }
    Text(x, y, text, scale, c);
}

int Canvas::TextWidth(std::string_view text, int scale) {
    int width = 0;
    for (char ch : text) {
        int first = 0, end = 0;
        GlyphColumns(ch, first, end);
        width += (!GlyphRows(ch) || ch == ' ') ? 3 * scale : (end - first + 1) * scale;
    }
    // No spacing after the last glyph.
    if (!text.empty() && text.back() != ' ' && GlyphRows(text.back())) width -= scale;
    return width;
}

}  // namespace demo
