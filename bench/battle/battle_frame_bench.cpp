// One whole battle frame on the demo folder: six computer fighters with the screen stretch,
// the frame's fight steps, the drawing and the present, headless; against memcpy of as many
// bytes as the frame writes, in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/Timing.h"
#include "tests/frontend/battle_fixture.h"

namespace {

using namespace battle_test;

constexpr size_t SCREEN_BYTES = 640 * 480 * 2;

// Bytes one frame writes: the stage, the stretch's copy of the back buffer and its stretched
// draw, the present, and each fighter's picture.
size_t FrameBytes() {
    size_t bytes = 4 * SCREEN_BYTES;
    for (int i = 0; i < g_playerCount; ++i) {
        if (!At(i)) continue;
        const CRect4 r = At(i)->GetActorRect();
        if (r.left == NONE) continue;
        bytes += static_cast<size_t>(r.right - r.left) * static_cast<size_t>(r.bottom - r.top) * 2;
    }
    return bytes;
}

std::unique_ptr<session::HeadlessSession> g_session;
size_t g_frameBytes = 0;

void IntoTheFight() {
    if (!g_session) g_session = StartBattle({.players = 6, .stretch = 1, .frameMs = 16, .seed = 6});
    if (g_battleState < 12 || g_battleState > 14) {
        if (g_battleState >= 15) g_sceneEntered = 1;
        RunToState(*g_session, 12, 5000);
    }
}

void BM_BattleFrame(benchmark::State& state) {
    IntoTheFight();
    size_t bytes = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        if (g_battleState < 12 || g_battleState > 14) {
            state.PauseTiming();
            IntoTheFight();
            state.ResumeTiming();
        }
        bytes += FrameBytes();
        g_session->RunFrame();
        ++frames;
    }
    g_frameBytes = bytes / static_cast<size_t>(frames ? frames : 1);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["bytes_per_frame"] = static_cast<double>(g_frameBytes);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_MemcpyOfAFramesBytes(benchmark::State& state) {
    const size_t bytes = g_frameBytes ? g_frameBytes : 5 * SCREEN_BYTES;
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyOfAFramesBytes)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_session.reset();
    benchmark::Shutdown();
    return 0;
}
