/*
 * Checks the 16-bit colour rule and the surface operations: plain, keyed, mirrored and stretched
 * copies, clipping, loss and restore, creation, and GDI-style rectangles and lines. Small cases
 * compare rows or pixel lists with written-out text. The larger ones recompute every destination
 * pixel from a simple rule and compare it with the surface, with the wide row code allowed and
 * then not. Display faults and wide::Allow are shared by all tests, so each test that changes them
 * sets them back at its end.
 */
#include "compat/display/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compat/display/color.h"

namespace {

using namespace compat::display;

constexpr Pixel KEY = ToPixel(0, 135, 0);

// A w x h surface whose pixel (x, y) holds 1 + x + 100 y (never the key).
std::unique_ptr<Surface> Numbered(int w, int h) {
    // The number tells where a copied pixel came from: 203 is column 2 of row 2. This works while
    // the width is at most 100 and the values stay below the key, 1056.
    auto s = std::make_unique<Surface>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s->SetPixel(x, y, static_cast<Pixel>(1 + x + 100 * y));
    return s;
}

// The row y of a surface as text, one number per pixel.
std::string RowText(const Surface& s, int y, int from, int to) {
    // The end column is exclusive and a space follows every number, so expected texts must end
    // with a space too.
    std::string text;
    for (int x = from; x < to; ++x) text += std::to_string(s.GetPixel(x, y)) + " ";
    return text;
}

TEST(ColorRule, ChannelsKeepTheirHighBits) {
    EXPECT_EQ(ToPixel(255, 255, 255), 0xFFFF);
    EXPECT_EQ(ToPixel(0, 0, 0), 0x0000);
    EXPECT_EQ(ToPixel(255, 0, 0), 0xF800);
    EXPECT_EQ(ToPixel(0, 255, 0), 0x07E0);
    EXPECT_EQ(ToPixel(0, 0, 255), 0x001F);
    // Green 135 drops two bits to 33 and sits above the five blue bits, which gives 1056.
    EXPECT_EQ(KEY, 33 << 5);
    EXPECT_EQ(ToPixel(MakeColorRef(0, 135, 0)), KEY);
}

TEST(ColorRule, NearGreensBecomeTheKeyAndOthersDoNot) {
    // Red and blue below 8 lose their three low bits and become 0, and greens 132 to 135 all
    // become 33. So 8 * 4 * 8 = 256 colours share the key.
    for (int r = 0; r < 8; ++r)
        for (int g = 132; g < 136; ++g)
            for (int b = 0; b < 8; ++b) EXPECT_EQ(ToPixel(r, g, b), KEY) << r << "," << g << "," << b;
    // Each colour is one step outside that range: red or blue 8 becomes 1, green 131 becomes 32
    // and green 136 becomes 34.
    EXPECT_NE(ToPixel(8, 135, 0), KEY);
    EXPECT_NE(ToPixel(0, 131, 0), KEY);
    EXPECT_NE(ToPixel(0, 136, 0), KEY);
    EXPECT_NE(ToPixel(0, 135, 8), KEY);
}

TEST(ColorRule, EveryPixelSurvivesTheWayToBytesAndBack) {
    // Going to bytes may fill in the low bits of a channel but must not disturb the high bits that
    // ToPixel keeps. The counter is an int because a 16-bit one would wrap before reaching 65536.
    for (int p = 0; p < 65536; ++p) ASSERT_EQ(ToPixel(ToColorRef(static_cast<Pixel>(p))), p);
}

TEST(SurfaceBlit, KeyedCopySkipsExactlyTheKeyValue) {
    Surface src(3, 1), dst(3, 1);
    src.SetPixel(0, 0, KEY);
    src.SetPixel(1, 0, KEY + 1);
    src.SetPixel(2, 0, KEY - 1);
    dst.Fill(7);
    // The options are, in order, whether to skip the key, the key value, and whether to mirror.
    // The neighbours KEY + 1 and KEY - 1 must be copied, so the comparison is exact, with no
    // tolerance.
    ASSERT_EQ(dst.Blit(src, src.Bounds(), 0, 0, {true, KEY, false}), BlitResult::OK);
    EXPECT_EQ(RowText(dst, 0, 0, 3), "7 " + std::to_string(KEY + 1) + " " + std::to_string(KEY - 1) + " ");
}

TEST(SurfaceBlit, WithoutClipRectangleACopyMustFit) {
    auto src = Numbered(4, 4);
    Surface dst(8, 8);
    // 4 + 4 = 8 just reaches the edge of the destination and is allowed; starting at 5 would need
    // column 8, which doesn't exist.
    EXPECT_EQ(dst.Blit(*src, src->Bounds(), 4, 4), BlitResult::OK);
    EXPECT_EQ(dst.Blit(*src, src->Bounds(), 5, 4), BlitResult::INVALID_RECT);
    EXPECT_EQ(dst.Blit(*src, src->Bounds(), -1, 0), BlitResult::INVALID_RECT);
    EXPECT_EQ(dst.Blit(*src, {0, 0, 5, 4}, 0, 0), BlitResult::INVALID_RECT);  // beyond the source
    EXPECT_EQ(dst.Blit(*src, {2, 0, 1, 4}, 0, 0), BlitResult::INVALID_RECT);  // inside out
    // Pixel 1 comes from the one accepted copy. The 0 at the origin shows that the refused copies
    // aimed there wrote nothing to it.
    EXPECT_EQ(dst.GetPixel(4, 4), 1);
    EXPECT_EQ(dst.GetPixel(0, 0), 0);
}

struct MirrorCase {
    int x;
    std::string row;  // destination row 0 of an 8-wide surface
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter in test
// output.
void PrintTo(const MirrorCase& c, std::ostream* os) {
    *os << "x " << c.x;
}

class MirrorClip : public ::testing::TestWithParam<MirrorCase> {};

// A 4-pixel row 1 2 3 4 mirrored is 4 3 2 1; clipping cuts that mirrored row.
TEST_P(MirrorClip, MirrorsFirstThenClips) {
    auto src = Numbered(4, 1);
    Surface dst(8, 1);
    // Without a clip rectangle the overhanging positions would be refused with INVALID_RECT and
    // not cut.
    dst.SetClipRect(Rect{0, 0, 8, 1});
    // At x = -1 the mirrored row 4 3 2 1 loses its first pixel and leaves 3 2 1. Clipping the
    // source first would drop the 1 and then mirror the rest to 4 3 2, which is wrong.
    ASSERT_EQ(dst.Blit(*src, src->Bounds(), GetParam().x, 0, {false, 0, true}), BlitResult::OK);
    EXPECT_EQ(RowText(dst, 0, 0, 8), GetParam().row);
}

// At -4 and 8 the row lies wholly outside. That still counts as OK and leaves the destination
// untouched.
INSTANTIATE_TEST_SUITE_P(
    BothEdges, MirrorClip,
    ::testing::Values(MirrorCase{0, "4 3 2 1 0 0 0 0 "}, MirrorCase{-1, "3 2 1 0 0 0 0 0 "},
                      MirrorCase{-3, "1 0 0 0 0 0 0 0 "}, MirrorCase{-4, "0 0 0 0 0 0 0 0 "},
                      MirrorCase{5, "0 0 0 0 0 4 3 2 "}, MirrorCase{7, "0 0 0 0 0 0 0 4 "},
                      MirrorCase{8, "0 0 0 0 0 0 0 0 "}));

TEST(SurfaceBlit, ClipRectangleIsNotTheSurfaceEdge) {
    auto src = Numbered(4, 4);
    Surface dst(10, 10);
    dst.SetClipRect(Rect{2, 2, 6, 6});
    ASSERT_EQ(dst.Blit(*src, src->Bounds(), 0, 0), BlitResult::OK);
    EXPECT_EQ(dst.GetPixel(1, 1), 0);
    // The clip rectangle cuts pixels off but doesn't move the picture: destination (2, 2) still
    // shows source (2, 2), which is 203.
    EXPECT_EQ(dst.GetPixel(2, 2), 1 + 2 + 200);
    EXPECT_EQ(dst.GetPixel(3, 3), 1 + 3 + 300);
    // Fill obeys the clip rectangle too. That is enough here, because the first copy could only
    // write inside it.
    dst.Fill(0);
    ASSERT_EQ(dst.Blit(*src, src->Bounds(), 5, 5), BlitResult::OK);
    // Right and bottom are exclusive, so columns and rows 2 to 5 are open and just the first
    // source pixel gets through.
    EXPECT_EQ(dst.GetPixel(5, 5), 1);
    EXPECT_EQ(dst.GetPixel(6, 6), 0);
}

struct StretchCase {
    int srcWidth;
    int destWidth;
    std::string row;
};

void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << c.srcWidth << " to " << c.destWidth;
}

class StretchRule : public ::testing::TestWithParam<StretchCase> {};

// Destination column i samples source column (2i + 1) * s / (2w).
TEST_P(StretchRule, SamplesTheNearestPixelByCentres) {
    // For 3 to 4 the columns are 1*3/8 = 0, 9/8 = 1, 15/8 = 1 and 21/8 = 2, which gives 1 2 2 3.
    // For 5 to 2 they are 5/4 = 1 and 15/4 = 3, which gives 2 4.
    auto src = Numbered(GetParam().srcWidth, 1);
    Surface dst(GetParam().destWidth, 1);
    ASSERT_EQ(dst.StretchBlit(*src, src->Bounds(), dst.Bounds()), BlitResult::OK);
    EXPECT_EQ(RowText(dst, 0, 0, GetParam().destWidth), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StretchRule,
                         ::testing::Values(StretchCase{2, 4, "1 1 2 2 "}, StretchCase{3, 4, "1 2 2 3 "},
                                           StretchCase{4, 2, "2 4 "}, StretchCase{5, 2, "2 4 "},
                                           StretchCase{3, 3, "1 2 3 "}, StretchCase{4, 3, "1 3 4 "},
                                           StretchCase{1, 3, "1 1 1 "}));

TEST(SurfaceStretch, ClippedStretchShowsThePixelsOfTheWholeOne) {
    auto src = Numbered(7, 5);
    // The reference picture, stretched without any clipping; each clipped result below must be a
    // shifted window onto it.
    Surface whole(20, 13);
    ASSERT_EQ(whole.StretchBlit(*src, src->Bounds(), whole.Bounds()), BlitResult::OK);
    for (int dx : {-9, -3, 0, 4, 11}) {
        for (int dy : {-6, 0, 5}) {
            Surface dst(20, 13);
            dst.SetClipRect(dst.Bounds());
            // The rectangle keeps its full size of 20 x 13 and may stick out on any side. Sampling
            // must be worked out from this whole rectangle; scaling the visible part alone would
            // choose other source pixels.
            ASSERT_EQ(dst.StretchBlit(*src, src->Bounds(), {dx, dy, dx + 20, dy + 13}), BlitResult::OK);
            for (int y = 0; y < 13; ++y)
                for (int x = 0; x < 20; ++x) {
                    // True where the pixel lies in the shifted rectangle. Elsewhere the new
                    // surface must still hold 0.
                    const bool inside = x - dx >= 0 && x - dx < 20 && y - dy >= 0 && y - dy < 13;
                    ASSERT_EQ(dst.GetPixel(x, y), inside ? whole.GetPixel(x - dx, y - dy) : 0)
                        << dx << "," << dy << " at " << x << "," << y;
                }
        }
    }
}

TEST(SurfaceStretch, KeyedStretchSkipsKeyPixels) {
    Surface src(2, 1), dst(4, 1);
    src.SetPixel(0, 0, KEY);
    src.SetPixel(1, 0, 9);
    dst.Fill(5);
    // Each source pixel covers two columns, so the key leaves two pixels of the fill, 5 5, and the
    // 9 gives 9 9.
    ASSERT_EQ(dst.StretchBlit(src, src.Bounds(), dst.Bounds(), {true, KEY, false}), BlitResult::OK);
    EXPECT_EQ(RowText(dst, 0, 0, 4), "5 5 9 9 ");
}

TEST(SurfaceLoss, LostSurfacesRefuseUntilRestored) {
    auto src = Numbered(2, 2);
    Surface dst(2, 2);
    // Hits both surfaces, since neither is named. Each then has to be restored separately.
    LoseAllSurfaces();
    EXPECT_TRUE(src->IsLost());
    EXPECT_EQ(dst.Blit(*src, src->Bounds(), 0, 0), BlitResult::SURFACE_LOST);
    // Loss blocks writing to the surface itself, not just copies that read from another.
    EXPECT_EQ(dst.Fill(3), BlitResult::SURFACE_LOST);
    src->Restore();
    dst.Restore();
    EXPECT_EQ(src->GetPixel(1, 1), 0);  // contents are gone
    EXPECT_EQ(dst.Fill(3), BlitResult::OK);
    EXPECT_EQ(dst.GetPixel(1, 1), 3);
}

TEST(SurfaceFactory, RefusesBadSizesAndInjectedFaults) {
    EXPECT_EQ(CreateSurface(0, 5), nullptr);
    EXPECT_EQ(CreateSurface(5, -1), nullptr);
    EXPECT_EQ(CreateSurface(MAX_SURFACE_SIDE + 1, 1), nullptr);
    EXPECT_NE(CreateSurface(3, 3), nullptr);
    // The count starts at 0 from this call: the first creation works, the second is refused, and
    // the third works again.
    SetDisplayFaults({.refuseSurfaceAt = 1});
    EXPECT_NE(CreateSurface(3, 3), nullptr);
    EXPECT_EQ(CreateSurface(3, 3), nullptr);
    EXPECT_NE(CreateSurface(3, 3), nullptr);
    SetDisplayFaults({.refuseAllSurfaces = true});
    EXPECT_EQ(CreateSurface(3, 3), nullptr);
    // The overload that takes ready pixels obeys the same fault.
    EXPECT_EQ(CreateSurface(2, 1, {1, 2}), nullptr);
    SetDisplayFaults({});
    // A surface made over decoded pixels holds them, rows top to bottom.
    EXPECT_EQ(CreateSurface(0, 1, {}), nullptr);
    // Pixel (x, y) is element y * 2 + x, so (0, 1) is element 2, which holds 3.
    const auto picture = CreateSurface(2, 2, {1, 2, 3, 4});
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPixel(1, 0), 2);
    EXPECT_EQ(picture->GetPixel(0, 1), 3);
}

// The pixels of a surface that hold `p`, as "x,y" texts in row order.
std::string Marked(const Surface& s, Pixel p) {
    // The order is by row and then column, not the order of drawing, so a line drawn upwards is
    // listed from its top.
    std::string text;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.GetPixel(x, y) == p) text += std::to_string(x) + "," + std::to_string(y) + " ";
    return text;
}

