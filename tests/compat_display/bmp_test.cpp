/*
 * Checks the bitmap decoder and the 24-bit writer against files assembled in memory, so no test
 * needs a picture on disk. Formats and CoreFormats hold one 3 x 2 picture in many encodings; the
 * format tests expect the same pixels from each, and the damage test takes the same files as its
 * valid starting points. The refusal tests work the other way: they change a copy of a layout that
 * decodes, build it and expect no picture. Several tests compare pictures as text, Pixels against
 * Expect, so a mismatch prints whole rows.
 */
#include "compat/display/bmp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <random>

#include "tests/compat_display/bmp_builder.h"

namespace {

using namespace compat::display;
using bmp_test::BmpLayout;
using bmp_test::Build;

// Four colours as stored in a palette (0x00RRGGBB) and as pixels.
constexpr uint32_t RED = 0xFF0000, GREEN = 0x008700, BLUE = 0x0000FF, WHITE = 0xFFFFFF;
// The 135 here is GREEN's 0x87, so the two constants must change together.
constexpr Pixel RED_PX = ToPixel(255, 0, 0), GREEN_PX = ToPixel(0, 135, 0), BLUE_PX = ToPixel(0, 0, 255),
                WHITE_PX = 0xFFFF;

// The slash after each row puts the shape into the text: a 3 x 2 and a 2 x 3 picture with the same
// pixel sequence still differ. Expect must use exactly the same separators.
std::string Pixels(const Image& image) {
    std::string text;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) text += std::to_string(image.At(x, y)) + " ";
        text += "/ ";
    }
    return text;
}

// Rows are given top first, as Image::At counts them, whatever order the file stores them in.
std::string Expect(std::initializer_list<std::initializer_list<Pixel>> rows) {
    std::string text;
    for (auto row : rows) {
        for (Pixel p : row) text += std::to_string(p) + " ";
        text += "/ ";
    }
    return text;
}

// A 3 x 2 picture, top row red green blue, bottom row white red green, in each format.
struct FormatCase {
    const char* name;
    BmpLayout layout;
};

// The caller supplies the rows already padded to four bytes: at 8 bits three indices and one pad
// byte, at 4 bits two bytes and two pad bytes.
BmpLayout Paletted(uint16_t bits, std::vector<uint8_t> data) {
    BmpLayout s;
    s.width = 3;
    s.height = 2;
    s.bitCount = bits;
    s.palette = {RED, GREEN, BLUE, WHITE};
    // The palette is shorter than the depth allows, so the header has to say so; a count of 0
    // would announce 256 entries at 8 bits.
    s.colorsUsed = 4;
    s.data = std::move(data);
    return s;
}

