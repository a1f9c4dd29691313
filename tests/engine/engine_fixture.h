// Small fighters made in code for the engine's tests.
#pragma once

#include <memory>

#include "engine/Fighter.h"
#include "engine/FrameDefaults.h"

namespace engine_test {

class FrameBuilder {
  public:
    explicit FrameBuilder(int kind) : r_(GameDefaultFrame()) { r_[0] = kind; }
    FrameBuilder& Set(int position, int value) {
        r_[position] = value;
        return *this;
    }
    FrameBuilder& Target(int first, int action, int frame) {
        r_[first] = action;
        r_[first + 1] = frame;
        return *this;
    }
    const FrameInts& ints() const { return r_; }
    operator const FrameInts&() const { return r_; }

  private:
    FrameInts r_;
};

// A picture frame showing `picture` for `wait` steps, with no motion change.
inline FrameBuilder Motion(int wait, int picture = kNone) {
    return FrameBuilder(kFrameMotion).Set(fi::wait, wait).Set(fi::picture, picture);
}

inline ActionInts GameAction() {
    ActionInts a{};
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8}) a[i] = kNone;
    for (int t = 9; t <= 37; t += 4) {
        a[t] = kNone;
        a[t + 1] = 0;
        a[t + 2] = kNone;
        a[t + 3] = kNone;
    }
    a[43] = 1;
    a[47] = 2;
    a[49] = 1;
    return a;
}

// Action record positions.
namespace ai {
inline constexpr int level = 0, cancelAction = 1, cancelLow = 4, cancelHigh = 5;
inline constexpr int conditionGauge = 6, conditionCompare = 7, conditionValue = 8;
inline constexpr int onLanding = 9, onClashWin = 13, onClashLose = 17, onHit = 21, onGuarded = 25;
inline constexpr int onGuard = 29, onWall = 33, onApex = 37;
inline constexpr int wallBounce = 41, wallTurn = 42, centreStopX = 43, centrePullX = 44, bounce = 45;
inline constexpr int bounceAbsorb = 46, cancelState = 47, cancelRule = 48, centreStopY = 49, centrePullY = 50;
}  // namespace ai

// A character record as the editor writes it: kind 0, placed in action 0 on the ground.
inline Actor EditorCharacter() {
    Actor c;
    c.kind = 0;
    c.coordMode = 2;
    c.stance = 1;
    c.action = 0;
    c.airNeutralAction = 0;
    return c;
}

// A fighter with one character whose actions are added by the test.
struct TestFighter {
    TestFighter() {
        f = std::make_unique<Fighter>();
        f->AddCharacter(EditorCharacter());
        f->FinishLoading();
        f->effects = &effects;
        f->fighterTable = &table;
        table[0] = f.get();
    }
    // Adds an action of the given frames; returns its number.
    template <typename... Frames>
    int AddAction(ActionInts record, const Frames&... frames) {
        f->AddAction(record);
        (f->AddFrame(frames), ...);
        return f->actionCount - 1;
    }
    template <typename... Frames>
    int AddPlainAction(const Frames&... frames) {
        return AddAction(GameAction(), frames...);
    }
    Actor& main() { return *f->mainActor; }

    BattleEffects effects;
    FighterTable table{};
    std::unique_ptr<Fighter> f;
};

}  // namespace engine_test
