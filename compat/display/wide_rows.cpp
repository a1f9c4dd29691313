/*
 * Copies and stretches rows of 16-bit pixels up to 32 at a time with AVX-512 instructions, storing
 * through masks so that skipped pixels keep what the target had. The kernels do not test the
 * processor themselves, so Available must have answered true before CopySpans or SampleRow runs. A
 * keyed copy goes straight through CopySpans; a stretch calls MakeSampler once and hands the
 * result to SampleRow for each row. On other architectures the same functions exist, but Available
 * answers false and the kernels draw nothing.
 */
#include "compat/display/wide_rows.h"

#include <algorithm>
#include <atomic>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace compat::display::wide {

namespace {

// Relaxed access is enough because the flag stands alone and publishes no other data.
std::atomic<bool> g_allowed{true};

}  // namespace

#if defined(__x86_64__)

namespace {

bool ProcessorHasUnits() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
                            __builtin_cpu_supports("bmi2");
    return has;
}

// Only functions marked with this may use the wider instructions, so the rest of the file still
// runs on any x86-64 processor. Inline helpers carry it too, or they could not use the intrinsics.
#define KYV_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,bmi,bmi2")))

// The low n bits, all of them from 32 on (bzhi alone reads only the low byte of n).
KYV_AVX512 inline __mmask32 Lanes(int n) {
    // Without the min, 256 pixels left would have a low byte of 0 and give an empty mask.
    return static_cast<__mmask32>(_bzhi_u32(~0u, static_cast<unsigned>(std::min(n, 32))));
}

// n pixels (n >= 1): up to 64 with two masked pieces and no branch on the
// length, more in whole pieces, the last one overlapping the one before it.
// Masked-off pixels are neither read nor written.
KYV_AVX512 inline void CopyRun(Pixel* to, const Pixel* from, int n) {
    if (n <= 64) [[likely]] {
        // For n = 40 the first mask has all 32 bits and the second its low 8. Up to 32 the second
        // is zero, so nothing past the run is touched.
        const uint64_t lanes = _bzhi_u64(~uint64_t{0}, static_cast<unsigned>(n));
        const __mmask32 first = static_cast<__mmask32>(lanes), second = static_cast<__mmask32>(lanes >> 32);
        const __m512i a = _mm512_maskz_loadu_epi16(first, from);
        const __m512i b = _mm512_maskz_loadu_epi16(second, from + 32);
        _mm512_mask_storeu_epi16(to, first, a);
        _mm512_mask_storeu_epi16(to + 32, second, b);
        return;
    }
    int i = 0;
    for (; i + 32 <= n; i += 32) _mm512_storeu_si512(to + i, _mm512_loadu_si512(from + i));
    // For n = 70 the loop covers 0 to 63 and this piece 38 to 69. More than 64 pixels are certain
    // here, so n - 32 cannot fall before the run.
    if (i < n) _mm512_storeu_si512(to + n - 32, _mm512_loadu_si512(from + n - 32));
}

}  // namespace

bool Available() {
    return g_allowed.load(std::memory_order_relaxed) && ProcessorHasUnits();
}

KYV_AVX512 void CopySpans(const SpanCopy& c) {
    // Held in locals: as far as the compiler knows the stores could change the
    // description, which would then be read again for every run.
    const Pixel* from = c.source;
    Pixel* to = c.target;
    const size_t sourceStride = c.sourceStride, targetStride = c.targetStride;
    const Span* const spans = c.spans;
    const uint32_t* rowSpans = c.rowSpans;
    const int base = c.base;
    if (c.uncut) {
        // rowSpans moves one entry per row: the end of one row's runs is the start of the next, so
        // the table needs rows + 1 entries.
        for (int r = 0; r < c.rows; ++r, from += sourceStride, to += targetStride, ++rowSpans)
            for (uint32_t k = rowSpans[0], last = rowSpans[1]; k < last; ++k)
                CopyRun(to + (base + spans[k].begin), from + spans[k].begin, spans[k].end - spans[k].begin);
        return;
    }
    const int shown = c.shown, shownEnd = c.shownEnd;
    for (int r = 0; r < c.rows; ++r, from += sourceStride, to += targetStride, ++rowSpans)
        for (uint32_t k = rowSpans[0], last = rowSpans[1]; k < last; ++k) {
            const int begin = std::max<int>(spans[k].begin, shown),
                      end = std::min<int>(spans[k].end, shownEnd);
            // A run 10 to 50 shown in 20 to 40 copies 20 pixels. One wholly outside ends up with
            // begin >= end and must be skipped, as CopyRun needs at least one pixel.
            if (begin < end) CopyRun(to + (base + begin), from + begin, end - begin);
        }
}

