#include <gtest/gtest.h>

#include "tests/platform_display/display_fixture.h"

namespace {

using namespace display_test;

class ObjectTableTest : public Display {};

TEST_F(ObjectTableTest, PicturesTakeSlotsFromTwoAndGiveThemBack) {
    WritePicture("data\\bmp\\a.bmp", 3, 2, [](int, int) { return 0xFF0000u; });
    const int a = LoadObject("data\\bmp\\a.bmp", 1);
    EXPECT_EQ(a, 2);
    const ObjectEntry& e = GetObjectTable().entry[a];
    EXPECT_EQ(e.name, "data\\bmp\\a.bmp");
    EXPECT_EQ(e.width, 3);
    EXPECT_EQ(e.height, 2);
    EXPECT_EQ(e.surface->GetPixel(2, 1), 0xF800);
    EXPECT_EQ(LoadObject("DATA\\BMP\\A.BMP", 1), 3);  // names are found without regard to case
    ReleaseObject(a);
    EXPECT_EQ(GetObjectTable().entry[a].name, "");
    EXPECT_EQ(LoadObject("data\\bmp\\a.bmp", 1), 2);
    ReleaseObject(-1);  // outside the table: ignored
    ReleaseObject(OBJECT_SLOTS);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ObjectTableTest, LoadErrors) {
    // 259 bytes is still a name (of a missing file); 260 is too long.
    EXPECT_EQ(LoadObject(std::string(259, 'x'), 1), 0);
    EXPECT_EQ(LoadObject(std::string(260, 'x'), 1), 0);
    WritePicture("bad.bmp", 2, 2, [](int, int) { return 0u; });
    std::filesystem::resize_file(folder_ / "bad.bmp", 60);  // rows cut off
    EXPECT_EQ(LoadObject("bad.bmp", 1), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"エラー発生|LoadObject : BMPファイルを読み込めません",
                                                 "エラー発生|LoadObject : ファイル名が長すぎます",
                                                 "エラー発生|LoadObject : BMPファイルを読み込めません"}));
    // The entries chosen by the failed loads were given back.
    EXPECT_EQ(GetObjectTable().entry[2].name, "");
    EXPECT_EQ(CreateObject(1, 1, 1), 2);
}

// Guard: a picture of 1,080 bytes claiming 16384 x 16384 pixels makes no surface
// of half a gigabyte: it is refused with the load message, and its entry is given back.
TEST_F(ObjectTableTest, APictureClaimingMoreThanItsDataFillsIsRefused) {
    bmp_test::BmpLayout layout;
    layout.width = 16384;
    layout.height = 16384;
    layout.bitCount = 8;
    layout.compression = 1;  // RLE8
    layout.palette.assign(256, 0);
    layout.data = {0x00, 0x01};  // the end of the picture at once
    const std::vector<uint8_t> bytes = bmp_test::Build(layout);
    ASSERT_EQ(bytes.size(), 1080u);
    bmp_test::WriteFile(folder_ / "fighter" / "bmp" / "gpc000.bmp", bytes);
    EXPECT_EQ(LoadObject("fighter\\bmp\\gpc000.bmp", 1), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"エラー発生|LoadObject : BMPファイルを読み込めません"});
    EXPECT_EQ(GetObjectTable().entry[2].name, "");
}

TEST_F(ObjectTableTest, AFullTableRefusesLoadsAndCreations) {
    WritePicture("a.bmp", 1, 1, [](int, int) { return 0u; });
    for (int slot = 2; slot < OBJECT_SLOTS; ++slot) ASSERT_EQ(CreateObject(1, 1, 1), slot);
    EXPECT_EQ(LoadObject("a.bmp", 1), 0);
    EXPECT_EQ(CreateObject(1, 1, 1), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"エラー発生|LoadObject : オブジェクト数が多過ぎます",
                                                 "エラー発生|CreateObject : オブジェクト数が多過ぎます"}));
}

