// Texts drawn from glyph pictures: 162 glyphs loaded from one folder.
#pragma once

#include <array>
#include <string_view>

#include "platform/Sprite.h"

inline constexpr int GLYPH_COUNT = 162;

class BitmapFont {
  public:
    // Loads every glyph file found in the folder (a game path); missing ones stay absent.
    void Load(std::string_view folder, int spacing);
    // The glyph code of a byte: 0-9 digits, 100-125 a-z, 150-175 A-Z, 200-205 : * / . ? -,
    // -1 space, -1000 anything else.
    static int GlyphIndex(char character);
    // Proportional text from (x, y), the top left of the first glyph.
    void Draw(int x, int y, std::string_view text);
    // One character every pitch pixels, each centred on its position.
    void DrawSpaced(int x, int y, int pitch, std::string_view text);
    void DrawChar(int x, int y, char character);
    int CharWidth(char character);
    int TextWidth(std::string_view text);
    int Height() const { return maxHeight_; }

  private:
    // The glyph drawn for a code, or null when it is missing.
    Sprite* GlyphFor(int code);
    int SpaceAdvance() const;

    std::array<Sprite, GLYPH_COUNT> glyph_;
    int spacing_ = 0;
    int maxHeight_ = 0;
};

extern BitmapFont g_fontAz1;     // small text
extern BitmapFont g_fontAz2;     // menu text
extern BitmapFont g_fontSelect;  // marker labels
extern BitmapFont g_fontAz3;     // "READY?", the fight call, the stage question mark
extern BitmapFont g_fontAz4;     // "WINNER"