std::vector<FormatCase> Formats() {
    std::vector<FormatCase> cases;
    // Bottom-up: the first stored row is the bottom one (white red green = 3 0 1).
    cases.push_back({"8 bit", Paletted(8, {3, 0, 1, 0, 0, 1, 2, 0})});
    // The high nibble is the left pixel: 0x30 0x10 gives 3 0 1 and an unused nibble, then two pad
    // bytes fill the row.
    cases.push_back({"4 bit", Paletted(4, {0x30, 0x10, 0, 0, 0x01, 0x20, 0, 0})});
    {
        // The rows are swapped against the first case because the negative height below makes the
        // first stored row the top one, 0 1 2.
        BmpLayout s = Paletted(8, {0, 1, 2, 0, 3, 0, 1, 0});
        s.height = -2;
        cases.push_back({"8 bit top-down", s});
    }
    {
        // Bottom row 3 0 1 as a padded literal run, top row 0 1 2 as runs of one.
        BmpLayout s = Paletted(
            8, {0x00, 0x03, 3, 0, 1, 0x00, 0x00, 0x00, 0x01, 0, 0x01, 1, 0x01, 2, 0x00, 0x00, 0x00, 0x01});
        // Three literal bytes need one pad byte so that the next pair starts at an even offset; a
        // decoder that missed it would read the later pairs shifted by one.
        s.compression = 1;
        cases.push_back({"RLE8", s});
    }
    {
        // RLE4: bottom row as a literal run of 3 nibbles (3 0 1), top row 0 1 2 as runs.
        BmpLayout s =
            Paletted(4, {0x00, 0x03, 0x30, 0x10, 0x00, 0x00, 0x01, 0x00, 0x01, 0x11, 0x01, 0x22, 0x00, 0x01});
        // Three nibbles fill two bytes, already an even number, so this literal has no pad byte.
        // The top row goes straight to the end of the picture without an end of line, which must
        // decode as well.
        s.compression = 2;
        cases.push_back({"RLE4", s});
    }
    // Builds the picture without a palette; encode appends one pixel's bytes, so the row order and
    // the padding are handled once for all the depths.
    auto direct = [](uint16_t bits, uint32_t compression, uint32_t header, std::vector<uint32_t> masks,
                     auto encode) {
        BmpLayout s;
        s.width = 3;
        s.height = 2;
        s.bitCount = bits;
        s.compression = compression;
        s.headerSize = header;
        s.masks = std::move(masks);
        // Stored order, so the bottom row comes first.
        const uint32_t rows[2][3] = {{WHITE, RED, GREEN}, {RED, GREEN, BLUE}};
        for (auto& row : rows) {
            // Padding is counted from the row's start: 9 bytes at 24 bits grow to 12, 6 bytes at
            // 16 bits to 8, and 12 bytes at 32 bits stay.
            size_t start = s.data.size();
            for (uint32_t c : row) encode(s.data, c);
            while ((s.data.size() - start) % 4) s.data.push_back(0);
        }
        return s;
    };
    // Lowest byte first gives the file's order blue, green, red: GREEN becomes 00 87 00.
    auto put24 = [](std::vector<uint8_t>& d, uint32_t c) {
        d.insert(d.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
    };
    // The fourth byte belongs to no colour. It is 0xFF rather than 0 so that a decoder letting it
    // leak into a channel gives wrong pixels.
    auto put32 = [](std::vector<uint8_t>& d, uint32_t c) {
        d.insert(d.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0xFF});
    };
    auto put555 = [](std::vector<uint8_t>& d, uint32_t c) {
        // Each channel keeps its top five bits: green 135 >> 3 is 16, which widens back to 16 * 8
        // + 16 / 4 = 132.
        const uint16_t v = uint16_t(((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31));
        d.insert(d.end(), {uint8_t(v), uint8_t(v >> 8)});
    };
    auto put565 = [](std::vector<uint8_t>& d, uint32_t c) {
        // The display's own pixel value is stored unchanged, so this case relies on ToPixel
        // packing red, green and blue as the masks 0xF800, 0x07E0 and 0x001F say.
        const uint16_t v = ToPixel(int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255));
        d.insert(d.end(), {uint8_t(v), uint8_t(v >> 8)});
    };
    cases.push_back({"24 bit", direct(24, 0, 40, {}, put24)});
    // The longer headers only move the pixels: they start at byte 54 after a 40-byte header, at
    // 122 after 108 bytes and at 138 after 124 bytes.
    cases.push_back({"24 bit, 108-byte header", direct(24, 0, 108, {}, put24)});
    cases.push_back({"24 bit, 124-byte header", direct(24, 0, 124, {}, put24)});
    cases.push_back({"32 bit", direct(32, 0, 40, {}, put32)});
    cases.push_back({"32 bit fields", direct(32, 3, 124, {0xFF0000, 0xFF00, 0xFF}, put32)});
    cases.push_back({"16 bit 555", direct(16, 0, 40, {}, put555)});
    // After a 40-byte header the masks are a table of their own at byte 54, which pushes the
    // pixels to byte 66.
    cases.push_back({"16 bit fields 565", direct(16, 3, 40, {0xF800, 0x07E0, 0x001F}, put565)});
    // Here the masks also sit at byte 54 but inside the header, so the pixels start at 122;
    // counting 12 more bytes for the masks would misplace them.
    cases.push_back(
        {"16 bit fields 565, 108-byte header", direct(16, 3, 108, {0xF800, 0x07E0, 0x001F}, put565)});
    return cases;
}

