#include "platform/Movie.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "compat/audio/audio_device.h"
#include "compat/system/clock.h"
#include "compat/system/program_folder.h"
#include "platform/Display.h"
#include "platform/MoviePlayer.h"
#include "platform/MovieRenderer.h"
#include "platform/Shutdown.h"
#include "platform/SoundTable.h"
#include "platform/Window.h"
#include "tests/compat_movie/movie_fixture.h"
#include "tests/compat_audio/wave_builder.h"

namespace {

namespace fs = std::filesystem;
using movie_fixture::QUADRANTS;
using movie_fixture::MovieRecipe;
using movie_fixture::Near;
using namespace std::chrono_literals;

const bool HEADLESS = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return true;
}();

void WriteWave(const fs::path& path, int samples) {
    wave_builder::Bytes body;
    for (int i = 0; i < samples; ++i) wave_builder::Put16(body, static_cast<uint16_t>((i % 50) * 400));
    wave_builder::WriteFile(path, wave_builder::Wave({}, body));
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 8s) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

struct SlotRecord {
    int slot;
    std::string name;
    int mixCount;
    std::vector<int> volumes;
};

class PlayingMovies : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        struct Made {
            const char* name;
            MovieRecipe recipe;
        };
        const Made movies[] = {
            {"mpg000.mpg", {640, 480, 25, 25, true}},
            {"mpg001.mpg", {320, 240, 25, 25, false}},
            {"mpg002.mpg", {320, 240, 5, 25, false}},      // shorter than half a second
            {"mpg003.mpg", {320, 240, 5, 25, true, 1.5}},  // its pictures end long before its sound
        };
        sources_.clear();
        for (const Made& m : movies) sources_.emplace_back(m.name, movie_fixture::CachedMovie(m.recipe));
    }

    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("kyv_movie_game_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "mpg");
        fs::create_directories(folder_ / "wav");
        for (const auto& [name, source] : sources_) {
            ASSERT_FALSE(source.empty());
            fs::copy_file(source, folder_ / "mpg" / name);
        }
        std::ofstream(folder_ / "mpg" / "broken.mpg") << std::string(5000, 'x');
        WriteWave(folder_ / "wav" / "a.wav", 2205);
        WriteWave(folder_ / "wav" / "b.wav", 4410);
        compat::system::SetProgramFolderForTest(folder_.string());

        ASSERT_EQ(InitScreen(640, 480, 2), 1);
        ASSERT_NE(GetSoundDevice(), nullptr);
        auto a = LoadSound("wav\\a.wav", 3);
        auto b = LoadSound("wav\\b.wav", 1);
        ASSERT_TRUE(a && b);
        ChangeSoundVolume(*a, -6, ALL_BUFFERS);
        ChangeSoundVolume(*b, -2, 0);
        slots_ = {Record(*a), Record(*b)};
        // The frame loop's first frame ends the (absent) movie and clears the flag.
        g_movieEnded = 0;
    }

    void TearDown() override {
        StopMovie();
        ShutdownScreen();
        ShutdownSound();
        ClearSoundTable();
        compat::system::SetProgramFolderForTest("");
        fs::remove_all(folder_);
    }

    static SlotRecord Record(int slot) {
        const SoundTable& table = GetSoundTable();
        SlotRecord r{slot, table.name[slot], table.mixCount[slot], {}};
        for (int i = 0; i < table.mixCount[slot]; ++i) r.volumes.push_back(table.volume[slot][i]);
        return r;
    }

    // Every sound loaded before the movie is back in its slot with its volume.
    void ExpectSoundsBack() {
        ASSERT_NE(GetSoundDevice(), nullptr);
        const SoundTable& table = GetSoundTable();
        for (const SlotRecord& r : slots_) {
            SCOPED_TRACE(r.name);
            EXPECT_EQ(table.used[r.slot], 1);
            EXPECT_EQ(table.name[r.slot], r.name);
            EXPECT_EQ(table.mixCount[r.slot], r.mixCount);
            for (int i = 0; i < r.mixCount; ++i) {
                ASSERT_NE(table.buffer[r.slot][i], nullptr);
                EXPECT_EQ(table.buffer[r.slot][i]->Volume(), r.volumes[i]);
            }
        }
    }

    static int FramesShown() { return g_moviePlayer->graph->decoder.FramesDelivered(); }
    static movie_fixture::Rgb Back(int x, int y) {
        return movie_fixture::FromRgb565(g_backBuffer->GetPixel(x, y));
    }

    // Moves the driven clock just past the next resume tick and lets the tick act.
    void ResumeNow() {
        clock_.Set(g_movieTick + 1);
        ResumeMovieTick();
    }

    static std::vector<std::pair<std::string, std::string>> sources_;
    fs::path folder_;
    std::vector<SlotRecord> slots_;
    compat::system::ManualClock clock_{100000};
};
std::vector<std::pair<std::string, std::string>> PlayingMovies::sources_;