TEST(GdiRules, RectangleLeavesRightAndBottomOutside) {
    Surface s(6, 5);
    // The last three arguments are the fill, the pen and the pen width. The border runs through
    // columns 1 to 4 and rows 1 to 3, since 5 and 4 are exclusive, and leaves two pixels for the
    // fill.
    s.DrawRectangle(1, 1, 5, 4, 2, 1, 1);
    EXPECT_EQ(Marked(s, 1), "1,1 2,1 3,1 4,1 1,2 4,2 1,3 2,3 3,3 4,3 ");
    EXPECT_EQ(Marked(s, 2), "2,2 3,2 ");
    // A pen of width 0 draws the same border as one of width 1.
    Surface zero(6, 5);
    zero.DrawRectangle(1, 1, 5, 4, 2, 1, 0);
    EXPECT_EQ(Marked(zero, 1), Marked(s, 1));
}

TEST(GdiRules, WidePenIsCentredOnTheBorder) {
    // The framed stage preview: 320 x 240 at 160, 120 with a 5-pixel pen.
    Surface s(640, 480);
    // The border itself lies on columns 160 and 479 and rows 120 and 359, and the pen reaches two
    // pixels either side. So the left edge covers 158 to 162, the right one 477 to 481, and the
    // fill starts at 163.
    s.DrawRectangle(160, 120, 480, 360, 2, 1, 5);
    EXPECT_EQ(s.GetPixel(157, 200), 0);
    EXPECT_EQ(s.GetPixel(158, 200), 1);
    EXPECT_EQ(s.GetPixel(162, 200), 1);
    EXPECT_EQ(s.GetPixel(163, 200), 2);
    EXPECT_EQ(s.GetPixel(476, 200), 2);
    EXPECT_EQ(s.GetPixel(477, 200), 1);
    EXPECT_EQ(s.GetPixel(481, 200), 1);
    EXPECT_EQ(s.GetPixel(482, 200), 0);
    EXPECT_EQ(s.GetPixel(300, 117), 0);
    EXPECT_EQ(s.GetPixel(300, 118), 1);
    EXPECT_EQ(s.GetPixel(300, 361), 1);
    EXPECT_EQ(s.GetPixel(300, 362), 0);
    // Round joins: the outermost corner pixel of each corner stays, its neighbours are pen.
    for (auto [x, y] : {std::pair{158, 118}, std::pair{481, 118}, std::pair{158, 361}, std::pair{481, 361}}) {
        // The comparisons with 300 and 240 tell left from right and top from bottom, so that each
        // step goes from the corner towards the inside.
        EXPECT_EQ(s.GetPixel(x, y), 0) << x << "," << y;
        EXPECT_EQ(s.GetPixel(x + (x < 300 ? 1 : -1), y), 1) << x << "," << y;
        EXPECT_EQ(s.GetPixel(x, y + (y < 240 ? 1 : -1)), 1) << x << "," << y;
    }
}

