// The headless screen for the drawing tests, and pictures of one colour made in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine_fixture.h"
#include "platform/Display.h"
#include "platform/ObjectTable.h"
#include "platform/SoundTable.h"

namespace engine_test {

using compat::display::Pixel;
using compat::display::ToPixel;

// A colour of its own for every n below 32, never black or the transparent colour.
constexpr Pixel Shade(int n) {
    return ToPixel(8 * n, 255 - 8 * n, 200);
}

// Makes the sprite w x h of one colour, its right half of `right`.
inline void Fill(Sprite& s, int w, int h, Pixel colour, Pixel right) {
    s.Create(w, h);
    compat::display::Surface& surface = *GetObjectTable().entry[static_cast<size_t>(s.Slot())].surface;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < w; ++x) surface.SetPixel(x, y, x >= w / 2 ? right : colour);
}
inline void Fill(Sprite& s, int w, int h, Pixel colour) {
    Fill(s, w, h, colour, colour);
}
// Picture n of the fighter: w x h of one colour.
inline void Picture(Fighter& f, int n, int w, int h, Pixel colour) {
    Fill(f.sprites[static_cast<size_t>(n)], w, h, colour);
}

class DrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(InitScreen(640, 480, 2), 1);
        ClearScreen();
        g_playerCount = 2;
        g_battleMode = BATTLE_ROYAL;
    }
    void TearDown() override {
        fighters_.clear();
        ShutdownScreen();
        ShutdownSound();
        g_playerCount = 2;
        g_battleMode = BATTLE_ROYAL;
    }

    // A fighter in the given slot of the shared table, placed nowhere yet.
    TestFighter& AddFighter(int slot) {
        fighters_.push_back(std::make_unique<TestFighter>());
        TestFighter& t = *fighters_.back();
        t.f->slot = slot;
        t.f->effects = &effects_;
        t.f->fighterTable = &table_;
        t.table[0] = nullptr;
        table_[static_cast<size_t>(slot)] = t.f.get();
        return t;
    }

    static Pixel Back(int x, int y) { return g_backBuffer->GetPixel(x, y); }

    // Clears the screen and draws one frame of every fighter's passes.
    void DrawFrame() {
        ClearScreen();
        DrawFighterPasses(table_);
    }

    BattleEffects effects_;
    FighterTable table_{};
    std::vector<std::unique_ptr<TestFighter>> fighters_;
};

}  // namespace engine_test