TEST_F(ObjectTableTest, CreatedEntriesAreOneRowTaller) {
    const int slot = CreateObject(640, 480, 1);
    ASSERT_EQ(slot, 2);
    const ObjectEntry& e = GetObjectTable().entry[slot];
    EXPECT_EQ(e.name, "NULLOBJECT");
    EXPECT_EQ(e.width, 640);
    EXPECT_EQ(e.height, 481);
    EXPECT_EQ(e.surface->Height(), 481);
    compat::display::SetDisplayFaults({.refuseSurfaceAt = 0});
    EXPECT_EQ(CreateObject(10, 10, 1), 0);
    EXPECT_EQ(CreateObject(0, 10, 1), 0);
    EXPECT_EQ(CreateObject(10, 2147483647, 1), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>(3, "エラー発生|CREATE ERROR : スプライトを作成できません"));
    EXPECT_EQ(GetObjectTable().entry[3].name, "");
}

TEST_F(ObjectTableTest, SwapLoadsIntoTheSameSlot) {
    WritePicture("a.bmp", 2, 2, [](int, int) { return 0xFF0000u; });
    WritePicture("b.bmp", 5, 1, [](int, int) { return 0x0000FFu; });
    const int slot = LoadObject("a.bmp", 1);
    EXPECT_EQ(SwapObject("b.bmp", slot, 1), 1);
    const ObjectEntry& e = GetObjectTable().entry[slot];
    EXPECT_EQ(e.name, "b.bmp");
    EXPECT_EQ(e.width, 5);
    EXPECT_EQ(e.surface->GetPixel(4, 0), 0x001F);
    EXPECT_EQ(SwapObject(std::string(260, 'y'), slot, 1), 0);
    EXPECT_EQ(SwapObject("missing.bmp", slot, 1), 0);
    EXPECT_EQ(e.name, "missing.bmp");  // kept for its owner, without a surface
    EXPECT_EQ(e.surface, nullptr);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"エラー発生|SwapObject : ファイル名が長すぎます",
                                                 "エラー発生|SwapObject : BMPファイルを読み込めません"}));
}

TEST_F(ObjectTableTest, NearGreensOfAPictureAreTransparent) {
    // Columns: the key, two greens that the display's rule makes the key, and two that it does not.
    const uint32_t colours[] = {Rgb24(0, 135, 0), Rgb24(7, 132, 7), Rgb24(0, 134, 3), Rgb24(0, 136, 0),
                                Rgb24(8, 135, 0)};
    WritePicture("key.bmp", 5, 1, [&](int x, int) { return colours[x]; });
    const int slot = LoadObject("key.bmp", 1);
    FillScreen(Rgb(255, 255, 255));
    DrawObject(10, 10, slot, 0, 0, 5, 1, 0);
    EXPECT_EQ(Back(10, 10), 0xFFFF);
    EXPECT_EQ(Back(11, 10), 0xFFFF);
    EXPECT_EQ(Back(12, 10), 0xFFFF);
    EXPECT_EQ(Back(13, 10), ToPixel(0, 136, 0));
    EXPECT_EQ(Back(14, 10), ToPixel(8, 135, 0));
}

// A picture whose column x has a colour of its own, with the key in column 1.
class Drawing : public Display {
  protected:
    void SetUp() override {
        Display::SetUp();
        WritePicture("p.bmp", 7, 3, [](int x, int y) {
            return x == 1 ? Rgb24(0, 135, 0) : Rgb24(40 * x, 8 * y, 255 - 30 * x);
        });
        slot_ = LoadObject("p.bmp", 1);
        ASSERT_EQ(slot_, 2);
    }
    Pixel Source(int x, int y) const { return GetObjectTable().entry[slot_].surface->GetPixel(x, y); }

    std::vector<Pixel> Screen() const { return {g_backBuffer->Row(0), g_backBuffer->Row(0) + 640 * 480}; }

    // The back buffer after `draw`, from a cleared screen, with the given capabilities.
    std::vector<Pixel> DrawnWith(bool stretch, bool mirror, const std::function<void()>& draw) {
        g_hwStretch = stretch;
        g_hwMirror = mirror;
        FillScreen(Rgb(255, 255, 255));
        draw();
        return Screen();
    }
    int slot_ = 0;
};

