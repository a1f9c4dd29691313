// One drawn battle frame: the stage, the twelve draw passes and the status displays of six
// fighters, against memcpy of the bytes the frame copies and of one back buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/Fighter.h"
#include "platform/Display.h"
#include "platform/ObjectTable.h"

namespace {

using compat::display::Pixel;
using compat::display::ToPixel;

constexpr Pixel KEY = ToPixel(0, 135, 0);

// Bytes one frame copies, picture by picture; the shadows blink, so they count in every other frame.
struct Copies {
    std::vector<size_t> everyFrame;
    std::vector<size_t> otherFrames;
};

// A picture of an ellipse over the transparent colour, as fighters' pictures are drawn; `solid`
// fills the whole rectangle.
void MakePicture(Sprite& s, int w, int h, int shade, bool solid = false) {
    s.Create(w, h);
    compat::display::Surface& surface = *GetObjectTable().entry[static_cast<size_t>(s.Slot())].surface;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
            const bool inside = solid || dx * dx + dy * dy < 0.25;
            surface.SetPixel(x, y, inside ? ToPixel(shade, x * 255 / w, y * 255 / h) : KEY);
        }
    }
}

size_t Bytes(int w, int h) {
    return static_cast<size_t>(w) * static_cast<size_t>(h) * sizeof(Pixel);
}

CStatusObject StatusObject(int kind, int picture, int x, int y, int source, int count = 0) {
    CStatusObject o;
    o.kind = kind;
    o.picture = picture;
    o.x = x;
    o.y = y;
    o.source = source;
    o.count = count;
    for (int d = 0; d < 10; ++d) o.digitPicture[d] = 5 + d;
    return o;
}

// A fighter whose main actor leaves a trail of three afterimages and casts a shadow, with ten
// sprites on the drawn layers of both lines and a status display of a frame, a bar, a number and a
// counter.
std::unique_ptr<Fighter> MakeFighter(int slot, BattleEffects& effects, FighterTable& table, Copies& copies) {
    auto f = std::make_unique<Fighter>();
    Actor character;
    character.kind = ACTOR_CHARACTER;
    f->AddCharacter(character);
    f->FinishLoading();
    f->slot = slot;
    f->team = slot % 2;
    f->effects = &effects;
    f->fighterTable = &table;
    f->hp.Set(70, 100, 0);
    f->mp.Set(3, 5, 0);

    MakePicture(f->sprites[0], 96, 128, 40 * slot);
    MakePicture(f->sprites[1], 64, 12, 20);
    MakePicture(f->sprites[2], 32, 32, 200);
    MakePicture(f->sprites[3], 200, 48, 90, true);
    MakePicture(f->sprites[4], 150, 10, 250, true);
    for (int n = 5; n <= 15; ++n) MakePicture(f->sprites[static_cast<size_t>(n)], 12, 16, 10 * n);
    MakePicture(f->sprites[16], 16, 16, 120);

    Actor& m = *f->mainActor;
    m.groundLine = slot % 2;
    m.depthLayer = slot % 3;
    m.groundY = m.groundLine == LINE_FRONT ? GROUND_Y_FRONT : GROUND_Y_BACK;
    m.picture = 0;
    m.screenX = 20 + 100 * slot;
    m.screenY = m.groundY - 128;
    m.x = static_cast<float>(m.screenX + 48);
    m.facing = slot % 2;
    m.semiTransparent = 0;
    m.shadowShown = 1;
    m.shadowPicture = 1;
    m.shadowX = 0;
    m.shadowY = 6;
    m.afterimageCount = 3;
    m.afterimageInterval = 2;
    m.afterimageTime = 1 << 30;
    m.afterimageSemiTransparent = 0;
    m.afterimageCounter = 0;
    m.afterimageOn = 1;
    copies.everyFrame.insert(copies.everyFrame.end(), 4, Bytes(96, 128));  // the picture and its trail
    copies.otherFrames.push_back(Bytes(64, 12));

    for (int i = 0; i < 10; ++i) {
        Actor sprite;
        sprite.kind = ACTOR_SPAWNED;
        Actor& s = *f->SpawnedAt(f->SpawnActor(sprite));
        s.groundLine = i % 2;
        s.depthLayer = i % 3 == 1 ? DEPTH_FAR : DEPTH_NEAR;
        s.picture = 2;
        s.screenX = (37 * i + 101 * slot) % 600;
        s.screenY = 200 + 23 * i;
        s.facing = i % 2;
        s.semiTransparent = 0;
        s.afterimageTime = 0;
        copies.everyFrame.push_back(Bytes(32, 32));
    }

    f->AddStatusObject(StatusObject(STATUS_BACKGROUND, 3, 0, 0, GAUGE_HP));
    f->AddStatusObject(StatusObject(STATUS_HBAR, 4, 25, 10, GAUGE_HP));
    f->AddStatusObject(StatusObject(STATUS_NUMBER, 15, 25, 25, GAUGE_HP, 4));
    f->AddStatusObject(StatusObject(STATUS_HCOUNTER, 16, 100, 25, GAUGE_MP, 5));
    copies.everyFrame.push_back(Bytes(200, 48));
    copies.everyFrame.push_back(Bytes(105, 10));
    copies.everyFrame.insert(copies.everyFrame.end(), 4, Bytes(12, 16));
    copies.everyFrame.insert(copies.everyFrame.end(), 3, Bytes(16, 16));
    copies.everyFrame.push_back(Bytes(20, 20));  // the team marker
    return f;
}

