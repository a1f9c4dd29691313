// One typical frame, drawn by the game's drawing, by SDL's blits and by memcpy.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "compat/display/bmp.h"
#include "compat/system/clock.h"
#include "compat/system/program_folder.h"
#include "platform/Display.h"
#include "platform/ObjectTable.h"
#include "platform/Sprite.h"

namespace {

using compat::display::Pixel;
using compat::display::ToPixel;

constexpr int SPRITES = 200;
constexpr int SPRITE_W = 96, SPRITE_H = 128;
// SpritePixel returns this colour outside the figure and MakeSdlSurface sets it as SDL's colour
// key, so both sides must use the same value or the SDL sprites would be drawn as full rectangles.
constexpr Pixel KEY = ToPixel(0, 135, 0);

struct Placement {
    int x, y;
    bool mirror;
};

// The same spread of sprites for every way of drawing, some over the edges.
std::vector<Placement> Placements() {
    std::vector<Placement> out;
    // The fixed seed makes the spread the same in every run, and unsigned overflow simply wraps.
    // The first two values are 41 and 18467, so the first sprite lands at x = 41 - 48 = -7 and y =
    // 227 - 64 = 163.
    uint32_t seed = 1;
    auto next = [&seed] {
        seed = seed * 214013u + 2531011u;
        return static_cast<int>(seed >> 16 & 0x7FFF);
    };
    // x runs from -48 to 631 and y from -64 to 415, so a 96 by 128 sprite can hang over any edge
    // but always keeps some of its rectangle on the screen. The braces fix the order of the two
    // next() calls, x before y.
    for (int i = 0; i < SPRITES; ++i) out.push_back({next() % 680 - 48, next() % 480 - 64, i % 2 == 1});
    return out;
}

// A sprite picture: a figure over the key colour, as fighters are drawn.
Pixel SpritePixel(int x, int y) {
    const int dx = x - SPRITE_W / 2, dy = y - SPRITE_H / 2;
    // An ellipse 30 pixels to each side and 60 up and down around (48, 64), a little under half of
    // the picture; the rest is key colour.
    if (dx * dx * 4 + dy * dy > 60 * 60) return KEY;
    return ToPixel(x * 2, y * 2, 128);
}
Pixel BackgroundPixel(int x, int y) {
    // Blue is 90 throughout, so no background pixel can equal KEY, whose blue is 0.
    return ToPixel(x / 3, y / 2, 90);
}

void WriteSurfaceFile(const std::filesystem::path& path, int w, int h, Pixel (*pixel)(int, int)) {
    compat::display::Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.SetPixel(x, y, pixel(x, y));
    compat::display::WriteBmpFile(s, path);
}

void BM_GameDrawing(benchmark::State& state) {
    const bool platformPaths = state.range(0) == 1;
    compat::system::ManualClock clock(0, 1);  // no real vertical-blank wait
    // The process id in the name keeps two runs at the same time out of each other's pictures.
    const auto folder = std::filesystem::temp_directory_path() / ("kyv_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    WriteSurfaceFile(folder / "back.bmp", 640, 480, BackgroundPixel);
    WriteSurfaceFile(folder / "sprite.bmp", SPRITE_W, SPRITE_H, SpritePixel);
    compat::system::SetProgramFolderForTest(folder.string());
    if (InitScreen(640, 480, 2) != 1) {
        state.SkipWithError("no screen");
        return;
    }
    // Both switches move together: argument 1 times the frame with stretch and mirror switched on,
    // argument 0 with both off.
    g_hwStretch = g_hwMirror = platformPaths ? 1 : 0;
    {
        // The inner block destroys both sprites before ShutdownScreen is called.
        Sprite background, sprite;
        background.Load("back.bmp", 1);
        sprite.Load("sprite.bmp", 1);
        const auto placements = Placements();
        for (auto _ : state) {
            background.Draw(0, 0, 0, 0, -1, -1);
            for (const Placement& p : placements) sprite.DrawAt(p.x, p.y, p.mirror ? 1 : 0);
            // The source is given by its corners, (80, 60) to (560, 420), which is 480 by 360
            // pixels enlarged by 4/3 to the full screen. BM_SdlBlits gives the same area as a
            // position and a size.
            background.DrawStretched(0, 0, 80, 60, 560, 420, 640, 480);
            PresentScreen();
            benchmark::ClobberMemory();
        }
    }
    ShutdownScreen();
    compat::system::SetProgramFolderForTest("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameDrawing)->Arg(1)->Arg(0)->ArgName("platformPaths")->Unit(benchmark::kMicrosecond);

// The caller owns the surface and must free it.
SDL_Surface* MakeSdlSurface(int w, int h, Pixel (*pixel)(int, int), bool mirrored) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < h; ++y) {
        // The pitch is in bytes and may be larger than w * 2, so the row is found on a byte
        // pointer before the cast to pixels.
        auto* row = reinterpret_cast<Pixel*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = pixel(mirrored ? w - 1 - x : x, y);
    }
    SDL_SetColorKey(s, SDL_TRUE, KEY);
    return s;
}

// SDL has no mirrored blit on surfaces: the mirrored half uses a mirrored copy made beforehand.
void BM_SdlBlits(benchmark::State& state) {
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* background = MakeSdlSurface(640, 480, BackgroundPixel, false);
    SDL_Surface* sprite = MakeSdlSurface(SPRITE_W, SPRITE_H, SpritePixel, false);
    SDL_Surface* mirrored = MakeSdlSurface(SPRITE_W, SPRITE_H, SpritePixel, true);
    const auto placements = Placements();
    for (auto _ : state) {
        SDL_BlitSurface(background, nullptr, back, nullptr);
        for (const Placement& p : placements) {
            // SDL writes the clipped rectangle back into the target, so each blit needs a fresh
            // one; a shared one would lose its size at the first sprite over an edge.
            SDL_Rect to{p.x, p.y, SPRITE_W, SPRITE_H};
            SDL_BlitSurface(p.mirror ? mirrored : sprite, nullptr, back, &to);
        }
        SDL_Rect from{80, 60, 480, 360}, to{0, 0, 640, 480};
        SDL_BlitScaled(background, &from, back, &to);
        SDL_SetColorKey(back, SDL_FALSE, 0);
        SDL_BlitSurface(back, nullptr, screen, nullptr);
        benchmark::ClobberMemory();
    }
    for (SDL_Surface* s : {back, screen, background, sprite, mirrored}) SDL_FreeSurface(s);
}
BENCHMARK(BM_SdlBlits)->Unit(benchmark::kMicrosecond);

// The bytes of the same frame moved by memcpy, one copy per blit.
void BM_Memcpy(benchmark::State& state) {
    constexpr size_t SCREEN_BYTES = 640 * 480 * sizeof(Pixel);
    constexpr size_t SPRITE_BYTES = SPRITE_W * SPRITE_H * sizeof(Pixel);
    std::vector<uint8_t> back(SCREEN_BYTES), screen(SCREEN_BYTES), background(SCREEN_BYTES, 1),
        sprite(SPRITE_BYTES, 2);
    for (auto _ : state) {
        std::memcpy(back.data(), background.data(), SCREEN_BYTES);
        // The offsets step by 4099 bytes and wrap at 614400 - 24576 = 589824, so a whole sprite
        // always fits behind them; i = 144 gives 590256 and wraps to 432. The key pixels are
        // copied too, as one unbroken block.
        for (int i = 0; i < SPRITES; ++i)
            std::memcpy(back.data() + (static_cast<size_t>(i) * 4099) % (SCREEN_BYTES - SPRITE_BYTES),
                        sprite.data(), SPRITE_BYTES);
        // Takes the place of the stretched draw, which also writes a whole screen.
        std::memcpy(back.data(), background.data(), SCREEN_BYTES);
        std::memcpy(screen.data(), back.data(), SCREEN_BYTES);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(screen.data());
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
