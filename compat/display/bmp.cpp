/*
 * Turns bitmap bytes into pictures, and surfaces into 24-bit bitmap bytes. Reading runs in a fixed
 * order: ReadLayout checks the headers and collects masks, palette and data offset in a Layout,
 * SizeFitsItsData bounds the claimed size, and after that Decode allocates the pixels and has
 * DecodeRows or DecodeRunLength fill them. Later stages index the file without repeating the
 * header checks, so the order must stay. Both picture types share this path and differ only in the
 * convert function applied to each colour. A failure at any stage yields nullopt, not a partial
 * picture.
 */
#include "compat/display/bmp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <fstream>
#include <iterator>

#include "compat/system/regular_file.h"

namespace compat::display {

namespace {

// Values of the compression field at offset 30; the switch in ReadLayout refuses all others.
constexpr uint32_t COMPRESSION_RGB = 0, COMPRESSION_RLE8 = 1, COMPRESSION_RLE4 = 2,
                   COMPRESSION_BIT_FIELDS = 3;

// Built byte by byte, so neither alignment nor the host's byte order matters. There is no bounds
// check here: callers compare the file size with the header size before reading.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}
uint16_t U16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// One channel of a bit-field pixel: where it sits and how wide it is.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    // The channel's largest value once shifted down, such as 31 for five bits.
    uint32_t max = 0;

