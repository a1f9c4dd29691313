// Decoding and showing a 640 x 480 MPEG-1 movie: frames per second against the
// movie's own 25.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "compat/display/surface.h"
#include "compat/movie/decoder.h"
#include "compat/system/clock.h"
#include "platform/Display.h"
#include "platform/Movie.h"
#include "platform/MovieRenderer.h"
#include "platform/SoundTable.h"
#include "tests/compat_movie/movie_fixture.h"

namespace {

using compat::movie::DecoderOptions;
using compat::movie::MovieDecoder;

constexpr int MOVIE_FRAMES = 100;
constexpr int MOVIE_RATE = 25;

// The benchmark's movie, encoded on first use and removed at exit.
struct BenchMovie {
    std::string path = movie_fixture::TempPath("bench.mpg");
    bool made = movie_fixture::WriteMovie(path, {640, 480, MOVIE_FRAMES, MOVIE_RATE, false});
    ~BenchMovie() { std::filesystem::remove(path); }
};

const std::string& MoviePath() {
    static const BenchMovie movie;
    return movie.path;
}

class DiscardingSink : public compat::movie::FrameSink {
  public:
    bool CheckMediaType(const compat::movie::MediaType& type) override {
        return type.format == compat::movie::PixelFormat::RGB565;
    }
    bool SetMediaType(const compat::movie::MediaType&) override { return true; }
    void RenderFrame(const compat::movie::Frame& frame) override { benchmark::DoNotOptimize(frame.data[0]); }
};

void PlayToEnd(benchmark::State& state, compat::movie::FrameSink& sink) {
    MoviePath();  // encoded before the clock starts
    int frames = 0;
    for (auto _ : state) {
        MovieDecoder decoder(DecoderOptions{.paced = false, .sound = false});
        if (decoder.Open(MoviePath(), sink) != compat::movie::OpenResult::OK) {
            state.SkipWithError("movie did not open");
            return;
        }
        decoder.Run();
        while (!decoder.AtEnd()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        frames += decoder.FramesDelivered();
    }
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["movie_fps"] = MOVIE_RATE;
}

void BM_Decode640x480(benchmark::State& state) {
    DiscardingSink sink;
    PlayToEnd(state, sink);
}
BENCHMARK(BM_Decode640x480)->Unit(benchmark::kMillisecond)->UseRealTime();

// Decoding, the renderer's copy and its blit onto a back buffer.
void BM_DecodeAndCopy640x480(benchmark::State& state) {
    compat::display::Surface backBuffer(640, 480);
    InitMovie();
    g_movieDestination = {0, 0, 640, 480};
    auto renderer = MovieRenderer::Create(MovieDisplay{&backBuffer, {}});
    PlayToEnd(state, *renderer);
}
BENCHMARK(BM_DecodeAndCopy640x480)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole way of a frame on the game's display: copy, blit and PresentScreen
// (headless; the clock is driven so the vertical-blank wait does not cap the rate).
void BM_DecodeAndPresent640x480(benchmark::State& state) {
    compat::system::ManualClock clock(1000, 1);
    if (InitScreen(640, 480, 2) != 1) {
        state.SkipWithError("no display");
        return;
    }
    auto renderer = MovieRenderer::Create();
    PlayToEnd(state, *renderer);
    renderer.reset();
    ShutdownScreen();
    ShutdownSound();
}
BENCHMARK(BM_DecodeAndPresent640x480)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