TEST(GdiRules, LineLeavesOutItsEndPoint) {
    Surface s(6, 6);
    s.DrawLine(0, 0, 3, 0, 1, 1);
    // Drawn upwards from row 5, it stops before row 2, so rows 5, 4 and 3 are set.
    s.DrawLine(5, 5, 5, 2, 2, 1);
    s.DrawLine(0, 2, 3, 5, 3, 1);
    EXPECT_EQ(Marked(s, 1), "0,0 1,0 2,0 ");
    EXPECT_EQ(Marked(s, 2), "5,3 5,4 5,5 ");
    EXPECT_EQ(Marked(s, 3), "0,2 1,3 2,4 ");
    Surface none(3, 3);
    // Start and end are the same point, and the end is left out, so nothing is drawn at width 1.
    none.DrawLine(1, 1, 1, 1, 1, 1);
    EXPECT_EQ(Marked(none, 1), "");
}

// The surface as rows of characters: '.' for 0, '#' for 1, 'o' for 2.
std::vector<std::string> Art(const Surface& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.Height(); ++y) {
        std::string row;
        // Values above 3 are cut to 3 and shown as '?', which keeps the index inside the four
        // characters and makes a stray pixel visible.
        for (int x = 0; x < s.Width(); ++x) row += ".#o?"[std::min<int>(s.GetPixel(x, y), 3)];
        rows.push_back(row);
    }
    return rows;
}

