/*
 * Turns a canvas into the bytes of a bitmap file, held in one string. PaletteOf first tries to
 * number the canvas's colours; if that works, the pixels are written as one-byte indexes after the
 * palette, otherwise as three bytes each. Both ways compute the padded row length first, because
 * PutHeaders needs it for the sizes that stand ahead of the pixels.
 */
#include "tools/BmpWriter.h"

#include <cstdint>
#include <map>
#include <vector>

namespace demo {

namespace {

constexpr uint32_t FILE_HEADER_BYTES = 14;
constexpr uint32_t INFO_HEADER_BYTES = 40;

// Lowest byte first, as the format wants: 1078 is 0x436, so four bytes come out as 36 04 00 00.
void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

void PutHeaders(std::string& out, const Canvas& c, int bits, uint32_t paletteEntries, uint32_t rowBytes) {
    // Palette entries take 4 bytes each. Two colours put the pixels at 14 + 40 + 8 = 62, a full
    // palette at 1078.
    const uint32_t pixelOffset = FILE_HEADER_BYTES + INFO_HEADER_BYTES + paletteEntries * 4;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(c.Height());
    out += "BM";
    Put(out, pixelOffset + pixelBytes, 4);
    Put(out, 0, 4);
    Put(out, pixelOffset, 4);
    Put(out, INFO_HEADER_BYTES, 4);
    Put(out, static_cast<uint32_t>(c.Width()), 4);
    Put(out, static_cast<uint32_t>(c.Height()), 4);  // positive: rows bottom-up
    Put(out, 1, 2);
    Put(out, static_cast<uint32_t>(bits), 2);
    Put(out, 0, 4);  // no compression
    Put(out, pixelBytes, 4);
    Put(out, 2835, 4);  // 72 dots per inch
    Put(out, 2835, 4);
    Put(out, paletteEntries, 4);
    Put(out, 0, 4);
}

// The canvas's colours in the order they first appear, top row first; empty when there are more
// than 256.
std::vector<Colour> PaletteOf(const Canvas& c, std::map<Colour, uint8_t>& index) {
    std::vector<Colour> palette;
    for (Colour colour : c.Pixels()) {
        if (index.count(colour)) continue;
        // Index 255 is the last that fits a byte, so the 257th colour gives up. The map is cleared
        // along with the palette so that no half-built numbering is left.
        if (palette.size() == 256) {
            index.clear();
            return {};
        }
        index[colour] = static_cast<uint8_t>(palette.size());
        palette.push_back(colour);
    }
    return palette;
}

}  // namespace

std::string EncodeBmp(const Canvas& c) {
    std::string out;
    std::map<Colour, uint8_t> index;
    const std::vector<Colour> palette = PaletteOf(c, index);
    // A canvas without pixels also has an empty palette and takes the 24-bit way.
    if (!palette.empty()) {
        // Rows are padded to a multiple of 4 bytes: a width of 42 gives 45 / 4 * 4 = 44, so two
        // zero bytes follow the indexes.
        const uint32_t rowBytes = (static_cast<uint32_t>(c.Width()) + 3) / 4 * 4;
        PutHeaders(out, c, 8, static_cast<uint32_t>(palette.size()), rowBytes);
        for (Colour colour : palette) {
            out.push_back(static_cast<char>(BlueOf(colour)));
            out.push_back(static_cast<char>(GreenOf(colour)));
            out.push_back(static_cast<char>(RedOf(colour)));
            out.push_back(0);
        }
        for (int y = c.Height() - 1; y >= 0; --y) {
            for (int x = 0; x < c.Width(); ++x) out.push_back(static_cast<char>(index[c.At(x, y)]));
            out.append(rowBytes - static_cast<uint32_t>(c.Width()), '\0');
        }
        return out;
    }
    // The same rounding on 3 bytes per pixel: 42 pixels are 126 bytes and become 128.
    const uint32_t rowBytes = (static_cast<uint32_t>(c.Width()) * 3 + 3) / 4 * 4;
    PutHeaders(out, c, 24, 0, rowBytes);
    for (int y = c.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < c.Width(); ++x) {
            const Colour colour = c.At(x, y);
            out.push_back(static_cast<char>(BlueOf(colour)));
            out.push_back(static_cast<char>(GreenOf(colour)));
            out.push_back(static_cast<char>(RedOf(colour)));
        }
        out.append(rowBytes - static_cast<uint32_t>(c.Width()) * 3, '\0');
    }
    return out;
}

}  // namespace demo
