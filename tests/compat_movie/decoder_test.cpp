/*
 * Plays small generated MPEG movies through MovieDecoder into sinks that record what they are
 * given, and checks formats, pacing, pausing, stopping and damaged input. Open offers media types
 * to the sink until it accepts one, Run starts the frames, which arrive on the decoder's streaming
 * thread, and the tests poll AtEnd with a time limit. Because that thread writes to the sink while
 * the test reads it, the frame list is kept under a mutex and the counters are atomic. Expected
 * lengths and frame counts follow from the recipes the movies were made with.
 */
#include "compat/movie/decoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "tests/compat_movie/movie_fixture.h"

namespace {

using compat::movie::DecoderOptions;
using compat::movie::Frame;
using compat::movie::FrameSink;
using compat::movie::MediaType;
using compat::movie::MovieDecoder;
using compat::movie::OpenResult;
using compat::movie::PixelFormat;
using movie_fixture::MovieRecipe;
using movie_fixture::Rgb;
using namespace std::chrono_literals;

// Headless drivers also when the runner does not pass them in the environment.
const bool HEADLESS = [] {
    // The last argument 0 keeps a driver that is already set. Initializing this constant makes the
    // calls before the tests of this file run.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return true;
}();

// Records what reaches it; optionally takes only one pixel format.
class RecordingSink : public FrameSink {
  public:
    explicit RecordingSink(std::optional<PixelFormat> only = std::nullopt) : only_(only) {}

    // Refused formats are recorded too, so offered shows the order in which the decoder tries
    // them.
    bool CheckMediaType(const MediaType& type) override {
        offered.push_back(type.format);
        return !only_ || type.format == *only_;
    }
    bool SetMediaType(const MediaType& type) override {
        accepted = type;
        return true;
    }
    void RenderFrame(const Frame& frame) override {
        // Stays true through the handler and the delay, so a test can tell whether Stop came back
        // while a frame was still being taken.
        inside = true;
        {
            // Released before onFrame runs, because handlers call FrameCount, which locks the same
            // mutex and would deadlock.
            std::lock_guard lock(mutex);
            times.push_back(frame.time);
            if (times.size() == 1) first.assign(frame.data, frame.data + frame.size);
        }
        if (onFrame) onFrame(frame);
        if (holdInside.count() > 0) std::this_thread::sleep_for(holdInside);
        inside = false;
    }
    void EndOfStream() override { ++ends; }
    void BreakConnect() override { ++breaks; }

    // Takes the lock because the streaming thread may be adding a frame. Tests read times and
    // first without it, but only after AtEnd.
    size_t FrameCount() {
        std::lock_guard lock(mutex);
        return times.size();
    }

    std::optional<PixelFormat> only_;
    std::vector<PixelFormat> offered;
    MediaType accepted;
    std::mutex mutex;
    std::vector<double> times;
    std::vector<uint8_t> first;
    std::function<void(const Frame&)> onFrame;
    std::chrono::milliseconds holdInside{0};
    std::atomic<bool> inside{false};
    std::atomic<int> ends{0};
    std::atomic<int> breaks{0};
};

class MovieDecoding : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The fields are width, height, frames, frames per second and sound. Two movies last 25 /
        // 25 = 1 second, tiny_ 5 / 25 = 0.2 seconds.
        large_ = movie_fixture::CachedMovie({640, 480, 25, 25, false});
        smallSound_ = movie_fixture::CachedMovie({320, 240, 25, 25, true});
        tiny_ = movie_fixture::CachedMovie({320, 240, 5, 25, false});
    }
    void SetUp() override {
        // CachedMovie returns an empty path on failure; a fatal failure in SetUp keeps the test
        // body from running.
        ASSERT_FALSE(large_.empty());
        ASSERT_FALSE(smallSound_.empty());
        ASSERT_FALSE(tiny_.empty());
    }

    // Polls every 2 ms. The condition is tried before the deadline is looked at, so one that came
    // true during the last sleep still counts.
    static bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    static std::string large_, smallSound_, tiny_;
};

std::string MovieDecoding::large_, MovieDecoding::smallSound_, MovieDecoding::tiny_;

