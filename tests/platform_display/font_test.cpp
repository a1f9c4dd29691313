/*
 * Writes small glyph pictures into the font folder, loads them with BitmapFont and checks the
 * measured widths and the pixels drawn on the back buffer. Files must be written before Load,
 * whose second argument is the gap added after each glyph. Each glyph is one solid red shade, so a
 * single pixel tells which glyph was drawn there and where it begins or ends.
 */
#include <gtest/gtest.h>

#include "platform/BitmapFont.h"
#include "tests/platform_display/display_fixture.h"

namespace {

using namespace display_test;

class FontTest : public Display {
  protected:
    // A glyph file of w x h in one colour (red = the tag) into the font folder.
    void Glyph(const std::string& file, int w, int h, int tag) {
        WritePicture("data\\bmp\\a-z1\\" + file, w, h, [tag](int, int) { return Rgb24(tag, 0, 0); });
    }
    // Red keeps five bits, so tags are multiples of 8 to stay distinct; a tag below 8 would turn
    // black like the cleared screen.
    static Pixel Tag(int tag) { return ToPixel(tag, 0, 0); }

    BitmapFont font_;
};

TEST(GlyphIndex, MapsBytesToCodes) {
    EXPECT_EQ(BitmapFont::GlyphIndex('0'), 0);
    EXPECT_EQ(BitmapFont::GlyphIndex('9'), 9);
    EXPECT_EQ(BitmapFont::GlyphIndex('a'), 100);
    EXPECT_EQ(BitmapFont::GlyphIndex('z'), 125);
    EXPECT_EQ(BitmapFont::GlyphIndex('A'), 150);
    EXPECT_EQ(BitmapFont::GlyphIndex('Z'), 175);
    const char symbols[] = ":*/.?-";
    // Six symbols take codes 200 to 205; the bound leaves out the string's terminator.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(BitmapFont::GlyphIndex(symbols[i]), 200 + i);
    EXPECT_EQ(BitmapFont::GlyphIndex(' '), -1);
    EXPECT_EQ(BitmapFont::GlyphIndex('!'), -1000);
    // A byte above 0x7F is negative where char is signed and must still count as having no glyph.
    EXPECT_EQ(BitmapFont::GlyphIndex('\x82'), -1000);
}

TEST_F(FontTest, MeasuresAdvancesAndSpaces) {
    // The prefix ab_ holds capitals, as_ small letters, n_ digits and s_ symbols.
    Glyph("ab_a.bmp", 20, 30, 8);
    Glyph("n_1.bmp", 7, 40, 16);
    font_.Load("data\\bmp\\a-z1", 2);
    // The tallest glyph sets the height: 40 from the digit, not 30 from A.
    EXPECT_EQ(font_.Height(), 40);
    // A space is as wide as A without the gap: 22 + 20 + 22 = 64.
    EXPECT_EQ(font_.TextWidth("A A"), 64);
    EXPECT_EQ(font_.CharWidth('1'), 9);
    EXPECT_EQ(font_.CharWidth('2'), 0);  // missing glyph
    EXPECT_EQ(font_.TextWidth(""), 0);
    EXPECT_EQ(font_.TextWidth("日本語"), 0);
    EXPECT_TRUE(Boxes().empty());

    // Loaded while A's file still exists and measured after it is gone, so the width has to come
    // from what Load kept. The two fonts below load without A, and their space then depends on the
    // gap.
    BitmapFont noA;
    Glyph("ab_b.bmp", 5, 5, 24);
    noA.Load("data\\bmp\\a-z1", 0);
    ::unlink((folder_ / "data/bmp/a-z1/ab_a.bmp").c_str());
    BitmapFont spaced, unspaced;
    spaced.Load("data\\bmp\\a-z1", 2);
    unspaced.Load("data\\bmp\\a-z1", 0);
    EXPECT_EQ(unspaced.CharWidth(' '), 10);
    EXPECT_EQ(spaced.CharWidth(' '), 4);
    EXPECT_EQ(noA.CharWidth(' '), 20);  // it still has A
}

TEST_F(FontTest, DrawsProportionallyAndSkipsWhatItCannotDraw) {
    // Digit d is 4 + d wide with tag 8 * (d + 1), so 2 is 6 wide with tag 24.
    for (int d = 0; d < 10; ++d) Glyph("n_" + std::to_string(d) + ".bmp", 4 + d, 6, 8 * (d + 1));
    Glyph("s_00.bmp", 3, 6, 120);  // ':'
    font_.Load("data\\bmp\\a-z1", 1);
    ClearScreen();
    font_.Draw(10, 20, "12:30");
    // Glyphs 53, 54, 62, 55, 52: widths 5, 6, 3, 7, 4, each followed by 1.
    EXPECT_EQ(Back(10, 20), Tag(16));
    EXPECT_EQ(Back(14, 25), Tag(16));
    EXPECT_EQ(Back(15, 20), 0);
    EXPECT_EQ(Back(16, 20), Tag(24));
    EXPECT_EQ(Back(23, 20), Tag(120));
    EXPECT_EQ(Back(27, 20), Tag(32));
    EXPECT_EQ(Back(35, 20), Tag(8));
    EXPECT_EQ(Back(38, 20), Tag(8));
    EXPECT_EQ(Back(39, 20), 0);
    // Widths 5 + 6 + 3 + 7 + 4 make 25, and five gaps are added: the one after the last character
    // counts too.
    EXPECT_EQ(font_.TextWidth("12:30"), 30);

    ClearScreen();
    font_.Draw(10, 20, "日本!");
    for (int x = 10; x < 40; ++x) ASSERT_EQ(Back(x, 20), 0);
}

TEST_F(FontTest, SpacedTextCentresEachCharacter) {
    Glyph("ab_a.bmp", 20, 4, 8);
    Glyph("ab_b.bmp", 10, 4, 16);
    font_.Load("data\\bmp\\a-z1", 2);
    ClearScreen();
    font_.DrawSpaced(100, 50, 30, "AB");
    EXPECT_EQ(Back(88, 50), 0);
    EXPECT_EQ(Back(89, 50), Tag(8));  // 100 - 22 / 2
    // The gap counts in the centring but stays empty on the right, so A covers columns 89 to 108.
    EXPECT_EQ(Back(108, 50), Tag(8));
    EXPECT_EQ(Back(123, 50), 0);
    EXPECT_EQ(Back(124, 50), Tag(16));  // 130 - 12 / 2
    ClearScreen();
    font_.DrawSpaced(100, 50, 30, " B");  // the space keeps its place
    EXPECT_EQ(Back(124, 50), Tag(16));
    EXPECT_EQ(Back(100, 50), 0);
}

TEST_F(FontTest, AMissingLowerCaseLetterStandsAsItsUpperCase) {
    Glyph("ab_b.bmp", 10, 4, 16);
    Glyph("as_c.bmp", 6, 4, 40);
    Glyph("ab_c.bmp", 9, 4, 48);
    font_.Load("data\\bmp\\a-z1", 1);
    // Measured from B's glyph, 10 + 1; c below gives 6 + 1 from its own file, not 9 + 1.
    EXPECT_EQ(font_.CharWidth('b'), 11);
    EXPECT_EQ(font_.CharWidth('c'), 7);  // its own glyph wins
    // With neither case present the width is 0, without even the gap.
    EXPECT_EQ(font_.CharWidth('d'), 0);
    ClearScreen();
    font_.Draw(0, 0, "bc");
    EXPECT_EQ(Back(0, 0), Tag(16));
    // c starts at 11, so drawing advances by the same substituted width that CharWidth reports.
    EXPECT_EQ(Back(11, 0), Tag(40));
    ClearScreen();
    font_.DrawChar(5, 5, 'b');
    EXPECT_EQ(Back(5, 5), Tag(16));
}

}  // namespace