TEST(GdiRules, AFivePixelFrameHasRoundJoins) {
    // The outline runs through 3..11 x 3..9; the pen reaches two pixels either side of it.
    Surface s(16, 14);
    // The pen covers rows 1 to 5 and 7 to 11 and columns 1 to 5 and 9 to 13. Only row 6, columns 6
    // to 8, is left for the fill.
    s.DrawRectangle(3, 3, 12, 10, 2, 1, 5);
    EXPECT_EQ(Art(s), (std::vector<std::string>{
                          "................",
                          "..###########...",
                          ".#############..",
                          ".#############..",
                          ".#############..",
                          ".#############..",
                          ".#####ooo#####..",
                          ".#############..",
                          ".#############..",
                          ".#############..",
                          ".#############..",
                          "..###########...",
                          "................",
                          "................",
                      }));
}

TEST(GdiRules, WideLinesHaveRoundEnds) {
    Surface line(13, 7);
    // Unlike a thin line, a wide one covers its end point: the discs around columns 3 and 8 reach
    // two pixels further, so the middle rows run from 1 to 10.
    line.DrawLine(3, 3, 8, 3, 1, 5);
    EXPECT_EQ(Art(line), (std::vector<std::string>{
                             ".............",
                             "..########...",
                             ".##########..",
                             ".##########..",
                             ".##########..",
                             "..########...",
                             ".............",
                         }));
    // An even width: the disc lies half a pixel right of and below the point.
    Surface dot(6, 6);
    // At width 1 a line with equal ends draws nothing; with a wide pen it leaves one disc, here in
    // columns and rows 1 to 4.
    dot.DrawLine(2, 2, 2, 2, 1, 4);
    EXPECT_EQ(Art(dot), (std::vector<std::string>{
                            "......",
                            "..##..",
                            ".####.",
                            ".####.",
                            "..##..",
                            "......",
                        }));
}

