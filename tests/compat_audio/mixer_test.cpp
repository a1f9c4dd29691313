/*
 * Checks the mixer sample by sample: voices are created on a headless device, started, and the
 * frames pulled by hand are compared with worked values. Because no callback consumes audio there,
 * a pull of n frames moves a playing voice by a known amount, so positions can be checked exactly.
 * The fixture and the tests share the process-wide audio settings, which have to be set before a
 * device is opened and are reset afterwards. The last test leaves the fixture and lets SDL's own
 * callback do the pulling, so it polls with a deadline instead of expecting exact frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "compat/audio/audio_device.h"
#include "tests/compat_audio/wave_builder.h"

namespace {

using namespace wave_builder;

// Derives the two dependent fields so that they agree with the rest: 2 channels of 16 bits give a
// blockAlign of 4, and at 44100 Hz 176400 bytes per second. formatTag keeps its default, which the
// mixer has to accept.
audio::WaveFormat Format(uint16_t channels, uint32_t rate, uint16_t bits) {
    audio::WaveFormat f;
    f.channels = channels;
    f.sampleRate = rate;
    f.bitsPerSample = bits;
    f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    f.bytesPerSecond = rate * f.blockAlign;
    return f;
}

class Mixer : public ::testing::Test {
  protected:
    // HEADLESS must be set before Open, and the 44100 check matters because the expected samples
    // and positions below assume that output rate.
    void SetUp() override {
        audio::Settings() = audio::AudioSettings{};
        audio::Settings().output = audio::Output::HEADLESS;
        device = audio::AudioDevice::Open();
        ASSERT_TRUE(device);
        ASSERT_TRUE(device->IsHeadless());
        ASSERT_EQ(device->OutputRate(), 44100);
    }
    void TearDown() override { audio::Settings() = audio::AudioSettings{}; }

    // Interleaved stereo frames pulled from the device.
    std::vector<int16_t> Pull(int frames) {
        // The filler is neither silence nor an expected sample, so a frame the device leaves
        // unwritten shows up as 12345 instead of passing for 0.
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
        device->Pull(out);
        return out;
    }

    // At the default rate one source frame yields one output frame, and a frame is 2 bytes, so
    // Position grows by 2 per pulled frame. The result is empty when the device refuses the voice.
    std::unique_ptr<audio::Voice> Mono16(const Bytes& samples, uint32_t rate = 44100) {
        return device->CreateVoice(Format(1, rate, 16), samples);
    }

    std::unique_ptr<audio::AudioDevice> device;
};

// The voice holds non-zero samples but Play is never called, so the pull must write zeros and
// leave the position alone.
TEST_F(Mixer, SilentWithoutPlayingVoices) {
    auto voice = Mono16(Constant16(1000, 8));
    for (int16_t s : Pull(4)) EXPECT_EQ(s, 0);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->Position(), 0u);
}

TEST_F(Mixer, VolumeIsTenToTheVolumeOver2000) {
    struct Case {
        int volume;
        int expected;  // of a full 10000 sample
    };
    // Worked values: -600 gives 10^-0.3 = 0.5012, hence 5012; -2000 gives a tenth. At -10000 the
    // factor is 0.00001, and 10000 times that rounds to 0.
    const Case cases[] = {{0, 10000},   {-600, 5012}, {-2000, 1000},
                          {-4000, 100}, {-10000, 0},  {500, 10000} /* clamped to full */,
                          {-20000, 0}};
    for (const Case& c : cases) {
        auto voice = Mono16(Constant16(10000, 16));
        voice->SetVolume(c.volume);
        EXPECT_EQ(voice->Volume(), std::clamp(c.volume, -10000, 0));
        voice->Play(false);
        auto out = Pull(4);
        EXPECT_EQ(out[0], c.expected) << c.volume;
        EXPECT_EQ(out[1], c.expected) << c.volume;
    }
}

TEST_F(Mixer, PanQuietensTheOtherSide) {
    struct Case {
        int pan;
        int left;
        int right;
    };
    // A negative pan lowers only the right side and a positive one only the left, on the same
    // scale as the volume: -2000 leaves a tenth on the right. -30000 must behave like the limit
    // -10000.
    const Case cases[] = {{0, 10000, 10000},  {-2000, 10000, 1000}, {2000, 1000, 10000},
                          {-10000, 10000, 0}, {10000, 0, 10000},    {-30000, 10000, 0}};
    for (const Case& c : cases) {
        auto voice = Mono16(Constant16(10000, 16));
        voice->SetPan(c.pan);
        voice->SetVolume(-600);
        voice->Play(false);
        auto out = Pull(2);
        // Pan and volume multiply. With pan -2000 the right side is 1000 * 0.5012, which rounds to
        // 501, while the left stays at 5012.
        double volume = std::pow(10.0, -0.3);
        EXPECT_EQ(out[0], std::lround(c.left * volume)) << c.pan;
        EXPECT_EQ(out[1], std::lround(c.right * volume)) << c.pan;
    }
}

