#pragma once
// Game folders for the select scenes: the demo's fonts and sounds, plain one-colour
// backgrounds, and fighters and stages made by the test, each picture one colour so
// the screen tells which is shown. A session in such a folder starts straight in the
// scene under test, with the fonts loaded as the logo would load them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/frontend/game_keys.h"
#include "tests/frontend/session.h"

namespace select_test {

// Key set 1 (slot 0) and key set 2 (slot 1).
using game_keys::KeySet;
using game_keys::SET1;
using game_keys::SET2;

// 0xRRGGBB, each part a multiple of 8 so that it survives the screen's 16 bits.
using Rgb24 = uint32_t;
uint16_t To565(Rgb24 colour);

inline constexpr Rgb24 BACK01 = 0x203040;
inline constexpr Rgb24 BACK02 = 0x402030;
inline constexpr Rgb24 BACK03 = 0x304020;
inline constexpr Rgb24 BACK04 = 0x283828;
Rgb24 FaceColour(int fighter);
Rgb24 ImageColour(int fighter);
Rgb24 NameColour(int fighter);
Rgb24 ExplanationColour(int fighter);
Rgb24 StageColour(int stage);

// Writes a one-colour 24-bit picture.
void WriteBmp(const std::filesystem::path& path, int width, int height, Rgb24 colour);

class GameFolder {
  public:
    // The demo's data with plain backgrounds; no fighter, no stage.
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    // Fighters "F000", "F001" ... (listed in that order), each with a face and a name,
    // and unless said otherwise an image and an explanation.
    void AddFighters(int count);
    void AddFighter(const std::string& name, int colourIndex, bool image, bool explanation);
    // Stages "S01.bmp" ... at 640 x 480.
    void AddStages(int count);
    const std::filesystem::path& Root() const { return root_; }

  private:
    std::filesystem::path root_;
};

// The game path of fighter n of AddFighters.
std::string FighterPath(int n);

// Starts sessions in the scene `target` of a game folder and cleans up after them.
class SelectScenes : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The session, started in `target` once the start-up is done (the first frame).
    session::HeadlessSession& Start(int target, uint32_t frameMs = 16);
    // Runs the scene through its two wipes and holds into its selection.
    void RunIntro();
    // The key down for `ms` of frames of 10 ms, then released for one frame.
    void Hold(int key, int ms);
    // Entries of the picture table in use.
    static int PicturesInUse();
    uint16_t PixelAt(int x, int y);

    // Ends the session and starts the next case of a table in a fresh folder.
    void NextCase();
    // Switches to `target` as a scene would; the next frame is its entry.
    void Enter(int target);
    GameFolder& Folder() { return *folder_; }

    std::unique_ptr<GameFolder> folder_ = std::make_unique<GameFolder>();
    std::unique_ptr<session::HeadlessSession> game;
};

// Where the pictures of the scenes are written for a person to look at.
std::filesystem::path ScreenshotFolder();

}  // namespace select_test
