/*
 * Drives sprites from bitmap file to screen and compares single pixels. The sprite tests write a
 * picture whose colours follow from position, load it into a handle, draw it and read the result
 * through Back. They also look into the shared object table, because a handle refers to an entry
 * there, and loads, releases and moves must leave the two in step. The BMP tests build files from
 * a layout, change or damage them, and check what the reader accepts and reports. Slot numbers
 * depend on which entries are already taken, so the order of loads matters.
 */
#include "platform/Sprite.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/BmpFile.h"
#include "tests/platform_display/display_fixture.h"

namespace {

using namespace display_test;

class SpriteTest : public Display {
  protected:
    // A picture whose pixel (x, y) has a colour of its own, never the key.
    void Picture(const std::string& name, int w, int h) {
        // Green stays at 200, so no picture pixel reads as 0, and a 0 on a cleared screen means
        // nothing was drawn there.
        WritePicture(name, w, h, [](int x, int y) { return Rgb24(x * 3 % 256, 200, y * 5 % 256); });
    }
    // Has to keep the same formula as Picture, since it gives the expected screen value of source
    // pixel (x, y).
    static Pixel At(int x, int y) { return ToPixel(x * 3 % 256, 200, y * 5 % 256); }
};

TEST_F(SpriteTest, DrawWithMinusOneCopiesTheWholePicture) {
    Picture("p.bmp", 64, 48);
    Sprite s;
    s.Load("p.bmp", 1);
    ASSERT_EQ(s.Slot(), 2);
    EXPECT_EQ(s.Width(), 64);
    EXPECT_EQ(s.Height(), 48);
    ClearScreen();
    s.Draw(10, 20, 0, 0, -1, -1);
    EXPECT_EQ(Back(10, 20), At(0, 0));
    // 64 by 48 pixels from (10, 20) end at 10 + 63 = 73 and 20 + 47 = 67; one step further right
    // or down must still be 0.
    EXPECT_EQ(Back(73, 67), At(63, 47));
    EXPECT_EQ(Back(74, 67), 0);
    EXPECT_EQ(Back(73, 68), 0);
    // From another start, -1 reaches the picture's edge.
    ClearScreen();
    s.Draw(0, 0, 60, 40, -1, -1);
    EXPECT_EQ(Back(0, 0), At(60, 40));
    // From (60, 40) there are 64 - 60 = 4 columns and 48 - 40 = 8 rows left, so (3, 7) is the last
    // pixel drawn.
    EXPECT_EQ(Back(3, 7), At(63, 47));
    EXPECT_EQ(Back(4, 0), 0);
    EXPECT_EQ(Back(0, 8), 0);
}

TEST_F(SpriteTest, DrawCenteredTruncatesTheHalves) {
    Picture("p.bmp", 101, 51);
    Sprite s;
    s.Load("p.bmp", 1);
    ClearScreen();
    s.DrawCentered();
    // Half the size is cut to a whole number before it is taken from the middle: 320 - 101 / 2 =
    // 270 and 240 - 51 / 2 = 215. Halving the difference instead, (640 - 101) / 2, would give 269.
    EXPECT_EQ(Back(270, 215), At(0, 0));
    EXPECT_EQ(Back(269, 215), 0);
    EXPECT_EQ(Back(270, 214), 0);
}

TEST_F(SpriteTest, DrawAtMirrors) {
    Picture("p.bmp", 3, 1);
    Sprite s;
    s.Load("p.bmp", 1);
    ClearScreen();
    s.DrawAt(5, 5, 1);
    // Mirroring swaps the source columns, 2, 1, 0 onto x = 5, 6, 7, while the left edge stays at
    // the given x.
    EXPECT_EQ(Back(5, 5), At(2, 0));
    EXPECT_EQ(Back(6, 5), At(1, 0));
    EXPECT_EQ(Back(7, 5), At(0, 0));
}

TEST_F(SpriteTest, LoadingAgainKeepsOneEntry) {
    Picture("p.bmp", 4, 4);
    Sprite s;
    s.Load("p.bmp", 1);
    s.Load("p.bmp", 1);
    // The second load ends in slot 2 again and entry 3 stays unnamed, so reloading does not use up
    // table entries.
    EXPECT_EQ(s.Slot(), 2);
    EXPECT_EQ(GetObjectTable().entry[3].name, "");
    s.Release();
    EXPECT_EQ(s.Slot(), NONE);
    EXPECT_EQ(s.Width(), 0);
    EXPECT_EQ(GetObjectTable().entry[2].name, "");
}

TEST_F(SpriteTest, AFailedLoadLeavesTheHandleEmpty) {
    Sprite s;
    s.Load("missing.bmp", 1);
    EXPECT_EQ(s.Slot(), NONE);
    EXPECT_EQ(s.Width(), 0);
    // White, so that a draw through the empty handle would show at (0, 0) against 0xFFFF.
    FillScreen(Rgb(255, 255, 255));
    s.Draw(0, 0, 0, 0, -1, -1);  // must not draw the work surface
    s.DrawAt(0, 0, 1);
    s.DrawStretched(0, 0, 0, 0, 640, 480, 640, 480);
    EXPECT_EQ(Back(0, 0), 0xFFFF);
    s.Release();  // and must not release it
    EXPECT_NE(GetObjectTable().entry[0].surface, nullptr);
    // Makes the next surface creation fail, so that Create takes its error path.
    compat::display::SetDisplayFaults({.refuseSurfaceAt = 0});
    s.Create(10, 10);
    EXPECT_EQ(s.Slot(), NONE);
    // Exactly two boxes in this order: draws and releases on an empty handle report nothing.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"エラー発生|LoadObject : BMPファイルを読み込めません",
                                                 "エラー発生|CREATE ERROR : スプライトを作成できません"}));
}

