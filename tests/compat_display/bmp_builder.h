#pragma once
// Bitmap files built byte by byte in the tests, so every header field can be set
// (or broken) on purpose.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace bmp_test {

struct BmpLayout {
    int32_t width = 1;
    int32_t height = 1;  // negative: top-down
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t headerSize = 40;
    uint32_t colorsUsed = 0;
    std::vector<uint32_t> palette;  // 0x00RRGGBB as stored (blue lowest)
    std::vector<uint32_t> masks;    // red, green, blue; after a 40-byte header or inside a larger one
    std::vector<uint8_t> data;      // the pixel data as stored
    int64_t dataOffsetDelta = 0;    // added to the right offset (to break it)
    int64_t sizeImage = -1;         // -1: the data's size
};

inline void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline std::vector<uint8_t> Build(const BmpLayout& layout) {
    const bool masksAfter = layout.headerSize == 40 && !layout.masks.empty();
    const size_t tables = (masksAfter ? 12 : 0) + layout.palette.size() * 4;
    const size_t offset = 14 + layout.headerSize + tables;
    std::vector<uint8_t> out(offset, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 10, static_cast<uint32_t>(static_cast<int64_t>(offset) + layout.dataOffsetDelta));
    Put32(out, 14, layout.headerSize);
    Put32(out, 18, static_cast<uint32_t>(layout.width));
    Put32(out, 22, static_cast<uint32_t>(layout.height));
    out[26] = 1;
    out[28] = static_cast<uint8_t>(layout.bitCount);
    out[29] = static_cast<uint8_t>(layout.bitCount >> 8);
    Put32(out, 30, layout.compression);
    Put32(out, 34, static_cast<uint32_t>(layout.sizeImage < 0 ? layout.data.size() : layout.sizeImage));
    Put32(out, 46, layout.colorsUsed);
    size_t at = 14 + layout.headerSize;
    if (!layout.masks.empty()) {
        const size_t maskAt = masksAfter ? at : 14 + 40;
        for (size_t i = 0; i < layout.masks.size() && i < 3; ++i) Put32(out, maskAt + 4 * i, layout.masks[i]);
        if (masksAfter) at += 12;
    }
    for (uint32_t c : layout.palette) {
        Put32(out, at, c);
        at += 4;
    }
    out.insert(out.end(), layout.data.begin(), layout.data.end());
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    return out;
}

// An uncompressed 24-bit bottom-up bitmap whose pixel (x, y) has colour(x, y) as 0x00RRGGBB.
inline std::vector<uint8_t> Build24(int width, int height, const std::function<uint32_t(int, int)>& colour) {
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    layout.data.assign(row * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            uint8_t* p = layout.data.data() + row * (height - 1 - y) + 3 * x;
            p[0] = static_cast<uint8_t>(c);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c >> 16);
        }
    return Build(layout);
}

// RLE8 data as an ordinary paint program writes it, bottom row first: each row
// in runs of at most 255 equal indices, an end of line after it, and the end
// of the picture after the last.
inline std::vector<uint8_t> RunLength8(int width, int height, const std::function<uint8_t(int, int)>& index) {
    std::vector<uint8_t> data;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width;) {
            const uint8_t value = index(x, y);
            int count = 1;
            while (count < 255 && x + count < width && index(x + count, y) == value) ++count;
            data.insert(data.end(), {static_cast<uint8_t>(count), value});
            x += count;
        }
        data.insert(data.end(), {0, 0});
    }
    data.insert(data.end(), {0, 1});
    return data;
}

// A bitmap with the 12-byte core header; its palette entries are three bytes (blue, green, red).
struct CoreLayout {
    uint16_t width = 1;
    uint16_t height = 1;
    uint16_t bitCount = 24;
    uint16_t planes = 1;
    std::vector<uint32_t> palette;  // 0x00RRGGBB; the file holds as many entries as given
    std::vector<uint8_t> data;      // the pixel data as stored, bottom row first
    int64_t dataOffsetDelta = 0;
};

inline std::vector<uint8_t> BuildCore(const CoreLayout& layout) {
    const size_t offset = 14 + 12 + layout.palette.size() * 3;
    std::vector<uint8_t> out(14 + 12, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 10, static_cast<uint32_t>(static_cast<int64_t>(offset) + layout.dataOffsetDelta));
    Put32(out, 14, 12);
    const uint16_t fields[] = {layout.width, layout.height, layout.planes, layout.bitCount};
    for (size_t i = 0; i < 4; ++i) {
        out[18 + 2 * i] = static_cast<uint8_t>(fields[i]);
        out[19 + 2 * i] = static_cast<uint8_t>(fields[i] >> 8);
    }
    for (uint32_t c : layout.palette)
        out.insert(out.end(),
                   {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16)});
    out.insert(out.end(), layout.data.begin(), layout.data.end());
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace bmp_test
