/*
 * Drives the sound table through its free functions, then compares the slot's row in Table(), the
 * mixer buffers behind it and the message boxes that came up. A load takes a slot and makes its
 * mix buffers; the play, loop, pause, volume and free calls then address that slot. Pull moves the
 * mixer on by a number of frames and returns the mixed samples, so a test sets exactly how far
 * playback has gone. The device and audio::Settings() are shared state that some tests close,
 * reopen or make fail.
 */
#include <gtest/gtest.h>

#include "tests/platform_sound/sound_fixture.h"

namespace {

using SoundTableTest = SoundFixture;

const std::string ERROR_TITLE = "エラー発生|LoadObject : ";

// A slot gets as many buffers as the absolute value of the mix count: -3 makes buffers 0 to 2, and
// the other columns stay null with a frequency of 0. Ten, the largest count accepted, fills every
// column of slot 2.
TEST_F(SoundTableTest, LoadsIntoTheFirstFreeSlotWithAbsMixBuffers) {
    EXPECT_EQ(LoadSound("data\\wav\\ramp.wav", 1), 0);
    EXPECT_EQ(LoadSound("DATA\\WAV\\SLOW.WAV", -3), 1);
    EXPECT_EQ(LoadSound("data\\wav\\short.wav", 10), 2);
    EXPECT_TRUE(TakeBoxes().empty());

    EXPECT_EQ(Table().used[1], 1);
    EXPECT_EQ(Table().name[1], "DATA\\WAV\\SLOW.WAV");
    EXPECT_EQ(Table().mixCount[1], 3);
    EXPECT_EQ(Table().nextBuffer[1], 0);
    EXPECT_EQ(Table().baseFrequency[1], 11025);
    for (int b = 0; b < MAX_MIX_COUNT; ++b) {
        EXPECT_EQ(Buffer(1, b) != nullptr, b < 3) << b;
        EXPECT_EQ(Table().frequency[1][b], b < 3 ? 11025 : 0) << b;
        EXPECT_EQ(Buffer(2, b) != nullptr, true) << b;
    }

    // Freeing puts the mix count back to 1, not 0. Slots 1 and 2 are still taken, so the next load
    // shows that the lowest free slot is reused.
    FreeSound(0);
    EXPECT_EQ(Table().used[0], 0);
    EXPECT_EQ(Table().name[0], "");
    EXPECT_EQ(Table().mixCount[0], 1);
    EXPECT_EQ(Buffer(0, 0), nullptr);
    EXPECT_EQ(LoadSound("data\\wav\\short.wav", 1), 0);
}

// Cases that break two rules at once pin down the order of the checks: mix count, reading the
// file, length of the name, making the buffers. A refused load returns no slot, shows exactly one
// box and leaves slot 0 and the number of voices as they were.
TEST_F(SoundTableTest, EveryLoadErrorShowsItsBoxAndTakesNothing) {
    // A wave that is there under a name too long to keep (317 bytes, in nested folders).
    std::string longName = "data\\wav";
    std::filesystem::path longPath = Folder() / "data" / "wav";
    // The 8 bytes of the folder, three parts of 101 with their backslash and 6 for the file name
    // make the 317.
    for (char c : {'a', 'b', 'c'}) {
        longName += "\\" + std::string(100, c);
        longPath /= std::string(100, c);
    }
    longName += "\\x.wav";
    std::filesystem::create_directories(longPath);
    std::filesystem::copy_file(Folder() / "data" / "wav" / "short.wav", longPath / "x.wav");
    ASSERT_GT(longName.size(), 259u);
    // Waves the mixer cannot play are read, and refused where their buffers are made.
    using namespace wave_builder;
    const Layout unplayable[] = {{3, 1, 22050, 32}, {1, 1, 22050, 24}, {1, 1, 500, 16}};
    for (size_t i = 0; i < std::size(unplayable); ++i)
        WriteFile(Folder() / "data" / "wav" / ("odd" + std::to_string(i) + ".wav"),
                  Wave(unplayable[i], Bytes(24, 1)));

    struct Case {
        std::string name;
        int mix;
        const char* message;
    };
    const Case cases[] = {
        {"data\\wav\\ramp.wav", 11, "ミックス数が多過ぎます"},
        {"data\\wav\\ramp.wav", -11, "ミックス数が多過ぎます"},
        {"data\\wav\\missing.wav", 1, "WAVEリソースが見つかりません"},
        {"data\\wav\\broken.wav", 1, "WAVEリソースが見つかりません"},
        {"data\\wav", 1, "WAVEリソースが見つかりません"},
        {longName, 1, "ファイル名が長すぎます"},
        // The file is read before its name is measured: a long name that is not there is a missing wave.
        {std::string(260, 'a'), 1, "WAVEリソースが見つかりません"},
        {longName, 11, "ミックス数が多過ぎます"},
        {"data\\wav\\odd0.wav", 1, "サウンドバッファが生成できません"},
        {"data\\wav\\odd1.wav", 2, "サウンドバッファが生成できません"},
        {"data\\wav\\odd2.wav", -1, "サウンドバッファが生成できません"},
    };
    int voices = audio::AudioDevice::LiveVoices();
    for (const Case& c : cases) {
        EXPECT_FALSE(LoadSound(c.name, c.mix).has_value()) << c.message;
        // TakeBoxes also empties the list; otherwise the second case would still see the box of
        // the first.
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{ERROR_TITLE + c.message});
        EXPECT_EQ(Table().used[0], 0) << c.message;
        EXPECT_EQ(audio::AudioDevice::LiveVoices(), voices) << c.message;
    }
    // 259 bytes is still a name that can be kept (it is simply not there).
    EXPECT_FALSE(LoadSound(std::string(259, 'a'), 1));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{ERROR_TITLE + "WAVEリソースが見つかりません"});
}