TEST_F(SpriteTest, ASpriteTakesItsSizeFromTheLoadedPicture) {
    // The file is found in the program folder, not in the current one.
    Picture("sub\\only_here.bmp", 9, 7);
    Sprite s;
    s.Load("sub\\only_here.bmp", 1);
    EXPECT_EQ(s.Width(), 9);
    EXPECT_EQ(s.Height(), 7);

    // A picture with the 12-byte core header loads and draws, though its headers are not the info header.
    bmp_test::CoreLayout core;
    core.width = 2;
    core.height = 3;
    core.bitCount = 8;
    core.palette.assign(256, 0);
    core.palette[5] = 0xFF0000;
    // Rows are padded to 4 bytes, so each holds two pixels and two filler bytes. The first row is
    // y = 2 with index 5 (red) at x = 0; the other two have it at x = 1.
    core.data = {5, 0, 0, 0, 0, 5, 0, 0, 0, 5, 0, 0};  // bottom row first
    bmp_test::WriteFile(folder_ / "core.bmp", bmp_test::BuildCore(core));
    Sprite c;
    c.Load("core.bmp", 1);
    EXPECT_EQ(c.Width(), 2);
    EXPECT_EQ(c.Height(), 3);
    ClearScreen();
    c.DrawAt(0, 0, 0);
    EXPECT_EQ(Back(0, 2), ToPixel(255, 0, 0));
    EXPECT_EQ(Back(1, 2), 0);
    EXPECT_EQ(Back(1, 0), ToPixel(255, 0, 0));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SpriteTest, CreateGrabAndGrabScreen) {
    FillScreen(Rgb(0, 0, 255));
    DrawRect(100, 100, 110, 105, Rgb(255, 0, 0), Rgb(255, 0, 0), 1);
    Sprite s;
    // The right and bottom edges are exclusive for the sprite's size: 108 - 98 = 10 wide, 104 - 99
    // = 5 high. The red rectangle starts at (100, 100), which becomes sprite pixel (2, 1).
    s.Grab(98, 99, 108, 104);
    ASSERT_NE(s.Slot(), NONE);
    EXPECT_EQ(s.Width(), 10);
    EXPECT_EQ(s.Height(), 5);
    // The surface has one row more than the sprite reports; drawing with -1 goes by the sprite's
    // height of 5.
    EXPECT_EQ(GetObjectTable().entry[s.Slot()].height, 6);
    ClearScreen();
    s.Draw(0, 0, 0, 0, -1, -1);
    EXPECT_EQ(Back(0, 0), 0x001F);
    EXPECT_EQ(Back(2, 1), 0xF800);
    EXPECT_EQ(Back(9, 4), 0xF800);
    EXPECT_EQ(Back(9, 5), 0);  // the extra row is not drawn

    Sprite screen;
    screen.Create(640, 480);
    FillScreen(Rgb(255, 0, 0));
    screen.GrabScreen();
    ClearScreen();
    screen.DrawCentered();
    EXPECT_EQ(Back(639, 479), 0xF800);
}

