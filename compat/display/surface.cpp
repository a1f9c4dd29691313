#include "compat/display/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace compat::display {

namespace {

// Every live surface, so that all of them can be lost at once.
// Never destroyed: surfaces held by static objects go away after it would.
std::mutex& RegistryLock() {
    static auto* lock = new std::mutex;
    return *lock;
}
std::vector<Surface*>& Registry() {
    static auto* surfaces = new std::vector<Surface*>;
    return *surfaces;
}

DisplayFaults g_faults;
std::mutex g_faultLock;

bool IsInsideOut(const Rect& r) {
    return r.right < r.left || r.bottom < r.top;
}

// Written as a select rather than a skipped store, so the compiler can do
// many pixels at once; the wider vector units are used where the processor has them.
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define KYV_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define KYV_WIDE_VECTORS
#endif

KYV_WIDE_VECTORS void KeyedRow(Pixel* __restrict to, const Pixel* __restrict from, int count, Pixel key) {
    for (int i = 0; i < count; ++i) {
        const Pixel p = from[i];
        to[i] = p == key ? to[i] : p;
    }
}

// A copy of n pixels between different surfaces. The runs of a keyed picture
// are mostly short, where a library call costs more than the copy: they are
// moved in pieces of 32 or 16 bytes, the last pieces overlapping the ones
// before them, so that runs of 16 to 64 pixels take four pieces and no branch
// on their length.
inline void CopyPixels(Pixel* __restrict to, const Pixel* __restrict from, size_t n) {
    auto piece = [&](size_t at) { std::memcpy(to + at, from + at, 32); };
    if (n >= 16 && n <= 64) {
        piece(0);
        piece(std::min<size_t>(16, n - 16));
        piece(n >= 32 ? n - 32 : 0);
        piece(n - 16);
    } else if (n > 64) {
        std::memcpy(to, from, n * sizeof(Pixel));
    } else if (n >= 8) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 8, from + n - 8, 16);
    } else if (n >= 4) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 4, from + n - 4, 8);
    } else if (n >= 2) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 2, from + n - 2, 4);
    } else if (n == 1) {
        *to = *from;
    }
}

void CopySpansInPieces(const wide::SpanCopy& c) {
    const Pixel* from = c.source;
    Pixel* to = c.target;
    const uint32_t* rowSpans = c.rowSpans;
    for (int r = 0; r < c.rows; ++r, from += c.sourceStride, to += c.targetStride, ++rowSpans)
        for (uint32_t k = rowSpans[0], last = rowSpans[1]; k < last; ++k) {
            const int begin = std::max<int>(c.spans[k].begin, c.shown),
                      end = std::min<int>(c.spans[k].end, c.shownEnd);
            if (begin < end)
                CopyPixels(to + (c.base + begin), from + begin, static_cast<size_t>(end - begin));
        }
}

// The sampling of one stretch, worked out once for all its rows: where eight
// neighbouring destination pixels read from eight neighbouring source pixels
// (always so when enlarging), the eight are picked from one load by a byte
// shuffle instead of one by one.
struct SampleBlocks {
    std::vector<int> base;       // per block of eight: the lowest column read, or -1
    std::vector<uint8_t> order;  // per block: 16 shuffle bytes
};

SampleBlocks MakeSampleBlocks(const std::vector<int>& column) {
    SampleBlocks blocks;
    const size_t count = column.size() / 8;
    blocks.base.assign(count, -1);
    blocks.order.assign(count * 16, 0);
    for (size_t b = 0; b < count; ++b) {
        const int* c = column.data() + 8 * b;
        const int low = *std::min_element(c, c + 8), high = *std::max_element(c, c + 8);
        if (high - low > 7) continue;
        blocks.base[b] = low;
        for (int k = 0; k < 8; ++k) {
            blocks.order[16 * b + 2 * k] = static_cast<uint8_t>(2 * (c[k] - low));
            blocks.order[16 * b + 2 * k + 1] = static_cast<uint8_t>(2 * (c[k] - low) + 1);
        }
    }
    return blocks;
}