TEST(GdiRules, WideLineCoversItsEndsAndClipsAtTheEdges) {
    Surface s(5, 5);
    // The pen spans columns -1 to 3 and rows 1 to 3. Column -1 is cut off at the surface edge,
    // with no clip rectangle needed.
    s.DrawLine(0, 2, 2, 2, 1, 3);
    EXPECT_EQ(Marked(s, 1), "0,1 1,1 2,1 3,1 0,2 1,2 2,2 3,2 0,3 1,3 2,3 3,3 ");
}

}  // namespace

namespace {

using namespace compat::display;

// Keyed copies, mirrored or not, against the rule written out pixel by pixel,
// for pictures with few runs (copied run by run) and with many (pixel by pixel).
TEST(SurfaceBlit, KeyedCopiesFollowThePixelRuleForEveryPicture) {
    // A small generator with a fixed start gives the same pictures on every run and platform;
    // unsigned overflow wraps by definition. The result is taken from the higher bits, as the
    // lowest bits of such a generator repeat quickly.
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 214013u + 2531011u;
        return static_cast<int>(seed >> 16 & 0x7FFF);
    };
    for (int keyEvery : {2, 3, 40, 41}) {
        // 41: as 40, by the portable row code.
        wide::Allow(keyEvery != 41);
        Surface src(23, 9);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 23; ++x) {
                // With 2 or 3, about every second or third pixel is the key, which breaks rows
                // into many short runs. With 40 and 41 the key fills four columns on each side and
                // one hole at (10, 3), so most rows have a single run and row 3 has two.
                const bool key =
                    keyEvery >= 40 ? (x < 4 || x > 18 || (x == 10 && y == 3)) : next() % keyEvery == 0;
                src.SetPixel(x, y, key ? KEY : static_cast<Pixel>(1 + x + 100 * y));
            }
        for (bool mirror : {false, true})
            for (int dx : {-20, -5, 0, 3, 17, 30})
                for (int dy : {-4, 0, 5}) {
                    // A part of 19 x 7 pixels. At dx = -20 it lies wholly to the left of the
                    // surface, and at 30 one column is left inside the clip rectangle.
                    const Rect srcRect{2, 1, 21, 8};
                    Surface dst(32, 12);
                    // Set before the fill, so the one-pixel frame around it stays 0 and a write
                    // outside the clip rectangle would show.
                    dst.SetClipRect(Rect{1, 1, 31, 11});
                    dst.Fill(9);
                    ASSERT_EQ(dst.Blit(src, srcRect, dx, dy, {true, KEY, mirror}), BlitResult::OK);
                    for (int y = 0; y < 12; ++y)
                        for (int x = 0; x < 32; ++x) {
                            const bool inClip = x >= 1 && x < 31 && y >= 1 && y < 11;
                            Pixel expected = inClip ? 9 : 0;  // the fill is clipped too
                            const int i = x - dx, j = y - dy;
                            if (inClip && i >= 0 && i < srcRect.Width() && j >= 0 && j < srcRect.Height()) {
                                // Mirroring stays within the source rectangle: i = 0 reads column
                                // 20 and i = 18 reads column 2.
                                const int sx = mirror ? srcRect.right - 1 - i : srcRect.left + i;
                                const Pixel p = src.GetPixel(sx, srcRect.top + j);
                                if (p != KEY) expected = p;
                            }
                            ASSERT_EQ(dst.GetPixel(x, y), expected) << keyEvery << " " << mirror << " " << dx
                                                                    << "," << dy << " at " << x << "," << y;
                        }
                }
        // A changed picture is copied as it is now.
        src.SetPixel(5, 2, KEY);
        src.SetPixel(0, 0, 77);
        Surface dst(23, 9);
        dst.Blit(src, src.Bounds(), 0, 0, {true, KEY, false});
        EXPECT_EQ(dst.GetPixel(5, 2), 0);
        EXPECT_EQ(dst.GetPixel(0, 0), 77);
        Surface mirrored(23, 9);
        mirrored.Blit(src, src.Bounds(), 0, 0, {true, KEY, true});
        // In a width of 23, column 5 lands on 22 - 5 = 17.
        EXPECT_EQ(mirrored.GetPixel(22 - 5, 2), 0);
        EXPECT_EQ(mirrored.GetPixel(22, 0), 77);
    }
    // The setting outlasts the test, so the wide code is allowed again for those that follow.
    wide::Allow(true);
}

}  // namespace

