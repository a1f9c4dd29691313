#pragma once
// A picture of RGB565 pixels that the game draws into and copies between.
//
// Rectangles are left, top, right, bottom with right and bottom exclusive.
// Copies follow the display rules the game was written for:
// - A copy into a surface with a clip rectangle draws the part inside it; a
//   copy into a surface without one must fit inside it, or nothing is drawn
//   (InvalidRect). The source rectangle must always lie inside the source.
// - Colour keying skips source pixels equal to the key value exactly.
// - A mirrored copy is mirrored within its whole destination rectangle first and
//   clipped afterwards, so the visible columns are the ones the full picture
//   would show there.
// - Stretching samples the nearest source pixel by the pixel centres of the
//   whole destination rectangle: destination column i of a copy w pixels wide
//   from a source s pixels wide reads source column (2i + 1) * s / (2w), rounded
//   down (rows alike). Clipping removes destination pixels only, so a clipped
//   stretch shows exactly the pixels of the unclipped one (proportional clipping).
// - Lines and rectangles follow GDI's pixel rules (see DrawLine, DrawRectangle).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "compat/display/color.h"
#include "compat/display/wide_rows.h"

namespace compat::display {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(const Rect& r) const {
        return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

Rect Intersect(const Rect& a, const Rect& b);

// What a copy or fill reports.
enum class BlitResult {
    OK = 0,
    SURFACE_LOST,  // the source or destination was lost; nothing was drawn
    INVALID_RECT,  // a rectangle outside a surface without clipping, or turned inside out
};

struct BlitOptions {
    bool keyed = false;
    Pixel key = 0;
    bool mirror = false;  // left to right
};

class Surface {
  public:
    // A black surface; use CreateSurface for one that the display may refuse.
    Surface(int width, int height);
    // A surface holding `pixels`, width x height of them, rows top to bottom.
    Surface(int width, int height, std::vector<Pixel> pixels);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }

    // Pixel access; outside the surface reads 0 and writes nothing.
    Pixel GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Pixel p);
    // A writable row; asking for one forgets what was known of the pixels.
    Pixel* Row(int y) {
        spansKnown_ = false;
        mirrorKnown_ = false;
        return pixels_.data() + static_cast<size_t>(y) * width_;
    }
    const Pixel* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

    // No clip rectangle: copies must fit. With one: copies are clipped to it
    // (and to the surface).
    void SetClipRect(std::optional<Rect> clip) { clip_ = clip; }
    std::optional<Rect> ClipRect() const { return clip_; }

    // The source colour key: copies that ask for keying skip pixels of this value.
    void SetColorKey(Pixel key) {
        colorKey_ = key;
        spansKnown_ = false;
    }
    Pixel ColorKey() const { return colorKey_; }

    // A lost surface refuses every copy and fill until Restore; its pixels are
    // undefined afterwards (they are cleared to black).
    bool IsLost() const { return lost_; }
    void MarkLost();
    void Restore() { lost_ = false; }

    BlitResult Fill(Pixel p);
    BlitResult FillRect(const Rect& r, Pixel p);
    // Copies srcRect of src to (x, y).
    BlitResult Blit(const Surface& src, const Rect& srcRect, int x, int y, BlitOptions options = {});
    // Copies srcRect of src stretched over dstRect (nearest pixel, rule above).
    BlitResult StretchBlit(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                           BlitOptions options = {});

    // A solid line from (x1, y1) to (x2, y2), the end point left out, as GDI draws
    // it. A pen of width 0 or 1 is one pixel. A wider pen is round: it stamps a
    // disc of diameter w (the pixels whose centres lie inside it; 5 gives the 5 x 5
    // square without its corners) on every point of the line, the end point
    // included, so the line has round ends. An even width's disc is centred half a
    // pixel right of and below the point.
    void DrawLine(int x1, int y1, int x2, int y2, Pixel pen, int penWidth);
    // A rectangle as GDI draws it: with a pen of width 0 or 1 the outline is the
    // pixels of left..right-1 and top..bottom-1 on the border, and the brush fills
    // the inside, so the right and bottom edges lie outside the area. A wider round
    // pen of width w is centred on that outline: it covers (w - 1) / 2 pixels
    // outside it and the rest inside, with round joins (the pen's disc) at the
    // corners. An empty rectangle draws nothing with a wide pen.
    void DrawRectangle(int left, int top, int right, int bottom, Pixel fill, Pixel pen, int penWidth);

  private:
    // Where a copy of size w x h placed at (x, y) lands, clipped; false when it may not be drawn.
    BlitResult Place(const Rect& dst, Rect& visible) const;
    // The runs of pixels other than `key`, row by row, found once for keyed
    // copies; false when the picture has too many runs for them to help.
    bool FindOpaqueSpans(Pixel key) const;

    // The pixels mirrored left to right, made once for mirrored keyed copies.
    const Pixel* MirroredRow(int y) const;

    using Span = wide::Span;

    int width_;
    int height_;
    std::vector<Pixel> pixels_;
    std::optional<Rect> clip_;
    bool lost_ = false;
    Pixel colorKey_ = 0;
    // Runs of pixels other than spansKey_: row y holds spans_[spanRows_[y]] to spans_[spanRows_[y + 1]].
    mutable bool spansKnown_ = false;
    mutable bool spansUseful_ = false;
    mutable Pixel spansKey_ = 0;
    mutable std::vector<uint32_t> spanRows_;
    mutable std::vector<Span> spans_;
    // The same runs in columns of the mirror image, for mirrored copies.
    mutable std::vector<Span> mirrorSpans_;
    mutable bool mirrorKnown_ = false;
    mutable std::vector<Pixel> mirrored_;
};

// The display's surface factory: nullptr when the display refuses the surface
// (a size of 0 or less, a size beyond what it can hold, or an injected refusal).
std::unique_ptr<Surface> CreateSurface(int width, int height);
// The same for a surface that takes over a picture's pixels (width x height of
// them), so a decoded picture needs no copy.
std::unique_ptr<Surface> CreateSurface(int width, int height, std::vector<Pixel>&& pixels);

// The largest side a surface may have.
inline constexpr int MAX_SURFACE_SIDE = 16384;

// Test hooks for the display's failure paths.
struct DisplayFaults {
    bool refuseDevice = false;       // no display device can be opened
    bool refuseFullScreen = false;   // the display cannot be taken over
    bool refuseMode = false;         // every display mode is refused
    bool refusePixelFormat = false;  // the pixel format cannot be read
    // The n-th surface made from now on (0 = the next one) is refused; -1 none.
    int refuseSurfaceAt = -1;
    bool refuseAllSurfaces = false;
};
void SetDisplayFaults(const DisplayFaults& faults);
const DisplayFaults& GetDisplayFaults();
// True when the display refuses `what` (consumes a surface countdown step).
bool SurfaceRefusedNow();

// Every surface that exists is lost at once (the user switched away).
void LoseAllSurfaces();

}  // namespace compat::display
