/*
 * Produces the game's shared demo data: menu backgrounds, team markers, fonts, stages, effects and
 * music. Each picture function paints a canvas and returns it, PutPicture encodes it, and the
 * bytes go to the DemoOutput under a path relative to the game folder. Sounds take the same route
 * as tracks that encode themselves. The four Make functions at the end do the writing and need no
 * particular order among themselves.
 */
#include "tools/DataFiles.h"

#include <string>

#include "tools/BmpWriter.h"
#include "tools/Canvas.h"
#include "tools/PixelFont.h"
#include "tools/Synth.h"

namespace demo {

namespace {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
// A symbol's position here is the number in its file name, so '*' is s_01.bmp and '-' is s_05.bmp.
// Reordering renames the pictures, and the single digit leaves room for ten symbols.
constexpr char SYMBOLS[] = ":*/.?-";

// Upper and lower are the ends of the vertical gradient inside the glyph. The outline width is in
// picture pixels and does not grow with the font's scale.
struct FontLook {
    Colour upper, lower, outline;
    int outlineWidth;
};

// One look per font folder, in FONT_FOLDERS order.
constexpr FontLook FONT_LOOKS[] = {
    {RGB(255, 255, 255), RGB(200, 210, 230), RGB(20, 20, 40), 1},
    {RGB(255, 240, 120), RGB(240, 160, 40), RGB(40, 20, 0), 1},
    {RGB(120, 240, 255), RGB(40, 160, 255), RGB(0, 20, 60), 1},
    {RGB(255, 210, 80), RGB(230, 60, 30), RGB(50, 0, 0), 2},
    {RGB(255, 250, 200), RGB(250, 190, 40), RGB(60, 30, 0), 2},
};

// One glyph picture: the font pixels as scale x scale blocks in a vertical gradient, with an outline.
Canvas GlyphPicture(char c, int scale, const FontLook& look) {
    // The character must have a glyph, because its rows are read below. MakeFonts passes in the
    // ones from DrawableCharacters.
    const char* const* rows = GlyphRows(c);
    int first = 0, end = 0;
    GlyphColumns(c, first, end);
    const int o = look.outlineWidth;
    // The outline needs room on both sides: five columns at scale 2 with an outline of 1 make a
    // picture 12 wide. What stays undrawn keeps the transparent fill.
    Canvas canvas((end - first) * scale + 2 * o, GLYPH_ROWS * scale + 2 * o);
    // The outlines of all font pixels are painted before the first fill. In a single pass the
    // outline of one block would cover part of its already filled neighbour.
    for (int pass = 0; pass < 2; ++pass) {
        for (int gy = 0; gy < GLYPH_ROWS; ++gy) {
            for (int gx = first; gx < end; ++gx) {
                if (rows[gy][gx] != '#') continue;
                const int x = o + (gx - first) * scale, y = o + gy * scale;
                if (pass == 0) {
                    canvas.FillRect(x - o, y - o, x + scale + o, y + scale + o, look.outline);
                } else {
                    // The lower colour is reached on the last row but one. The last row goes one
                    // step further along the same line, as Blend does not clamp the step.
                    canvas.FillRect(x, y, x + scale, y + scale,
                                    Blend(look.upper, look.lower, gy, GLYPH_ROWS - 2));
                }
            }
        }
    }
    return canvas;
}

Canvas Back01() {
    Canvas c(SCREEN_W, SCREEN_H);
    c.VerticalGradient(0, 0, SCREEN_W, SCREEN_H, RGB(20, 30, 90), RGB(60, 20, 110));
    for (int y = 0; y < SCREEN_H; ++y) {
        for (int x = 0; x < SCREEN_W; ++x) {
            // Diagonal stripes 6 pixels wide, repeating every 48. Each pixel is visited once, so
            // it is brightened from the gradient's own colour and not from an already brightened
            // one: a red of 20 becomes 28.
            if ((x + y) % 48 < 6) c.Set(x, y, Shade(c.At(x, y), 140));
        }
    }
    return c;
}

Canvas Back02() {
    Canvas c(SCREEN_W, SCREEN_H);
    c.VerticalGradient(0, 0, SCREEN_W, SCREEN_H, RGB(90, 10, 30), RGB(20, 10, 40));
    // One-pixel lines every 40 pixels divide the screen into 16 by 12 squares.
    for (int x = 0; x < SCREEN_W; x += 40) c.FillRect(x, 0, x + 1, SCREEN_H, RGB(120, 40, 70));
    for (int y = 0; y < SCREEN_H; y += 40) c.FillRect(0, y, SCREEN_W, y + 1, RGB(120, 40, 70));
    return c;
}

// The character select: the 6 x 7 face cells on the left, the fighter's picture on the right.
Canvas Back03() {
    Canvas c(SCREEN_W, SCREEN_H);
    c.VerticalGradient(0, 0, SCREEN_W, SCREEN_H, RGB(10, 70, 90), RGB(10, 20, 40));
    // Cells are numbered along the rows, six to a row: k = 8 is column 2 of row 1, at x = 106 and
    // y = 136. The frame starts 2 pixels outside that point and measures 46 x 56, leaving 42 x 52
    // for the face.
    for (int k = 0; k < 42; ++k) {
        const int x = 16 + 45 * (k % 6), y = 81 + 55 * (k / 6);
        c.FillRect(x - 2, y - 2, x + 44, y + 54, RGB(20, 40, 60));
        c.FrameRect(x - 2, y - 2, x + 44, y + 54, 1, RGB(120, 200, 220));
    }
    c.FillRect(312, 70, 612, 460, RGB(15, 45, 65));
    c.FrameRect(312, 70, 612, 460, 2, RGB(120, 200, 220));
    c.FrameRect(332, 406, 592, 452, 1, RGB(80, 150, 170));
    return c;
}

// The team select: one row per player below the column heads A to F and "?".
Canvas Back04() {
    Canvas c(SCREEN_W, SCREEN_H);
    c.VerticalGradient(0, 0, SCREEN_W, SCREEN_H, RGB(60, 50, 10), RGB(30, 10, 30));
    // The strip behind the column heads; it ends at y 114, above the first row of frames, which
    // starts at 134.
    c.FillRect(150, 78, 490, 114, RGB(90, 70, 20));
    for (int row = 0; row < 6; ++row) {
        for (int t = 0; t < 7; ++t) {
            // The same spacing and frame size as the character select, starting at (163, 136). The
            // seventh column begins at 163 + 270 = 433.
            const int x = 163 + 45 * t, y = 136 + 55 * row;
            c.FrameRect(x - 2, y - 2, x + 44, y + 54, 1, RGB(220, 190, 90));
        }
    }
    return c;
}

Canvas TitleBack() {
    Canvas c(SCREEN_W, SCREEN_H);
    c.VerticalGradient(0, 0, SCREEN_W, 330, RGB(250, 120, 40), RGB(120, 30, 90));
    c.VerticalGradient(0, 330, SCREEN_W, SCREEN_H, RGB(40, 20, 50), RGB(10, 5, 20));
    // The disc is centred on the horizon at y 330 and painted before the ground, which then covers
    // its lower half and leaves a half disc standing on the line.
    c.Disc({320, 330}, 120, RGB(255, 200, 80));
    c.FillRect(0, 330, SCREEN_W, SCREEN_H, RGB(30, 15, 40));
    const char* title = "KYV";
    const int scale = 16;
    // Centred by the measured width. The outline reaches 4 pixels further on each side and is not
    // part of that measure.
    const int x = (SCREEN_W - Canvas::TextWidth(title, scale)) / 2;
    c.OutlinedText(x, 130, title, scale, RGB(255, 255, 255), RGB(60, 10, 40), 4);
    return c;
}

Canvas Logo() {
    // The canvas keeps its transparent fill, so just the lettering and the bar show over whatever
    // lies behind the logo.
    Canvas c(360, 150);
    c.OutlinedText((360 - Canvas::TextWidth("K.Y.V", 10)) / 2, 20, "K.Y.V", 10, RGB(30, 60, 200),
                   RGB(200, 210, 255), 2);
    c.FillRect(40, 112, 320, 118, RGB(230, 60, 40));
    c.Text((360 - Canvas::TextWidth("DEMO DATA", 2)) / 2, 126, "DEMO DATA", 2, RGB(60, 60, 60));
    return c;
}

// Indexed by team number, 0 for A to 5 for F.
constexpr Colour TEAM_COLOURS[6] = {RGB(220, 40, 40),  RGB(40, 90, 230),  RGB(40, 170, 60),
                                    RGB(230, 200, 30), RGB(160, 50, 200), RGB(240, 130, 20)};

Canvas TeamMarker(int team) {
    Canvas c(24, 24);
    // Covers the whole canvas, so unlike the logo the marker has no transparent part. The team
    // must be 0 to 5, since it picks the colour without a range check.
    c.FillRect(0, 0, 24, 24, TEAM_COLOURS[team]);
    c.FrameRect(0, 0, 24, 24, 2, WHITE);
    const std::string letter(1, static_cast<char>('A' + team));
    c.Text((24 - Canvas::TextWidth(letter, 2)) / 2, 5, letter, 2, WHITE);
    return c;
}

// Three stages: the floor reaches above the back ground line (y 400) and below the front one (460).
Canvas Stage(int n) {
    Canvas c(SCREEN_W, SCREEN_H);
    // The seed depends on the stage number alone and not on the clock. Of the three stages, the
    // roof is the one that draws numbers from it.
    uint32_t seed = 77u + static_cast<uint32_t>(n);
    auto next = [&seed]() {
        // The multiplication is meant to overflow: unsigned arithmetic wraps, where a signed seed
        // would be undefined. The result takes 15 of the upper bits and is 0 to 32767.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>(seed >> 16 & 0x7FFF);
    };
    switch (n) {
        case 0:  // a hall of wood
            c.FillRect(0, 0, SCREEN_W, 370, RGB(150, 100, 60));
            // Posts 12 pixels wide every 80, painted over the wall. The floor begins at y 370,
            // where they end.
            for (int x = 0; x < SCREEN_W; x += 80) c.FillRect(x, 0, x + 12, 370, RGB(100, 60, 30));
            c.FillRect(0, 90, SCREEN_W, 104, RGB(100, 60, 30));
            c.VerticalGradient(0, 370, SCREEN_W, SCREEN_H, RGB(200, 150, 90), RGB(120, 80, 40));
            for (int y = 380; y < SCREEN_H; y += 22) c.FillRect(0, y, SCREEN_W, y + 2, RGB(110, 70, 35));
            break;
        case 1:  // a harbour at noon
            c.VerticalGradient(0, 0, SCREEN_W, 300, RGB(90, 170, 250), RGB(200, 230, 255));
            // The sea fills the band between the sky and the quay, from y 300 to 370.
            c.VerticalGradient(0, 300, SCREEN_W, 370, RGB(30, 90, 170), RGB(20, 60, 120));
            c.Ellipse({150, 90}, 70, 22, WHITE);
            c.Ellipse({470, 60}, 90, 18, WHITE);
            c.VerticalGradient(0, 370, SCREEN_W, SCREEN_H, RGB(170, 160, 140), RGB(110, 100, 90));
            for (int x = 0; x < SCREEN_W; x += 64) c.FillRect(x, 370, x + 3, SCREEN_H, RGB(90, 80, 70));
            break;
        default:  // a roof at night
            c.VerticalGradient(0, 0, SCREEN_W, 370, RGB(5, 10, 40), RGB(40, 30, 90));
            for (int i = 0; i < 90; ++i) c.Set(next() % SCREEN_W, next() % 340, RGB(230, 230, 255));
            c.Disc({520, 80}, 36, RGB(250, 245, 210));
            for (int x = 0; x < SCREEN_W; x += 90) {
                // Heights run from 60 to 149. A house is 70 wide in a step of 90, so 20 pixels of
                // sky stay open between two of them. They come after the stars and the moon and
                // hide what lies behind.
                const int h = 60 + next() % 90;
                c.FillRect(x, 370 - h, x + 70, 370, RGB(20, 20, 50));
                // Windows start 10 pixels below the roof and repeat every 18. The last one starts
                // at 359 at the latest, so its 8 rows end before the floor at 370.
                for (int y = 370 - h + 10; y < 360; y += 18)
                    c.FillRect(x + 12, y, x + 22, y + 8, RGB(240, 220, 120));
            }
            c.VerticalGradient(0, 370, SCREEN_W, SCREEN_H, RGB(70, 70, 90), RGB(30, 30, 45));
            break;
    }
    return c;
}

// EncodeBmp picks 8 or 24 bits from the colours in the canvas, so the callers have no say in the
// depth.
void PutPicture(DemoOutput& out, const std::string& path, const Canvas& c) {
    out.Put(path, EncodeBmp(c));
}

// Menu and battle voices: short and distinct.
Track Effect(const std::string& name) {
    using enum WaveShape;
    // Names come without folder or ending. The last note of each note-by-note effect ends with its
    // track: here 0.2 + 1.0 is 1.2. A name that matches no branch gets the se_con tune at the end,
    // so a new effect needs its own branch.
    if (name == "se_logo") {
        Track t(1.2);
        t.Note(0.0, 1.2, NoteFrequency("C5"), NoteFrequency("C5"), SINE, 9000, true);
        t.Note(0.1, 1.1, NoteFrequency("G5"), NoteFrequency("G5"), SINE, 7000, true);
        t.Note(0.2, 1.0, NoteFrequency("E6"), NoteFrequency("E6"), SINE, 5000, true);
        return t;
    }
    if (name == "se_change") {
        Track t(0.08);
        t.Note(0, 0.08, 880, 1100, SQUARE, 6000, true);
        return t;
    }
    if (name == "se_select") {
        Track t(0.25);
        t.Note(0, 0.1, NoteFrequency("E5"), NoteFrequency("E5"), SQUARE, 6000, false);
        t.Note(0.1, 0.15, NoteFrequency("A5"), NoteFrequency("A5"), SQUARE, 6000, true);
        return t;
    }
    if (name == "se_back") {
        // The two notes of se_select in the opposite order, so going back sounds like the reverse
        // of choosing.
        Track t(0.25);
        t.Note(0, 0.1, NoteFrequency("A5"), NoteFrequency("A5"), SQUARE, 6000, false);
        t.Note(0.1, 0.15, NoteFrequency("E5"), NoteFrequency("E5"), SQUARE, 6000, true);
        return t;
    }
    if (name == "se_ng") {
        Track t(0.35);
        t.Note(0, 0.35, 110, 100, SAW, 9000, false);
        return t;
    }
    if (name == "se_ready") {
        Track t(0.6);
        // The three steps rise through 440, 660 and 880 and start at 0, 0.15 and 0.3. The note
        // after the loop continues at 0.45 with 1320.
        for (int i = 0; i < 3; ++i)
            t.Note(0.15 * i, 0.15, 440.0 * (i + 2) / 2, 440.0 * (i + 2) / 2, TRIANGLE, 9000, false);
        t.Note(0.45, 0.15, 1320, 1320, TRIANGLE, 9000, true);
        return t;
    }
    if (name == "se_fight") {
        Track t(0.7);
        t.Note(0, 0.5, 0, 0, NOISE, 9000, true);
        t.Note(0, 0.7, NoteFrequency("C4"), NoteFrequency("C4"), SAW, 6000, true);
        t.Note(0, 0.7, NoteFrequency("G4"), NoteFrequency("G4"), SAW, 5000, true);
        return t;
    }
    if (name == "se_win") {
        Track t(1.6);
        // Twelve steps of 0.12 come to 1.44, inside the track's 1.6. The lower part below also has
        // twelve steps, so the two end together.
        t.Melody(0, 0.12, "C5 E5 G5 C6 = = G5 C6 = = = =", SQUARE, 6000);
        t.Melody(0, 0.12, "C4 = = E4 = = G4 = = = = =", TRIANGLE, 7000);
        return t;
    }
    // se_con: the winner's call when a fighter has no voice of its own.
    Track t(1.2);
    t.Melody(0, 0.1, "G5 G5 G5 E5 = G5 C6 = = = = =", SQUARE, 6000);
    return t;
}

// Four short looping tracks: the title, the menus, the character select and a battle.
Track Music(int n) {
    using enum WaveShape;
    constexpr double EIGHTH = 0.2;
    // Thirty-two steps of 0.2 make 6.4. The melody, bass and drum line of each tune all hold 32
    // steps; a part edited to another count would no longer end with the others when the track
    // repeats.
    Track t(EIGHTH * 32);
    switch (n) {
        case 1:
            t.Melody(0, EIGHTH,
                     "C5 = E5 G5 A5 G5 E5 = D5 = F5 A5 G5 = E5 = C5 = E5 G5 C6 = B5 A5 G5 = E5 = D5 = C5 =",
                     SQUARE, 3500);
            t.Melody(0, EIGHTH,
                     "C3 = C4 = A2 = A3 = F2 = F3 = G2 = G3 = C3 = C4 = A2 = A3 = G2 = G3 = C3 = = =",
                     TRIANGLE, 7000);
            t.Drums(0, EIGHTH, "k.h.s.h.k.h.s.h.k.h.s.h.k.hss.h.", 7000);
            break;
        case 2:
            t.Melody(0, EIGHTH,
                     "E5 = = D5 C5 = D5 = E5 = G5 = E5 = = = D5 = = C5 A4 = C5 = D5 = E5 = D5 = = =",
                     TRIANGLE, 5000);
            t.Melody(0, EIGHTH,
                     "A2 = = = E3 = = = F2 = = = C3 = = = D3 = = = A2 = = = G2 = = = E2 = = =", SINE, 8000);
            t.Drums(0, EIGHTH, "k...h...k...h...k...h...k...h.h.", 5000);
            break;
        case 3:
            // The neighbouring literals join into one string, so the blank at the end of the first
            // is needed to keep the notes on either side apart.
            t.Melody(0, EIGHTH,
                     "A4 C5 E5 A5 G5 E5 C5 E5 F4 A4 C5 F5 E5 C5 A4 C5 D4 F4 A4 D5 C5 A4 F4 A4 E4 G#4 B4 E5 = "
                     "= = =",
                     SAW, 3000);
            t.Melody(0, EIGHTH,
                     "A2 A2 A3 A2 A2 A2 A3 A2 F2 F2 F3 F2 F2 F2 F3 F2 D2 D2 D3 D2 D2 D2 D3 D2 E2 E2 E3 E2 E2 "
                     "E2 E3 E2",
                     SQUARE, 3500);
            t.Drums(0, EIGHTH, "k.s.k.s.k.s.kks.k.s.k.s.k.s.kkss", 7000);
            break;
        // MakeDataSounds reaches this one with 4 for the battle track.
        default:
            t.Melody(0, EIGHTH,
                     "D5 = F5 = A5 = G5 F5 E5 = C5 = D5 = = = D5 = F5 = A5 = C6 A5 G5 = E5 = D5 = = =",
                     SQUARE, 3500);
            t.Melody(0, EIGHTH,
                     "D3 D3 D4 D3 C3 C3 C4 C3 A#2 A#2 A#3 A#2 A2 A2 A3 A2 D3 D3 D4 D3 C3 C3 C4 C3 A#2 A#2 "
                     "A#3 A#2 A2 A2 C3 E3",
                     TRIANGLE, 7000);
            t.Drums(0, EIGHTH, "khshkhshkhshkhsskhshkhshkhshkkss", 7000);
            break;
    }
    return t;
}

}  // namespace

std::string GlyphFileName(char c) {
    // Capitals and small letters get different prefixes because both use the small letter in the
    // name: 'G' is ab_g.bmp and 'g' is as_g.bmp. They stay apart even where file names ignore
    // case.
    if (c >= 'A' && c <= 'Z') return std::string("ab_") + static_cast<char>(c - 'A' + 'a') + ".bmp";
    if (c >= 'a' && c <= 'z') return std::string("as_") + c + ".bmp";
    if (c >= '0' && c <= '9') return std::string("n_") + c + ".bmp";
    for (int i = 0; SYMBOLS[i]; ++i) {
        if (SYMBOLS[i] == c) return std::string("s_0") + static_cast<char>('0' + i) + ".bmp";
    }
    // An empty name means the character has no picture. The characters from DrawableCharacters are
    // all covered by the cases above.
    return {};
}

const std::string& DrawableCharacters() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. It holds 26 + 26 + 10 + 6 = 68 characters, and the space is not among them.
    static const std::string all = [] {
        std::string s;
        for (char c = 'A'; c <= 'Z'; ++c) s += c;
        for (char c = 'a'; c <= 'z'; ++c) s += c;
        for (char c = '0'; c <= '9'; ++c) s += c;
        return s + SYMBOLS;
    }();
    return all;
}

