/*
 * Turns text into sprites in two steps: a byte becomes a character code, and the code becomes an
 * index into the glyph array, whose order is also that of the file names. Load comes first, since
 * it sets the spacing and the greatest height and fills the sprites that drawing and measuring
 * look up. Draw and TextWidth advance by the same amounts, so a text measures as wide as it is
 * drawn.
 */
#include "platform/BitmapFont.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "compat/system/paths.h"
#include "platform/BasePath.h"

BitmapFont g_fontAz1;
BitmapFont g_fontAz2;
BitmapFont g_fontSelect;
BitmapFont g_fontAz3;
BitmapFont g_fontAz4;

namespace {

constexpr int SPACE_CODE = -1;
constexpr int NO_CODE = -1000;

// The file name of glyph `index` in its folder.
std::string GlyphFileName(int index) {
    char name[32];
    if (index < 26) {
        std::snprintf(name, sizeof name, "%s%c%s", "ab_", 'a' + index, ".bmp");
    } else if (index < 52) {
        std::snprintf(name, sizeof name, "%s%c%s", "as_", 'a' + (index - 26), ".bmp");
    } else if (index < 62) {
        std::snprintf(name, sizeof name, "%s%d%s", "n_", index - 52, ".bmp");
    } else {
        // At least two digits: index 62 gives s_00.bmp, index 161 gives s_99.bmp.
        std::snprintf(name, sizeof name, "%s%02d%s", "s_", index - 62, ".bmp");
    }
    return name;
}

// Lower case follows the capitals in the array: 'a' has code 100, and 100 - 74 = 26, the glyph of
// as_a.bmp. Codes in the gaps and both negative ones give -1.
int GlyphOfCode(int code) {
    if (code >= 0 && code <= 9) return 52 + code;
    if (code >= 100 && code <= 125) return code - 74;
    if (code >= 150 && code <= 175) return code - 150;
    if (code >= 200 && code <= 205) return code - 138;
    return -1;
}

}  // namespace

void BitmapFont::Load(std::string_view folder, int spacing) {
    spacing_ = spacing;
    maxHeight_ = 0;
    // Guard: the search looked in the current folder and the load in the program folder; where the
    // two differed a glyph was found but failed to load, or was missed though it was there. Both
    // now use the program folder.
    const std::string searched = GetBasePath() + std::string(folder);
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        const std::string file = GlyphFileName(i);
        if (!compat::system::FileExistsIn(searched, file)) continue;
        glyph_[static_cast<size_t>(i)].Load(std::string(folder) + "\\" + file, 1);
        maxHeight_ = std::max(maxHeight_, glyph_[static_cast<size_t>(i)].Height());
    }
}

int BitmapFont::GlyphIndex(char character) {
    // Bytes of 0x80 and above turn negative here and end as NO_CODE, whether or not plain char is
    // signed.
    const signed char c = static_cast<signed char>(character);
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return 100 + (c - 'a');
    if (c >= 'A' && c <= 'Z') return 150 + (c - 'A');
    switch (c) {
        case ':':
            return 200;
        case '*':
            return 201;
        case '/':
            return 202;
        case '.':
            return 203;
        case '?':
            return 204;
        case '-':
            return 205;
        case ' ':
            return SPACE_CODE;
        default:
            return NO_CODE;
    }
}

Sprite* BitmapFont::GlyphFor(int code) {
    const int index = GlyphOfCode(code);
    if (index < 0) return nullptr;
    Sprite* own = &glyph_[static_cast<size_t>(index)];
    if (own->Slot() != NONE) return own;
    // Guard: a missing lower-case letter is drawn and measured as its upper case
    // rather than dropped from the text.
    if (code >= 100 && code <= 125) {
        // Each small letter lies 26 places after its capital, so code 100, index 26, falls back to
        // glyph 0.
        Sprite* upper = &glyph_[static_cast<size_t>(index - 26)];
        if (upper->Slot() != NONE) return upper;
    }
    return nullptr;
}

int BitmapFont::SpaceAdvance() const {
    // Glyph 0 is the capital A; a space takes its width without the extra spacing.
    const Sprite& a = glyph_[0];
    if (a.Slot() != NONE) return a.Width();
    return spacing_ > 0 ? 2 * spacing_ : 10;
}

int BitmapFont::CharWidth(char character) {
    const int code = GlyphIndex(character);
    if (code == SPACE_CODE) return SpaceAdvance();
    const Sprite* glyph = GlyphFor(code);
    return glyph ? glyph->Width() + spacing_ : 0;
}

int BitmapFont::TextWidth(std::string_view text) {
    // The sum includes the spacing after the last glyph: two glyphs 8 wide with spacing 2 give 20.
    int width = 0;
    for (char c : text) width += CharWidth(c);
    return width;
}

void BitmapFont::Draw(int x, int y, std::string_view text) {
    int offset = 0;
    for (char c : text) {
        const int code = GlyphIndex(c);
        if (code == SPACE_CODE) {
            offset += SpaceAdvance();
            continue;
        }
        Sprite* glyph = GlyphFor(code);
        if (!glyph) continue;
        glyph->Draw(x + offset, y, 0, 0, -1, -1);
        offset += glyph->Width() + spacing_;
    }
}

// With x 100, pitch 20 and a CharWidth of 12, the second character starts at 100 + 20 - 6 = 114. A
// missing glyph still uses up its pitch.
void BitmapFont::DrawSpaced(int x, int y, int pitch, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        DrawChar(x + static_cast<int>(i) * pitch - CharWidth(text[i]) / 2, y, text[i]);
}

void BitmapFont::DrawChar(int x, int y, char character) {
    Sprite* glyph = GlyphFor(GlyphIndex(character));
    if (glyph) glyph->Draw(x, y, 0, 0, -1, -1);
}