TEST(BmpDecoder, ReadsEveryFormatToTheSamePixels) {
    // 555 keeps 5 bits of green: the key colour's green 135 becomes 132 there,
    // which the display's rule still turns into the key.
    const std::string expected = Expect({{RED_PX, GREEN_PX, BLUE_PX}, {WHITE_PX, RED_PX, GREEN_PX}});
    for (const FormatCase& c : Formats()) {
        const auto image = DecodeBmp(Build(c.layout));
        // Stops the test when there is no picture, because the checks below dereference it.
        ASSERT_TRUE(image.has_value()) << c.name;
        EXPECT_EQ(image->width, 3) << c.name;
        EXPECT_EQ(image->height, 2) << c.name;
        EXPECT_EQ(Pixels(*image), expected) << c.name;
    }
}

// The same 3 x 2 picture with the 12-byte core header; palettes hold every entry of their depth.
std::vector<std::uint32_t> CorePalette(uint16_t bits, std::vector<uint32_t> first) {
    // The core header has no colour count, so the file must carry the full palette: 16 entries at
    // 4 bits, 256 at 8 bits. The added entries are black.
    first.resize(size_t{1} << bits, 0);
    return first;
}

struct CoreCase {
    const char* name;
    bmp_test::CoreLayout layout;
};

std::vector<CoreCase> CoreFormats() {
    auto paletted = [](uint16_t bits, std::vector<uint8_t> data) {
        bmp_test::CoreLayout s;
        s.width = 3;
        s.height = 2;
        s.bitCount = bits;
        s.palette = CorePalette(bits, {RED, GREEN, BLUE, WHITE});
        s.data = std::move(data);
        return s;
    };
    bmp_test::CoreLayout direct;
    direct.width = 3;
    direct.height = 2;
    direct.bitCount = 24;
    // Bottom row white red green, then red green blue, each padded to 12 bytes.
    direct.data = {0xFF, 0xFF, 0xFF, 0, 0,    0xFF, 0,    0x87, 0, 0, 0, 0,
                   0,    0,    0xFF, 0, 0x87, 0,    0xFF, 0,    0, 0, 0, 0};
    // The 8-bit case must stay first: ReadsTheCoreHeader takes entry 0 as its valid file, and its
    // broken offset is worked out for 256 palette entries.
    return {{"core 8 bit", paletted(8, {3, 0, 1, 0, 0, 1, 2, 0})},
            {"core 4 bit", paletted(4, {0x30, 0x10, 0, 0, 0x01, 0x20, 0, 0})},
            {"core 24 bit", direct}};
}

TEST(BmpDecoder, ReadsTheCoreHeader) {
    const std::string expected = Expect({{RED_PX, GREEN_PX, BLUE_PX}, {WHITE_PX, RED_PX, GREEN_PX}});
    for (const CoreCase& c : CoreFormats()) {
        const auto image = DecodeBmp(bmp_test::BuildCore(c.layout));
        ASSERT_TRUE(image.has_value()) << c.name;
        EXPECT_EQ(image->width, 3) << c.name;
        EXPECT_EQ(image->height, 2) << c.name;
        EXPECT_EQ(Pixels(*image), expected) << c.name;
    }

    // One bit: bottom row white white red, top row red white red; the data may start past the palette.
    bmp_test::CoreLayout one;
    one.width = 3;
    one.height = 2;
    one.bitCount = 1;
    one.palette = {RED, WHITE};
    // The first four bytes are a gap, not pixels. In each row the highest bit is the left pixel:
    // 110 is white white red, 010 is red white red.
    one.data = {0, 0, 0, 0, 0b11000000, 0, 0, 0, 0b01000000, 0, 0, 0};
    // Headers and palette end at 14 + 12 + 2 * 3 = 32, so the pixels start at 36. A decoder that
    // ignored the offset would take the gap for the bottom row and show it red.
    one.dataOffsetDelta = 4;
    auto image = DecodeBmp(bmp_test::BuildCore(one));
    ASSERT_TRUE(image);
    EXPECT_EQ(Pixels(*image), Expect({{RED_PX, WHITE_PX, RED_PX}, {WHITE_PX, WHITE_PX, RED_PX}}));

    struct Broken {
        const char* what;
        std::function<void(bmp_test::CoreLayout&)> change;
    };
    // The valid file has its pixels at 26 + 768 = 794 and is 802 bytes long. Seven data bytes are
    // one short of two 4-byte rows; the offset lowered by 769 lands on 25, the last header byte,
    // and the one raised by 100 lands on 894, past the end.
    const Broken cases[] = {
        {"zero width", [](bmp_test::CoreLayout& s) { s.width = 0; }},
        {"zero height", [](bmp_test::CoreLayout& s) { s.height = 0; }},
        {"width beyond a surface", [](bmp_test::CoreLayout& s) { s.width = 16385; }},
        {"two planes", [](bmp_test::CoreLayout& s) { s.planes = 2; }},
        {"16 bits", [](bmp_test::CoreLayout& s) { s.bitCount = 16; }},
        {"32 bits", [](bmp_test::CoreLayout& s) { s.bitCount = 32; }},
        {"rows beyond the file", [](bmp_test::CoreLayout& s) { s.data.resize(7); }},
        {"data offset inside the headers",
         [](bmp_test::CoreLayout& s) { s.dataOffsetDelta = -(256 * 3 + 1); }},
        {"data offset beyond the file", [](bmp_test::CoreLayout& s) { s.dataOffsetDelta = 100; }},
        // Four entries where the depth has 256, and nothing after them.
        {"palette beyond the file",
         [](bmp_test::CoreLayout& s) {
             // The file then ends at byte 38, while a full palette would reach to 794.
             s.palette.resize(4);
             s.data.clear();
         }},
    };
    const bmp_test::CoreLayout good = CoreFormats()[0].layout;
    for (const Broken& c : cases) {
        // A fresh copy for each case, so that a refusal comes from that case's change alone.
        bmp_test::CoreLayout layout = good;
        c.change(layout);
        EXPECT_FALSE(DecodeBmp(bmp_test::BuildCore(layout))) << c.what;
    }
    const auto whole = bmp_test::BuildCore(good);
    // The cuts end inside the header size field, one byte short of the 26 header bytes, and inside
    // the palette.
    for (size_t cut : {size_t{17}, size_t{25}, size_t{100}})
        EXPECT_FALSE(DecodeBmp(std::span(whole).first(cut))) << cut;
}