// With a limit of 2, a load that wants 3 buffers gets two and is refused the third. Those two must
// be released again, or the voice count would stay higher. A limit of -1 lets the same load
// succeed.
TEST_F(SoundTableTest, ARefusedBufferReleasesTheOnesMadeBeforeIt) {
    int voices = audio::AudioDevice::LiveVoices();
    audio::Settings().voicesBeforeRefusal = 2;
    EXPECT_FALSE(LoadSound("data\\wav\\ramp.wav", 3));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{ERROR_TITLE + "サウンドバッファが生成できません"});
    EXPECT_EQ(audio::AudioDevice::LiveVoices(), voices);
    EXPECT_EQ(Table().used[0], 0);
    EXPECT_EQ(Table().mixCount[0], 1);
    audio::Settings().voicesBeforeRefusal = -1;
    EXPECT_EQ(LoadSound("data\\wav\\ramp.wav", 3), 0);
}

// Slots are handed out from 0 upwards, so the loop index is also the slot expected. Once 5000 is
// freed it is the only gap, and the next load must land there.
TEST_F(SoundTableTest, AFullTableRefusesTheNextSound) {
    for (int slot = 0; slot < SOUND_SLOTS; ++slot) ASSERT_EQ(LoadSound("data\\wav\\short.wav", 1), slot);
    EXPECT_FALSE(LoadSound("data\\wav\\short.wav", 1));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{ERROR_TITLE + "オブジェクト数が多過ぎます"});
    // A full table is found before the name is measured.
    EXPECT_FALSE(LoadSound(std::string(300, 'a'), 1));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{ERROR_TITLE + "オブジェクト数が多過ぎます"});
    FreeSound(5000);
    EXPECT_EQ(LoadSound("data\\wav\\short.wav", 1), 5000);
}