// Pixel (x, y) of the picture, counted from its top, in a bottom-up RGB565 frame.
Rgb PixelOf(const std::vector<uint8_t>& frame, const MediaType& type, int x, int y) {
    // Stored rows run from the bottom: in a 320x240 frame of 640-byte rows, pixel (80, 60) is in
    // row 179, at 179 * 640 + 160 = 114720.
    size_t at = static_cast<size_t>(type.height - 1 - y) * type.RowBytes() + x * 2;
    return movie_fixture::FromRgb565(static_cast<uint16_t>(frame[at] | frame[at + 1] << 8));
}

TEST_F(MovieDecoding, PlaysEveryFrameBottomUpInTheDisplayFormat) {
    struct Case {
        std::string* path;
        int width, height;
        bool sound;
    };
    for (Case c : {Case{&large_, 640, 480, false}, Case{&smallSound_, 320, 240, true}}) {
        SCOPED_TRACE(c.width);
        // The sink is declared first and so destroyed last; the decoder does not outlive the sink
        // it was opened with.
        RecordingSink sink;
        MovieDecoder decoder;
        ASSERT_EQ(decoder.Open(*c.path, sink), OpenResult::OK);
        EXPECT_EQ(sink.offered.front(), PixelFormat::RGB565);
        EXPECT_EQ(sink.accepted.format, PixelFormat::RGB565);
        EXPECT_EQ(sink.accepted.bitsPerPixel, 16);
        EXPECT_EQ(sink.accepted.width, c.width);
        EXPECT_EQ(sink.accepted.height, c.height);
        EXPECT_NEAR(sink.accepted.framesPerSecond, 25.0, 0.01);
        EXPECT_NEAR(decoder.Duration(), 1.0, 0.1);
        EXPECT_EQ(decoder.HasSound(), c.sound);

        auto started = std::chrono::steady_clock::now();
        decoder.Run();
        ASSERT_TRUE(WaitFor([&] { return decoder.AtEnd(); }));
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // The last of 25 frames is due at 24 / 25 = 0.96 seconds, so the bound leaves some slack.
        EXPECT_GE(took, 0.85);  // paced at 25 frames per second, not as fast as it decodes
        EXPECT_EQ(sink.FrameCount(), 25u);
        EXPECT_EQ(sink.ends.load(), 1);
        for (size_t i = 1; i < sink.times.size(); ++i) EXPECT_GT(sink.times[i], sink.times[i - 1]);
        EXPECT_NEAR(sink.times.front(), 0.0, 0.05);

        ASSERT_EQ(sink.first.size(), static_cast<size_t>(sink.accepted.RowBytes()) * c.height);
        int w = c.width, h = c.height;
        // Sampled at the middle of each quadrant, away from the edges where compression mixes the
        // colours.
        EXPECT_TRUE(movie_fixture::Near(PixelOf(sink.first, sink.accepted, w / 4, h / 4),
                                        movie_fixture::QUADRANTS[0]));
        EXPECT_TRUE(movie_fixture::Near(PixelOf(sink.first, sink.accepted, 3 * w / 4, h / 4),
                                        movie_fixture::QUADRANTS[1]));
        EXPECT_TRUE(movie_fixture::Near(PixelOf(sink.first, sink.accepted, w / 4, 3 * h / 4),
                                        movie_fixture::QUADRANTS[2]));
        EXPECT_TRUE(movie_fixture::Near(PixelOf(sink.first, sink.accepted, 3 * w / 4, 3 * h / 4),
                                        movie_fixture::QUADRANTS[3]));
        double position = -1;
        ASSERT_TRUE(decoder.Position(position));
        EXPECT_GT(position, 0.9);
        decoder.Close();
        EXPECT_EQ(sink.breaks.load(), 1);
    }
}

