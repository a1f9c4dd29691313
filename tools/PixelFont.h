// A small 5 x 8 pixel font the tool draws every text of the demo folder with: the game's glyph
// pictures, the logo, names and explanations.
#pragma once

#include <string_view>

namespace demo {

inline constexpr int GLYPH_COLUMNS = 5;
inline constexpr int GLYPH_ROWS = 8;  // capitals and digits use rows 0-6; row 7 holds descenders

// The eight rows of a character ('#' set, '.' clear), or null for a character the font lacks.
// Letters, digits, the space and : * / . ? - are present.
const char* const* GlyphRows(char c);

// The first and one past the last column of the glyph that hold a set pixel (0 and 0 for the space).
void GlyphColumns(char c, int& first, int& end);

}  // namespace demo