#if defined(__x86_64__)
// Every block of eight, shuffled where it can be and pixel by pixel where not.
// `readable`: how many pixels from `from` on lie in the source (a shuffled block
// loads eight pixels from its lowest column).
__attribute__((target("ssse3"))) void SampleBlocksShuffled(Pixel* __restrict to, const Pixel* __restrict from,
                                                           const int* __restrict column,
                                                           const SampleBlocks& blocks, size_t readable) {
    for (size_t b = 0; b < blocks.base.size(); ++b) {
        const int base = blocks.base[b];
        Pixel* out = to + 8 * b;
        if (base >= 0 && static_cast<size_t>(base) + 8 <= readable) {
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + base));
            const __m128i order =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks.order.data() + 16 * b));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(pixels, order));
        } else {
            const int* c = column + 8 * b;
            for (int k = 0; k < 8; ++k) out[k] = from[c[k]];
        }
    }
}

bool HasShuffle() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// to[i] = from[column[i]]; the blocks of eight by shuffles where the processor has them.
void SampleRow(Pixel* __restrict to, const Pixel* __restrict from, const int* __restrict column, int count,
               const SampleBlocks& blocks, size_t readable) {
#if defined(__x86_64__)
    if (HasShuffle()) {
        SampleBlocksShuffled(to, from, column, blocks, readable);
        for (int i = static_cast<int>(8 * blocks.base.size()); i < count; ++i) to[i] = from[column[i]];
        return;
    }
#else
    (void)blocks;
    (void)readable;
#endif
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const Pixel a = from[column[i]], b = from[column[i + 1]], c = from[column[i + 2]],
                    d = from[column[i + 3]];
        to[i] = a;
        to[i + 1] = b;
        to[i + 2] = c;
        to[i + 3] = d;
    }
    for (; i < count; ++i) to[i] = from[column[i]];
}

// to[i] = from[-i].
KYV_WIDE_VECTORS void ReversedRow(Pixel* __restrict to, const Pixel* __restrict from, int count) {
    for (int i = 0; i < count; ++i) to[i] = from[-i];
}

KYV_WIDE_VECTORS void KeyedMirroredRow(Pixel* __restrict to, const Pixel* __restrict from, int count,
                                       Pixel key) {
    for (int i = 0; i < count; ++i) {
        const Pixel p = from[-i];
        to[i] = p == key ? to[i] : p;
    }
}

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, 0) {
    std::lock_guard lock(RegistryLock());
    Registry().push_back(this);
}

Surface::Surface(int width, int height, std::vector<Pixel> pixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(pixels)) {
    pixels_.resize(static_cast<size_t>(width_) * height_, 0);
    std::lock_guard lock(RegistryLock());
    Registry().push_back(this);
}

Surface::~Surface() {
    std::lock_guard lock(RegistryLock());
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Pixel Surface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Row(y)[x];
}

void Surface::SetPixel(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = p;
}

const Pixel* Surface::MirroredRow(int y) const {
    if (!mirrorKnown_) {
        mirrored_.resize(pixels_.size());
        for (int row = 0; row < height_; ++row)
            ReversedRow(mirrored_.data() + static_cast<size_t>(row) * width_, Row(row) + width_ - 1, width_);
        mirrorKnown_ = true;
    }
    return mirrored_.data() + static_cast<size_t>(y) * width_;
}

bool Surface::FindOpaqueSpans(Pixel key) const {
    if (spansKnown_ && spansKey_ == key) return spansUseful_;
    spansKnown_ = true;
    spansKey_ = key;
    spanRows_.assign(static_cast<size_t>(height_) + 1, 0);
    spans_.clear();
    // Beyond one run per eight pixels the per-pixel select is as fast.
    const size_t limit = pixels_.size() / 8 + static_cast<size_t>(height_);
    for (int y = 0; y < height_ && spans_.size() <= limit; ++y) {
        const Pixel* row = Row(y);
        int x = 0;
        while (x < width_) {
            while (x < width_ && row[x] == key) ++x;
            const int begin = x;
            while (x < width_ && row[x] != key) ++x;
            if (x > begin) spans_.push_back({static_cast<uint16_t>(begin), static_cast<uint16_t>(x)});
        }
        spanRows_[static_cast<size_t>(y) + 1] = static_cast<uint32_t>(spans_.size());
    }
    spansUseful_ = spans_.size() <= limit;
    mirrorSpans_.clear();
    if (!spansUseful_) {
        spans_.clear();
        spans_.shrink_to_fit();
        mirrorSpans_.shrink_to_fit();
        return false;
    }
    // The same runs in the mirror image, row by row.
    mirrorSpans_.resize(spans_.size());
    for (int y = 0; y < height_; ++y) {
        const uint32_t first = spanRows_[static_cast<size_t>(y)],
                       last = spanRows_[static_cast<size_t>(y) + 1];
        for (uint32_t k = first; k < last; ++k) {
            const Span& s = spans_[k];
            mirrorSpans_[first + last - 1 - k] = {static_cast<uint16_t>(width_ - s.end),
                                                  static_cast<uint16_t>(width_ - s.begin)};
        }
    }
    return spansUseful_;
}