TEST_F(MovieDecoding, ConnectsTheFirstFormatTheSinkAccepts) {
    struct Case {
        PixelFormat only;
        int bits;
        int rowBytes;
    };
    // 320 pixels: rows of 640, 960 and 1280 bytes, all multiples of 4 already.
    for (Case c : {Case{PixelFormat::RGB555, 16, 640}, Case{PixelFormat::RGB24, 24, 960},
                   Case{PixelFormat::RGB32, 32, 1280}}) {
        RecordingSink sink(c.only);
        MovieDecoder decoder;
        ASSERT_EQ(decoder.Open(tiny_, sink), OpenResult::OK);
        EXPECT_EQ(sink.accepted.format, c.only);
        EXPECT_EQ(sink.accepted.bitsPerPixel, c.bits);
        EXPECT_EQ(sink.accepted.RowBytes(), c.rowBytes);
        decoder.Run();
        ASSERT_TRUE(WaitFor([&] { return decoder.AtEnd(); }));
        ASSERT_EQ(sink.first.size(), static_cast<size_t>(c.rowBytes) * 240);
        // The top-left quadrant is red: read its first pixel from the last stored row.
        const uint8_t* p = sink.first.data() + static_cast<size_t>(239) * c.rowBytes;
        Rgb got{};
        if (c.only == PixelFormat::RGB555) {
            // Five bits per colour, red highest, scaled so that 31 becomes 255.
            int v = p[0] | p[1] << 8;
            got = {((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31};
        } else {
            // RGB24 and RGB32 pixels begin with blue, then green, then red.
            got = {p[2], p[1], p[0]};
        }
        EXPECT_TRUE(movie_fixture::Near(got, movie_fixture::QUADRANTS[0]))
            << got.r << "," << got.g << "," << got.b;
    }
}

// Three pixels of 24 bits take 9 bytes and are padded to 12; of 16 bits, 6 bytes become 8. Four
// 16-bit pixels fill 8 bytes exactly.
TEST_F(MovieDecoding, RowsArePaddedToFourBytes) {
    MediaType type;
    type.width = 3;
    type.bitsPerPixel = 24;
    EXPECT_EQ(type.RowBytes(), 12);
    type.bitsPerPixel = 16;
    EXPECT_EQ(type.RowBytes(), 8);
    type.width = 4;
    EXPECT_EQ(type.RowBytes(), 8);
}

TEST_F(MovieDecoding, ASinkThatRefusesEveryFormatIsNotConnected) {
    class Refusing : public RecordingSink {
        bool CheckMediaType(const MediaType& type) override {
            offered.push_back(type.format);
            return false;
        }
    } sink;
    MovieDecoder decoder;
    EXPECT_EQ(decoder.Open(tiny_, sink), OpenResult::NO_ACCEPTED_TYPE);
    // RGB565 and the three formats that the earlier test connects are all offered before Open
    // gives up.
    EXPECT_EQ(sink.offered.size(), 4u);
    EXPECT_FALSE(decoder.IsOpen());
    decoder.Run();  // nothing to run
    EXPECT_EQ(sink.FrameCount(), 0u);
}

TEST_F(MovieDecoding, PauseHoldsTheClockAndRunGoesOn) {
    RecordingSink sink;
    MovieDecoder decoder;
    ASSERT_EQ(decoder.Open(smallSound_, sink), OpenResult::OK);
    // The first frame pauses from the streaming thread, as the game's callback does.
    sink.onFrame = [&](const Frame&) {
        // Runs on the streaming thread, so Pause must not wait for that thread. Only the first
        // frame pauses, which lets the second Run play to the end.
        if (sink.FrameCount() == 1) decoder.Pause();
    };
    decoder.Run();
    ASSERT_TRUE(WaitFor([&] { return sink.FrameCount() >= 1; }));
    std::this_thread::sleep_for(50ms);
    double held = 0;
    ASSERT_TRUE(decoder.Position(held));
    // Seven more frames would come due in this time if the clock went on.
    std::this_thread::sleep_for(300ms);
    double still = 0;
    ASSERT_TRUE(decoder.Position(still));
    EXPECT_EQ(sink.FrameCount(), 1u);
    EXPECT_DOUBLE_EQ(held, still);
    EXPECT_LT(held, 0.1);

    decoder.Run();
    ASSERT_TRUE(WaitFor([&] { return decoder.AtEnd(); }));
    EXPECT_EQ(sink.FrameCount(), 25u);
}

TEST(MoviePlaybackClock, StandsStillWhilePausedAndBoundsItsWaits) {
    using Clock = compat::movie::PlaybackClock::Clock;
    compat::movie::PlaybackClock clock;
    EXPECT_FALSE(clock.Running());
    EXPECT_EQ(clock.Now(), 0.0);
    clock.Start();
    std::this_thread::sleep_for(20ms);
    clock.Pause();
    const double held = clock.Now();
    EXPECT_GE(held, 0.015);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(clock.Now(), held);

    clock.Start();
    const auto now = Clock::now();
    // The clock goes on from held after the pause, so held + 1.0 lies one second ahead; the bounds
    // allow 100 ms either way.
    const auto inASecond = clock.WhenReaches(held + 1.0);
    EXPECT_GT(inASecond, now + 900ms);
    EXPECT_LT(inASecond, now + 1100ms);
    // A time a damaged file gives, beyond what the clock's ticks can hold, is waited for a day at most.
    for (double far :
         {1e12, 1e30, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(far);
        // 1e12 seconds are 1e21 nanoseconds, more than the 9.2e18 or so that a signed 64-bit count
        // holds. NaN compares false with any limit, so an ordinary upper bound would not catch it.
        const auto at = clock.WhenReaches(far);
        EXPECT_GT(at, now + 23h);
        EXPECT_LT(at, now + 25h);
    }
    // A time far in the past must stay there and not wrap round to the future.
    EXPECT_LT(clock.WhenReaches(-1e30), now);
}

TEST_F(MovieDecoding, StopReturnsOnlyAfterTheStreamingThreadLeftTheSink) {
    // Repeated at different moments of the movie: a stop racing a frame in progress.
    for (int round = 0; round < 20; ++round) {
        RecordingSink sink;
        // Stretches each callback so that a stop is more likely to fall inside one.
        sink.holdInside = 3ms;
        MovieDecoder decoder;
        ASSERT_EQ(decoder.Open(round % 2 ? smallSound_ : tiny_, sink), OpenResult::OK);
        decoder.Run();
        // Gives 0, 7, 14 up to 56 ms, then 3, 10 and so on, which spreads the stops over the 40 ms
        // between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 7 % 60));
        decoder.Stop();
        EXPECT_FALSE(sink.inside.load());
        size_t frames = sink.FrameCount();
        std::this_thread::sleep_for(5ms);
        EXPECT_EQ(sink.FrameCount(), frames);
        decoder.Run();  // a stopped movie stays stopped
        std::this_thread::sleep_for(5ms);
        EXPECT_EQ(sink.FrameCount(), frames);
        // The delays stay under 60 ms and the shorter movie lasts 200 ms, so no movie had reached
        // its end; Stop must not report one.
        EXPECT_EQ(sink.ends.load(), 0);
    }
}

TEST_F(MovieDecoding, StopWhilePausedAndStopFromTheSinkItself) {
    RecordingSink sink;
    MovieDecoder decoder;
    ASSERT_EQ(decoder.Open(smallSound_, sink), OpenResult::OK);
    decoder.Pause();
    decoder.Run();
    decoder.Pause();
    // The streaming thread may be waiting out the pause, so Stop has to wake it or it would not
    // return.
    decoder.Stop();
    EXPECT_FALSE(sink.inside.load());

    RecordingSink selfStopping;
    MovieDecoder second;
    ASSERT_EQ(second.Open(tiny_, selfStopping), OpenResult::OK);
    // Here Stop runs on the streaming thread, which cannot join itself, so it must return without
    // waiting for that thread to end.
    selfStopping.onFrame = [&](const Frame&) { second.Stop(); };
    second.Run();
    ASSERT_TRUE(WaitFor([&] { return selfStopping.FrameCount() >= 1; }));
    // Long enough for two more frames at 40 ms each, had the stop not worked.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(selfStopping.FrameCount(), 1u);
    EXPECT_EQ(selfStopping.ends.load(), 0);
}

TEST_F(MovieDecoding, AMovieShorterThanHalfASecond) {
    RecordingSink sink;
    MovieDecoder decoder;
    ASSERT_EQ(decoder.Open(tiny_, sink), OpenResult::OK);
    EXPECT_GT(decoder.Duration(), 0.0);
    EXPECT_LT(decoder.Duration(), 0.5);
    decoder.Run();
    ASSERT_TRUE(WaitFor([&] { return decoder.AtEnd(); }));
    EXPECT_EQ(sink.FrameCount(), 5u);
}

// A program stream states no length, and the estimate from its last time stamps fell frames
// short where several pictures share a packet, as still pictures do.
TEST_F(MovieDecoding, AProgramStreamReportsItsWholeLength) {
    for (int fps : {25, 30})
        for (bool sound : {false, true}) {
            MovieRecipe recipe{320, 240, 2 * fps, fps, sound};
            recipe.still = true;
            // With B pictures the stored order differs from the shown order, so the last packet
            // need not carry the latest time.
            recipe.bFrames = 1;
            const std::string path = movie_fixture::CachedMovie(recipe);
            ASSERT_FALSE(path.empty());
            RecordingSink sink;
            MovieDecoder decoder(DecoderOptions{.paced = false, .sound = false});
            ASSERT_EQ(decoder.Open(path, sink), OpenResult::OK);
            // Both rates give 2 seconds, and the reported length may be off by one frame at most.
            EXPECT_NEAR(decoder.Duration(), 2.0, 1.0 / fps) << fps << " fps" << (sound ? " with sound" : "");
            decoder.Run();
            ASSERT_TRUE(WaitFor([&] { return decoder.AtEnd(); }));
            EXPECT_EQ(sink.FrameCount(), static_cast<size_t>(2 * fps));
        }
}

TEST_F(MovieDecoding, UnpacedDecodingRunsAheadOfTheMovie) {
    RecordingSink sink;
    MovieDecoder decoder(DecoderOptions{.paced = false, .sound = false});
    ASSERT_EQ(decoder.Open(smallSound_, sink), OpenResult::OK);
    EXPECT_FALSE(decoder.HasSound());
    auto started = std::chrono::steady_clock::now();
    decoder.Run();
    ASSERT_TRUE(WaitFor([&] { return decoder.AtEnd(); }));
    // A paced run could not finish before the last frame's 0.96 seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 900ms);
    EXPECT_EQ(sink.FrameCount(), 25u);
    double position = 0;
    ASSERT_TRUE(decoder.Position(position));
    EXPECT_NEAR(position, 0.96, 0.05);  // the last frame's time
}

TEST_F(MovieDecoding, FilesThatAreNotMoviesEndCleanly) {
    std::string garbage = movie_fixture::TempPath("garbage.mpg");
    {
        std::ofstream out(garbage, std::ios::binary);
        // A fixed formula gives the same bytes each run, so a failure can be repeated. The block
        // closes the file before the decoder opens it.
        for (int i = 0; i < 20000; ++i) out.put(static_cast<char>((i * 7919) ^ (i >> 3)));
    }
    std::string empty = movie_fixture::TempPath("empty.mpg");
    std::ofstream(empty).close();
    for (const std::string& path : {std::string("/nonexistent/kyv/movie.mpg"), garbage, empty}) {
        SCOPED_TRACE(path);
        RecordingSink sink;
        MovieDecoder decoder;
        EXPECT_NE(decoder.Open(path, sink), OpenResult::OK);
        EXPECT_FALSE(decoder.IsOpen());
        double position = 0;
        EXPECT_FALSE(decoder.Position(position));
        EXPECT_EQ(decoder.Duration(), 0.0);
        decoder.Stop();
    }
    std::filesystem::remove(garbage);
    std::filesystem::remove(empty);
}

TEST_F(MovieDecoding, ATruncatedMoviePlaysWhatItHasAndEnds) {
    std::string cut = movie_fixture::TempPath("cut.mpg");
    auto size = std::filesystem::file_size(large_);
    // Works on a copy, because the cached movie is shared with the other tests.
    std::filesystem::copy_file(large_, cut);
    std::filesystem::resize_file(cut, size / 2);
    RecordingSink sink;
    MovieDecoder decoder(DecoderOptions{.paced = false, .sound = true});
    ASSERT_EQ(decoder.Open(cut, sink), OpenResult::OK);
    decoder.Run();
    ASSERT_TRUE(WaitFor([&] { return decoder.AtEnd(); }));
    EXPECT_GT(sink.FrameCount(), 0u);
    EXPECT_LT(sink.FrameCount(), 25u);
    decoder.Close();
    std::filesystem::remove(cut);
}

}  // namespace