TEST(BmpDecoder, OneBitAndRunLengthSkips) {
    BmpLayout one;
    one.width = 10;
    one.height = 1;
    one.bitCount = 1;
    one.palette = {0x000000, WHITE};
    // Ten pixels take one byte and the top two bits of the next: 10100000 01 sets pixels 0, 2 and
    // 9. The last six bits and the two pad bytes must not show.
    one.data = {0b10100000, 0b01000000, 0, 0};
    auto image = DecodeBmp(Build(one));
    ASSERT_TRUE(image);
    EXPECT_EQ(Pixels(*image), Expect({{WHITE_PX, 0, WHITE_PX, 0, 0, 0, 0, 0, 0, WHITE_PX}}));

    // A delta jumps over pixels, which stay black.
    BmpLayout rle = Paletted(8, {0x01, 3, 0x00, 0x02, 0x01, 0x01, 0x01, 1, 0x00, 0x01});
    // White goes to the bottom left and moves the position to x 1; the delta 1, 1 leads to x 2 one
    // row up, where green lands. Skipped pixels are expected as 0, not as palette entry 0, which
    // is red here.
    rle.compression = 1;
    image = DecodeBmp(Build(rle));
    ASSERT_TRUE(image);
    EXPECT_EQ(Pixels(*image), Expect({{0, 0, GREEN_PX}, {WHITE_PX, 0, 0}}));
}

