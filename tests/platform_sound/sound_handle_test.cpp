/*
 * Exercises the Sound handle against the real sound table and a headless device. A handle refers
 * to its sound by slot number, so the tests compare the handle's own fields with the table entry
 * and with the samples pulled from the device. Loading, pausing and releasing must keep these
 * three in step, also for a handle whose load failed.
 */
#include <gtest/gtest.h>

#include "platform/Sound.h"
#include "tests/platform_sound/sound_fixture.h"

namespace {

using SoundHandleTest = SoundFixture;

TEST_F(SoundHandleTest, AFailedLoadLeavesTheHandleEmptyAndOtherSlotsAlone) {
    Sound music;
    music.Load("data\\wav\\ramp.wav", 1);
    ASSERT_EQ(music.slot, 0);
    music.Loop();

    Sound missing;
    missing.Load("data\\wav\\missing.wav", 1);
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_EQ(missing.slot, NONE);
    // With no slot, each of these calls must do nothing. Slot 0 is occupied and looping, so a call
    // that reached it by mistake would show in the checks below.
    missing.Play();
    missing.Stop();
    missing.ChangeVolume(-50);
    missing.TogglePause();
    missing.Release();
    EXPECT_EQ(missing.paused, 0);
    EXPECT_TRUE(Buffer(0, 0)->IsPlaying());
    EXPECT_EQ(Table().volume[0][0], 0);
    EXPECT_EQ(Table().used[0], 1);
    music.Release();
}

TEST_F(SoundHandleTest, LoadReleasesWhatTheHandleHeld) {
    Sound sound;
    sound.Load("data\\wav\\ramp.wav", 1);
    sound.Play();
    sound.Load("data\\wav\\short.wav", 1);
    EXPECT_EQ(sound.slot, 0);  // the freed slot is taken again
    EXPECT_EQ(Table().name[0], "data\\wav\\short.wav");
    EXPECT_EQ(Table().used[1], 0);
    // The old sound is released even though the new one cannot be loaded, so slot 0 ends up free.
    sound.Load("data\\wav\\missing.wav", 1);
    EXPECT_TRUE(sound.IsEmpty());
    EXPECT_EQ(Table().used[0], 0);
}

TEST_F(SoundHandleTest, StopGivesFullVolumeBackToTheNextPlay) {
    Sound sound;
    sound.Load("data\\wav\\short.wav", 1);
    // Volumes are in decibels: -20 scales by 0.1, so the constant 1000 is heard as 100. Stop sets
    // the table's volume back to 0, and the next play gives 1000.
    sound.ChangeVolume(-20);
    sound.Play();
    EXPECT_EQ(Pull(1), (std::vector<int>{100}));
    sound.Stop();
    EXPECT_EQ(Table().volume[0][0], 0);
    EXPECT_FALSE(Buffer(0, 0)->IsPlaying());
    sound.Play();
    EXPECT_EQ(Pull(1), (std::vector<int>{1000}));
    sound.Release();
}

TEST_F(SoundHandleTest, PlayOnAPausedHandleResumesWhereItStopped) {
    Sound music;
    music.Load("data\\wav\\ramp.wav", 1);
    music.Loop();
    // Takes frames 0 to 6 of the ramp, values 0 to 600, so the resumed sound must go on with 700.
    // The silent frame pulled during the pause does not move the position.
    Pull(7);
    music.TogglePause();
    EXPECT_EQ(music.paused, 1);
    EXPECT_EQ(Pull(1), (std::vector<int>{0}));
    music.Play();
    EXPECT_EQ(music.paused, 0);
    EXPECT_TRUE(Buffer(0, 0)->IsLooping());  // resumed as it was started
    EXPECT_EQ(Pull(2), (std::vector<int>{700, 800}));

    // Loop resumes a paused handle too, and a second toggle resumes.
    music.TogglePause();
    music.Loop();
    EXPECT_EQ(Pull(1), (std::vector<int>{900}));
    music.TogglePause();
    music.TogglePause();
    EXPECT_EQ(music.paused, 0);
    EXPECT_EQ(Pull(1), (std::vector<int>{1000}));
    music.Release();
    EXPECT_EQ(music.slot, NONE);
    EXPECT_EQ(Table().used[0], 0);
}

TEST_F(SoundHandleTest, ReleaseStopsAndFrees) {
    Sound sound;
    sound.Load("data\\wav\\ramp.wav", 2);
    sound.Play();
    // Released while paused, the handle must also drop its pause mark, or the next sound loaded
    // into it would seem paused. Both of its voices go, hence the count falls by 2.
    sound.TogglePause();
    int voices = audio::AudioDevice::LiveVoices();
    sound.Release();
    EXPECT_EQ(sound.paused, 0);
    EXPECT_EQ(audio::AudioDevice::LiveVoices(), voices - 2);
    EXPECT_EQ(Pull(1), (std::vector<int>{0}));
}

TEST_F(SoundHandleTest, RecordsTheSoundsStartedWhileRecording) {
    Sound se;
    se.Load("data\\wav\\short.wav", 1);
    Sound music;
    music.Load("data\\wav\\ramp.wav", 1);
    se.Play();
    RecordSoundPlays(true);
    ClearRecordedSoundPlays();
    se.Play();
    music.Loop();
    // An empty handle starts nothing and leaves no record. With the plays before and after
    // recording also left out, two entries remain, in the order they were started.
    Sound().Play();
    RecordSoundPlays(false);
    se.Play();
    auto plays = RecordedSoundPlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].name, "data\\wav\\short.wav");
    EXPECT_EQ(plays[0].looping, 0);
    EXPECT_EQ(plays[1].name, "data\\wav\\ramp.wav");
    EXPECT_EQ(plays[1].slot, 1);
    EXPECT_EQ(plays[1].looping, 1);
    ClearRecordedSoundPlays();
    EXPECT_TRUE(RecordedSoundPlays().empty());
    se.Release();
    music.Release();
}

}  // namespace
