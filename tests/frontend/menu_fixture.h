#pragma once
// The menu scenes in headless sessions on the demo game folder's pictures, sounds and
// fonts: each session gets a fresh folder of its own (so settings written there stay
// there) that sees the demo's data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/MenuScenes.h"
#include "frontend/Scenes.h"
#include "tests/frontend/game_keys.h"
#include "tests/frontend/session.h"

namespace menu_test {

using game_keys::SET1;
using game_keys::SET2;

inline std::filesystem::path ScreenshotFolder() {
    std::filesystem::path folder = std::filesystem::path(KYV_BUILD_FOLDER) / "screens";
    std::filesystem::create_directories(folder);
    return folder;
}

class MenuScenes : public ::testing::Test {
  protected:
    void SetUp() override {
        session::ClearSceneTable();
        RegisterMenuScenes();
    }
    void TearDown() override {
        game_.reset();
        session::ClearSceneTable();
    }

    session::HeadlessSession& Start(session::SessionOptions options = {}) {
        frameMs_ = options.frameMs;
        game_ = std::make_unique<session::HeadlessSession>(options);
        std::filesystem::create_directory_symlink(std::filesystem::path(KYV_DEMO_FOLDER) / "data",
                                                  game_->GameFolder() / "data");
        return *game_;
    }

    // From the start past the logo (skipped) and the title's wipe and hold to its menu.
    void ToTitleMenu() {
        game_->Press(SET1.button1);
        ASSERT_EQ(g_sceneId, SCENE_TITLE);
        SkipWipe();
    }

    // Ends the wipe of a scene just entered by a press of button 3 (which no menu
    // uses) and waits out the hold.
    void SkipWipe() {
        game_->Press(SET1.button3);
        game_->RunFrames(static_cast<int>(700 / frameMs_));
    }

    bool RunUntilScene(int id, int limit = 2000) {
        return game_->RunUntil([id] { return g_sceneId == id; }, limit);
    }

    void WriteScreen(const std::string& name) {
        EXPECT_TRUE(game_->WriteScreen(ScreenshotFolder() / (name + ".bmp")));
    }

    std::unique_ptr<session::HeadlessSession> game_;
    uint32_t frameMs_ = 16;
};

}  // namespace menu_test