TEST_F(SoundTableTest, PlayStartsTheBuffersInTurnFromTheirStart) {
    ASSERT_EQ(LoadSound("data\\wav\\ramp.wav", 3), 0);
    // The turn after each play: it moves on by one and wraps after buffer 2. With 4 frames pulled
    // after each play, buffer 1 has run 12 frames since the second play and buffer 2 has run 8
    // since the third. Positions are in bytes, two per frame.
    const int expectedNext[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        PlaySoundSlot(0, ALL_BUFFERS);
        EXPECT_EQ(Table().nextBuffer[0], expectedNext[i]);
        Pull(4);
    }
    // Buffer 0 was restarted by the fourth play; 1 and 2 went on.
    EXPECT_EQ(Buffer(0, 0)->Position(), 4u * 2);
    EXPECT_EQ(Buffer(0, 1)->Position(), 12u * 2);
    EXPECT_EQ(Buffer(0, 2)->Position(), 8u * 2);
    EXPECT_EQ(Table().looping[0], 0);

    // A chosen buffer restarts alone and leaves the turn where it was.
    PlaySoundSlot(0, 2);
    EXPECT_EQ(Buffer(0, 2)->Position(), 0u);
    EXPECT_EQ(Table().nextBuffer[0], 1);

    StopSoundSlot(0, ALL_BUFFERS);
    for (int b = 0; b < 3; ++b) {
        EXPECT_FALSE(Buffer(0, b)->IsPlaying());
        EXPECT_EQ(Buffer(0, b)->Position(), 0u);
    }
}

// Zero is no error: the slot is taken and can be freed, but has no buffers. nextBuffer must stay
// at 0, as a turn taken modulo this mix count would divide by zero.
TEST_F(SoundTableTest, AMixCountOfZeroTakesASlotThatPlaysNothing) {
    ASSERT_EQ(LoadSound("data\\wav\\ramp.wav", 0), 0);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Table().used[0], 1);
    EXPECT_EQ(Table().mixCount[0], 0);
    EXPECT_EQ(Buffer(0, 0), nullptr);
    PlaySoundSlot(0, ALL_BUFFERS);
    LoopSoundSlot(0, ALL_BUFFERS);
    EXPECT_EQ(Table().nextBuffer[0], 0);
    EXPECT_EQ(Pull(4), (std::vector<int>{0, 0, 0, 0}));
    FreeSound(0);
    EXPECT_EQ(Table().used[0], 0);
}

// Frame n of the ramp holds n times 100, and the short sound ends after four frames. Index 3
// therefore mixes 1000 and 300, index 4 has the ramp's 400 alone, and the ramp starts again from 0
// at index FRAMES.
TEST_F(SoundTableTest, ANonLoopingSoundEndsAndALoopingOneGoesOn) {
    ASSERT_EQ(LoadSound("data\\wav\\short.wav", 1), 0);
    ASSERT_EQ(LoadSound("data\\wav\\ramp.wav", 1), 1);
    PlaySoundSlot(0, ALL_BUFFERS);
    LoopSoundSlot(1, ALL_BUFFERS);
    EXPECT_EQ(Table().looping[1], 1);
    auto left = Pull(FRAMES + 2);
    EXPECT_EQ(left[3], 1000 + 300);
    EXPECT_EQ(left[4], 400);  // the short sound is over
    EXPECT_EQ(left[FRAMES], 0);
    EXPECT_EQ(left[FRAMES + 1], 100);  // the ramp wrapped
    EXPECT_FALSE(Buffer(0, 0)->IsPlaying());
    EXPECT_TRUE(Buffer(1, 0)->IsPlaying());
}

// Each step adds to the volume left by the one before, so their order matters: two steps of -5
// give -1000, then +4 gives -600. A step of -200 would reach -20600 and stops at -10000. The
// largest and smallest int would overflow when multiplied by 100, yet must end at the two limits.
TEST_F(SoundTableTest, VolumeStepsAreHundredthsOfADecibelWithinRange) {
    ASSERT_EQ(LoadSound("data\\wav\\short.wav", 2), 0);
    struct Step {
        int db;
        int volume;
    };
    const Step steps[] = {{3, 0},         {-5, -500},   {-5, -1000},     {4, -600},
                          {-200, -10000}, {-1, -10000}, {2147483647, 0}, {-2147483647 - 1, -10000}};
    for (const Step& s : steps) {
        ChangeSoundVolume(0, s.db, ALL_BUFFERS);
        for (int b = 0; b < 2; ++b) {
            EXPECT_EQ(Table().volume[0][b], s.volume) << s.db;
            EXPECT_EQ(Buffer(0, b)->Volume(), s.volume) << s.db;
        }
    }
    ChangeSoundVolume(0, 10, 1);
    EXPECT_EQ(Table().volume[0][0], -10000);
    EXPECT_EQ(Table().volume[0][1], -9000);
    ResetVolume(0, ALL_BUFFERS);
    EXPECT_EQ(Table().volume[0][0], 0);
    EXPECT_EQ(Buffer(0, 1)->Volume(), 0);
}