TEST_F(SpriteTest, ResizeStretchesTheSameWayOnBothPaths) {
    Picture("p.bmp", 6, 4);
    std::vector<Pixel> results[2];
    // Each pass stores its pixels under its own flag value, so results[1] and results[0] can be
    // compared after the loop.
    for (int hw : {1, 0}) {
        g_hwStretch = hw;
        // Declared inside the loop so that its entry is freed before the next pass; otherwise
        // entry 3 would be taken and the slot check below would fail.
        Sprite s;
        s.Load("p.bmp", 1);
        s.Resize(15, 3);
        EXPECT_EQ(s.Width(), 15);
        EXPECT_EQ(s.Height(), 3);
        EXPECT_EQ(s.Slot(), 3);  // the new entry is made before the old one goes
        EXPECT_EQ(GetObjectTable().entry[2].name, "");
        const auto& surface = *GetObjectTable().entry[s.Slot()].surface;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 15; ++x) results[hw].push_back(surface.GetPixel(x, y));
        // The source pixel is found from the destination pixel's centre in whole numbers: (2 * x +
        // 1) * source width / (2 * new width), and likewise for y.
        EXPECT_EQ(surface.GetPixel(14, 2), At(5, 3));  // (29 * 6) / 30 = 5, (5 * 4) / 6 = 3
        EXPECT_EQ(surface.GetPixel(2, 0), At(1, 0));   // (5 * 6) / 30 = 1
    }
    EXPECT_EQ(results[0], results[1]);
    Sprite empty;
    // Resizing an empty handle must not make a surface, so entry 2 stays free.
    empty.Resize(10, 10);
    EXPECT_EQ(empty.Slot(), NONE);
    EXPECT_EQ(GetObjectTable().entry[2].name, "");
}

TEST_F(SpriteTest, MovingAHandleMovesTheEntry) {
    Picture("p.bmp", 2, 2);
    Sprite a;
    a.Load("p.bmp", 1);
    Sprite b(std::move(a));
    EXPECT_EQ(a.Slot(), NONE);
    EXPECT_EQ(b.Slot(), 2);
    // The moved-from handle holds no slot, so releasing it must leave the entry that b now owns.
    a.Release();
    EXPECT_EQ(GetObjectTable().entry[2].name, "p.bmp");
}

class BmpFileTest : public ProgramFolder {
  protected:
    std::string Write(const bmp_test::BmpLayout& layout) {
        // One file name serves all layouts, so each call overwrites the file before; a reader has
        // to open it again to see the new one.
        bmp_test::WriteFile(folder_ / "f.bmp", bmp_test::Build(layout));
        return (folder_ / "f.bmp").string();
    }
};

TEST_F(BmpFileTest, ReadsHeadersPaletteAndPixels) {
    bmp_test::BmpLayout layout;
    layout.width = 2;
    layout.height = -3;
    // Two 24-bit pixels take 6 bytes, padded to 8; three rows make 24, so Bits()[23] is the last
    // byte. The negative height marks rows stored top first and is reported with its sign.
    layout.data.assign(24, 7);
    BmpFile truecolour(Write(layout));
    EXPECT_EQ(truecolour.Width(), 2);
    EXPECT_EQ(truecolour.Height(), -3);
    EXPECT_EQ(truecolour.PaletteSize(), 0);
    EXPECT_EQ(truecolour.Bits()[23], 7);

    layout.bitCount = 8;
    layout.height = 1;
    layout.palette.assign(256, 0x010203);
    layout.palette[255] = 0xAABBCC;
    layout.data = {9, 0, 0, 0};
    BmpFile paletted(Write(layout));
    EXPECT_EQ(paletted.Open(Write(layout)), 1);
    EXPECT_EQ(paletted.PaletteSize(), 256);
    // The palette follows the 40-byte info header, four bytes a colour with blue first, so the low
    // byte of 0xAABBCC comes first.
    EXPECT_EQ(paletted.Info()[40 + 255 * 4], 0xCC);  // 1024 palette bytes before the pixels
    EXPECT_EQ(paletted.Bits()[0], 9);
}