namespace {

using namespace compat::display;

// Runs of every length from 1 to 150 pixels, each on its own row (and a row of
// two runs beside each), copied keyed (mirrored or not, cut by the clip
// rectangle or not) against the pixel rule, by the wide row code and without it.
TEST(SurfaceBlit, KeyedRunsOfEveryLength) {
    constexpr Pixel key = ToPixel(0, 135, 0);
    constexpr int W = 180, H = 300;
    Surface src(W, H);
    src.Fill(key);
    for (int y = 0; y < H; ++y) {
        // Lengths go from 1 to 150, each on two neighbouring rows, and the start moves between
        // columns 3 and 17 so that runs begin at different alignments. The furthest run ends by
        // column 166, well clear of the second run at 178.
        const int length = y / 2 + 1, at = 3 + (y * 7) % 15;
        // No run pixel equals the key by accident: 1056 would need x = 55 in row 10, where the run
        // is only 6 long.
        for (int x = 0; x < length; ++x) src.SetPixel(at + x, y, static_cast<Pixel>(1 + x + 100 * y));
        if (y % 2 == 1) src.SetPixel(W - 2, y, 7);  // the row's second run
    }
    for (bool wideRows : {true, false}) {
        wide::Allow(wideRows);
        for (bool mirror : {false, true})
            for (int dx : {0, -9, 40}) {
                Surface dst(W + 10, H);
                // The clip rectangle covers the whole surface, but it must be set for the
                // overhanging copies to be cut and not refused: -9 sticks out on the left, and 40
                // reaches column 220 of 190.
                dst.SetClipRect(Rect{0, 0, W + 10, H});
                dst.Fill(5);
                ASSERT_EQ(dst.Blit(src, src.Bounds(), dx, 0, {true, key, mirror}), BlitResult::OK);
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W + 10; ++x) {
                        Pixel expected = 5;
                        const int i = x - dx;
                        if (i >= 0 && i < W) {
                            const Pixel p = src.GetPixel(mirror ? W - 1 - i : i, y);
                            if (p != key) expected = p;
                        }
                        ASSERT_EQ(dst.GetPixel(x, y), expected)
                            << wideRows << " " << mirror << " " << dx << " at " << x << "," << y;
                    }
            }
    }
    wide::Allow(true);
}

}  // namespace

