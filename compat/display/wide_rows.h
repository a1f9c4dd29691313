#pragma once
// Row kernels of the surface's copies for processors with 512-bit vector units
// and per-pixel store masks, used by surface.cpp where the processor has them.
// Every kernel writes exactly the pixels of its portable counterpart.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "compat/display/color.h"

namespace compat::display::wide {

// True when the processor has the units and the kernels are allowed.
bool Available();
// Test hook: false makes every copy take the portable code.
void Allow(bool allowed);

struct Span {
    uint16_t begin;
    uint16_t end;
};

// A keyed copy by runs. Row r of the copy reads source row `source` +
// r * sourceStride and writes target row `target` + r * targetStride; its
// runs are spans[rowSpans[r]] to spans[rowSpans[r + 1]], in columns of the
// source row, cut to the visible columns [shown, shownEnd). Source column s
// lands on target column base + s.
struct SpanCopy {
    const Pixel* source;
    size_t sourceStride;
    Pixel* target;
    size_t targetStride;
    const Span* spans;
    const uint32_t* rowSpans;
    int rows;
    int shown;
    int shownEnd;
    int base;
    // True when every run lies inside [shown, shownEnd) and none needs cutting.
    bool uncut;
};
void CopySpans(const SpanCopy& copy);

// The sampling of one stretch, worked out once for all its rows: per block of
// 32 destination pixels the lowest source column read and the byte order that
// picks each pixel from the 64 pixels from there, or a base of -1 where the
// block reads from further apart (it is then read pixel by pixel).
struct Sampler {
    std::vector<int> column;  // per destination pixel: the source column read
    std::vector<int> base;
    std::vector<uint8_t> order;  // 64 per block
};
Sampler MakeSampler(std::vector<int> column);

// One destination row of a stretch: to[i] = from[column[i]], and keyed, only
// where that pixel is not `key`. `readable`: how many pixels from `from` on
// lie in the source.
void SampleRow(Pixel* to, const Pixel* from, const Sampler& sampler, size_t readable, bool keyed, Pixel key);

}  // namespace compat::display::wide