TEST(MovieResumeTick, ActsOncePer700MsAcrossTheClockWrap) {
    struct Case {
        uint32_t start;  // the clock when the movie state is reset
        uint32_t later;  // a reading that must act
    };
    const Case cases[] = {
        {0xFFFFFF00u, 0xFFFFFF01u},    // the next tick lies past the wrap
        {0xFFFFFFF0u, 0x00000010u},    // the clock wraps before the first tick acts
        {1000u, 1000u + 0x90000000u},  // the reset lies more than half the clock's range back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        compat::system::ManualClock clock(c.start);
        InitMovie();
        ResumeMovieTick();
        EXPECT_EQ(g_movieTick, c.start);  // not past the tick yet
        clock.Set(c.later);
        ResumeMovieTick();
        const uint32_t next = c.later + 700;
        EXPECT_EQ(g_movieTick, next);
        for (uint32_t step : {1u, 350u, 700u}) {
            clock.Set(c.later + step);
            ResumeMovieTick();
            EXPECT_EQ(g_movieTick, next) << step;  // held until the clock is past it
        }
        clock.Set(next + 1);
        ResumeMovieTick();
        EXPECT_EQ(g_movieTick, next + 1 + 700);
    }
}

TEST_F(PlayingMovies, TheScreenSetUpResetsTheMovieState) {
    EXPECT_EQ(g_moviePlayer, nullptr);
    EXPECT_EQ(g_movieLoaded, 0);
    EXPECT_EQ(g_moviePlaying, 0);
    EXPECT_EQ(g_movieStartState, 0);
    EXPECT_EQ(g_movieDestination.right, 640);
    EXPECT_EQ(g_movieDestination.bottom, 480);
    EXPECT_EQ(g_movieTick, 100000u);  // the clock reading at set-up
    InitMovie();
    EXPECT_EQ(g_movieEnded, 1);
}

TEST_F(PlayingMovies, AMoviePlaysOnA3DDeviceToo) {
    int had3D = g_has3D;
    g_has3D = 1;
    PlayMovie("mpg\\mpg001.mpg");
    EXPECT_TRUE(WaitFor([] { return g_moviePlayer->graph && FramesShown() == 1; }));
    g_has3D = had3D;
    EndMovie();
}