namespace {

using namespace compat::display;

// Stretches up and down, of whole pictures and of parts reaching their last
// row and column, mirrored or not, against the sampling rule pixel by pixel.
TEST(SurfaceStretch, EverySizeFollowsTheSamplingRule) {
    constexpr Pixel key = ToPixel(0, 135, 0);
    Surface src(100, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 100; ++x)
            src.SetPixel(x, y, (x * 7 + y) % 11 == 0 ? key : static_cast<Pixel>(1 + x + 100 * y));
    // The first two rectangles end at the last row and column of the surface, where code that
    // takes several pixels at once could run past the end; the other two end inside it.
    const Rect sources[] = {{0, 0, 100, 9}, {87, 2, 100, 9}, {0, 0, 9, 3}, {40, 1, 80, 8}};
    for (bool wideRows : {true, false})
        for (const Rect& from : sources)
            for (int w : {5, 8, 13, 33, 64, 250, 300})
                for (int h : {1, 4, 20})
                    for (bool mirror : {false, true})
                        for (bool keyed : {false, true}) {
                            wide::Allow(wideRows);
                            Surface dst(w, h);
                            // Where a keyed stretch skips a pixel, this 3 must remain. Without
                            // keying, the key is copied like any other colour.
                            dst.Fill(3);
                            ASSERT_EQ(dst.StretchBlit(src, from, dst.Bounds(), {keyed, key, mirror}),
                                      BlitResult::OK);
                            for (int j = 0; j < h; ++j)
                                for (int i = 0; i < w; ++i) {
                                    // Sampling comes first and mirroring second, and the order
                                    // matters. From 40 columns to 5, column 0 samples 4 and
                                    // mirrors to 35; reading the unmirrored result backwards would
                                    // give 9*40/10 = 36.
                                    int sx = (2 * i + 1) * from.Width() / (2 * w);
                                    if (mirror) sx = from.Width() - 1 - sx;
                                    const int sy = (2 * j + 1) * from.Height() / (2 * h);
                                    const Pixel p = src.GetPixel(from.left + sx, from.top + sy);
                                    ASSERT_EQ(dst.GetPixel(i, j), keyed && p == key ? 3 : p)
                                        << from.left << "," << from.top << " to " << w << "x" << h
                                        << " mirror " << mirror << " keyed " << keyed << " wide " << wideRows
                                        << " at " << i << "," << j;
                                }
                        }
    wide::Allow(true);
}

}  // namespace