TEST_F(Drawing, MirroredColumnsRunBackwards) {
    for (int hw : {1, 0}) {
        g_hwMirror = hw;
        ClearScreen();
        DrawObject(100, 50, slot_, 2, 0, 5, 1, 1);  // three columns 2, 3, 4
        EXPECT_EQ(Back(100, 50), Source(4, 0)) << hw;
        EXPECT_EQ(Back(101, 50), Source(3, 0)) << hw;
        EXPECT_EQ(Back(102, 50), Source(2, 0)) << hw;
        EXPECT_EQ(Back(103, 50), 0) << hw;
    }
}

TEST_F(Drawing, BothMirrorPathsGiveTheSamePixelsAtBothEdges) {
    for (int x : {-6, -3, 0, 300, 636, 639}) {
        for (int y : {-2, 200, 478}) {
            auto draw = [&] {
                DrawObject(x, y, slot_, 0, 0, 7, 3, 1);
                DrawObject(x, y + 3, slot_, 0, 0, 7, 3, 0);
            };
            const auto hardware = DrawnWith(true, true, draw);
            const auto columns = DrawnWith(true, false, draw);
            ASSERT_EQ(hardware, columns) << x << "," << y;
        }
    }
    // At the left edge the mirrored picture shows its left columns last.
    g_hwMirror = 1;
    ClearScreen();
    DrawObject(-5, 0, slot_, 0, 0, 7, 3, 1);
    EXPECT_EQ(Back(0, 0), 0);  // source column 1 is the key
    EXPECT_EQ(Back(1, 0), Source(0, 0));
    EXPECT_EQ(Back(2, 0), 0);
    // At the right edge its right columns come first.
    ClearScreen();
    DrawObject(637, 0, slot_, 0, 0, 7, 3, 1);
    EXPECT_EQ(Back(637, 0), Source(6, 0));
    EXPECT_EQ(Back(639, 0), Source(4, 0));
}

