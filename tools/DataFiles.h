// The game's own files of the demo folder: the pictures, fonts and sounds of the scenes below
// "data\", the stage pictures in "stage\" and a battle track in "music\".
#pragma once

#include "tools/DemoOutput.h"

namespace demo {

// The five font folders below "data\bmp\", with the size of the pixels their glyphs are drawn with.
struct FontFolder {
    const char* folder;
    int scale;
};
inline constexpr FontFolder FONT_FOLDERS[] = {
    {"data\\bmp\\a-z1", 2}, {"data\\bmp\\a-z2", 3}, {"data\\bmp\\select", 2},
    {"data\\bmp\\a-z3", 6}, {"data\\bmp\\a-z4", 5},
};

// The glyph file name of a character as the game's fonts look it up ("ab_a.bmp", "n_7.bmp",
// "s_03.bmp"); empty for a character no font draws.
std::string GlyphFileName(char c);
// Every character the game's fonts draw: letters, digits and : * / . ? -.
const std::string& DrawableCharacters();

void MakeDataPictures(DemoOutput& out);
void MakeFonts(DemoOutput& out);
void MakeStages(DemoOutput& out);
void MakeDataSounds(DemoOutput& out);

}  // namespace demo
