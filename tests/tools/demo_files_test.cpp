// The demo folder's files as the game's scenes load them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "compat/display/bmp.h"
#include "compat/system/paths.h"
#include "demo_fixture.h"
#include "platform/BitmapFont.h"
#include "platform/ObjectTable.h"
#include "platform/Sound.h"
#include "platform/Sprite.h"
#include "tools/DemoFolder.h"
#include "tools/FighterStyle.h"

namespace {

namespace fs = std::filesystem;
using demo_test::DemoFolder;

// A width of 0 switches off the check of both sizes, since the test looks at width alone before it
// compares. Such a picture still has to resolve and load.
struct PictureFile {
    const char* path;
    int width, height;  // 0: any size
};

// Every picture the menu, option and battle scenes load from the game's own data.
const PictureFile SCENE_PICTURES[] = {
    {"data\\bmp\\logo.bmp", 0, 0},         {"data\\bmp\\back01.bmp", 640, 480},
    {"data\\bmp\\back02.bmp", 640, 480},   {"data\\bmp\\back03.bmp", 640, 480},
    {"data\\bmp\\back04.bmp", 640, 480},   {"data\\bmp\\title\\back.bmp", 640, 480},
    {"data\\bmp\\team\\team_a.bmp", 0, 0}, {"data\\bmp\\team\\team_b.bmp", 0, 0},
    {"data\\bmp\\team\\team_c.bmp", 0, 0}, {"data\\bmp\\team\\team_d.bmp", 0, 0},
    {"data\\bmp\\team\\team_e.bmp", 0, 0}, {"data\\bmp\\team\\team_f.bmp", 0, 0},
};

const char* const SCENE_SOUNDS[] = {
    "data\\wav\\se_logo.wav",  "data\\wav\\se_change.wav", "data\\wav\\se_select.wav",
    "data\\wav\\se_back.wav",  "data\\wav\\se_ng.wav",     "data\\wav\\se_ready.wav",
    "data\\wav\\se_fight.wav", "data\\wav\\se_win.wav",    "data\\wav\\se_con.wav",
    "data\\wav\\music01.wav",  "data\\wav\\music02.wav",   "data\\wav\\music03.wav",
};

// Every text the scenes draw with the game's fonts (the web line's text is the game's own; its
// letters, digits, dots, slashes and colons are covered here).
const char* const SCENE_TEXTS[] = {
    "MULTI PLAYERS FIGHTING GAME",
    "Version 2.10",
    "http://www.example.org/kyv/",
    "BATTLE",
    "OPTION",
    "SELECT BATTLE PLAYERS",
    "23456",
    "PLAYERS",
    "SELECT BATTLE MODE",
    "BATTLE ROYAL",
    "TEAM BATTLE",
    "SELECT PLAYER 6 CPU",
    "1P",
    "6P",
    "RANDOM",
    "CHARACTER",
    "NOT FOUND",
    "TEAM SELECT",
    "ABCDEF",
    "?",
    "E",
    "STAGE SELECT",
    "STAGE 001",
    "CONTROL OPTION",
    "PLAYER",
    "1 :",
    "COMPUTER",
    "KEYBOARD",
    "JOYSTICK",
    "SCREEN STRETCH : ",
    "ON",
    "OFF",
    "HIT STOP : ",
    "BATTLE VOLUME : ",
    "EXIT",
    "PLEASE WAIT...",
    "READY?",
    "FIGHT*",
    "WINNER",
    "DRAW",
    "PLAYER 1",
    "TEAM F",
    "PLAYERS SELECT",
    "CHARACTER SELECT",
    "TITLE",
    "*",
    "0123456789-/",
};

// Written out here and not read from the generator's own folder table, so a folder renamed there
// is not silently followed by this test.
const char* const FONT_FOLDERS[] = {"data\\bmp\\a-z1", "data\\bmp\\a-z2", "data\\bmp\\select",
                                    "data\\bmp\\a-z3", "data\\bmp\\a-z4"};

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string and no
// error, so in a comparison it looks like an empty file.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below a folder by its relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    // The map sorts by path, so two trees compare equal whatever order the directory iterator
    // visits them in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Folders are not recorded, so an empty folder makes no difference between two trees.
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), root).string();
        // The comparison is with the whole relative path, so this skips the mark at the root but
        // not a file of that name in a subfolder.
        if (relative == ".made") continue;  // the build's mark, not the tool's output
        files[relative] = Bytes(entry.path());
    }
    return files;
}