TEST_F(Drawing, BothStretchPathsGiveTheSamePixels) {
    struct Case {
        int x, y, w, h;
    };
    for (const Case& c : {Case{0, 0, 640, 480}, Case{-100, -40, 640, 480}, Case{600, 460, 70, 30},
                          Case{10, 10, 3, 2}, Case{5, 5, 20, 9}}) {
        auto draw = [&] { DrawObjectStretched(c.x, c.y, slot_, 1, 0, 6, 3, c.w, c.h); };
        const auto platform = DrawnWith(true, true, draw);
        const auto workSurface = DrawnWith(false, true, draw);
        ASSERT_EQ(platform, workSurface) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    // 5 x 3 source over 20 x 9: column i reads source 1 + (2i + 1) * 5 / 40.
    g_hwStretch = 1;
    FillScreen(Rgb(255, 255, 255));
    DrawObjectStretched(5, 5, slot_, 1, 0, 6, 3, 20, 9);
    EXPECT_EQ(Back(5, 5), 0xFFFF);        // source column 1 is the key
    EXPECT_EQ(Back(8, 5), 0xFFFF);        // (7 * 5) / 40 = 0
    EXPECT_EQ(Back(9, 5), Source(2, 0));  // (9 * 5) / 40 = 1
    EXPECT_EQ(Back(24, 13), Source(5, 2));
    EXPECT_EQ(Back(25, 5), 0xFFFF);
}

TEST_F(Drawing, SourceRectanglesAreCutToThePicture) {
    ClearScreen();
    DrawObject(10, 10, slot_, 4, 1, 20, 20, 0);
    EXPECT_EQ(Back(10, 10), Source(4, 1));
    EXPECT_EQ(Back(12, 11), Source(6, 2));
    EXPECT_EQ(Back(13, 10), 0);
    EXPECT_EQ(Back(10, 12), 0);
    DrawObject(10, 20, slot_, -2, 0, 3, 1, 0);  // cut on the left: the rest lands where it would
    EXPECT_EQ(Back(10, 20), 0);
    EXPECT_EQ(Back(12, 20), Source(0, 0));
    // Mirrored, source column s of 4..10 lands on x + 9 - s: the cut-off columns
    // 7 to 9 leave x to x + 2 empty.
    for (int hw : {1, 0}) {
        g_hwMirror = hw;
        DrawObject(10, 40, slot_, 4, 0, 10, 1, 1);
        EXPECT_EQ(Back(12, 40), 0) << hw;
        EXPECT_EQ(Back(13, 40), Source(6, 0)) << hw;
        EXPECT_EQ(Back(15, 40), Source(4, 0)) << hw;
        EXPECT_EQ(Back(16, 40), 0) << hw;
    }
    DrawObject(10, 30, 99, 0, 0, 3, 1, 0);  // an entry without a surface
    DrawObject(10, 30, OBJECT_SLOTS, 0, 0, 3, 1, 0);
    EXPECT_EQ(Back(10, 30), 0);
}

TEST_F(Drawing, CopyScreenRectTakesTheBackBuffer) {
    FillScreen(Rgb(255, 0, 0));
    DrawObject(20, 30, slot_, 0, 0, 7, 3, 0);
    const int copy = CreateObject(7, 3, 1);
    CopyScreenRect(copy, 20, 30, 27, 33);
    const auto& surface = *GetObjectTable().entry[copy].surface;
    EXPECT_EQ(surface.GetPixel(0, 0), Source(0, 0));
    EXPECT_EQ(surface.GetPixel(1, 0), 0xF800);  // the key column showed the red screen
    EXPECT_EQ(surface.GetPixel(6, 2), Source(6, 2));
}

TEST_F(Drawing, LostSurfacesAreRestoredFromTheirFiles) {
    const int made = CreateObject(4, 4, 1);
    GetObjectTable().entry[made].surface->Fill(0x1234);
    compat::display::LoseAllSurfaces();
    DrawObject(0, 0, slot_, 0, 0, 7, 3, 0);  // meets the loss: everything is restored, nothing drawn
    EXPECT_EQ(Back(0, 0), 0);
    EXPECT_FALSE(GetObjectTable().entry[slot_].surface->IsLost());
    EXPECT_EQ(Source(3, 2), ToPixel(120, 16, 165));
    EXPECT_EQ(GetObjectTable().entry[made].surface->GetPixel(0, 0), 0);  // no file behind it
    EXPECT_EQ(GetObjectTable().entry[made].name, "NULLOBJECT");
    DrawObject(0, 0, slot_, 0, 0, 7, 3, 0);
    EXPECT_EQ(Back(3, 2), Source(3, 2));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Drawing, AColumnByColumnMirrorGoesOnFromTheReloadedPicture) {
    g_hwMirror = 0;
    FillScreen(Rgb(255, 255, 255));
    compat::display::LoseAllSurfaces();
    // The first column meets the loss: the surfaces are restored and the picture
    // reloaded (a new surface), and the other columns are drawn from it.
    DrawObject(10, 10, slot_, 0, 0, 7, 3, 1);
    EXPECT_FALSE(GetObjectTable().entry[slot_].surface->IsLost());
    EXPECT_EQ(Back(10, 10), 0);  // the lost column; the restored screen is black
    for (int i = 1; i < 7; ++i) {
        const Pixel p = Source(6 - i, 1);
        EXPECT_EQ(Back(10 + i, 11), p == KEY ? 0 : p) << i;
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Drawing, WholeScreenDrawingMeetingALossRestoresTheSurfaces) {
    struct Case {
        std::function<void()> draw;
        Pixel drawn;  // at (5, 0)
    };
    const Case cases[] = {
        {[] { ClearScreen(); }, 0},
        {[] { FillScreen(Rgb(255, 0, 0)); }, 0xF800},
        {[] { DrawLine(0, 0, 10, 0, Rgb(255, 0, 0), 1); }, 0xF800},
        {[] { DrawRect(0, 0, 10, 10, Rgb(255, 0, 0), Rgb(255, 0, 0), 1); }, 0xF800},
    };
    for (size_t n = 0; n < std::size(cases); ++n) {
        compat::display::LoseAllSurfaces();
        cases[n].draw();
        EXPECT_FALSE(g_backBuffer->IsLost()) << n;
        EXPECT_FALSE(GetObjectTable().entry[slot_].surface->IsLost()) << n;
        EXPECT_EQ(Source(3, 2), ToPixel(120, 16, 165)) << n;  // reloaded from its file
        EXPECT_EQ(Back(5, 0), 0) << n;                        // the failed draw is not repeated
        FillScreen(Rgb(0, 0, 255));
        cases[n].draw();
        EXPECT_EQ(Back(5, 0), cases[n].drawn) << n;
    }
}

}  // namespace