TEST_F(BmpFileTest, RefusesWhatItCannotRead) {
    bmp_test::BmpLayout good;
    good.width = 1;
    good.data = {1, 2, 3, 0};
    BmpFile reader(Write(good));
    // Proves that the unchanged layout opens; without this, the refusals below could have some
    // other cause.
    ASSERT_EQ(reader.Open(Write(good)), 1);
    struct Case {
        const char* what;
        std::function<void(bmp_test::BmpLayout&)> change;
    };
    for (const Case& c : {Case{"compressed",
                               [](auto& s) {
                                   // Compression 1 is run-length coding for 8-bit pictures, so the
                                   // depth is changed with it.
                                   s.compression = 1;
                                   s.bitCount = 8;
                               }},
                          Case{"16 bits", [](auto& s) { s.bitCount = 16; }},
                          Case{"32 bits", [](auto& s) { s.bitCount = 32; }},
                          Case{"108-byte header", [](auto& s) { s.headerSize = 108; }},
                          Case{"palette of 300",
                               [](auto& s) {
                                   s.bitCount = 8;
                                   // An 8-bit pixel can index at most 256 colours.
                                   s.colorsUsed = 300;
                               }},
                          Case{"pixel data beyond the file", [](auto& s) { s.sizeImage = 5000; }},
                          Case{"pixel data of 4 GB", [](auto& s) { s.sizeImage = 0xFFFFFFFF; }}}) {
        // A new copy for each case keeps the changes from adding up, while the reader itself is
        // reused after its earlier opens.
        bmp_test::BmpLayout layout = good;
        c.change(layout);
        EXPECT_EQ(reader.Open(Write(layout)), 0) << c.what;
    }
    EXPECT_EQ(reader.Open((folder_ / "none.bmp").string()), 0);
}

// Damaged headers: whatever is read stays inside what was allocated (the
// sanitizers watch), and a read never reports more than the file holds.
TEST_F(BmpFileTest, SurvivesDamagedFiles) {
    bmp_test::BmpLayout layout;
    layout.width = 3;
    layout.height = 2;
    layout.bitCount = 8;
    layout.palette.assign(256, 0x102030);
    layout.data.assign(8, 5);
    const std::vector<uint8_t> valid = bmp_test::Build(layout);
    // The fixed seed gives the same damage on each run, so a failing round number can be
    // reproduced.
    std::mt19937 random(99);
    int read = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> file = valid;
        for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) {
            // Mostly the info header's fields (size, depth, compression, image size, colours).
            const size_t at = random() % 4 == 0 ? random() % file.size() : 14 + random() % 40;
            // Offsets 14 to 53 are the info header, behind the 14-byte file header; about one
            // change in four may hit the whole file instead.
            file[at] = static_cast<uint8_t>(random());
        }
        // About one file in four is cut to between 1 byte and its full length, so it is never
        // empty.
        if (random() % 4 == 0) file.resize(random() % file.size() + 1);
        bmp_test::WriteFile(folder_ / "f.bmp", file);
        BmpFile reader((folder_ / "f.bmp").string());
        if (reader.Open((folder_ / "f.bmp").string()) != 1) continue;
        ++read;
        // Byte 14 of the info header is the low byte of the bit depth; above 8 bits no palette is
        // counted.
        const int palette = reader.Info()[14] <= 8 ? reader.PaletteSize() : 0;
        // The image size is stored low byte first. The top byte is widened before the shift, since
        // a value of 128 or more moved up 24 bits does not fit an int.
        const uint32_t imageBytes = reader.Info()[20] | reader.Info()[21] << 8 | reader.Info()[22] << 16 |
                                    uint32_t{reader.Info()[23]} << 24;
        // 54 is the file header plus the info header, 14 + 40. The sum is 64 bits wide so that an
        // image size near 4 GB cannot wrap and pass.
        ASSERT_LE(54 + palette * 4 + int64_t{imageBytes}, static_cast<int64_t>(file.size())) << round;
    }
    // Guards against a test that checks nothing because the reader refused nearly all the files.
    EXPECT_GT(read, 20);
}

}  // namespace