TEST(BmpDecoder, RefusesWhatDoesNotFitTheFile) {
    // Its pixels start at 14 + 40 + 16 = 70 and the file is 78 bytes long; the offsets in the
    // cases are chosen against these numbers.
    const BmpLayout good = Paletted(8, {3, 0, 1, 0, 0, 1, 2, 0});
    ASSERT_TRUE(DecodeBmp(Build(good)));
    struct Broken {
        const char* what;
        std::function<void(BmpLayout&)> change;
    };
    // The offset lowered by 30 gives 40, inside the 54 header bytes. A count of 257 is one more
    // than 8-bit indices can reach.
    const Broken cases[] = {
        {"zero width", [](BmpLayout& s) { s.width = 0; }},
        {"negative width", [](BmpLayout& s) { s.width = -3; }},
        {"zero height", [](BmpLayout& s) { s.height = 0; }},
        {"huge width", [](BmpLayout& s) { s.width = 1 << 30; }},
        {"lowest height", [](BmpLayout& s) { s.height = INT32_MIN; }},
        {"rows beyond the file", [](BmpLayout& s) { s.data.resize(7); }},
        {"data offset beyond the file", [](BmpLayout& s) { s.dataOffsetDelta = 1000; }},
        {"data offset inside the headers", [](BmpLayout& s) { s.dataOffsetDelta = -30; }},
        {"more colours than the depth has", [](BmpLayout& s) { s.colorsUsed = 257; }},
        {"palette beyond the file",
         [](BmpLayout& s) {
             // 200 entries need 800 bytes, but only the 16 bytes of the four real ones follow the
             // headers.
             s.colorsUsed = 200;
             s.data.clear();
         }},
        {"bit count 2", [](BmpLayout& s) { s.bitCount = 2; }},
        {"unknown compression", [](BmpLayout& s) { s.compression = 4; }},
        {"RLE8 on 4 bits",
         [](BmpLayout& s) {
             s.compression = 1;
             s.bitCount = 4;
         }},
        {"top-down RLE",
         [](BmpLayout& s) {
             s.compression = 1;
             // The format allows top-down rows only for uncompressed pixels.
             s.height = -2;
         }},
        {"RLE without its end",
         [](BmpLayout& s) {
             s.compression = 1;
             // A run of two and an end of line, but no 00 01 to close the picture.
             s.data = {0x02, 1, 0x00, 0x00};
         }},
        {"RLE literal beyond the file",
         [](BmpLayout& s) {
             s.compression = 1;
             // The literal announces 0x20 = 32 indices and only two follow.
             s.data = {0x00, 0x20, 1, 2};
         }},
        {"RLE delta beyond the picture",
         [](BmpLayout& s) {
             s.compression = 1;
             // The delta climbs 200 rows in a picture of two.
             s.data = {0x00, 0x02, 0, 200, 0x01, 1, 0x00, 0x01};
         }},
        {"header size 64", [](BmpLayout& s) { s.headerSize = 64; }},
    };
    for (const Broken& c : cases) {
        BmpLayout layout = good;
        c.change(layout);
        EXPECT_FALSE(DecodeBmp(Build(layout))) << c.what;
    }
    struct BadMasks {
        const char* what;
        std::vector<uint32_t> masks;
    };
    // A channel needs one unbroken group of bits within the pixel: 0x05E0 has bits 5 to 8 and 10
    // but not 9, and 0x1F800 reaches bit 16 of a 16-bit pixel.
    for (const BadMasks& c :
         {BadMasks{"zero mask", {0xF800, 0, 0x1F}}, BadMasks{"split mask", {0xF800, 0x05E0, 0x1F}},
          BadMasks{"mask beyond 16 bits", {0x1F800, 0x7E0, 0x1F}}}) {
        BmpLayout layout;
        layout.width = 1;
        layout.bitCount = 16;
        layout.compression = 3;
        layout.masks = c.masks;
        // One two-byte pixel padded to four bytes is a complete row, which leaves the masks as the
        // reason for the refusal.
        layout.data = {0, 0, 0, 0};
        EXPECT_FALSE(DecodeBmp(Build(layout))) << c.what;
    }
    auto bytes = Build(good);
    bytes[0] = 'X';
    EXPECT_FALSE(DecodeBmp(bytes));
    const auto whole = Build(good);
    // The cuts leave nothing, one byte less than the 14-byte file header, part of the second
    // header, and one byte less than both headers together.
    for (size_t cut : {size_t{0}, size_t{13}, size_t{30}, size_t{53}})
        EXPECT_FALSE(DecodeBmp(std::span(whole).first(cut))) << cut;
}

TEST(BmpDecoder, ShortFilesCannotAskForHugePictures) {
    // Uncompressed rows beyond the file are refused before any picture is made.
    BmpLayout layout = Paletted(8, {0, 0, 0, 0});
    // At 8 bits these sides call for 16384 * 16384 = 268,435,456 bytes of rows, and four are
    // there.
    layout.width = 16384;
    layout.height = -16384;
    EXPECT_FALSE(DecodeBmp(Build(layout)));
    // The same at 24 bits, with the palette and its count removed so that the short data is what
    // remains wrong.
    layout.bitCount = 24;
    layout.palette.clear();
    layout.colorsUsed = 0;
    EXPECT_FALSE(DecodeBmp(Build(layout)));
}