void Surface::MarkLost() {
    lost_ = true;
    spansKnown_ = false;
    mirrorKnown_ = false;
    std::fill(pixels_.begin(), pixels_.end(), Pixel{0});
}

BlitResult Surface::Place(const Rect& dst, Rect& visible) const {
    if (IsInsideOut(dst)) return BlitResult::INVALID_RECT;
    if (clip_) {
        visible = Intersect(dst, Intersect(*clip_, Bounds()));
        return BlitResult::OK;
    }
    if (!Bounds().Contains(dst)) return BlitResult::INVALID_RECT;
    visible = dst;
    return BlitResult::OK;
}

BlitResult Surface::Fill(Pixel p) {
    return FillRect(Bounds(), p);
}

BlitResult Surface::FillRect(const Rect& r, Pixel p) {
    if (lost_) return BlitResult::SURFACE_LOST;
    Rect visible;
    if (BlitResult res = Place(r, visible); res != BlitResult::OK) return res;
    for (int y = visible.top; y < visible.bottom; ++y)
        std::fill(Row(y) + visible.left, Row(y) + visible.right, p);
    return BlitResult::OK;
}

BlitResult Surface::Blit(const Surface& src, const Rect& srcRect, int x, int y, BlitOptions options) {
    if (lost_ || src.lost_) return BlitResult::SURFACE_LOST;
    if (IsInsideOut(srcRect) || !src.Bounds().Contains(srcRect)) return BlitResult::INVALID_RECT;
    if (&src == this && (options.keyed || options.mirror)) {
        // The row copies below read and write different memory.
        Surface copy(srcRect.Width(), srcRect.Height());
        copy.Blit(src, srcRect, 0, 0);
        return Blit(copy, copy.Bounds(), x, y, options);
    }
    const Rect dst{x, y, x + srcRect.Width(), y + srcRect.Height()};
    Rect visible;
    if (BlitResult res = Place(dst, visible); res != BlitResult::OK) return res;
    const int count = visible.Width();
    if (count <= 0 || visible.IsEmpty()) return BlitResult::OK;
    if (options.keyed && src.FindOpaqueSpans(options.key)) {
        // Mirrored, the mirror image is copied by its own runs: source column s
        // lands on x + right - 1 - s, which is column width - 1 - s of the mirror
        // image, so mirror column m lands on x + right - width + m.
        const int base = options.mirror ? x + srcRect.right - src.width_ : x - srcRect.left;
        const int shown = visible.left - base, shownEnd = visible.right - base;
        const int sourceRow = srcRect.top + (visible.top - y);
        const Pixel* sourcePixels = options.mirror ? src.MirroredRow(0) : src.pixels_.data();
        const wide::SpanCopy copy{
            sourcePixels + static_cast<size_t>(sourceRow) * static_cast<size_t>(src.width_),
            static_cast<size_t>(src.width_),
            pixels_.data() + static_cast<size_t>(visible.top) * static_cast<size_t>(width_),
            static_cast<size_t>(width_),
            options.mirror ? src.mirrorSpans_.data() : src.spans_.data(),
            src.spanRows_.data() + sourceRow,
            visible.Height(),
            shown,
            shownEnd,
            base,
            shown <= 0 && shownEnd >= src.width_};
        spansKnown_ = false;
        mirrorKnown_ = false;
        if (wide::Available())
            wide::CopySpans(copy);
        else
            CopySpansInPieces(copy);
        return BlitResult::OK;
    }
    for (int vy = visible.top; vy < visible.bottom; ++vy) {
        const Pixel* from = src.Row(srcRect.top + (vy - y));
        Pixel* to = Row(vy) + visible.left;
        if (!options.mirror) {
            from += srcRect.left + (visible.left - x);
            if (!options.keyed) {
                std::memmove(to, from, static_cast<size_t>(count) * sizeof(Pixel));
            } else {
                KeyedRow(to, from, count, options.key);
            }
        } else {
            // Destination column x + i shows source column right - 1 - i.
            from += srcRect.right - 1 - (visible.left - x);
            if (options.keyed)
                KeyedMirroredRow(to, from, count, options.key);
            else
                ReversedRow(to, from, count);
        }
    }
    return BlitResult::OK;
}