TEST_F(DemoFolder, EveryPictureAndSoundOfTheScenesLoadsWithoutAMessage) {
    for (const PictureFile& p : SCENE_PICTURES) {
        // A missing file ends the test here. The EXPECT checks below carry on after a failure, so
        // one run can report several wrong pictures.
        ASSERT_TRUE(compat::system::ResolvePath(p.path)) << p.path;
        Sprite s;
        s.Load(p.path, 1);
        EXPECT_NE(s.Slot(), NONE) << p.path;
        if (p.width != 0) {
            EXPECT_EQ(s.Width(), p.width) << p.path;
            EXPECT_EQ(s.Height(), p.height) << p.path;
        }
    }
    for (const char* path : SCENE_SOUNDS) {
        Sound s;
        s.Load(path, 1);
        EXPECT_FALSE(s.IsEmpty()) << path;
        s.Release();
    }
    // The battle's playlist adds the waves of "music\", the stage select the pictures of "stage\".
    const auto music = compat::system::FindEntries("music\\*.wav");
    // Without this an empty search would let the loop below pass with nothing checked.
    ASSERT_GE(music.size(), 1u);
    for (const auto& found : music) {
        Sound s;
        s.Load("music\\" + found.name, 1);
        EXPECT_FALSE(s.IsEmpty()) << found.name;
        s.Release();
    }
    const auto stages = compat::system::FindEntries("stage\\*.bmp");
    // MakeStages writes exactly three pictures, so the exact count notices a stray stage as well
    // as a lost one.
    ASSERT_EQ(stages.size(), 3u);
    for (const auto& found : stages) {
        Sprite s;
        s.Load("stage\\" + found.name, 1);
        EXPECT_EQ(s.Width(), 640) << found.name;
        EXPECT_EQ(s.Height(), 480) << found.name;
    }
    // SetUp clears the recorded boxes, so whatever is listed here was shown during this test.
    // Comparing with an empty list prints the texts on failure.
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

TEST_F(DemoFolder, EveryFontDrawsEveryTextOfTheScenes) {
    for (const char* folder : FONT_FOLDERS) {
        BitmapFont font;
        font.Load(folder, 1);
        EXPECT_GT(font.Height(), 0) << folder;
        for (const char* text : SCENE_TEXTS) {
            for (const char* c = text; *c; ++c) {
                // A space has no picture: DrawableCharacters leaves it out and the generator
                // writes no file for it.
                if (*c != ' ') {
                    // The outline alone adds 2 or 4 pixels to a generated glyph's width, so a
                    // width of 1 or less cannot come from one of those pictures.
                    EXPECT_GT(font.CharWidth(*c), 1) << folder << " '" << *c << "' of " << text;
                }
            }
        }
    }
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

TEST_F(DemoFolder, EveryFighterFolderHoldsWhatTheMenusAndTheBattleLookFor) {
    struct FolderPicture {
        const char* name;
        int width, height;
    };
    // Names are relative to the fighter's folder. The face has a fixed size because the select
    // screen's cells are drawn for it: Back03 makes them 46 x 56, which is 42 x 52 with 2 pixels
    // on each side.
    const FolderPicture pictures[] = {
        {"bmp\\face.bmp", 42, 52}, {"bmp\\name.bmp", 0, 0}, {"bmp\\image.bmp", 0, 0},
        {"bmp\\exp.bmp", 0, 0},    {"bmp\\win.bmp", 0, 0},
    };
    int fighters = 0;
    for (const auto& entry : compat::system::FindEntries("fighter\\*.*")) {
        // Plain files lying beside the fighter folders are passed over and not counted.
        if (!entry.isFolder) continue;
        const std::string folder = "fighter\\" + entry.name + "\\";
        ++fighters;
        for (const FolderPicture& p : pictures) {
            ASSERT_TRUE(compat::system::FileExistsIn(folder, p.name)) << folder << p.name;
            Sprite s;
            s.Load(folder + p.name, 1);
            ASSERT_NE(s.Slot(), NONE) << folder << p.name;
            if (p.width) {
                EXPECT_EQ(s.Width(), p.width) << folder << p.name;
                EXPECT_EQ(s.Height(), p.height) << folder << p.name;
            }
            // The picture shows on the 640 x 480 screen where the scenes put it.
            EXPECT_LE(s.Width(), 640) << folder << p.name;
            EXPECT_LE(s.Height(), 480) << folder << p.name;
        }
        ASSERT_TRUE(compat::system::FileExistsIn(folder, "wav\\win.wav")) << folder;
        Sound voice;
        voice.Load(folder + "wav\\win.wav", 1);
        EXPECT_FALSE(voice.IsEmpty()) << folder;
        voice.Release();
        // Exactly one is required: a second .kyv file in the folder fails here just as a missing
        // one does.
        EXPECT_EQ(compat::system::FindEntries(folder + "*.kyv").size(), 1u) << folder;
    }
    // This also fails when the search finds no folders, in which case the loop above has checked
    // nothing.
    EXPECT_GE(fighters, 3);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

// Sprites show only their figure: the game keys out the colour around it and nothing inside it.
TEST_F(DemoFolder, FighterPicturesAreTransparentAroundTheirFigureOnly) {
    // The key is converted to the display's pixel form first, because the decoded pixels below are
    // compared in that form and not as 24-bit colours.
    const compat::display::Pixel key = compat::display::ToPixel(TRANSPARENT_COLOR);
    for (const auto& entry : compat::system::FindEntries("fighter\\*.*")) {
        for (const auto& file : compat::system::FindEntries("fighter\\" + entry.name + "\\bmp\\gpc*.bmp")) {
            const auto path = compat::system::ResolvePath("fighter\\" + entry.name + "\\bmp\\" + file.name);
            ASSERT_TRUE(path);
            const auto image = compat::display::ReadBmpFile(*path);
            ASSERT_TRUE(image) << file.name;
            // Counts the pixels that differ from the key, which are the ones that would be
            // visible.
            const long shown = std::count_if(image->pixels.begin(), image->pixels.end(),
                                             [key](compat::display::Pixel p) { return p != key; });
            const std::string name = entry.name + "/" + file.name;
            // Takes the three characters after "gpc" as a decimal number, so gpc012.bmp gives 12.
            // A name without digits there makes stoi throw and fails the test.
            const int n = std::stoi(file.name.substr(3, 3));
            if (n == demo::P_DIGIT_BLANK) continue;  // a blank digit place shows nothing
            EXPECT_GT(shown, 0) << name;
            // Poses and effects stand in the transparent colour; the status display's pictures
            // are solid or drawn to their edges.
            if (n < demo::P_STATUS_PANEL) {
                // The last column and row, so that the four points below are the picture's
                // corners. For a picture 80 wide, w is 79.
                const int w = image->width - 1, h = image->height - 1;
                // The first element names its type so that the braced list can be deduced; the
                // other three convert to it.
                for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
                    EXPECT_EQ(image->At(x, y), key) << name;
            }
        }
    }
}

TEST_F(DemoFolder, TwoRunsWriteTheSameBytesAsTheBuildsFolder) {
    // A sibling of the root and not a folder inside it, so the second run's files do not turn up
    // in the first tree.
    const fs::path again = Root().string() + "_again";
    fs::remove_all(again);
    const demo::DemoResult second = demo::MakeDemoFolder(again);
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(second.files, Made().files);
    const auto first = Tree(Root());
    // A file that was written but not listed in the result, or listed twice, makes the two counts
    // differ.
    EXPECT_EQ(first.size(), Made().files.size());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print the contents of both trees on a
    // failure.
    EXPECT_TRUE(first == Tree(again));
    fs::remove_all(again);
    // The folder the build made with the program holds the same.
    EXPECT_TRUE(first == Tree(KYV_DEMO_FOLDER)) << KYV_DEMO_FOLDER;
}

}  // namespace