void MakeDataPictures(DemoOutput& out) {
    PutPicture(out, "data\\bmp\\logo.bmp", Logo());
    PutPicture(out, "data\\bmp\\back01.bmp", Back01());
    PutPicture(out, "data\\bmp\\back02.bmp", Back02());
    PutPicture(out, "data\\bmp\\back03.bmp", Back03());
    PutPicture(out, "data\\bmp\\back04.bmp", Back04());
    PutPicture(out, "data\\bmp\\title\\back.bmp", TitleBack());
    // File names use the small letters a to f, while the marker itself shows the capital.
    for (int team = 0; team < 6; ++team) {
        PutPicture(out, std::string("data\\bmp\\team\\team_") + static_cast<char>('a' + team) + ".bmp",
                   TeamMarker(team));
    }
}

void MakeFonts(DemoOutput& out) {
    // Folder and look are matched by index, so a folder added to FONT_FOLDERS needs an entry at
    // the same place in FONT_LOOKS. Each folder receives 68 pictures, one per drawable character.
    for (size_t f = 0; f < std::size(FONT_FOLDERS); ++f) {
        for (char c : DrawableCharacters()) {
            PutPicture(out, std::string(FONT_FOLDERS[f].folder) + "\\" + GlyphFileName(c),
                       GlyphPicture(c, FONT_FOLDERS[f].scale, FONT_LOOKS[f]));
        }
    }
}

void MakeStages(DemoOutput& out) {
    // Stages count from 0 in the code and from 1 in the file names, so Stage(0) becomes
    // stage01.bmp.
    for (int n = 0; n < 3; ++n) PutPicture(out, "stage\\stage0" + std::to_string(n + 1) + ".bmp", Stage(n));
}

void MakeDataSounds(DemoOutput& out) {
    // Each name serves twice, to choose the branch in Effect and to form the file name, so the two
    // must be spelled alike.
    for (const char* name : {"se_logo", "se_change", "se_select", "se_back", "se_ng", "se_ready", "se_fight",
                             "se_win", "se_con"}) {
        out.Put(std::string("data\\wav\\") + name + ".wav", Effect(name).EncodeWave());
    }
    for (int n = 1; n <= 3; ++n)
        out.Put("data\\wav\\music0" + std::to_string(n) + ".wav", Music(n).EncodeWave());
    out.Put("music\\battle01.wav", Music(4).EncodeWave());
}

}  // namespace demo