BlitResult Surface::StretchBlit(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                                BlitOptions options) {
    if (lost_ || src.lost_) return BlitResult::SURFACE_LOST;
    if (srcRect.IsEmpty() || !src.Bounds().Contains(srcRect)) return BlitResult::INVALID_RECT;
    Rect visible;
    if (BlitResult res = Place(dstRect, visible); res != BlitResult::OK) return res;
    if (visible.IsEmpty()) return BlitResult::OK;
    const int64_t sw = srcRect.Width(), sh = srcRect.Height();
    const int64_t dw = dstRect.Width(), dh = dstRect.Height();
    std::vector<int> column(static_cast<size_t>(visible.Width()));
    for (int vx = visible.left; vx < visible.right; ++vx) {
        const int64_t i = vx - dstRect.left;
        int sx = srcRect.left + static_cast<int>((2 * i + 1) * sw / (2 * dw));
        if (options.mirror) sx = srcRect.right - 1 - (sx - srcRect.left);
        column[static_cast<size_t>(vx - visible.left)] = sx;
    }
    const int count = visible.Width();
    auto sourceRow = [&](int vy) {
        const int64_t j = vy - dstRect.top;
        return srcRect.top + static_cast<int>((2 * j + 1) * sh / (2 * dh));
    };
    auto readable = [&](int sy) {
        return src.pixels_.size() - static_cast<size_t>(sy) * static_cast<size_t>(src.width_);
    };
    if (wide::Available()) {
        const wide::Sampler sampler = wide::MakeSampler(std::move(column));
        for (int vy = visible.top; vy < visible.bottom; ++vy) {
            const int sy = sourceRow(vy);
            wide::SampleRow(Row(vy) + visible.left, src.Row(sy), sampler, readable(sy), options.keyed,
                            options.key);
        }
        return BlitResult::OK;
    }
    const SampleBlocks blocks = MakeSampleBlocks(column);
    // Neighbouring rows often read the same source row: it is sampled once.
    std::vector<Pixel> sampled(static_cast<size_t>(count));
    int sampledRow = -1;
    for (int vy = visible.top; vy < visible.bottom; ++vy) {
        const int sy = sourceRow(vy);
        if (sy != sampledRow) {
            SampleRow(sampled.data(), src.Row(sy), column.data(), count, blocks, readable(sy));
            sampledRow = sy;
        }
        Pixel* to = Row(vy) + visible.left;
        if (options.keyed)
            KeyedRow(to, sampled.data(), count, options.key);
        else
            std::memcpy(to, sampled.data(), static_cast<size_t>(count) * sizeof(Pixel));
    }
    return BlitResult::OK;
}

namespace {

// A round pen of width w > 1 covers the pixels whose centres lie inside a disc of diameter w.
// For an odd width the disc is centred on the pixel it is stamped on; for an even one half a
// pixel right of and below it, so the pen reaches (w - 1) / 2 pixels up and left and w / 2
// down and right, as a square pen of that width does. In half pixels, the pixel at offset
// (dx, dy) is covered when (2dx - e)^2 + (2dy - e)^2 <= w^2, e being 0 for an odd width and 1
// for an even one; no pixel centre ever lies on the circle itself.
class RoundPen {
  public:
    explicit RoundPen(int width) : width_(width), even_(width % 2 == 0 ? 1 : 0) {}

    // The row offsets the disc covers: -Back() .. width - 1 - Back().
    int Back() const { return (width_ - 1) / 2; }

    // The columns the disc covers in row offset dy, as [first, last]; none when first > last.
    void RowSpan(int64_t dy, int64_t& first, int64_t& last) const {
        const int64_t t = 2 * dy - even_;
        const int64_t room = int64_t{width_} * width_ - t * t;
        if (room < 0) {
            first = 1;
            last = 0;
            return;
        }
        int64_t m = static_cast<int64_t>(std::sqrt(static_cast<double>(room)));
        while (m * m > room) --m;
        while ((m + 1) * (m + 1) <= room) ++m;
        // |2dx - e| <= m; halves rounded toward the disc's inside.
        first = -((m - even_) >> 1);
        last = (m + even_) >> 1;
    }