// A picture claiming more than the game can use, or more than its data can
// fill, is refused at once; the pictures a paint program writes for a 640 x 480
// screen, large stages among them, still load.
TEST(BmpDecoder, SizesBeyondUseOrBeyondTheDataAreRefused) {
    // Entry i is the grey (i, i, i).
    std::vector<uint32_t> grey;
    for (uint32_t i = 0; i < 256; ++i) grey.push_back(i * 0x010101);
    auto paletted = [&](int32_t w, int32_t h, uint16_t bits, uint32_t compression,
                        std::vector<uint8_t> data) {
        BmpLayout s;
        s.width = w;
        s.height = h;
        s.bitCount = bits;
        s.compression = compression;
        // The colour count stays 0 in this layout, which means a full palette, so 256 or 16
        // entries must be written.
        s.palette.assign(grey.begin(), grey.begin() + (bits == 8 ? 256 : 16));
        s.data = std::move(data);
        return Build(s);
    };
    // Bands of 100 pixels in colours 0 to 6, as a stage might have.
    const auto bands = [](int x, int) { return static_cast<uint8_t>(x / 100 % 7); };
    const std::vector<uint8_t> endOnly = {0x00, 0x01};
    // Every row ended before its first pixel: a picture left black.
    auto endedRows = [](int rows) {
        std::vector<uint8_t> data;
        for (int i = 0; i < rows; ++i) data.insert(data.end(), {0x00, 0x00});
        data.insert(data.end(), {0x00, 0x01});
        return data;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool loads;
    };
    // The cases bracket two limits. By area, 16384 x 1024 loads and one more row is refused
    // although its data is complete. By data, 4096 x 4096 has that same allowed area but is
    // refused with only an end mark, while 1024 x 1024 loads with it. At 2048 x 1536, 3,074 bytes
    // of ended rows are too few, but the 67,586 bytes of runs are enough.
    const Case cases[] = {
        {"RLE8 of 1,080 bytes claiming 16384 x 16384", paletted(16384, 16384, 8, 1, endOnly), false},
        {"RLE8 of its end only, 4096 x 4096", paletted(4096, 4096, 8, 1, endOnly), false},
        {"RLE4 of its end only, 4096 x 4096", paletted(4096, 4096, 4, 2, endOnly), false},
        {"RLE8 whose rows all end at once, 2048 x 1536", paletted(2048, 1536, 8, 1, endedRows(1536)), false},
        {"uncompressed 16384 x 1025, rows all in the file",
         paletted(16384, 1025, 8, 0, std::vector<uint8_t>(16384 * 1025)), false},
        {"RLE8 stage 640 x 480 in runs", paletted(640, 480, 8, 1, bmp_test::RunLength8(640, 480, bands)),
         true},
        {"RLE8 stage 2048 x 1536 in runs",
         paletted(2048, 1536, 8, 1, bmp_test::RunLength8(2048, 1536, bands)), true},
        {"RLE8 640 x 480 whose rows all end at once", paletted(640, 480, 8, 1, endedRows(480)), true},
        {"RLE8 of its end only, 1024 x 1024", paletted(1024, 1024, 8, 1, endOnly), true},
        {"uncompressed 16384 x 1024", paletted(16384, 1024, 8, 0, std::vector<uint8_t>(16384 * 1024)), true},
        {"24 bit 640 x 480", bmp_test::Build24(640, 480, [](int x, int y) { return uint32_t(x * 7 + y); }),
         true},
    };
    // 14 + 40 header bytes, 1,024 of palette and 2 of data; this keeps the size named in the first
    // case true.
    EXPECT_EQ(cases[0].file.size(), 1080u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        const auto image = DecodeBmp(c.file);
        EXPECT_EQ(image.has_value(), c.loads);
        if (!c.loads) {
            // The time limit separates a refusal made from the headers and the data size from one
            // made after filling millions of pixels.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100))
                << "refused without decoding";
        }
    }
    // Read as full colours, because 16-bit pixels could hardly tell the greys 0 to 6 apart.
    const auto stage = DecodeBmpColors(paletted(2048, 1536, 8, 1, bmp_test::RunLength8(2048, 1536, bands)));
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->width * stage->height, 2048 * 1536);
    EXPECT_EQ(stage->At(0, 0), MakeColorRef(0, 0, 0));
    // Column 150 lies in band 150 / 100 = 1; the last column, 2047, lies in band 20, and 20 % 7
    // gives grey 6.
    EXPECT_EQ(stage->At(150, 10), MakeColorRef(1, 1, 1));
    EXPECT_EQ(stage->At(2047, 1535), MakeColorRef(6, 6, 6));
}