Sampler MakeSampler(std::vector<int> column) {
    Sampler sampler;
    // Rounded up: 70 columns make 3 blocks, the last with 6.
    const size_t count = column.size(), blocks = (count + 31) / 32;
    sampler.base.assign(blocks, -1);
    sampler.order.assign(blocks * 64, 0);
    for (size_t b = 0; b < blocks; ++b) {
        const int* c = column.data() + 32 * b;
        const size_t n = std::min<size_t>(32, count - 32 * b);
        const int low = *std::min_element(c, c + n), high = *std::max_element(c, c + n);
        // Two registers hold 64 pixels, so offsets 0 to 63 can be reached. Steps of 2 columns span
        // 62 and fit; steps of 3 span 93 and leave the base at -1.
        if (high - low > 63) continue;
        sampler.base[b] = low;
        for (size_t k = 0; k < n; ++k) {
            // The shuffle works on bytes, so each pixel needs two indexes: a column 5 above the
            // lowest takes bytes 10 and 11. Offsets count from the minimum, so columns may also
            // run backwards.
            sampler.order[64 * b + 2 * k] = static_cast<uint8_t>(2 * (c[k] - low));
            sampler.order[64 * b + 2 * k + 1] = static_cast<uint8_t>(2 * (c[k] - low) + 1);
        }
    }
    // Moved last, because c points into column throughout the loop.
    sampler.column = std::move(column);
    return sampler;
}

KYV_AVX512 void SampleRow(Pixel* to, const Pixel* from, const Sampler& sampler, size_t readable, bool keyed,
                          Pixel key) {
    const int count = static_cast<int>(sampler.column.size());
    const __m512i keys = _mm512_set1_epi16(static_cast<short>(key));
    const int* base = sampler.base.data();
    const uint8_t* order = sampler.order.data();
    for (int done = 0; done < count; done += 32, ++base, order += 64) {
        const __mmask32 lanes = Lanes(count - done);
        __m512i pixels;
        if (*base >= 0) [[likely]] {
            // The 64 pixels from the block's lowest column: read whole, as masked
            // loads are slow on some processors, except at the end of the source.
            const Pixel* at = from + *base;
            const size_t left = readable - static_cast<size_t>(*base);
            __m512i low, high;
            if (left >= 64) [[likely]] {
                low = _mm512_loadu_si512(at);
                high = _mm512_loadu_si512(at + 32);
            } else {
                // With 40 pixels left, the first load is whole and the second reads 8. The lanes
                // zeroed here are never picked, provided the block's columns lie within the
                // readable pixels.
                const uint64_t reach = _bzhi_u64(~uint64_t{0}, static_cast<unsigned>(left));
                low = _mm512_maskz_loadu_epi16(static_cast<__mmask32>(reach), at);
                high = _mm512_maskz_loadu_epi16(static_cast<__mmask32>(reach >> 32), at + 32);
            }
            pixels = _mm512_permutex2var_epi8(low, _mm512_loadu_si512(order), high);
        } else {
            // The aligned load below needs the 64-byte alignment. Entries past n stay zero and are
            // masked off at the store.
            alignas(64) Pixel picked[32] = {};
            const int n = std::min(32, count - done);
            for (int k = 0; k < n; ++k) picked[k] = from[sampler.column[static_cast<size_t>(done + k)]];
            pixels = _mm512_load_si512(picked);
        }
        const __mmask32 shown = keyed ? lanes & _mm512_cmpneq_epi16_mask(pixels, keys) : lanes;
        _mm512_mask_storeu_epi16(to + done, shown, pixels);
    }
}

#else

bool Available() {
    return false;
}
void CopySpans(const SpanCopy&) {}
// Keeps the columns but leaves base and order empty.
Sampler MakeSampler(std::vector<int> column) {
    return {std::move(column), {}, {}};
}
void SampleRow(Pixel*, const Pixel*, const Sampler&, size_t, bool, Pixel) {}

#endif

void Allow(bool allowed) {
    g_allowed.store(allowed, std::memory_order_relaxed);
}

}  // namespace compat::display::wide