    void Stamp(Surface& surface, int64_t x, int64_t y, Pixel pen) const {
        const int64_t top = std::max<int64_t>(y - Back(), 0);
        const int64_t bottom = std::min<int64_t>(y - Back() + width_ - 1, surface.Height() - 1);
        for (int64_t py = top; py <= bottom; ++py) {
            int64_t first = 0, last = 0;
            RowSpan(py - y, first, last);
            first = std::max<int64_t>(x + first, 0);
            last = std::min<int64_t>(x + last, surface.Width() - 1);
            if (first > last) continue;
            Pixel* row = surface.Row(static_cast<int>(py));
            std::fill(row + first, row + last + 1, pen);
        }
    }

  private:
    int width_;
    int even_;
};

// Fills the rectangle's pixels that lie on the surface.
void FillClipped(Surface& surface, const Rect& r, Pixel p) {
    const Rect visible = Intersect(r, surface.Bounds());
    if (visible.IsEmpty()) return;
    for (int y = visible.top; y < visible.bottom; ++y)
        std::fill(surface.Row(y) + visible.left, surface.Row(y) + visible.right, p);
}

}  // namespace

void Surface::DrawLine(int x1, int y1, int x2, int y2, Pixel pen, int penWidth) {
    const int width = std::max(penWidth, 1);
    const RoundPen round(width);
    auto plot = [&](int x, int y) {
        if (width == 1)
            SetPixel(x, y, pen);
        else
            round.Stamp(*this, x, y, pen);
    };
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const int steps = std::max(dx, dy);
    // Bresenham along the major axis; a wide pen also covers the end point (its round end).
    const int points = width == 1 ? steps : steps + 1;
    int x = x1, y = y1;
    int error = (dx >= dy ? dx : dy) / 2;
    for (int n = 0; n < points; ++n) {
        plot(x, y);
        if (dx >= dy) {
            x += sx;
            error -= dy;
            if (error < 0) {
                y += sy;
                error += dx;
            }
        } else {
            y += sy;
            error -= dx;
            if (error < 0) {
                x += sx;
                error += dy;
            }
        }
    }
}

void Surface::DrawRectangle(int left, int top, int right, int bottom, Pixel fill, Pixel pen, int penWidth) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const int width = std::max(penWidth, 1);
    if (width == 1) {
        const Rect outline{left, top, right, bottom};
        FillClipped(*this, outline, pen);
        FillClipped(*this, {left + 1, top + 1, right - 1, bottom - 1}, fill);
        return;
    }
    if (right <= left || bottom <= top) return;
    // The outline runs through the pixels left..right-1 and top..bottom-1; the pen is the
    // round pen stamped along it: straight bands along the sides and a disc at each corner.
    const RoundPen round(width);
    const int back = round.Back();
    const int last = right - 1, low = bottom - 1;
    FillClipped(*this, {left - back + width, top - back + width, last - back, low - back}, fill);
    FillClipped(*this, {left, top - back, right, top - back + width}, pen);
    FillClipped(*this, {left, low - back, right, low - back + width}, pen);
    FillClipped(*this, {left - back, top, left - back + width, bottom}, pen);
    FillClipped(*this, {last - back, top, last - back + width, bottom}, pen);
    for (int cx : {left, last})
        for (int cy : {top, low}) round.Stamp(*this, cx, cy, pen);
}

std::unique_ptr<Surface> CreateSurface(int width, int height) {
    if (SurfaceRefusedNow()) return nullptr;
    if (width <= 0 || height <= 0 || width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE) return nullptr;
    return std::make_unique<Surface>(width, height);
}

std::unique_ptr<Surface> CreateSurface(int width, int height, std::vector<Pixel>&& pixels) {
    if (SurfaceRefusedNow()) return nullptr;
    if (width <= 0 || height <= 0 || width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE) return nullptr;
    return std::make_unique<Surface>(width, height, std::move(pixels));
}

void SetDisplayFaults(const DisplayFaults& faults) {
    std::lock_guard lock(g_faultLock);
    g_faults = faults;
}

const DisplayFaults& GetDisplayFaults() {
    return g_faults;
}

bool SurfaceRefusedNow() {
    std::lock_guard lock(g_faultLock);
    if (g_faults.refuseAllSurfaces) return true;
    if (g_faults.refuseSurfaceAt < 0) return false;
    return g_faults.refuseSurfaceAt-- == 0;
}

void LoseAllSurfaces() {
    std::lock_guard lock(RegistryLock());
    for (Surface* s : Registry()) s->MarkLost();
}

}  // namespace compat::display