TEST_F(PlayingMovies, TheFirstFrameHoldsUntilTheNextResumeTick) {
    ASSERT_EQ(PlayMovie("mpg\\mpg000.mpg"), 1);
    EXPECT_EQ(g_movieLoaded, 1);
    EXPECT_EQ(g_moviePlaying, 1);
    EXPECT_EQ(GetSoundDevice(), nullptr);  // the game's sound is closed while the movie plays
    ASSERT_NE(g_moviePlayer, nullptr);
    EXPECT_TRUE(g_moviePlayer->graph->decoder.HasSound());
    EXPECT_NEAR(g_moviePlayer->duration, 1.0, 0.1);

    ASSERT_TRUE(WaitFor([] { return FramesShown() == 1; }));
    EXPECT_EQ(g_movieStartState, 2);
    EXPECT_EQ(g_moviePlayer->state, MoviePlayer::STATE_PAUSED);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(FramesShown(), 1);
    EXPECT_EQ(g_movieEnded, 0);
    // The first frame is on the back buffer, unscaled.
    EXPECT_TRUE(Near(Back(10, 10), QUADRANTS[0]));
    EXPECT_TRUE(Near(Back(630, 470), QUADRANTS[3]));
    // ... and presented from the streaming thread; the main loop shows it.
    ASSERT_NE(g_screen->Primary(), nullptr);
    EXPECT_EQ(g_screen->Primary()->GetPixel(10, 10), g_backBuffer->GetPixel(10, 10));
    EXPECT_EQ(g_screen->Primary()->GetPixel(630, 470), g_backBuffer->GetPixel(630, 470));
    ShowPresentedScreen();

    // The tick acts only once the clock is past it, and then at most 700 ms later.
    uint32_t tick = g_movieTick;
    clock_.Set(tick);
    ResumeMovieTick();
    EXPECT_EQ(g_movieStartState, 2);
    EXPECT_EQ(g_moviePlayer->state, MoviePlayer::STATE_PAUSED);
    clock_.Set(tick + 1);
    ResumeMovieTick();
    EXPECT_EQ(g_movieStartState, 0);
    EXPECT_EQ(g_moviePlayer->state, MoviePlayer::STATE_RUNNING);
    EXPECT_EQ(g_movieTick, tick + 1 + 700);
    ASSERT_TRUE(WaitFor([] { return FramesShown() > 1; }));

    // Less than half a second left: the streaming thread sets the end flag before the stream ends.
    ASSERT_TRUE(WaitFor([] { return g_movieEnded == 1; }));
    double position = 0;
    ASSERT_TRUE(g_moviePlayer->graph->decoder.Position(position));
    EXPECT_GT(position, 0.45);
    EXPECT_LT(FramesShown(), 25);
    // A resume tick now does not take the end back.
    ResumeNow();
    EXPECT_EQ(g_movieEnded, 1);

    EndMovie();
    EXPECT_EQ(g_moviePlayer, nullptr);
    EXPECT_EQ(g_movieLoaded, 0);
    EXPECT_EQ(g_moviePlaying, 0);
    EXPECT_EQ(g_movieEnded, 1);
    EXPECT_EQ(g_movieStartState, 0);
    EXPECT_EQ(g_movieSurface, nullptr);
    ExpectSoundsBack();
}

TEST_F(PlayingMovies, ASmallMovieIsStretchedOverTheScreen) {
    g_backBuffer->Fill(0);
    PlayMovie("mpg\\mpg001.mpg");
    // The first frame is held: the callback pauses, then the frame is copied and shown.
    ASSERT_TRUE(WaitFor([] { return g_moviePlayer->graph && FramesShown() == 1; }));
    ASSERT_NE(g_movieSurface, nullptr);
    EXPECT_EQ(g_movieSurface->Width(), 320);
    EXPECT_EQ(g_movieSurface->Height(), 240);
    EXPECT_TRUE(Near(Back(10, 10), QUADRANTS[0]));
    EXPECT_TRUE(Near(Back(630, 10), QUADRANTS[1]));
    EXPECT_TRUE(Near(Back(10, 470), QUADRANTS[2]));
    EXPECT_TRUE(Near(Back(630, 470), QUADRANTS[3]));
    EXPECT_TRUE(Near(Back(400, 300), QUADRANTS[3]));  // beyond 320 x 240: only a stretch reaches here
    EXPECT_FALSE(g_moviePlayer->graph->decoder.HasSound());
    EndMovie();
    ExpectSoundsBack();
}

TEST_F(PlayingMovies, AMovieShorterThanHalfASecondEndsAtItsFirstFrame) {
    PlayMovie("mpg\\mpg002.mpg");
    ASSERT_TRUE(WaitFor([] { return g_moviePlayer->graph && FramesShown() == 1; }));
    EXPECT_EQ(g_movieStartState, 2);
    EXPECT_EQ(g_movieEnded, 1);
    EXPECT_EQ(FramesShown(), 1);
    EndMovie();
    ExpectSoundsBack();
}

TEST_F(PlayingMovies, TheEndOfTheStreamEndsAMovieWhoseSoundRunsLonger) {
    PlayMovie("mpg\\mpg003.mpg");
    ASSERT_NEAR(g_moviePlayer->duration, 1.44, 0.1);
    ASSERT_TRUE(WaitFor([] { return g_movieStartState == 2; }));
    EXPECT_EQ(g_movieEnded, 0);
    ResumeNow();
    // The pictures end at 0.2 s; no later frame could set the flag.
    ASSERT_TRUE(WaitFor([] { return g_moviePlayer->graph->decoder.AtEnd(); }, 8s));
    EXPECT_TRUE(WaitFor([] { return g_movieEnded == 1; }, 1s));
    EXPECT_EQ(FramesShown(), 5);
    EndMovie();
    ExpectSoundsBack();
}

