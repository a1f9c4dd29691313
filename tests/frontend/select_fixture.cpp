#include "tests/frontend/select_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>

#include "frontend/CharacterSelectScene.h"
#include "frontend/Scenes.h"
#include "frontend/SelectScenes.h"
#include "frontend/StageSelectScene.h"
#include "frontend/TeamSelectScene.h"
#include "platform/BitmapFont.h"
#include "platform/ObjectTable.h"
#include "platform/Sound.h"
#include "platform/Sprite.h"

namespace select_test {

namespace fs = std::filesystem;

namespace {

int g_launchTarget = SCENE_TITLE;
// Counts the folders of this process. NextCase makes the new folder before the old one is deleted,
// so the two need different names.
int g_folderNumber = 0;

// Stands in for the logo: the fonts and the last screen every later scene draws with.
void Launcher() {
    g_fontAz1.Load("data\\bmp\\a-z1", 2);
    g_fontAz2.Load("data\\bmp\\a-z2", 1);
    g_fontSelect.Load("data\\bmp\\select", 0);
    g_fontAz3.Load("data\\bmp\\a-z3", 1);
    g_fontAz4.Load("data\\bmp\\a-z4", 2);
    g_snapshotSprite.Create(640, 480);
    g_sceneId = g_launchTarget;
    g_prevSceneId = 0;
}

void Put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8 & 0xFF));
}

void Put32(std::string& out, uint32_t v) {
    // Low half first, as bitmap headers are little-endian: 54 becomes the bytes 36 00 00 00 in
    // hexadecimal.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Switches to the target on its first call, like a scene that leaves.
void Switcher() {
    g_sceneId = g_launchTarget;
    g_prevSceneId = 0;
}

}  // namespace

uint16_t To565(Rgb24 c) {
    const uint32_t r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
    // Drops the low 3, 2 and 3 bits. FaceColour(33) is 0x0884F8 and becomes 1 << 11 | 33 << 5 |
    // 31, which is 0x0C3F.
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

Rgb24 FaceColour(int n) {
    // Green moves by 4, the smallest step its six bits keep, so faces stay distinct up to number
    // 1023; at 1024 green would reach 256 and spill into red.
    return static_cast<Rgb24>((8 * (n % 32)) << 16 | (128 + 4 * (n / 32)) << 8 | 0xF8);
}
// Repeats after 32 fighters, as do the name and explanation colours: fighters 0 and 32 differ only
// in their faces.
Rgb24 ImageColour(int n) {
    return static_cast<Rgb24>(0xF8 << 16 | (8 * (n % 32)) << 8 | 0x80);
}
Rgb24 NameColour(int n) {
    return static_cast<Rgb24>(0x80 << 16 | 0xF8 << 8 | (8 * (n % 32)));
}
Rgb24 ExplanationColour(int n) {
    return static_cast<Rgb24>(0xE0 << 16 | 0xE0 << 8 | (8 * (n % 32)));
}
Rgb24 StageColour(int n) {
    return static_cast<Rgb24>((40 * (n + 1)) << 16 | 0x10 << 8 | 0xC0);
}

void WriteBmp(const fs::path& path, int width, int height, Rgb24 colour) {
    // Bitmap rows are padded to a multiple of four bytes: 42 pixels take 126 bytes, stored as 128,
    // so a 42 x 52 face makes a file of 54 + 128 * 52 = 6710 bytes.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string out = "BM";
    Put32(out, static_cast<uint32_t>(54 + rowBytes * height));
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    // Compression, image size, resolution and palette counts; zero is valid for all of them in an
    // uncompressed 24-bit picture.
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    std::string row(static_cast<size_t>(rowBytes), '\0');
    for (int x = 0; x < width; ++x) {
        row[static_cast<size_t>(3 * x)] = static_cast<char>(colour & 0xFF);
        row[static_cast<size_t>(3 * x + 1)] = static_cast<char>(colour >> 8 & 0xFF);
        row[static_cast<size_t>(3 * x + 2)] = static_cast<char>(colour >> 16 & 0xFF);
    }
    for (int y = 0; y < height; ++y) out += row;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << out;
}

GameFolder::GameFolder() {
    root_ = fs::temp_directory_path() /
            ("kyv_select_" + std::to_string(getpid()) + "_" + std::to_string(++g_folderNumber));
    std::error_code error;
    fs::remove_all(root_, error);
    const fs::path demo = KYV_DEMO_FOLDER;
    // A real folder with the fonts linked one by one, because the backgrounds are written into it;
    // through a link to the whole folder they would land in the demo's own data.
    fs::create_directories(root_ / "data" / "bmp");
    fs::create_directory_symlink(demo / "data" / "wav", root_ / "data" / "wav");
    for (const char* font : {"a-z1", "a-z2", "a-z3", "a-z4", "select"})
        fs::create_directory_symlink(demo / "data" / "bmp" / font, root_ / "data" / "bmp" / font);
    WriteBmp(root_ / "data" / "bmp" / "back01.bmp", 640, 480, BACK01);
    WriteBmp(root_ / "data" / "bmp" / "back02.bmp", 640, 480, BACK02);
    WriteBmp(root_ / "data" / "bmp" / "back03.bmp", 640, 480, BACK03);
    WriteBmp(root_ / "data" / "bmp" / "back04.bmp", 640, 480, BACK04);
    fs::create_directories(root_ / "fighter");
    fs::create_directories(root_ / "stage");
}

GameFolder::~GameFolder() {
    std::error_code error;
    // Removes the links without following them, so the demo's data stays.
    fs::remove_all(root_, error);
}

std::string FighterPath(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "fighter\\F%03d\\", n);
    return name;
}