// The battle: six fighters over a stage picture, in a team battle.
struct Battle {
    Battle() {
        g_playerCount = MAX_FIGHTERS;
        g_battleMode = TEAM_BATTLE;
        MakePicture(stage, 640, 480, 60, true);
        copies.everyFrame.push_back(Bytes(640, 480));
        for (Sprite& marker : markers) MakePicture(marker, 20, 20, 180, true);
        for (int i = 0; i < MAX_FIGHTERS; ++i) {
            fighters[static_cast<size_t>(i)] = MakeFighter(i, effects, table, copies);
            fighters[static_cast<size_t>(i)]->teamMarkers = markers;
            table[static_cast<size_t>(i)] = fighters[static_cast<size_t>(i)].get();
        }
    }
    void DrawFrame() {
        stage.Draw(0, 0, 0, 0, -1, -1);
        DrawFighterPasses(table);
        DrawFighterStatus(table);
    }

    BattleEffects effects;
    FighterTable table{};
    Sprite stage;
    Sprite markers[6];
    std::unique_ptr<Fighter> fighters[MAX_FIGHTERS];
    Copies copies;
};

bool OpenScreen(benchmark::State& state) {
    if (InitScreen(640, 480, 2) == 1) return true;
    state.SkipWithError("no screen");
    return false;
}

void BM_DrawnFrameSixFighters(benchmark::State& state) {
    if (!OpenScreen(state)) return;
    {
        Battle battle;
        for (auto _ : state) {
            battle.DrawFrame();
            benchmark::ClobberMemory();
        }
        size_t bytes = 0;
        for (size_t b : battle.copies.everyFrame) bytes += b;
        for (size_t b : battle.copies.otherFrames) bytes += b / 2;
        state.counters["bytes_copied"] = static_cast<double>(bytes);
    }
    ShutdownScreen();
}
BENCHMARK(BM_DrawnFrameSixFighters)->Unit(benchmark::kMicrosecond);

// The frame's copies as plain memcpy, one per picture, into a back buffer.
void BM_MemcpyOfTheFramesCopies(benchmark::State& state) {
    if (!OpenScreen(state)) return;
    Copies copies;
    {
        Battle battle;
        copies = battle.copies;
    }
    ShutdownScreen();
    const size_t screenBytes = Bytes(640, 480);
    std::vector<unsigned char> back(screenBytes), source(screenBytes, 1);
    bool odd = false;
    for (auto _ : state) {
        size_t at = 0;
        auto copy = [&](size_t bytes) {
            at = (at + 4099) % (screenBytes - bytes + 1);
            std::memcpy(back.data() + at, source.data(), bytes);
        };
        for (size_t b : copies.everyFrame) copy(b);
        if (odd)
            for (size_t b : copies.otherFrames) copy(b);
        odd = !odd;
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(back.data());
}
BENCHMARK(BM_MemcpyOfTheFramesCopies)->Unit(benchmark::kMicrosecond);

// One back buffer's bytes.
void BM_MemcpyOfTheBackBuffer(benchmark::State& state) {
    const size_t screenBytes = Bytes(640, 480);
    std::vector<unsigned char> back(screenBytes), source(screenBytes, 1);
    for (auto _ : state) {
        std::memcpy(back.data(), source.data(), screenBytes);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(back.data());
}
BENCHMARK(BM_MemcpyOfTheBackBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
