#pragma once
// A screen set up in a fresh program folder, with pictures written by the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compat/display/surface.h"
#include "compat/system/clock.h"
#include "compat/system/message_box.h"
#include "compat/system/program_folder.h"
#include "platform/Display.h"
#include "platform/ObjectTable.h"
#include "platform/SoundTable.h"
#include "tests/compat_display/bmp_builder.h"

namespace display_test {

using compat::display::Pixel;
using compat::display::ToPixel;

inline constexpr Pixel KEY = ToPixel(0, 135, 0);

class ProgramFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("kyv_display_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(folder_);
        compat::system::SetProgramFolderForTest(folder_.string());
        compat::system::ClearShownBoxes();
        compat::display::SetDisplayFaults({});
        compat::display::Screen::SetCapabilitiesForTest(std::nullopt);
        g_displayDepth = 16;
    }
    void TearDown() override {
        ShutdownScreen();
        ShutdownSound();
        compat::display::SetDisplayFaults({});
        compat::display::Screen::SetCapabilitiesForTest(std::nullopt);
        compat::system::SetProgramFolderForTest("");
        std::filesystem::remove_all(folder_);
    }

    // Writes a 24-bit picture under the program folder; `name` uses '\' like the game.
    void WritePicture(const std::string& name, int w, int h,
                      const std::function<uint32_t(int, int)>& colour) {
        std::string relative = name;
        for (char& c : relative)
            if (c == '\\') c = '/';
        bmp_test::WriteFile(folder_ / relative, bmp_test::Build24(w, h, colour));
    }

    // Every box shown so far, as "title|text".
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const auto& box : compat::system::ShownBoxes()) out.push_back(box.title + "|" + box.text);
        return out;
    }

    std::filesystem::path folder_;
    // A driven clock: presents do not wait for a real vertical blank.
    compat::system::ManualClock clock_{0, 1};
};

// With the screen set up.
class Display : public ProgramFolder {
  protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        ASSERT_EQ(InitScreen(640, 480, 2), 1);
        ASSERT_TRUE(Boxes().empty());
    }

    Pixel Back(int x, int y) const { return g_backBuffer->GetPixel(x, y); }
};

// A colour as 0x00RRGGBB from bytes.
constexpr uint32_t Rgb24(int r, int g, int b) {
    return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

}  // namespace display_test