// Ten frames in, the pause stores byte 20. The silent Pull must not move that position, so
// playback resumes with frames 10 and 11, and the buffer must still be looping.
TEST_F(SoundTableTest, PauseSavesThePositionAndResumes) {
    ASSERT_EQ(LoadSound("data\\wav\\ramp.wav", 1), 0);
    LoopSoundSlot(0, ALL_BUFFERS);
    Pull(10);
    ToggleSoundPause(0, ALL_BUFFERS);
    EXPECT_FALSE(Buffer(0, 0)->IsPlaying());
    EXPECT_EQ(Table().pausePosition[0][0], 10 * 2);
    EXPECT_EQ(Pull(2), (std::vector<int>{0, 0}));
    ToggleSoundPause(0, ALL_BUFFERS);
    EXPECT_TRUE(Buffer(0, 0)->IsPlaying());
    EXPECT_TRUE(Buffer(0, 0)->IsLooping());
    EXPECT_EQ(Pull(2), (std::vector<int>{1000, 1100}));
}

// Each buffer is toggled by its own state. The second toggle pauses buffer 1 at byte 6, after its
// 3 frames, and resumes buffer 0 at frame 5, whose sample is 500.
TEST_F(SoundTableTest, PauseTogglesEveryBufferOfTheSlotOnItsOwn) {
    ASSERT_EQ(LoadSound("data\\wav\\ramp.wav", 2), 0);
    PlaySoundSlot(0, ALL_BUFFERS);
    Pull(5);
    // Buffer 0 pauses, and the idle buffer 1 starts from its saved position.
    ToggleSoundPause(0, ALL_BUFFERS);
    EXPECT_FALSE(Buffer(0, 0)->IsPlaying());
    EXPECT_TRUE(Buffer(0, 1)->IsPlaying());
    Pull(3);
    ToggleSoundPause(0, ALL_BUFFERS);
    EXPECT_EQ(Table().pausePosition[0][1], 3 * 2);
    EXPECT_FALSE(Buffer(0, 1)->IsPlaying());
    EXPECT_EQ(Pull(1), (std::vector<int>{500}));
}

TEST_F(SoundTableTest, SlotsAndBuffersOutsideTheTableAreIgnored) {
    ASSERT_EQ(LoadSound("data\\wav\\ramp.wav", 1), 0);
    for (int slot : {-1, SOUND_SLOTS, 1, -32000}) {
        PlaySoundSlot(slot, ALL_BUFFERS);
        LoopSoundSlot(slot, 0);
        StopSoundSlot(slot, ALL_BUFFERS);
        ToggleSoundPause(slot, ALL_BUFFERS);
        ResetVolume(slot, 0);
        ChangeSoundVolume(slot, -5, ALL_BUFFERS);
        FreeSound(slot);
    }
    // The slot has one buffer, so 1 and 9 are empty columns, 10 and 100000 lie past the last one,
    // and -2 must not be taken for all buffers.
    for (int buffer : {1, 9, 10, -2, 100000}) {
        PlaySoundSlot(0, buffer);
        ChangeSoundVolume(0, -5, buffer);
        ToggleSoundPause(0, buffer);
    }
    EXPECT_FALSE(Buffer(0, 0)->IsPlaying());
    EXPECT_EQ(Table().volume[0][0], 0);
    EXPECT_EQ(Table().nextBuffer[0], 0);
    EXPECT_EQ(Table().looping[0], 0);
    EXPECT_EQ(Table().used[1], 0);
}