// Random damage to valid files of every format: whatever is decoded must be a
// whole picture, and nothing may be read outside the file (the sanitizers watch).
TEST(BmpDecoder, SurvivesDamagedFiles) {
    // The fixed seed repeats the same damage on each run, so the name and round in a failure
    // message lead back to the file.
    std::mt19937 random(12345);
    // The header fields that decide sizes and offsets, hit more often than the rest.
    const size_t fields[] = {2, 10, 14, 18, 19, 22, 23, 26, 28, 30, 34, 46, 54, 58};
    int decoded = 0, refused = 0;
    std::vector<std::pair<const char*, std::vector<uint8_t>>> files;
    for (const FormatCase& c : Formats()) files.emplace_back(c.name, Build(c.layout));
    for (const CoreCase& c : CoreFormats()) files.emplace_back(c.name, bmp_test::BuildCore(c.layout));
    for (const auto& [name, valid] : files) {
        for (int round = 0; round < 1500; ++round) {
            std::vector<uint8_t> file = valid;
            // One to three changes pile up in the same copy, so a cut file can also grow again or
            // have a field altered.
            const int changes = 1 + static_cast<int>(random() % 3);
            for (int n = 0; n < changes; ++n) {
                switch (random() % 5) {
                    case 0:  // a random byte anywhere
                        file[random() % file.size()] = static_cast<uint8_t>(random());
                        break;
                    case 1: {  // a size or offset field gets a random byte
                        const size_t at = fields[random() % std::size(fields)] + random() % 4;
                        // The position can lie past the end, after a cut or in a small file: the
                        // 24-bit core file has only 50 bytes, and fields go up to 58.
                        if (at < file.size()) file[at] = static_cast<uint8_t>(random());
                        break;
                    }
                    case 2:  // a bit of the headers, tables or pixel data flipped
                        file[random() % file.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
                        break;
                    case 3:  // cut short
                        // Keeps at least one byte, since the other changes take a remainder by the
                        // file's size, which must not be 0.
                        file.resize(random() % file.size() + 1);
                        break;
                    default:  // grown with junk
                        for (int i = static_cast<int>(random() % 64); i > 0; --i)
                            file.push_back(static_cast<uint8_t>(random()));
                }
            }
            const auto image = DecodeBmp(file);
            // A refusal is a valid result for a damaged file and is only counted; the checks below
            // apply to pictures that were decoded.
            if (!image) {
                ++refused;
                continue;
            }
            ++decoded;
            ASSERT_GT(image->width, 0) << name << " round " << round;
            ASSERT_GT(image->height, 0) << name << " round " << round;
            ASSERT_LE(image->width, MAX_SURFACE_SIDE);
            ASSERT_LE(image->height, MAX_SURFACE_SIDE);
            // The pixel store must match the claimed size exactly, or At could reach outside it.
            ASSERT_EQ(image->pixels.size(), static_cast<size_t>(image->width) * image->height);
        }
    }
    // The damage is varied enough to reach both outcomes many times.
    EXPECT_GT(decoded, 500);
    EXPECT_GT(refused, 500);
}

TEST(BmpWriter, WrittenPicturesReadBackExactly) {
    // Five pixels make 15 bytes at 24 bits, so the written rows need a pad byte. The 15 values
    // differ from each other and peak at 4 * 13007 + 2 * 3001 = 58030, which fits 16 bits, so a
    // swapped row or column shows.
    Surface s(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) s.SetPixel(x, y, static_cast<Pixel>(x * 13007 + y * 3001));
    // Widening a 16-bit pixel to 24 bits and reducing it again must give the same value, so the
    // writer and the decoder have to round in matching ways.
    const auto image = DecodeBmp(EncodeBmp24(s));
    ASSERT_TRUE(image);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(image->At(x, y), s.GetPixel(x, y));
}

}  // namespace
