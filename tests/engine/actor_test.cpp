/*
 * Pins down, by plain field checks, the values a new Actor starts with, what CopyFrom takes over
 * from another record, and how GameCpuSettings collects patterns and items. The copy is checked
 * int by int: both actors are flattened by IntsOf and compared by index, so an int copied, cleared
 * or kept wrongly is reported with its position. The settings test is one long sequence on a
 * single block, so its steps build on each other and can't be reordered.
 */
#include "engine/Actor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/CpuSettings.h"

namespace {

std::array<std::int32_t, 537> IntsOf(const Actor& a) {
    std::array<std::int32_t, 537> ints;
    // Takes the first 537 * 4 = 2148 bytes of the actor as they lie in memory, so floats come out
    // as bit patterns. The indices in the copy test depend on the order of the members.
    std::memcpy(ints.data(), &a, sizeof ints);
    return ints;
}

TEST(EngineActor, ResetGivesTheGameDefaults) {
    Actor a;
    EXPECT_EQ(a.kind, NONE);
    EXPECT_EQ(a.coordMode, 1);
    EXPECT_EQ(a.depthLayer, 1);
    EXPECT_EQ(a.stance, NONE);
    EXPECT_EQ(a.keepOnScreen, 1);
    EXPECT_EQ(a.picture, NONE);
    EXPECT_EQ(a.shadowShown, 1);
    EXPECT_EQ(a.action, NONE);
    EXPECT_EQ(a.lastAttackerSlot, NONE);
    EXPECT_EQ(a.airGuard, 1);
    EXPECT_EQ(a.afterimageOn, 1);
    EXPECT_EQ(a.afterimage[99].picture, NONE);
    EXPECT_EQ(a.afterimage[99].facing, 0);
    EXPECT_EQ(a.airNeutralAction, NONE);
    EXPECT_EQ(a.hitActions[11], NONE);
    EXPECT_EQ(a.hitImageActions[15], 0);
    EXPECT_EQ(a.winAction, NONE);
}

TEST(EngineActor, CopyFromCopiesDefinitionAndMotionAndResetsTheAttack) {
    std::array<std::int32_t, 537> source;
    // A different value in each int also exposes a shifted copy: int 40 must arrive as 5040.
    for (int i = 0; i < 537; ++i) source[i] = 5000 + i;
    source[5] = source[6] = 0;  // x and y as floats 0
    Actor target;
    target.screenX = 11;
    target.shadowShown = 0;
    target.afterimageCount = 7;
    target.inHitReaction = 1;
    // Taken after the four assignments, so ints 7, 8, 23, 86 to 491 and 536 must keep what the
    // target held, not fall back to defaults.
    const auto before = IntsOf(target);
    CCharacter record;
    std::memcpy(static_cast<void*>(&record), source.data(), sizeof record);
    target.CopyFrom(record);
    const auto after = IntsOf(target);

    for (int i = 0; i < 537; ++i) {
        bool copied = (i <= 6) || (i >= 9 && i <= 22) || (i >= 24 && i <= 32) || (i >= 40 && i <= 85) ||
                      (i >= 492 && i <= 535);
        bool zeroed = i == 33 || (i >= 37 && i <= 39);
        bool none = i >= 34 && i <= 36;
        int expected = copied ? source[i] : zeroed ? 0 : none ? NONE : before[i];
        EXPECT_EQ(after[i], expected) << "int " << i;
    }
}

TEST(EngineActor, PositionsThatAreNotNumbersAreSanitisedWhenCopiedIn) {
    // 3.0e30 is finite and still refused, so there is a limit on size besides the test for NaN and
    // infinity.
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3.0e30f}) {
        Actor source;
        source.x = bad;
        source.y = -bad;
        Actor target;
        target.CopyFrom(source);
        EXPECT_EQ(target.x, 0.0f);
        EXPECT_EQ(target.y, 0.0f);
    }
    Actor fine;
    fine.x = 123.5f;
    Actor target;
    target.CopyFrom(fine);
    EXPECT_EQ(target.x, 123.5f);
}

TEST(EngineCpuSettings, PatternsAndItemsAttachUpToTheirLimits) {
    GameCpuSettings block;
    block.AddItem(CCpuPatternItem{3, 4});  // no pattern yet: dropped
    EXPECT_EQ(block.PatternCount(), 0);

    CCpuPattern pattern;
    pattern.rectKind = 2;
    pattern.box[0] = -10;
    pattern.itemCount = 77;  // the file's own item count is never taken
    pattern.rate = 5000;
    block.AddPattern(pattern);
    ASSERT_EQ(block.PatternCount(), 1);
    const CCpuPattern& added = block.patterns[0]->pattern;
    EXPECT_EQ(added.rectKind, 2);
    EXPECT_EQ(added.box[0], -10);
    EXPECT_EQ(added.itemCount, 0);
    EXPECT_EQ(added.rate, 5000);

    // Item i carries action i. The hundredth, with action 99, is the last one taken; the one with
    // action 100 is dropped.
    for (int i = 0; i < 101; ++i) block.AddItem(CCpuPatternItem{i, 1});
    EXPECT_EQ(block.patterns[0]->pattern.itemCount, 100);
    EXPECT_EQ(block.patterns[0]->items[99].action, 99);

    // One pattern is there already, so these 1024 calls make 1025 in total and the last is dropped
    // without an error.
    for (int i = 1; i < 1025; ++i) block.AddPattern(pattern);
    EXPECT_EQ(block.PatternCount(), 1024);

    CCpuSettings settings;
    settings.patternCount = 99;
    settings.lineMoveAction = 12;
    settings.reserved[95] = 8;
    block.LoadSettings(settings);
    EXPECT_EQ(block.PatternCount(), 1024);  // the record's count is the game's own bookkeeping
    EXPECT_EQ(block.settings.lineMoveAction, 12);
    EXPECT_EQ(block.settings.reserved[95], 8);
    block.Clear();
    EXPECT_EQ(block.PatternCount(), 0);
    EXPECT_EQ(block.settings.guardRate, NONE);
}

}  // namespace