TEST_F(PlayingMovies, EndingTwiceOpensOneSoundDevice) {
    PlayMovie("mpg\\mpg001.mpg");
    ASSERT_TRUE(WaitFor([] { return g_movieStartState == 2; }));
    EndMovie();
    ExpectSoundsBack();
    const audio::AudioDevice* device = GetSoundDevice();
    const void* firstBuffer = GetSoundTable().buffer[slots_[0].slot][0].get();
    // After a skip the flag is set again and the frame loop ends the movie once more.
    EXPECT_EQ(g_movieEnded, 1);
    EndMovie();
    EXPECT_EQ(GetSoundDevice(), device);
    EXPECT_EQ(GetSoundTable().buffer[slots_[0].slot][0].get(), firstBuffer);
    ExpectSoundsBack();
}

TEST_F(PlayingMovies, AMovieThatCannotBeOpenedEndsAtTheNextFrame) {
    for (const char* path : {"mpg\\missing.mpg", "mpg\\broken.mpg", "nowhere\\mpg000.mpg"}) {
        SCOPED_TRACE(path);
        g_movieEnded = 0;
        EXPECT_EQ(PlayMovie(path), 1);
        EXPECT_EQ(g_movieLoaded, 1);
        EXPECT_EQ(GetSoundDevice(), nullptr);
        EXPECT_EQ(g_movieEnded, 1);
        EXPECT_EQ(g_moviePlayer->IsFinished(), 0);
        ResumeNow();  // no frame ever comes; the tick must not take the end back either
        EXPECT_EQ(g_movieEnded, 1);
        EndMovie();
        EXPECT_EQ(g_movieLoaded, 0);
        ExpectSoundsBack();
    }
}

TEST_F(PlayingMovies, AMovieStartedOverAnotherReplacesIt) {
    PlayMovie("mpg\\mpg000.mpg");
    ASSERT_TRUE(WaitFor([] { return g_movieStartState == 2; }));
    PlayMovie("mpg\\mpg001.mpg");
    EXPECT_NE(g_moviePlayer, nullptr);
    EXPECT_EQ(g_movieLoaded, 1);
    ASSERT_TRUE(WaitFor([] { return g_movieStartState == 2; }));
    EXPECT_EQ(g_movieSurface->Width(), 320);
    // Stopping the first raised the end flag: the frame loop ends the second at its next frame.
    EXPECT_EQ(g_movieEnded, 1);
    EndMovie();
    ExpectSoundsBack();
}

TEST_F(PlayingMovies, QuittingIsRefusedWhileAMovieIsLoaded) {
    PlayMovie("mpg\\mpg001.mpg");
    ASSERT_TRUE(WaitFor([] { return g_moviePlayer->graph && FramesShown() == 1; }));
    EXPECT_EQ(QuitGame(), 0);
    EXPECT_EQ(g_quitState, 0);
    EXPECT_EQ(g_movieLoaded, 1);
    EXPECT_TRUE(ScreenIsReady());
    EndMovie();
    EXPECT_EQ(QuitGame(), 1);
    EXPECT_EQ(g_quitState, 2);
    g_quitState = 0;
}

TEST_F(PlayingMovies, StoppingRacesNoFrameInProgress) {
    // Stops at every moment of a movie: before its first frame, while it is held,
    // while it runs, near its end; the surface and the player go only after the
    // streaming thread has left the renderer (the sanitizers watch the rest).
    const char* files[] = {"mpg\\mpg000.mpg", "mpg\\mpg001.mpg", "mpg\\mpg002.mpg", "mpg\\mpg003.mpg"};
    for (int round = 0; round < 24; ++round) {
        PlayMovie(files[round % 4]);
        if (round % 3 != 0) ResumeNow();
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 11 % 90));
        if (round % 2 == 0) {
            StopMovie();
        } else {
            EndMovie();
        }
        EXPECT_EQ(g_movieLoaded, 0);
        EXPECT_EQ(g_moviePlayer, nullptr);
        EXPECT_EQ(g_movieSurface, nullptr);
    }
    EndMovie();
    ExpectSoundsBack();
}

}  // namespace