TEST_F(Mixer, ConvertsEightBitAndKeepsStereoChannels) {
    // Eight-bit samples are unsigned around 0x80, so 0x80 + 64 becomes 64 * 256 = 16384. The mono
    // value goes to both output channels.
    auto eight = device->CreateVoice(Format(1, 44100, 8), Bytes{0x80 + 64, 0x80 - 64, 0x80});
    eight->Play(false);
    auto out = Pull(3);
    EXPECT_EQ(out, (std::vector<int16_t>{16384, 16384, -16384, -16384, 0, 0}));

    auto stereo = device->CreateVoice(Format(2, 44100, 16), Samples16({100, -200, 300, -400}));
    stereo->Play(false);
    out = Pull(2);
    EXPECT_EQ(out, (std::vector<int16_t>{100, -200, 300, -400}));
}

TEST_F(Mixer, VoicesAddAndSaturate) {
    auto a = Mono16(Constant16(20000, 4));
    auto b = Mono16(Constant16(20000, 4));
    auto c = Mono16(Constant16(-30000, 4));
    a->Play(false);
    b->Play(false);
    EXPECT_EQ(Pull(1)[0], 32767);
    c->Play(false);
    // The sum must be formed in full before it is clamped: 20000 + 20000 - 30000 = 10000. Clamping
    // after the first two voices would give 32767 - 30000 = 2767.
    EXPECT_EQ(Pull(1)[0], 10000);
    a->Stop();
    b->Stop();
    EXPECT_EQ(Pull(1)[0], -30000);
    auto d = Mono16(Constant16(-30000, 4));
    d->Play(false);
    EXPECT_EQ(Pull(1)[0], -32768);
}

TEST_F(Mixer, FrequencySetsTheStepThroughTheSamples) {
    Bytes ramp = Samples16({0, 100, 200, 300, 400, 500, 600, 700, 800, 900});
    // Twice the output rate takes every second sample.
    auto fast = Mono16(ramp);
    fast->SetFrequency(88200);
    // The step is 88200 / 44100 = 2 source frames per output frame, so three pulled frames end at
    // source frame 6, which is byte 12.
    EXPECT_EQ(fast->Frequency(), 88200u);
    fast->Play(false);
    auto out = Pull(3);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 200);
    EXPECT_EQ(out[4], 400);
    EXPECT_EQ(fast->Position(), 6u * 2);
    fast->Stop();

    // A file at half the output rate plays every sample twice as long, halfway values between.
    auto slow = Mono16(ramp, 22050);
    // The step is now 0.5: the second output frame lies halfway between 0 and 100 and reads 50,
    // and four frames advance the position by two source frames, 4 bytes.
    EXPECT_EQ(slow->Frequency(), 22050u);
    slow->Play(false);
    out = Pull(4);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 50);
    EXPECT_EQ(out[4], 100);
    EXPECT_EQ(out[6], 150);
    EXPECT_EQ(slow->Position(), 2u * 2);

    // Frequencies outside 100 to 200000 are clamped to the nearer limit, not refused.
    slow->SetFrequency(5);
    EXPECT_EQ(slow->Frequency(), 100u);
    slow->SetFrequency(999999);
    EXPECT_EQ(slow->Frequency(), 200000u);
}