// Slot 1 is freed first, so the shutdown releases three voices: one of slot 0 and two of slot 2.
// Each call is doubled to show that the second changes nothing, and the second round shows that a
// reloaded table can be closed again.
TEST_F(SoundTableTest, ShutdownAndReloadKeepSlotsAndVolumesAndCanRunTwice) {
    ASSERT_EQ(LoadSound("data\\wav\\ramp.wav", 1), 0);
    ASSERT_EQ(LoadSound("data\\wav\\short.wav", 1), 1);
    ASSERT_EQ(LoadSound("data\\wav\\slow.wav", 2), 2);
    FreeSound(1);
    ChangeSoundVolume(2, -7, ALL_BUFFERS);
    LoopSoundSlot(0, ALL_BUFFERS);
    int devices = audio::AudioDevice::LiveDevices();
    int voices = audio::AudioDevice::LiveVoices();

    for (int round = 0; round < 2; ++round) {
        ShutdownSound();
        ShutdownSound();
        EXPECT_EQ(GetSoundDevice(), nullptr);
        EXPECT_EQ(audio::AudioDevice::LiveDevices(), devices - 1);
        EXPECT_EQ(audio::AudioDevice::LiveVoices(), voices - 3);
        EXPECT_EQ(g_soundOn, 1);
        // Closed, the table does nothing and shows nothing.
        EXPECT_FALSE(LoadSound("data\\wav\\ramp.wav", 1));
        // Had these calls touched the closed table, the checks after the reload would find slot 2
        // free or its volume at -800 instead of -700.
        PlaySoundSlot(0, ALL_BUFFERS);
        ChangeSoundVolume(2, -1, ALL_BUFFERS);
        FreeSound(2);
        EXPECT_TRUE(TakeBoxes().empty());

        ReloadSounds();
        ReloadSounds();
        EXPECT_NE(GetSoundDevice(), nullptr);
        EXPECT_EQ(audio::AudioDevice::LiveDevices(), devices);
        EXPECT_EQ(audio::AudioDevice::LiveVoices(), voices);
        EXPECT_EQ(Table().used[0], 1);
        EXPECT_EQ(Table().used[1], 0);
        EXPECT_EQ(Table().used[2], 1);
        EXPECT_EQ(Table().mixCount[2], 2);
        EXPECT_EQ(Buffer(1, 0), nullptr);
        for (int b = 0; b < 2; ++b) {
            EXPECT_EQ(Buffer(2, b)->Volume(), -700);
            EXPECT_EQ(Buffer(2, b)->Frequency(), 11025u);
        }
        // The music is silent until it is started again, and still marked looping.
        EXPECT_FALSE(Buffer(0, 0)->IsPlaying());
        EXPECT_EQ(Table().looping[0], 1);
        EXPECT_EQ(InitSound(), 1);
        EXPECT_EQ(audio::AudioDevice::LiveDevices(), devices);
    }
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(SoundTableTest, AReloadThatCannotFindAFileKeepsTheSlotAndGoesOn) {
    ASSERT_EQ(LoadSound("data\\wav\\short.wav", 1), 0);
    ASSERT_EQ(LoadSound("data\\wav\\ramp.wav", 1), 1);
    ShutdownSound();
    // A reload reads the files from disk again, so only this slot fails. It stays used without a
    // buffer, and slot 1 keeps its number.
    std::filesystem::remove(Folder() / "data" / "wav" / "short.wav");
    ReloadSounds();
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{ERROR_TITLE + "WAVEリソースが見つかりません"});
    EXPECT_EQ(Table().used[0], 1);
    EXPECT_EQ(Buffer(0, 0), nullptr);
    PlaySoundSlot(0, ALL_BUFFERS);  // an absent buffer is left alone
    ASSERT_NE(Buffer(1, 0), nullptr);
}

TEST_F(SoundTableTest, WithoutADeviceTheGameIsSilent) {
    ASSERT_EQ(LoadSound("data\\wav\\ramp.wav", 1), 0);
    ShutdownSound();
    audio::Settings().refuseDevice = true;
    ReloadSounds();
    EXPECT_EQ(g_soundOn, 0);
    EXPECT_EQ(GetSoundDevice(), nullptr);
    audio::Settings().refuseDevice = false;
    ReloadSounds();  // silent for the rest of the run
    EXPECT_EQ(GetSoundDevice(), nullptr);

    ClearSoundTable();
    audio::Settings().refuseDevice = true;
    EXPECT_EQ(InitSound(), 0);
    EXPECT_EQ(g_soundOn, 0);
    // With an open device a mix count of 11 shows a box. Here none appears, so the device is
    // checked before the arguments.
    EXPECT_FALSE(LoadSound("data\\wav\\ramp.wav", 11));
    EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
