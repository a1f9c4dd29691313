// A demo folder made once per test program, and each test run inside it as the game runs in its
// game folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compat/audio/audio_device.h"
#include "compat/system/message_box.h"
#include "compat/system/program_folder.h"
#include "platform/SoundTable.h"
#include "tools/DemoFolder.h"

namespace demo_test {

// The folder and its result are static and shared by the suite, so a test must leave the files as
// it found them. Working folder, boxes and sound are set afresh for each test.
class DemoFolder : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps test programs that run at the same time out of each other's folder.
        root_ = std::filesystem::temp_directory_path() / ("kyv_demo_test_" + std::to_string(getpid()));
        std::filesystem::remove_all(root_);
        // The result is only stored here; SetUp asserts it, so each test reports a failed build of
        // the folder.
        made_ = demo::MakeDemoFolder(root_);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(root_); }

    void SetUp() override {
        ASSERT_TRUE(made_.ok) << made_.error;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(root_);
        compat::system::SetProgramFolderForTest(root_.string());
        compat::system::ClearShownBoxes();
        // Back to the defaults first, so that a setting changed earlier does not reach this test.
        audio::Settings() = audio::AudioSettings{};
        audio::Settings().output = audio::Output::HEADLESS;
        ClearSoundTable();
        ASSERT_EQ(InitSound(), 1);
    }
    void TearDown() override {
        ClearSoundTable();
        ShutdownSound();
        audio::Settings() = audio::AudioSettings{};
        compat::system::SetProgramFolderForTest("");
        // Leaves the root before TearDownTestSuite deletes it.
        std::filesystem::current_path(previous_);
    }

    // Every box shown since the test began, as "title|text".
    static std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const auto& box : compat::system::ShownBoxes()) out.push_back(box.title + "|" + box.text);
        return out;
    }
    static const std::filesystem::path& Root() { return root_; }
    static const demo::DemoResult& Made() { return made_; }

  private:
    static inline std::filesystem::path root_;
    static inline demo::DemoResult made_;
    std::filesystem::path previous_;
};

}  // namespace demo_test