TEST_F(Mixer, ANonLoopingVoiceStopsAtItsEndAndRewinds) {
    auto voice = Mono16(Constant16(500, 3));
    voice->Play(false);
    // Two frames more than the voice holds are pulled, so the tail must be silence within the same
    // pull, and the rewind to 0 lets the next Play start from the beginning.
    auto out = Pull(5);
    EXPECT_EQ(out, (std::vector<int16_t>{500, 500, 500, 500, 500, 500, 0, 0, 0, 0}));
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->Position(), 0u);

    // Ending exactly on the pull's last frame also reports stopped.
    voice->Play(false);
    Pull(3);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(Mixer, ALoopingVoiceWraps) {
    auto voice = Mono16(Samples16({1, 2, 3}));
    voice->Play(true);
    EXPECT_TRUE(voice->IsLooping());
    // Seven frames over three samples wrap twice inside one pull and leave one frame consumed,
    // hence the position of 2 bytes.
    auto out = Pull(7);
    std::vector<int16_t> left;
    for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    EXPECT_EQ(left, (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(voice->Position(), 1u * 2);
}

TEST_F(Mixer, StopKeepsThePositionAndPlayGoesOnFromIt) {
    auto voice = Mono16(Samples16({10, 20, 30, 40, 50, 60}));
    voice->Play(false);
    Pull(2);
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->Position(), 4u);
    // Pulling while stopped gives silence and must not advance the voice; otherwise the next Play
    // would skip the third sample, 30.
    EXPECT_EQ(Pull(1)[0], 0);
    voice->Play(false);
    EXPECT_EQ(Pull(1)[0], 30);

    // Positions are bytes, kept on a frame and inside the samples.
    voice->SetPosition(9);
    // Byte 9 lies inside the frame that starts at 8, so it is rounded down. 1000 is limited to the
    // start of the last frame, 12 - 2 = 10, not to the end of the samples.
    EXPECT_EQ(voice->Position(), 8u);
    voice->SetPosition(1000);
    EXPECT_EQ(voice->Position(), 10u);
    EXPECT_EQ(voice->Size(), 12u);
}

TEST_F(Mixer, RefusesWhatItCannotPlay) {
    EXPECT_FALSE(device->CreateVoice(Format(1, 44100, 16), Bytes{}));
    EXPECT_FALSE(device->CreateVoice(Format(1, 44100, 16), Bytes{1}));  // less than a frame
    // Twelve bytes are two whole frames of three 16-bit channels, so only the channel count can
    // cause this refusal.
    EXPECT_FALSE(device->CreateVoice(Format(3, 44100, 16), Bytes(12, 0)));
    audio::WaveFormat adpcm = Format(1, 44100, 16);
    // The other fields stay those of a playable format, which leaves the format tag as the reason
    // for refusal.
    adpcm.formatTag = 2;
    EXPECT_FALSE(device->CreateVoice(adpcm, Bytes(12, 0)));
}

TEST_F(Mixer, InjectedRefusalsAndLiveCounts) {
    // The counts cover the whole process and already include the fixture's device, so the checks
    // compare against these starting values.
    int voices = audio::AudioDevice::LiveVoices();
    int devices = audio::AudioDevice::LiveDevices();
    audio::Settings().voicesBeforeRefusal = 2;
    auto a = Mono16(Constant16(1, 2));
    auto b = Mono16(Constant16(1, 2));
    auto c = Mono16(Constant16(1, 2));
    EXPECT_TRUE(a && b);
    EXPECT_FALSE(c);
    EXPECT_EQ(audio::AudioDevice::LiveVoices(), voices + 2);
    a.reset();
    EXPECT_EQ(audio::AudioDevice::LiveVoices(), voices + 1);

    // This affects later Open calls only: the fixture's device stays alive, and the failed attempt
    // must leave the device count unchanged.
    audio::Settings().refuseDevice = true;
    EXPECT_FALSE(audio::AudioDevice::Open());
    EXPECT_EQ(audio::AudioDevice::LiveDevices(), devices);
}

TEST_F(Mixer, AVoiceOutlivingItsDeviceIsHarmless) {
    auto voice = Mono16(Constant16(1, 4));
    voice->Play(true);
    // Destroys the device while the voice is still looping. Stop, IsPlaying and finally the
    // voice's destructor then run without it, so none of them may depend on a live device.
    device.reset();
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
}

TEST(SystemOutput, MixesInSdlsCallback) {
    // Never the machine's real output, whatever the environment says.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // This test has no fixture, so it sets the defaults itself; they select the system output, as
    // the IsHeadless check confirms. The driver variable has to be in place before Open starts SDL
    // audio.
    audio::Settings() = audio::AudioSettings{};
    auto device = audio::AudioDevice::Open();
    ASSERT_TRUE(device) << "SDL's dummy audio driver should always open";
    EXPECT_FALSE(device->IsHeadless());
    auto voice = device->CreateVoice(Format(1, 44100, 16), Constant16(1000, 44100));
    ASSERT_TRUE(voice);
    voice->Play(false);
    // Playback advances on SDL's schedule, so the start is polled; the five-second limit turns a
    // callback that never runs into a failed check instead of a hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (voice->Position() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(voice->Position(), 0u);
    // Changes from this thread while the callback runs are locked against it.
    for (int i = 0; i < 200; ++i) voice->SetVolume(-i * 10);
    voice->Stop();
    // Once Stop has returned, the callback may no longer move the voice; the 50 ms pause gives it
    // time to run and reveal a change.
    uint32_t stopped = voice->Position();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(voice->Position(), stopped);
}

}  // namespace
