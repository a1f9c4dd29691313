/*
 * Checks how a fighter's sounds and pictures are loaded from its folder, played by sound frames
 * and given back when the fighter is freed. The fixture writes small wave and bitmap files to disk
 * and opens the sound table on a headless device, so loading goes through real files without audio
 * hardware. Fighters then read the folder through LoadMedia, and the tests compare their table
 * slots with those of entries loaded separately. The sound table and the audio settings outlive a
 * test, so SetUp and TearDown both reset them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compat/audio/audio_device.h"
#include "compat/system/message_box.h"
#include "engine/Frame.h"
#include "engine_fixture.h"
#include "platform/ObjectTable.h"
#include "platform/SoundTable.h"
#include "tests/compat_audio/wave_builder.h"

namespace {

using namespace engine_test;
namespace fs = std::filesystem;

// Appends the low `bytes` bytes of v, lowest first, as bitmap headers store numbers: 54 in four
// bytes becomes 36 00 00 00 in hex.
void Put(std::string& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A mono 16-bit wave of `frames` samples of one level.
std::string Wave(int frames, std::int16_t level) {
    const wave_builder::Bytes bytes = wave_builder::Wave({}, wave_builder::Constant16(level, frames));
    return std::string(bytes.begin(), bytes.end());
}

// A bottom-up 24-bit picture of w x h.
std::string Bitmap(int w, int h) {
    // Bitmap rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16, so
    // the 5 x 2 picture has 32 bytes of pixels.
    const std::uint32_t row = static_cast<std::uint32_t>((w * 3 + 3) / 4 * 4);
    const std::uint32_t pixels = row * static_cast<std::uint32_t>(h);
    std::string b = "BM";
    // The 54 is the 14-byte file header plus the 40-byte info header, so it is also the offset of
    // the pixels written below.
    Put(b, 54 + pixels, 4);
    Put(b, 0, 4);
    Put(b, 54, 4);
    Put(b, 40, 4);
    Put(b, static_cast<std::uint32_t>(w), 4);
    Put(b, static_cast<std::uint32_t>(h), 4);
    Put(b, 1, 2);
    Put(b, 24, 2);
    Put(b, 0, 4);
    Put(b, pixels, 4);
    b.append(16, '\0');  // resolution and palette counts
    b.append(pixels, '\0');
    return b;
}

// A fighter folder with three sounds and two pictures below the test's program folder, and the
// sound table open on its headless device.
class EngineMedia : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder names used by the tests are relative, so the working directory has to be
        // fixed before anything is written or loaded.
        fs::current_path(fs::canonical("/proc/self/exe").parent_path());
        // Naming the folder after the running test keeps the tests from sharing files.
        root_ = fs::path("engine_media") / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root_);
        for (int n = 0; n < 3; ++n) Write("wav/snd00" + std::to_string(n) + ".wav", Wave(64, 1000));
        Write("bmp/gpc000.bmp", Bitmap(4, 3));
        Write("bmp/gpc001.bmp", Bitmap(5, 2));
        compat::system::ClearShownBoxes();
        audio::Settings() = audio::AudioSettings{};
        // The output has to be chosen before InitSound opens the device.
        audio::Settings().output = audio::Output::HEADLESS;
        ClearSoundTable();
        ASSERT_EQ(InitSound(), 1);
        ASSERT_NE(GetSoundDevice(), nullptr);
        ClearRecordedSoundPlays();
    }
    // This also runs after a failed ASSERT in the test body, so recording is switched off here
    // even if a test stopped halfway through a case.
    void TearDown() override {
        RecordSoundPlays(false);
        ClearRecordedSoundPlays();
        ClearSoundTable();
        ShutdownSound();
        audio::Settings() = audio::AudioSettings{};
        fs::remove_all(root_);
    }

    std::string GameFolder() const { return "engine_media\\" + root_.filename().string() + "\\"; }
    void Write(const fs::path& relative, const std::string& bytes) {
        fs::create_directories((root_ / relative).parent_path());
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test loads it.
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }
    fs::path root_;
};

TEST_F(EngineMedia, ASoundFramePlaysTheFoldersSoundOfItsNumberAndNothingBeyondThem) {
    Sound other;  // someone else's sound takes the first slot, so slots and numbers differ
    other.Load(GameFolder() + "wav\\snd002.wav", 1);
    ASSERT_FALSE(other.IsEmpty());

    TestFighter t;
    t.f->folder = GameFolder();
    t.f->LoadMedia(nullptr);
    ASSERT_EQ(t.f->soundCount, 3);
    for (int n = 0; n < 3; ++n) ASSERT_FALSE(t.f->sounds[n].IsEmpty()) << n;
    EXPECT_TRUE(compat::system::ShownBoxes().empty());

    struct Case {
        int sound;
        bool plays;
    };
    // The three loaded numbers come out of order, so a sound picked by call order would fail; 3 is
    // the first number past the folder, and the rest are far past it or negative.
    const Case cases[] = {{1, true},     {0, true},     {2, true},  {3, false},
                          {1023, false}, {1024, false}, {-1, false}};
    for (const Case& c : cases) {
        // Stopping the sounds first ties the IsPlaying checks below to this case, not to a sound
        // still running from the one before.
        for (int n = 0; n < 3; ++n) t.f->sounds[n].Stop();
        ClearRecordedSoundPlays();
        RecordSoundPlays(true);
        t.f->RunFrame(*MakeFrame(FrameBuilder(FRAME_SOUND).Set(fi::sound, c.sound)), t.main());
        RecordSoundPlays(false);
        const std::vector<PlayedSound> plays = RecordedSoundPlays();
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(GetSoundTable().buffer[t.f->sounds[n].slot][0]->IsPlaying(), c.plays && n == c.sound)
                << c.sound << " " << n;
        }
        if (!c.plays) {
            EXPECT_TRUE(plays.empty()) << c.sound;
            continue;
        }
        ASSERT_EQ(plays.size(), 1u) << c.sound;
        EXPECT_EQ(plays[0].slot, t.f->sounds[c.sound].slot) << c.sound;
        EXPECT_NE(plays[0].slot, other.slot) << c.sound;
        EXPECT_EQ(plays[0].name, GameFolder() + "wav\\snd00" + std::to_string(c.sound) + ".wav");
        EXPECT_EQ(plays[0].looping, 0);
    }
    other.Release();
}

TEST_F(EngineMedia, AFreedFighterReleasesExactlyTheEntriesItLoaded) {
    Sound otherSound;
    otherSound.Load(GameFolder() + "wav\\snd000.wav", 1);
    Sprite otherPicture;
    otherPicture.Load(GameFolder() + "bmp\\gpc000.bmp", 1);
    ASSERT_FALSE(otherSound.IsEmpty());
    ASSERT_NE(otherPicture.Slot(), NONE);
    Sprite teamMarker;  // shared by the battle, lent to the fighter
    teamMarker.Load(GameFolder() + "bmp\\gpc001.bmp", 1);
    ASSERT_NE(teamMarker.Slot(), NONE);

    std::vector<int> soundSlots, pictureSlots;
    {
        TestFighter t;
        t.f->folder = GameFolder();
        t.f->LoadMedia(&teamMarker);
        ASSERT_EQ(t.f->soundCount, 3);
        ASSERT_EQ(t.f->pictureCount, 2);
        for (int n = 0; n < 3; ++n) soundSlots.push_back(t.f->sounds[n].slot);
        for (int n = 0; n < 2; ++n) pictureSlots.push_back(t.f->sprites[n].Slot());
        for (int s : soundSlots) ASSERT_EQ(GetSoundTable().used[s], 1) << s;
        for (int s : pictureSlots) ASSERT_FALSE(GetObjectTable().entry[s].name.empty()) << s;
        // The fighter is freed with one of its sounds started, so the release is checked for a
        // sound that was played too.
        t.f->sounds[0].Play();
        // The fighter is destroyed here, which is why its slots were copied into the vectors
        // beforehand.
        t.f.reset();
    }
    for (int s : soundSlots) {
        EXPECT_EQ(GetSoundTable().used[s], 0) << s;
        EXPECT_FALSE(GetSoundTable().buffer[s][0]) << s;
        EXPECT_NE(s, otherSound.slot);
    }
    for (int s : pictureSlots) {
        EXPECT_TRUE(GetObjectTable().entry[s].name.empty()) << s;
        EXPECT_FALSE(GetObjectTable().entry[s].surface) << s;
        EXPECT_NE(s, otherPicture.Slot());
        EXPECT_NE(s, teamMarker.Slot());
    }
    EXPECT_EQ(GetSoundTable().used[otherSound.slot], 1);
    EXPECT_FALSE(GetObjectTable().entry[otherPicture.Slot()].name.empty());
    EXPECT_FALSE(GetObjectTable().entry[teamMarker.Slot()].name.empty());
    // The marker was lent to LoadMedia and must survive the fighter; 5 is the width of gpc001.bmp,
    // so its picture is still there and not just its name.
    EXPECT_EQ(teamMarker.Width(), 5);

    // The freed entries are taken again by the next loads.
    Sound again;
    again.Load(GameFolder() + "wav\\snd001.wav", 1);
    // The separately loaded sound still holds its own slot, so the new load is expected in the
    // first slot the fighter gave back.
    EXPECT_EQ(again.slot, soundSlots[0]);
    again.Release();
    otherSound.Release();
    otherPicture.Release();
    teamMarker.Release();
}

}  // namespace
