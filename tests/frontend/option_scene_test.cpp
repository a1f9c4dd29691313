// The option screen on the demo folder: its title, a device changed, the stretch
// toggled, the volume held down to its end, and EXIT writing the settings file.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Fighter.h"
#include "frontend/Settings.h"
#include "tests/frontend/menu_fixture.h"

namespace {

using namespace menu_test;

class OptionScreen : public MenuScenes {
  protected:
    // From the title's menu to the option screen's menu.
    void ToOptionMenu(uint32_t frameMs = 16) {
        session::SessionOptions options;
        options.frameMs = frameMs;
        Start(options);
        ToTitleMenu();
        game_->Press(SET1.down);
        game_->Press(SET1.button1);
        ASSERT_EQ(g_sceneId, SCENE_OPTION);
        // The title slides up 5 pixels a step from 350 to 20: about 1 s.
        game_->RunUntil([] { return false; }, 100);
    }
    void MoveTo(int row) {
        for (int i = 0; i < row; ++i) game_->Press(SET1.down);
    }
    std::vector<int32_t> SavedValues() {
        std::ifstream in(game_->GameFolder() / "set.vrn", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int32_t> values;
        if (bytes.size() != 36) return values;
        for (size_t i = 0; i < 36; i += 4) {
            uint32_t v = 0;
            for (int b = 0; b < 4; ++b)
                v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + b])) << (8 * b);
            values.push_back(static_cast<int32_t>(v));
        }
        return values;
    }
};

}  // namespace

TEST_F(OptionScreen, ADeviceAndTheStretchChangeAndExitSavesThirtySixBytes) {
    ToOptionMenu();
    g_battleVolume = -3;
    WriteScreen("option");
    // Player 1: right to key set 2; player 2: left from key set 1 to the computer (no
    // joystick: devices 0, 1 and 2); button 1 and 2 on player 3 step on and back.
    game_->Press(SET1.right);
    EXPECT_EQ(g_control[0], 1);
    game_->Press(SET1.down);
    game_->Press(SET1.left);
    EXPECT_EQ(g_control[1], 2);
    game_->Press(SET1.right);
    EXPECT_EQ(g_control[1], 0);
    game_->Press(SET1.left);
    game_->Press(SET1.down);
    game_->Press(SET1.button1);
    game_->Press(SET1.button1);
    game_->Press(SET1.button1);
    EXPECT_EQ(g_control[2], 0);
    game_->Press(SET1.button2);
    EXPECT_EQ(g_control[2], 2);
    EXPECT_EQ(g_sceneId, SCENE_OPTION);
    // Rows 6 and 7: any of left, right and buttons 1 and 2 toggles.
    MoveTo(4);
    game_->Press(SET1.button1);
    EXPECT_EQ(g_screenStretch, 1);
    game_->Press(SET1.down);
    game_->Press(SET1.right);
    game_->Press(SET1.left);
    game_->Press(SET1.button2);
    EXPECT_EQ(g_hitStop, 1);
    WriteScreen("option_changed");
    // Up from row 0 wraps to EXIT.
    for (int i = 0; i < 7; ++i) game_->Press(SET1.up);
    game_->Press(SET1.up);
    EXPECT_FALSE(std::filesystem::exists(game_->GameFolder() / "set.vrn"));
    game_->Tap(SET1.button1);
    game_->RunFrame();
    EXPECT_EQ(g_sceneId, SCENE_TITLE);
    EXPECT_EQ(std::filesystem::file_size(game_->GameFolder() / "set.vrn"), 36u);
    EXPECT_EQ(SavedValues(), (std::vector<int32_t>{1, 2, 2, 0, 0, 0, 1, 1, -3}));
    EXPECT_TRUE(g_music.IsEmpty());
}

TEST_F(OptionScreen, HeldLeftStepsTheVolumeAtThePressThenEveryTenthAfterHalfASecond) {
    ToOptionMenu(10);
    MoveTo(8);
    ASSERT_EQ(g_battleVolume, 0);
    game_->Key(SET1.left, true);
    game_->RunFrame();
    EXPECT_EQ(g_battleVolume, -1);
    // Volume after each held frame (10 ms), at times well inside each tenth.
    struct Check {
        int heldFrames;
        int volume;
    };
    const Check checks[] = {{45, -1}, {55, -2}, {65, -3}, {75, -4}, {125, -9}, {135, -10}, {300, -10}};
    int held = 0;
    for (const Check& c : checks) {
        game_->RunFrames(c.heldFrames - held);
        held = c.heldFrames;
        EXPECT_EQ(g_battleVolume, c.volume) << "after " << held << " held frames";
    }
    game_->Key(SET1.left, false);
    game_->RunFrame();
    // Right steps back at its press; the left timer was cleared by the release.
    game_->Press(SET1.right);
    EXPECT_EQ(g_battleVolume, -9);
    game_->Key(SET1.left, true);
    game_->RunFrames(20);
    EXPECT_EQ(g_battleVolume, -10);
    game_->Key(SET1.left, false);
    game_->RunFrame();
    WriteScreen("option_volume");
}
