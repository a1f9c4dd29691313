// Small fighters made in code for the engine's tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "engine/Fighter.h"
#include "frame_positions.h"

namespace engine_test {

// A frame record written integer by integer, starting from the game's defaults.
class FrameBuilder {
  public:
    explicit FrameBuilder(int kind) : r_(GameDefaultFrame()) { r_.kind = kind; }
    FrameBuilder& Set(int position, int value) {
        r_.Ints()[position] = value;
        return *this;
    }
    FrameBuilder& Target(int first, int action, int frame) {
        r_.Ints()[first] = action;
        r_.Ints()[first + 1] = frame;
        return *this;
    }
    const CActionFrame& ints() const { return r_; }
    operator const CActionFrame&() const { return r_; }

  private:
    CActionFrame r_;
};

// A picture frame showing `picture` for `wait` steps, with no motion change.
inline FrameBuilder Motion(int wait, int picture = NONE) {
    return FrameBuilder(FRAME_MOTION).Set(fi::wait, wait).Set(fi::picture, picture);
}

// An action record by integer positions, as the file holds it.
using ActionInts = std::array<std::int32_t, 51>;

inline ActionInts GameAction() {
    CAction a;
    a.ResetForGame();
    ActionInts ints;
    std::memcpy(ints.data(), &a, sizeof ints);
    return ints;
}

inline CAction ToAction(const ActionInts& ints) {
    CAction a;
    std::memcpy(static_cast<void*>(&a), ints.data(), sizeof a);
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
    c.CCharacter::Reset();
    c.kind = 0;
    return c;
}

inline CCounter Counter(int initial, int maximum, int minimum) {
    CCounter c;
    c.initial = initial;
    c.maximum = maximum;
    c.minimum = minimum;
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
    int AddAction(const ActionInts& record, const Frames&... frames) {
        f->AddAction(ToAction(record));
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

// Runs one frame on the actor directly.
inline void RunOne(TestFighter& t, const CActionFrame& record, Actor& actor) {
    std::unique_ptr<Frame> frame = MakeFrame(record);
    ASSERT_TRUE(frame);
    t.f->RunFrame(*frame, actor);
}

}  // namespace engine_test
