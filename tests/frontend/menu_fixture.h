#pragma once
// The menu scenes in headless sessions on the demo game folder's pictures, sounds and
// fonts: each session gets a fresh folder of its own (so settings written there stay
// there) that sees the demo's data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "compat/system/keys.h"
#include "frontend/MenuScenes.h"
#include "frontend/Scenes.h"
#include "tests/frontend/session.h"

namespace menu_test {

namespace keys = compat::system;

// Key set 1: E D S F up, down, left, right; J K buttons 1 and 2. Key set 2: the arrows and
// numpad 1 and 2.
inline constexpr int UP = keys::KEY_E;
inline constexpr int DOWN = keys::KEY_D;
inline constexpr int LEFT = keys::KEY_S;
inline constexpr int RIGHT = keys::KEY_F;
inline constexpr int BUTTON1 = keys::KEY_J;
inline constexpr int BUTTON2 = keys::KEY_K;
inline constexpr int SET2_UP = keys::KEY_UP;
inline constexpr int SET2_BUTTON1 = keys::KEY_NUMPAD1;
inline constexpr int SET2_BUTTON2 = keys::KEY_NUMPAD2;

inline std::filesystem::path ScreenshotFolder() {
    std::filesystem::path folder = std::filesystem::path(KYV_BUILD_FOLDER) / "screens";
    std::filesystem::create_directories(folder);
    return folder;
}

class MenuScenes : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearTable();
        RegisterMenuScenes();
    }
    void TearDown() override {
        game_.reset();
        ClearTable();
    }

    session::HeadlessSession& Start(session::SessionOptions options = {}) {
        frameMs_ = options.frameMs;
        game_ = std::make_unique<session::HeadlessSession>(options);
        std::filesystem::create_directory_symlink(std::filesystem::path(KYV_DEMO_FOLDER) / "data",
                                                  game_->GameFolder() / "data");
        return *game_;
    }

    // Taps `key` for one frame, then lets one frame pass with it up, so that the next
    // press of the same key is a press again.
    void Press(int key) {
        game_->Tap(key);
        game_->RunFrame();
        game_->RunFrame();
    }

    // From the start past the logo (skipped) and the title's wipe and hold to its menu.
    void ToTitleMenu() {
        Press(BUTTON1);
        ASSERT_EQ(g_sceneId, SCENE_TITLE);
        SkipWipe();
    }

    // Ends the wipe of a scene just entered by a press of button 3 (which no menu
    // uses) and waits out the hold.
    void SkipWipe() {
        Press(keys::KEY_L);
        game_->RunFrames(static_cast<int>(700 / frameMs_));
    }

    bool RunUntilScene(int id, int limit = 2000) {
        return game_->RunUntil([id] { return g_sceneId == id; }, limit);
    }

    void WriteScreen(const std::string& name) {
        EXPECT_TRUE(game_->WriteScreen(ScreenshotFolder() / (name + ".bmp")));
    }

    int Plays(const std::string& soundName, int looping = -1) {
        int n = 0;
        for (const session::SoundPlayed& s : game_->Sounds())
            if (s.name.find(soundName) != std::string::npos && (looping < 0 || s.looping == looping)) ++n;
        return n;
    }

    std::unique_ptr<session::HeadlessSession> game_;
    uint32_t frameMs_ = 16;

  private:
    static void ClearTable() {
        for (int id = 0; id < SCENE_TABLE_SIZE; ++id) SetSceneFunction(id, nullptr);
    }
};

}  // namespace menu_test
