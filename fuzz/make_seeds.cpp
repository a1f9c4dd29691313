// Writes the seed inputs of the fuzz targets, one folder per target below the
// folder given: files made by the project's own writers (game file, work file,
// 24-bit bitmaps) and by the tests' builders, and a few small hand-made ones.
//
//   make_seeds <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "compat/display/bmp.h"
#include "compat/text/text.h"
#include "fighterdata/GameFileWriter.h"
#include "fighterdata/NadriDoc.h"
#include "fighterdata/WorkFile.h"
#include "tests/compat_audio/wave_builder.h"
#include "tests/compat_display/bmp_builder.h"

namespace {

namespace fs = std::filesystem;

// Builds small valid inputs in memory and writes each as one file below g_root, in a folder named
// after its target. Fighter documents are filled through the editor's document class and then
// serialised; bitmaps and waves come from layouts that differ in a few fields, many copied from
// the one before. main must set g_root before the seed functions run, as Seed takes its folder
// from there.
fs::path g_root;

// Bytes needs data() and size() with one-byte elements, since size() is used as the byte count. A
// second seed of the same name replaces the first.
template <typename Bytes>
void Seed(const char* target, const std::string& name, const Bytes& bytes) {
    const fs::path folder = g_root / target;
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// value() throws on text that CP932 cannot hold, which ends the tool instead of writing a wrong
// seed.
std::string Cp932(const std::string& utf8) {
    return compat::text::Utf8ToCp932(utf8).value();
}

// Relies on AddFrame with -1 putting the new frame last, where count - 1 finds it.
CActionFrame& Frame(CNadriDoc& doc, int action, int kind) {
    doc.AddFrame(action, -1, kind);
    return *doc.m_pFrame[action][doc.m_nFrameCount[action] - 1];
}

CActionFrame& Motion(CNadriDoc& doc, int action, int picture, int wait) {
    CActionFrame& f = Frame(doc, action, FRAME_MOTION);
    f.picture = picture;
    f.wait = wait;
    return f;
}

// A fighter that stands, walks, jumps, plays a sound, spawns a sprite, has a
// command and computer play, and one action with a frame of every kind.
std::unique_ptr<CNadriDoc> PlayableFighter() {
    auto doc = std::make_unique<CNadriDoc>();
    doc->OnNewDocument();
    doc->m_strFolder = "fighter\\リュウ";
    doc->m_Basic = {2, 1, 1000, 200, 1000, 0};
    CCharacter& c = *doc->m_pCharacter[0];
    c.neutralAction = 0;
    c.walkAction = 1;
    c.upJumpAction = c.forwardJumpAction = c.backJumpAction = 2;
    c.fallAction = c.airNeutralAction = 2;
    doc->AddCharacter("空中");

    // The order fixes the numbers used below: standing is 0, walking 1, jumping 2, the projectile
    // move 3, the projectile 4 and the mixed action 5.
    for (const char* name : {"立ち", "歩き", "ジャンプ", "飛び道具", "弾", "全部"}) doc->AddAction(name);
    Motion(*doc, 0, 0, 4);
    Frame(*doc, 0, FRAME_SOUND).sound = 0;
    Motion(*doc, 0, 1, 4);
    // Action 0 is motion, sound, motion, goto; the goto returns to frame 0, so standing repeats.
    CActionFrame& loop = Frame(*doc, 0, FRAME_GOTO);
    loop.gotoTarget.action = 0;
    loop.gotoTarget.frame = 0;
    Motion(*doc, 1, 0, 2).velocityX = 3;
    CActionFrame& jump = Motion(*doc, 2, 1, 30);
    jump.velocityY = -8;
    jump.gravityY = 1;
    Motion(*doc, 3, 0, 2);
    CActionFrame& spawn = Frame(*doc, 3, FRAME_ADD_SPRITE);
    spawn.spawnTarget.action = 4;
    spawn.spawnTarget.frame = 0;
    spawn.spawnX = 20;
    Motion(*doc, 3, 1, 6);
    Motion(*doc, 4, 0, 3).velocityX = 6;
    Motion(*doc, 4, 1, 3);
    Motion(*doc, 5, 0, 1);
    // Each kind is added with the fields AddFrame gives it, after one motion frame. A kind added
    // to the enum below FRAME_KIND_COUNT is covered without a change here.
    for (int kind = 0; kind < FRAME_KIND_COUNT; ++kind) Frame(*doc, 5, kind);

    doc->AddCounter("ゲージ");
    doc->m_pCounter[0]->maximum = 9;
    doc->AddCommand(0, -1, "飛び道具");
    doc->m_pCommand[0][0]->timeLimit = 10;
    // Links the chain: the command leads to action 3, whose spawn frame starts action 4.
    doc->m_pCommand[0][0]->result.standAction = 3;
    doc->AddStep(0, 0, -1);
    doc->m_pStep[0][0][0]->mask.state[INPUT_BUTTON1] = 1;
    doc->m_pStep[0][0][0]->required.state[INPUT_BUTTON1] = BUTTON_PRESSED;
    doc->AddStatusObject(-1, STATUS_HBAR);
    doc->m_CpuSettings[0].guardRate = 30;
    doc->AddCpuPattern(0, "近距離");
    doc->m_pCpuPattern[0][0]->rate = 5000;
    doc->AddCpuItem(0, 0, 3);
    doc->m_pCpuItem[0][0][0]->frames = 20;
    return doc;
}

void FighterSeeds() {
    auto fresh = std::make_unique<CNadriDoc>();
    fresh->OnNewDocument();
    auto playable = PlayableFighter();
    // Both targets take a whole game file as input, so they share the same bytes.
    for (const char* target : {"game_file", "fighter"}) {
        Seed(target, "new.kyv", fighterdata::GameFileBytes(*fresh));
        Seed(target, "playable.kyv", fighterdata::GameFileBytes(*playable));
    }
    Seed("work_file", "new.nrd", fighterdata::WorkFileBytes(*fresh).value());
    Seed("work_file", "playable.nrd", fighterdata::WorkFileBytes(*playable).value());
}

void BmpSeeds() {
    using namespace bmp_test;
    // Every pixel differs, which shows swapped rows or columns: x 1, y 1 gives 0x204060 + 0x40 =
    // 0x2040A0.
    Seed("bmp", "24.bmp", Build24(3, 2, [](int x, int y) { return 0x102030u * (x + 1) + 0x40u * y; }));
    BmpLayout top;
    // A negative height marks rows stored from the top down. Two 24-bit pixels take 6 bytes,
    // padded to 8, so two rows need 16.
    top.height = -2;
    top.width = 2;
    top.data.assign(16, 0x7F);
    Seed("bmp", "24-top-down.bmp", Build(top));

    BmpLayout eight;
    eight.width = 4;
    eight.height = 2;
    eight.bitCount = 8;
    eight.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    eight.data = {0, 1, 2, 3, 3, 2, 1, 0};
    Seed("bmp", "8.bmp", Build(eight));
    BmpLayout rle8 = eight;
    rle8.compression = 1;
    // A run of four 1s, end of line, four literal indexes 1 2 3 0, end of bitmap.
    rle8.data = {4, 1, 0, 0, 0, 4, 1, 2, 3, 0, 0, 1};
    Seed("bmp", "rle8.bmp", Build(rle8));
    BmpLayout delta = rle8;
    // Two 3s, then a move of one right and one up from x 2 to x 3, one 2 in the last column, end
    // of bitmap.
    delta.data = {2, 3, 0, 2, 1, 1, 1, 2, 0, 1};
    Seed("bmp", "rle8-delta.bmp", Build(delta));

    BmpLayout four = eight;
    four.bitCount = 4;
    // Two pixels per byte, high half first: 01 23 is 0 1 2 3, and two zero bytes pad the row to 4.
    four.data = {0x01, 0x23, 0, 0, 0x32, 0x10, 0, 0};
    Seed("bmp", "4.bmp", Build(four));
    BmpLayout rle4 = four;
    rle4.compression = 2;
    // The run of four alternates the halves of 0x12, giving 1 2 1 2; the literal part gives 3 0 2
    // 1.
    rle4.data = {4, 0x12, 0, 0, 0, 4, 0x30, 0x21, 0, 1};
    Seed("bmp", "rle4.bmp", Build(rle4));

    BmpLayout one = eight;
    one.bitCount = 1;
    one.palette = {0x000000, 0xFFFFFF};
    // The highest bit is the leftmost pixel: 0xA0 starts with 1 0 1 0.
    one.data = {0xA0, 0, 0, 0, 0x50, 0, 0, 0};
    Seed("bmp", "1.bmp", Build(one));

    BmpLayout sixteen;
    sixteen.width = 2;
    sixteen.height = 2;
    sixteen.bitCount = 16;
    sixteen.compression = 3;
    sixteen.masks = {0xF800, 0x07E0, 0x001F};
    // Low byte first: 00 F8 is 0xF800, full red; then green, blue and white.
    sixteen.data = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF};
    Seed("bmp", "16-bitfields.bmp", Build(sixteen));
    BmpLayout thirtyTwo;
    thirtyTwo.width = 2;
    thirtyTwo.height = 1;
    thirtyTwo.bitCount = 32;
    thirtyTwo.headerSize = 108;
    thirtyTwo.compression = 3;
    thirtyTwo.masks = {0xFF0000, 0x00FF00, 0x0000FF};
    thirtyTwo.data = {1, 2, 3, 0, 4, 5, 6, 0};
    Seed("bmp", "32-v4.bmp", Build(thirtyTwo));
    BmpLayout v5 = eight;
    v5.headerSize = 124;
    Seed("bmp", "8-v5.bmp", Build(v5));

    // Five 24-bit pixels take 15 bytes, so each written row needs a padding byte.
    compat::display::Surface surface(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            surface.Row(y)[x] = static_cast<compat::display::Pixel>(0x1234 * (x + 5 * y));
    Seed("bmp", "written.bmp", compat::display::EncodeBmp24(surface));
}

void WaveSeeds() {
    using namespace wave_builder;
    Seed("wave", "mono8.wav",
         Wave({.tag = 1, .channels = 1, .rate = 22050, .bits = 8}, Bytes{0x80, 0x90, 0x70}));
    Seed("wave", "stereo16.wav",
         Wave({.tag = 1, .channels = 2, .rate = 44100, .bits = 16}, Samples16({0, 1000, -1000, 32767})));
    Layout mono16{.tag = 1, .channels = 1, .rate = 11025, .bits = 16};
    Bytes extended = FmtBody(mono16);
    Put16(extended, 0);  // the extension's size
    // The three-byte LIST chunk stands between format and data, so a reader has to step over it,
    // odd length included.
    Seed("wave", "chunks.wav",
         Riff({Chunk("fmt ", extended), Chunk("LIST", Bytes{'I', 'N', 'F'}),
               Chunk("data", Constant16(-5, 4))}));
}

void TextSeeds() {
    const std::string names = "通常 技 ｱｲｳ ＡＢＣ ① 表示";
    Seed("cp932", "ascii", std::string("fighter\\Ryu\\gpc000.bmp"));
    Seed("cp932", "utf8", names);
    Seed("cp932", "cp932", Cp932(names));
    // The last pair, 95 5C, ends in the byte of an ASCII backslash, so it must be read as one
    // character.
    Seed("cp932", "extensions", std::string("\x87\x40\xED\x40\xFA\x40\x81\x5F\x95\x5C"));

    // Texts with a zero byte inside give their length, or the string would end there: 10 bytes,
    // the zero and 10 more make 21.
    const std::string paths[] = {"Fighter\\Ryu\\Bmp\\GPC000.BMP",
                                 "fighter\\ryu\\*.kyv",
                                 "fighter\\*",
                                 "FIGHTER\\RYU\\WAV\\snd*.wav",
                                 "Fighter\\リュウ\\A.TXT",
                                 Cp932("Fighter\\ケン\\b.txt"),
                                 Cp932("ＡＢＣ\\ｄｅｆ.txt"),
                                 "ａｂｃ\\ＤＥＦ.TXT",
                                 std::string("äpfel.txt\0ÄPFEL.TXT", 21),
                                 std::string("ωMEGA\0*mega", 12),
                                 "*.*",
                                 "readme\\x",
                                 "Fighter\\Ryu\\"};
    int n = 0;
    for (const std::string& path : paths) Seed("paths", "path" + std::to_string(n++), path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <folder>\n");
        return 2;
    }
    g_root = argv[1];
    FighterSeeds();
    BmpSeeds();
    WaveSeeds();
    TextSeeds();
    return 0;
}
