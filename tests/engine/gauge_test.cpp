/*
 * Checks the bounded gauge, the seeded random sequence and the countdown of screen effects
 * directly, without a fighter. The tests fill in starting values and compare what the calls return
 * or leave in the fields. For the effects, size, time and interval are set first, then
 * CountDownScreenEffects runs once per simulated step and the flash or shake output is read after
 * it.
 */
#include "engine/Gauge.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/BattleEffects.h"
#include "engine/Random.h"

namespace {

struct SetCase {
    int initial, maximum, minimum, expected;
};

// The value is cut to the maximum first and raised to the minimum last, so 5 with maximum 0 and
// minimum 10 becomes 10. The initial field keeps the number as given: 150 stays 150 there while
// the value is 100.
TEST(EngineGauge, SetClampsTheInitialValueWithTheMinimumWinning) {
    for (SetCase c : {SetCase{50, 100, 0, 50}, SetCase{150, 100, 0, 100}, SetCase{-5, 100, 0, 0},
                      SetCase{5, 0, 10, 10}}) {
        Gauge g;
        g.Set(c.initial, c.maximum, c.minimum);
        EXPECT_EQ(g.value, c.expected) << c.initial << " in " << c.minimum << ".." << c.maximum;
        EXPECT_EQ(g.initial, c.initial);
    }
}

// 90 + 30 passes 100 by 20, and that 20 is returned. A negative amount that runs into the opposite
// bound returns 0, so that part is not reported.
TEST(EngineGauge, AddAndSubReturnThePartThatDidNotFit) {
    Gauge g;
    g.Set(90, 100, 0);
    EXPECT_EQ(g.Add(30), 20);
    EXPECT_EQ(g.value, 100);
    g.SetValue(90);
    EXPECT_EQ(g.Add(-200), 0);
    EXPECT_EQ(g.value, 0);

    g.SetValue(10);
    EXPECT_EQ(g.Sub(30), 20);
    EXPECT_EQ(g.value, 0);
    g.SetValue(10);
    EXPECT_EQ(g.Sub(-200), 0);
    EXPECT_EQ(g.value, 100);

    Gauge timer;
    timer.Set(30000, 30000, 0);
    EXPECT_EQ(timer.Add(1), 1);
    EXPECT_EQ(timer.value, 30000);
}

TEST(EngineGauge, ExtremeValuesFromAFileSaturateInsteadOfOverflowing) {
    Gauge g;
    g.Set(0, INT_MAX, INT_MIN);
    g.SetValue(INT_MAX - 1);
    EXPECT_EQ(g.Add(INT_MAX), INT_MAX - 1);  // the sum exists only in 64 bits
    EXPECT_EQ(g.value, INT_MAX);
    g.SetValue(INT_MIN + 1);
    // The difference lies INT_MAX - 1 below the minimum, and the shortfall comes back as a
    // positive number.
    EXPECT_EQ(g.Sub(INT_MAX), INT_MAX - 1);
    EXPECT_EQ(g.value, INT_MIN);

    // Crossed bounds let the value sit at the maximum, far below the minimum.
    Gauge crossed;
    crossed.Set(0, INT_MIN, INT_MAX);
    EXPECT_EQ(crossed.value, INT_MAX);
    EXPECT_EQ(crossed.Add(1), INT_MAX);  // saturated excess
    EXPECT_EQ(crossed.value, INT_MIN);
    EXPECT_EQ(crossed.Sub(INT_MAX), INT_MAX);  // saturated shortfall
    EXPECT_EQ(crossed.value, INT_MAX);
}

// These are the numbers the Windows C runtime's rand gives for seed 1. The interpreter's random
// test relies on the same five.
TEST(EngineRandom, FollowsTheProgramsOwnSequence) {
    SeedRandom(1);
    for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(Rand(), expected);
}

TEST(EngineBattleEffects, ConstructedWithTheBattleDefaults) {
    BattleEffects e;
    EXPECT_EQ(e.flashInterval, 2);
    EXPECT_EQ(e.flashColor, 0xFFFFFF);
    EXPECT_EQ(e.shakeSideways, 1);
    EXPECT_EQ(e.shakeGrowing, 1);
    EXPECT_FALSE(e.IsFrozen());
}

// The time is lowered before it is tested: starting at 6, the first step sees 5, which is no
// multiple of 2. Zero counts as a multiple and still flashes once.
TEST(EngineBattleEffects, FlashShowsWhenTheRemainingTimeIsAMultipleOfTheInterval) {
    BattleEffects e;
    e.flashTime = 6;
    e.flashInterval = 2;
    std::vector<int> shown;
    for (int i = 0; i < 7; ++i) {
        e.CountDownScreenEffects();
        shown.push_back(e.flashOn);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 1, 0, 1, 0}));  // at 5,4,3,2,1,0 then off
}

TEST(EngineBattleEffects, FlashIntervalOfZeroOrLessFlashesEveryStep) {
    for (int interval : {0, -3}) {
        BattleEffects e;
        e.flashTime = 3;
        e.flashInterval = interval;
        for (int i = 0; i < 3; ++i) {
            e.CountDownScreenEffects();
            EXPECT_EQ(e.flashOn, 1);
        }
        EXPECT_EQ(e.flashInterval, interval);  // the record keeps what the frame wrote
    }
}

// The amplitude grows by one per step to one past shakeSize, 4 for a size of 3, then shrinks.
// Reaching zero ends the shake on the eighth step, long before the 100 run out.
TEST(EngineBattleEffects, ShakeSwellsFadesAndAlternatesItsSign) {
    BattleEffects e;
    e.shakeSize = 3;
    e.shakeTime = 100;
    std::vector<int> offsets;
    while (e.shakeTime > 0) {
        e.CountDownScreenEffects();
        offsets.push_back(e.shakeOffset);
    }
    EXPECT_EQ(offsets, (std::vector<int>{-1, 2, -3, 4, -3, 2, -1, 0}));
    e.shakeSideways = 0;
    e.CountDownScreenEffects();  // an ended shake is reset
    EXPECT_EQ(e.shakeSideways, 1);
    EXPECT_EQ(e.shakeSize, 0);
}

TEST(EngineBattleEffects, FixedShakeKeepsItsAmplitudeForItsWholeTime) {
    BattleEffects e;
    e.shakeSize = 3;
    e.shakeFixed = 1;
    e.shakeTime = 5;
    std::vector<int> offsets;
    while (e.shakeTime > 0) {
        e.CountDownScreenEffects();
        offsets.push_back(e.shakeOffset);
    }
    EXPECT_EQ(offsets, (std::vector<int>{-3, 3, -3, 3, -3}));
}

TEST(EngineBattleEffects, AShakeSizeAtTheEndOfTheRangeSaturatesItsOffset) {
    BattleEffects e;
    // The first offset is the negated size, which for INT32_MIN does not fit in 32 bits and
    // becomes INT32_MAX. The second step uses the size with its own sign.
    e.shakeSize = INT32_MIN;
    e.shakeFixed = 1;
    e.shakeTime = 2;
    e.CountDownScreenEffects();
    EXPECT_EQ(e.shakeOffset, INT32_MAX);
    e.CountDownScreenEffects();
    EXPECT_EQ(e.shakeOffset, INT32_MIN);
}

}  // namespace