void GameFolder::AddFighter(const std::string& name, int colourIndex, bool image, bool explanation) {
    const fs::path bmp = root_ / "fighter" / name / "bmp";
    WriteBmp(bmp / "face.bmp", 42, 52, FaceColour(colourIndex));
    WriteBmp(bmp / "name.bmp", 80, 20, NameColour(colourIndex));
    if (image) WriteBmp(bmp / "image.bmp", 120, 200, ImageColour(colourIndex));
    if (explanation) WriteBmp(bmp / "exp.bmp", 300, 200, ExplanationColour(colourIndex));
}

void GameFolder::AddFighters(int count) {
    for (int n = 0; n < count; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "F%03d", n);
        AddFighter(name, n, true, true);
    }
}

void GameFolder::AddStages(int count) {
    for (int n = 0; n < count; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "S%02d.bmp", n + 1);
        WriteBmp(root_ / "stage" / name, 640, 480, StageColour(n));
    }
}

void SelectScenes::SetUp() {
    RegisterSelectScenes();
    SetSceneFunction(SCENE_LOGO, Launcher);
    SetSceneFunction(SCENE_RETURN_TO_TITLE, Switcher);
    g_stageCursor = 0;
}

void SelectScenes::TearDown() {
    // What the scenes and the fonts hold belongs to this session's tables.
    if (game) {
        // Has to come before the reset below, as the session's destructor shuts down the screen
        // and the sound.
        ReleaseCharacterSelect();
        ReleaseTeamSelect();
        ReleaseStageSelect();
        for (BitmapFont* font : {&g_fontAz1, &g_fontAz2, &g_fontSelect, &g_fontAz3, &g_fontAz4})
            *font = BitmapFont();
        g_snapshotSprite.Release();
        g_stageSprite.Release();
        g_music.Release();
        game.reset();
    }
    session::ClearSceneTable();
}

session::HeadlessSession& SelectScenes::Start(int target, uint32_t frameMs) {
    g_launchTarget = target;
    session::SessionOptions options;
    options.gameFolder = folder_->Root();
    options.frameMs = frameMs;
    game = std::make_unique<session::HeadlessSession>(options);
    EXPECT_TRUE(game->RunFrame());
    EXPECT_EQ(g_sceneId, target);
    return *game;
}

void SelectScenes::NextCase() {
    TearDown();
    folder_ = std::make_unique<GameFolder>();
    SetUp();
}

void SelectScenes::Enter(int target) {
    g_launchTarget = target;
    g_sceneId = SCENE_RETURN_TO_TITLE;
    game->RunFrame();
}

void SelectScenes::RunIntro() {
    const uint32_t frameMs = 100;
    // 60 frames of 100 ms are 6 s against the 4 s needed. Afterwards frames last 16 ms, whatever
    // Start was given.
    game->SetFrameMs(frameMs);
    // Two wipes of 1.5 s and two holds of 0.5 s, with time to spare.
    game->RunFrames(60);
    game->SetFrameMs(16);
}

void SelectScenes::Hold(int key, int ms) {
    game->SetFrameMs(10);
    game->Key(key, true);
    // Whole frames only: 95 ms gives 9 frames, and less than 10 ms gives none, so the key would be
    // up again before a frame ran.
    game->RunFrames(ms / 10);
    game->Key(key, false);
    game->RunFrame();
    game->SetFrameMs(16);
}

int SelectScenes::PicturesInUse() {
    int used = 0;
    for (const ObjectEntry& entry : GetObjectTable().entry)
        if (entry.surface) ++used;
    return used;
}

uint16_t SelectScenes::PixelAt(int x, int y) {
    // Copies the whole screen for one pixel; for many pixels of one frame, keep a single Screen()
    // picture.
    return game->Screen().At(x, y);
}

fs::path ScreenshotFolder() {
    const fs::path folder = fs::path(KYV_BUILD_FOLDER) / "screenshots";
    fs::create_directories(folder);
    return folder;
}

}  // namespace select_test