    // Scales the channel to 0..255, rounding to nearest: a five-bit 16 gives (16 * 255 + 15) / 31
    // = 132. The division relies on MakeChannel having refused a zero mask, which leaves max at
    // least 1.
    int Expand(uint32_t value) const {
        const uint32_t v = (value & mask) >> shift;
        return static_cast<int>((v * 255 + max / 2) / max);
    }
};

std::optional<Channel> MakeChannel(uint32_t mask, int bitCount) {
    if (mask == 0) return std::nullopt;
    // A mask may not reach above the pixel's own bits. The 32-bit case is left out because
    // shifting a 32-bit value by 32 is undefined.
    if (bitCount < 32 && (mask >> bitCount) != 0) return std::nullopt;
    const int shift = std::countr_zero(mask);
    const uint32_t bits = mask >> shift;
    // A run of ones plus one shares no bit with the run: 0x07E0 shifts down to 0x3F, and 0x3F &
    // 0x40 is 0. A mask with a gap, such as 5, leaves 5 & 6 = 4 and is refused.
    if ((bits & (bits + 1)) != 0) return std::nullopt;  // not one run of bits
    return Channel{mask, shift, bits};
}

// What the header readers hand to the decoders. The palette is filled for depths up to 8 and the
// channels, in the order red, green, blue, for 16 and 32; other depths leave them at their
// defaults.
struct Layout {
    int width = 0;
    int height = 0;  // always positive
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = 0;
    std::array<Channel, 3> channels{};
    std::vector<ColorRef> palette;
    size_t dataOffset = 0;
};

// A palette may hold fewer entries than the depth can index, for example 200 at 8 bits, so an
// index past its end gives black instead of a read outside the vector.
ColorRef PaletteColour(const Layout& layout, uint32_t index) {
    return index < layout.palette.size() ? layout.palette[index] : ColorRef{0};
}

// Field offsets in the readers count from the start of the file, so offset 18 is four bytes into
// the header that follows these 14.
constexpr size_t FILE_HEADER = 14;
constexpr uint32_t CORE_HEADER = 12;

// The pixel data must start after the headers and inside the file.
bool TakeDataOffset(std::span<const uint8_t> file, size_t headersEnd, Layout& layout) {
    layout.dataOffset = U32(file, 10);
    // The upper bound also keeps file.size() - dataOffset in SizeFitsItsData from wrapping. An
    // offset equal to the file size passes here, but both decoding paths then fail for lack of
    // data.
    return layout.dataOffset >= headersEnd && layout.dataOffset <= file.size();
}

// The 12-byte core header that older tools write: 16-bit sizes, rows always bottom-up, no
// compression, and a palette of three-byte entries, as many as the depth has.
std::optional<Layout> ReadCoreLayout(std::span<const uint8_t> file) {
    if (file.size() < FILE_HEADER + CORE_HEADER) return std::nullopt;
    Layout layout;
    layout.width = U16(file, 18);
    layout.height = U16(file, 20);
    const uint16_t planes = U16(file, 22);
    layout.bitCount = U16(file, 24);
    layout.compression = COMPRESSION_RGB;
    // These sizes were read as unsigned 16-bit values, so zero and the upper limit are the only
    // bounds to test.
    if (planes != 1 || layout.width == 0 || layout.width > MAX_SURFACE_SIDE || layout.height == 0 ||
        layout.height > MAX_SURFACE_SIDE)
        return std::nullopt;
    if (layout.bitCount != 1 && layout.bitCount != 4 && layout.bitCount != 8 && layout.bitCount != 24)
        return std::nullopt;
    const size_t tableAt = FILE_HEADER + CORE_HEADER;
    if (layout.bitCount <= 8) {
        // This header has no colour count, so the full table must be present: at 8 bits that is
        // 256 * 3 = 768 bytes after the first 26.
        const uint32_t count = 1u << layout.bitCount;
        if (file.size() < tableAt + size_t{count} * 3) return std::nullopt;
        for (uint32_t i = 0; i < count; ++i) {
            const size_t at = tableAt + size_t{i} * 3;
            // Entries are stored blue, green, red, while MakeColorRef takes red first.
            layout.palette.push_back(MakeColorRef(file[at + 2], file[at + 1], file[at]));
        }
    }
    if (!TakeDataOffset(file, tableAt, layout)) return std::nullopt;
    return layout;
}

// Guard: pictures are untrusted; every size, offset, palette count, row and run
// is checked against the file, so a bad one is refused instead of read past the
// end of the file or of the picture.
std::optional<Layout> ReadLayout(std::span<const uint8_t> file) {
    // The four extra bytes make the header size field readable, which decides how everything after
    // it is laid out.
    if (file.size() < FILE_HEADER + 4) return std::nullopt;
    if (file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const uint32_t headerSize = U32(file, 14);
    // The core header has 16-bit sizes at other offsets, so it must branch off before the 32-bit
    // fields are read.
    if (headerSize == CORE_HEADER) return ReadCoreLayout(file);
    if (headerSize != 40 && headerSize != 108 && headerSize != 124) return std::nullopt;
    // From here at least 54 bytes exist, which covers each fixed field read below, the last ending
    // at offset 49.
    if (file.size() < FILE_HEADER + headerSize) return std::nullopt;

    Layout layout;
    const int32_t width = static_cast<int32_t>(U32(file, 18));
    const int32_t height = static_cast<int32_t>(U32(file, 22));
    const uint16_t planes = U16(file, 26);
    layout.bitCount = U16(file, 28);
    layout.compression = U32(file, 30);
    const uint32_t colorsUsed = U32(file, 46);
    if (planes != 1 || width <= 0 || width > MAX_SURFACE_SIDE || height == 0) return std::nullopt;
    // The range is tested before the sign is dropped below, because the lowest 32-bit value has no
    // positive counterpart.
    if (height < -MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE) return std::nullopt;
    layout.width = width;
    layout.height = height < 0 ? -height : height;
    layout.topDown = height < 0;

    switch (layout.compression) {
        case COMPRESSION_RGB:
            if (layout.bitCount != 1 && layout.bitCount != 4 && layout.bitCount != 8 &&
                layout.bitCount != 16 && layout.bitCount != 24 && layout.bitCount != 32)
                return std::nullopt;
            break;
        case COMPRESSION_RLE8:
            // DecodeRunLength counts rows from the bottom, so a top-down run-length picture has no
            // meaning there and is refused.
            if (layout.bitCount != 8 || layout.topDown) return std::nullopt;
            break;
        case COMPRESSION_RLE4:
            if (layout.bitCount != 4 || layout.topDown) return std::nullopt;
            break;
        case COMPRESSION_BIT_FIELDS:
            if (layout.bitCount != 16 && layout.bitCount != 32) return std::nullopt;
            break;
        default:
            return std::nullopt;
    }

    size_t tableAt = FILE_HEADER + headerSize;
    if (layout.bitCount == 16 || layout.bitCount == 32) {
        // Without bit fields the masks are fixed: five bits per channel at 16 bits per pixel,
        // eight at 32.
        std::array<uint32_t, 3> masks = layout.bitCount == 16
                                            ? std::array<uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                            : std::array<uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
        if (layout.compression == COMPRESSION_BIT_FIELDS) {
            // Offset 54 serves both cases. After a 40-byte header the masks are extra data that
            // pushes the palette position on by 12; in the longer headers the same offset lies
            // inside the header, whose size is already checked.
            size_t maskAt = FILE_HEADER + 40;
            if (headerSize == 40) {
                if (file.size() < tableAt + 12) return std::nullopt;
                tableAt += 12;
            }
            for (size_t i = 0; i < 3; ++i) masks[i] = U32(file, maskAt + 4 * i);
        }
        for (size_t i = 0; i < 3; ++i) {
            auto channel = MakeChannel(masks[i], layout.bitCount);
            if (!channel) return std::nullopt;
            layout.channels[i] = *channel;
        }
    }

    if (layout.bitCount <= 8) {
        const uint32_t most = 1u << layout.bitCount;
        // Zero stands for a full table, so a 4-bit picture then needs 16 entries of four bytes.
        // The fourth byte of each entry is ignored.
        const uint32_t count = colorsUsed == 0 ? most : colorsUsed;
        if (count > most) return std::nullopt;
        if (file.size() < tableAt + size_t{count} * 4) return std::nullopt;
        for (uint32_t i = 0; i < count; ++i) {
            const size_t at = tableAt + size_t{i} * 4;
            layout.palette.push_back(MakeColorRef(file[at + 2], file[at + 1], file[at]));
        }
        tableAt += size_t{count} * 4;
    }

    // The lower bound is the end of the info header; masks or a palette after it do not move it.
    if (!TakeDataOffset(file, FILE_HEADER + headerSize, layout)) return std::nullopt;
    return layout;
}

// Rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 120 bits, and (120 + 31) /
// 32 * 4 gives 16 bytes for 15 bytes of colour.
uint64_t RowBytes(const Layout& layout) {
    return (uint64_t{static_cast<uint32_t>(layout.width)} * layout.bitCount + 31) / 32 * 4;
}

// Uncompressed rows must all lie in the file; checked before the picture is made,
// so a short file cannot ask for a huge picture.
bool RowsFitTheFile(std::span<const uint8_t> file, const Layout& layout) {
    return layout.dataOffset + RowBytes(layout) * static_cast<uint64_t>(layout.height) <= file.size();
}

// Guard: a header may claim any size up to the largest surface side, and a run-length
// picture of a few bytes claiming 16384 x 16384 was decoded into half a gigabyte on
// every read. A picture must be one the game can use (at most MAX_BMP_PIXELS pixels)
// and one its data can fill: uncompressed rows must all lie in the file, and
// run-length data beyond the first RLE_FREE_PIXELS pixels must come to at least one
// byte per RLE_PIXELS_PER_BYTE pixels (the runs of any ordinary encoder come to one
// per 128 at most).
bool SizeFitsItsData(std::span<const uint8_t> file, const Layout& layout) {
    const uint64_t pixels =
        uint64_t{static_cast<uint32_t>(layout.width)} * static_cast<uint32_t>(layout.height);
    if (pixels > MAX_BMP_PIXELS) return false;
    const bool runLength = layout.compression == COMPRESSION_RLE8 || layout.compression == COMPRESSION_RLE4;
    if (!runLength) return RowsFitTheFile(file, layout);
    // A 4096 x 4096 picture has 15728640 pixels beyond the free ones and so needs at least 61440
    // bytes from the data offset on.
    return pixels <= RLE_FREE_PIXELS + RLE_PIXELS_PER_BYTE * (file.size() - layout.dataOffset);
}

// Pictures are decoded into the file's own colours, then each one converted
// to the output's pixel type (the display's 565, or the colour itself).
template <typename Px, typename Convert>
bool DecodeRows(std::span<const uint8_t> file, const Layout& layout, std::vector<Px>& pixels,
                Convert convert) {
    const uint64_t rowBytes = RowBytes(layout);
    if (!RowsFitTheFile(file, layout)) return false;
    for (int row = 0; row < layout.height; ++row) {
        const uint8_t* src = file.data() + layout.dataOffset + rowBytes * row;
        // In a bottom-up file the first stored row is the picture's last, while the output runs
        // top to bottom.
        const int y = layout.topDown ? row : layout.height - 1 - row;
        Px* out = pixels.data() + static_cast<size_t>(y) * layout.width;
        for (int x = 0; x < layout.width; ++x) {
            switch (layout.bitCount) {
                case 1:
                    // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted
                    // right by 5.
                    out[x] = convert(PaletteColour(layout, src[x >> 3] >> (7 - (x & 7)) & 1));
                    break;
                case 4:
                    // The even pixel of each pair is in the high half of the byte.
                    out[x] = convert(PaletteColour(layout, (x & 1) ? src[x >> 1] & 0x0F : src[x >> 1] >> 4));
                    break;
                case 8:
                    out[x] = convert(PaletteColour(layout, src[x]));
                    break;
                case 24:
                    out[x] = convert(MakeColorRef(src[3 * x + 2], src[3 * x + 1], src[3 * x]));
                    break;
                // Only 16 and 32 bits arrive here, since ReadLayout refuses other depths, and for
                // both it has set the channels.
                default: {
                    const uint8_t* p = src + (layout.bitCount / 8) * x;
                    const uint32_t value = layout.bitCount == 16
                                               ? uint32_t{p[0]} | uint32_t{p[1]} << 8
                                               : uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                                     uint32_t{p[3]} << 24;
                    out[x] = convert(MakeColorRef(layout.channels[0].Expand(value),
                                                  layout.channels[1].Expand(value),
                                                  layout.channels[2].Expand(value)));
                }
            }
        }
    }
    return true;
}

// Run-length data: pixels that the runs skip stay black.
template <typename Px, typename Convert>
bool DecodeRunLength(std::span<const uint8_t> file, const Layout& layout, std::vector<Px>& pixels,
                     Convert convert) {
    const bool four = layout.compression == COMPRESSION_RLE4;
    size_t at = layout.dataOffset;
    int x = 0, row = 0;  // row counts from the bottom
    // Pixels beyond the right edge or above the top row are dropped, yet x still advances, so an
    // overlong run does not spill into the next row.
    auto put = [&](uint32_t index) {
        if (x < layout.width && row < layout.height)
            pixels[static_cast<size_t>(layout.height - 1 - row) * layout.width + x] =
                convert(PaletteColour(layout, index));
        ++x;
    };
    while (true) {
        // Each step needs a two-byte code, so data that stops without an end-of-picture code is
        // refused.
        if (at + 2 > file.size()) return false;
        const uint8_t count = file[at], value = file[at + 1];
        at += 2;
        if (count > 0) {
            // In RLE4 the value byte holds two alternating indices: count 5 with value 0x12 draws
            // 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++row;
        } else if (value == 1) {  // end of picture
            return true;
        } else if (value == 2) {  // move right and up
            if (at + 2 > file.size()) return false;
            // Both distances are unsigned bytes, so the position only moves right and up.
            x += file[at];
            row += file[at + 1];
            at += 2;
        } else {  // a literal run, padded to a 16-bit boundary
            // Values 0 to 2 are taken by the codes above, so a literal run has 3 to 255 pixels.
            // Five RLE4 pixels take 3 bytes, and the position then moves on by 4.
            const size_t bytes = four ? (size_t{value} + 1) / 2 : value;
            // The padding byte is not counted here. If it is absent, the position ends one past
            // the file and the test at the top of the loop refuses the data.
            if (at + bytes > file.size()) return false;
            for (int i = 0; i < value; ++i) {
                const uint8_t b = four ? file[at + i / 2] : file[at + i];
                put(four ? ((i & 1) ? b & 0x0F : b >> 4) : b);
            }
            at += (bytes + 1) & ~size_t{1};
        }
        // A row equal to the height is allowed, because an end-of-line code after the top row may
        // precede the end-of-picture code; put draws nothing there.
        if (row > layout.height) return false;
    }
}

template <typename Picture, typename Convert>
std::optional<Picture> Decode(std::span<const uint8_t> file, Convert convert) {
    auto layout = ReadLayout(file);
    if (!layout) return std::nullopt;
    // Must come before the pixels are allocated: it limits what a header's claimed size can make
    // this function reserve.
    if (!SizeFitsItsData(file, *layout)) return std::nullopt;
    const bool runLength = layout->compression == COMPRESSION_RLE8 || layout->compression == COMPRESSION_RLE4;
    Picture picture;
    picture.width = layout->width;
    picture.height = layout->height;
    auto& pixels = picture.pixels;
    // Zero is black in both pixel types, which gives skipped run-length pixels their colour. The
    // decoders write by index and rely on this full size.
    pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
    const bool ok = runLength ? DecodeRunLength(file, *layout, pixels, convert)
                              : DecodeRows(file, *layout, pixels, convert);
    if (!ok) return std::nullopt;
    return picture;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
    compat::system::RegularFile in(path);
    if (!in.IsOpen()) return std::nullopt;
    const uint64_t size = in.Size();
    // Far beyond the largest picture a surface can hold.
    if (size > (uint64_t{1} << 31)) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.ReadExactly(bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<Image> DecodeBmp(std::span<const uint8_t> file) {
    return Decode<Image>(file, [](ColorRef c) { return ToPixel(c); });
}

// Nothing is returned both for a file that cannot be read and for one that is refused, so callers
// cannot tell the two apart.
std::optional<Image> ReadBmpFile(const std::filesystem::path& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return DecodeBmp(*bytes);
}

std::optional<ColorImage> DecodeBmpColors(std::span<const uint8_t> file) {
    // The colour passes through unchanged, so no low bits are lost as they are in the 565 form.
    return Decode<ColorImage>(file, [](ColorRef c) { return c; });
}

std::optional<ColorImage> ReadBmpFileColors(const std::filesystem::path& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return DecodeBmpColors(*bytes);
}

std::vector<uint8_t> EncodeBmp24(const Surface& surface) {
    const int w = surface.Width(), h = surface.Height();
    // Rounds up to a multiple of four, as the format requires: a width of 5 gives (15 + 3) & ~3 =
    // 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    const uint32_t dataSize = rowBytes * static_cast<uint32_t>(h);
    // The 54 bytes are the file header and a 40-byte info header. Zero filling supplies the row
    // padding and the fields not set below, among them compression, where 0 means uncompressed.
    std::vector<uint8_t> out(54 + dataSize, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<uint32_t>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    // A positive height declares bottom-up rows, which is why the loop below stores row y at h - 1
    // - y.
    put32(22, static_cast<uint32_t>(h));
    // Planes and bit depth are 16-bit fields whose high bytes stay zero.
    out[26] = 1;
    out[28] = 24;
    put32(34, dataSize);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = out.data() + 54 + static_cast<size_t>(h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            // ToColorRef repeats each channel's high bits in its low ones, and ToPixel cuts those
            // off again, so reading the file back with DecodeBmp gives the same pixels.
            const ColorRef c = ToColorRef(surface.GetPixel(x, y));
            row[3 * x] = static_cast<uint8_t>(BlueOf(c));
            row[3 * x + 1] = static_cast<uint8_t>(GreenOf(c));
            row[3 * x + 2] = static_cast<uint8_t>(RedOf(c));
        }
    }
    return out;
}

bool WriteBmpFile(const Surface& surface, const std::filesystem::path& path) {
    const auto bytes = EncodeBmp24(surface);
    // Binary mode keeps byte values that look like line ends from being translated; an existing
    // file is emptied on opening.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

void CopyImageToSurface(const Image& image, Surface& surface) {
    // An empty image leaves the surface as it was.
    if (image.width <= 0 || image.height <= 0) return;
    // Constructed directly instead of through CreateSurface, so the refusals set by
    // SetDisplayFaults do not affect this temporary copy.
    Surface source(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.data() + static_cast<size_t>(y) * image.width, image.width, source.Row(y));
    // At equal sizes the sampling maps each column and row to itself, making this an exact copy;
    // stretching 2 columns to 4 reads columns 0, 0, 1, 1.
    surface.StretchBlit(source, source.Bounds(), surface.Bounds());
}

}  // namespace compat::display
