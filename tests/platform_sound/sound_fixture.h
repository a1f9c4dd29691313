// A temporary program folder with a few waves and a headless sound device.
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
#include "tests/compat_audio/wave_builder.h"

// Gives each test its own wave files, an empty sound table and an open device without real output.
// Tests pull samples by hand, so playback advances by exact frame counts rather than with time.
class SoundFixture : public ::testing::Test {
  protected:
    static constexpr int FRAMES = 64;

    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder;
        // leftovers under the same name are removed first.
        folder_ = std::filesystem::temp_directory_path() / ("platform_sound_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        using namespace wave_builder;
        // A ramp 0, 100, 200 ... so a pulled sample tells the position it came from.
        Bytes ramp;
        for (int i = 0; i < FRAMES; ++i) Put16(ramp, static_cast<uint16_t>(i * 100));
        // Stored with a capital R while tests load "data\\wav\\ramp.wav", so loading also has to
        // cope with letter case and backslashes.
        WriteFile(folder_ / "data" / "wav" / "Ramp.wav", Wave(Layout{1, 1, 44100, 16}, ramp));
        WriteFile(folder_ / "data" / "wav" / "short.wav", Wave(Layout{1, 1, 44100, 16}, Constant16(1000, 4)));
        WriteFile(folder_ / "data" / "wav" / "slow.wav", Wave(Layout{1, 2, 11025, 8}, Bytes(40, 0x90)));
        WriteFile(folder_ / "data" / "wav" / "broken.wav",
                  Riff({Chunk("fmt ", FmtBody(Layout{})), Chunk("data", Constant16(1, 4), 5000)}));
        compat::system::SetProgramFolderForTest(folder_.string());
        // The settings are global, so they go back to their defaults before the headless output is
        // chosen, and both must happen before InitSound opens the device.
        audio::Settings() = audio::AudioSettings{};
        audio::Settings().output = audio::Output::HEADLESS;
        compat::system::ClearShownBoxes();
        ClearSoundTable();
        ASSERT_EQ(InitSound(), 1);
        ASSERT_NE(GetSoundDevice(), nullptr);
    }

    void TearDown() override {
        // The table goes first, so its voices are released while their device still exists.
        ClearSoundTable();
        ShutdownSound();
        audio::Settings() = audio::AudioSettings{};
        compat::system::SetProgramFolderForTest("");
        compat::system::ClearShownBoxes();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path Folder() const { return folder_; }

    static const SoundTable& Table() { return GetSoundTable(); }

    // The table keeps ownership; the pointer is good until the slot is released or the table
    // cleared.
    static audio::Voice* Buffer(int slot, int b) { return GetSoundTable().buffer[slot][b].get(); }

    // Left channel of the frames pulled from the device.
    static std::vector<int> Pull(int frames) {
        // Two interleaved samples per frame, of which the even indexes are the left channel.
        // Pulling moves the playing voices on, so the next call continues where this one ended.
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        GetSoundDevice()->Pull(out);
        std::vector<int> left;
        for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
        return left;
    }

    // The boxes shown since the last call, as "title|text".
    static std::vector<std::string> TakeBoxes() {
        std::vector<std::string> texts;
        for (const auto& box : compat::system::ShownBoxes()) texts.push_back(box.title + "|" + box.text);
        compat::system::ClearShownBoxes();
        return texts;
    }

  private:
    std::filesystem::path folder_;
};
