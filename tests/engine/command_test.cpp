/*
 * Feeds hand-made input readings to command lists and checks which command completes and which
 * action it gives. FindMatch answers for a single reading, while Match also remembers the results
 * of recent readings in a ring, which the tests clear before its first use. AddStep fills the
 * command added last, so each Add is followed by its own steps. A list keeps the progress of its
 * commands from one call to the next, so the order of the readings within a test matters.
 */
#include "engine/Command.h"

#include <gtest/gtest.h>

#include "engine/Actor.h"

namespace {

constexpr int BUTTON1 = INPUT_BUTTON1;
constexpr int DOWN = INPUT_DOWN;

// A command record: time limit, no conditions, the given stand action.
CCommand CommandRecord(int timeLimit, int standAction, int crouchAction = NONE) {
    CCommand r;
    r.ResetForGame();
    r.timeLimit = timeLimit;
    r.result.level = 999;  // the stored level is never used
    r.result.crouchAction = crouchAction;
    r.result.standAction = standAction;
    return r;
}

// A step that tests the state of one input.
CCommandStep StateStep(int input, int state) {
    CCommandStep s;
    // The mask chooses which inputs the step looks at; a value in `required` counts only where the
    // mask is set.
    s.mask.state[input] = 1;
    s.required.state[input] = state;
    return s;
}

// A step that is met once the input's hold count has reached `count`: 30 is met by 30 and 31, not
// by 29.
CCommandStep HoldStep(int input, int count) {
    CCommandStep s;
    s.mask.holdCount[input] = 1;
    s.required.holdCount[input] = count;
    return s;
}

// Without arguments this is a reading with no input set, which the tests use to let one reading
// pass.
CInputState Reading(int input = -1, int state = 0, int hold = 0) {
    CInputState r;
    if (input >= 0) {
        r.state[input] = state;
        r.holdCount[input] = hold;
    }
    return r;
}

// Stance 1 on the ground makes a completed command give its standAction.
Actor Standing() {
    Actor a;
    a.stance = 1;
    a.facing = 0;
    a.airborne = 0;
    a.action = 0;
    return a;
}

TEST(EngineCommands, OneStepWithLimitOneCompletesInItsReading) {
    CommandList list;
    list.ClearRing();
    list.Add(CommandRecord(1, 4));
    list.AddStep(StateStep(BUTTON1, 1));
    CCommandResult result;
    Actor a = Standing();
    EXPECT_EQ(list.FindMatch(Reading(), result, a), 0);
    EXPECT_EQ(list.FindMatch(Reading(BUTTON1, 1), result, a), 1);
    EXPECT_EQ(result.standAction, 4);
    EXPECT_EQ(result.level, 0);  // the index in the list
}

// Readings between the first and the second step, and whether the command completes.
int CompletesAfterGap(int timeLimit, int gap) {
    CommandList list;
    list.Add(CommandRecord(timeLimit, 4));
    list.AddStep(StateStep(DOWN, 1));
    list.AddStep(StateStep(BUTTON1, 1));
    Actor a = Standing();
    CCommandResult result;
    list.FindMatch(Reading(DOWN, 1), result, a);
    // The first step was met by reading 0, so gap - 1 empty readings put the button into reading
    // number `gap`. A gap of 1 skips the loop.
    for (int i = 1; i < gap; ++i) {
        // Completing before the button was read gives -1, which equals neither of the expected
        // results 0 and 1.
        if (list.FindMatch(Reading(), result, a)) return -1;
    }
    return list.FindMatch(Reading(BUTTON1, 1), result, a);
}

TEST(EngineCommands, TimeLimitCountsReadingsAfterTheFirstStep) {
    EXPECT_EQ(CompletesAfterGap(1, 1), 1);  // the very next reading
    EXPECT_EQ(CompletesAfterGap(1, 2), 0);
    EXPECT_EQ(CompletesAfterGap(10, 10), 1);  // up to ten readings later
    EXPECT_EQ(CompletesAfterGap(10, 11), 0);  // the eleventh starts over
    EXPECT_EQ(CompletesAfterGap(0, 1), 0);    // a limit of 0 never completes
}

TEST(EngineCommands, HeldIsMetByPressedButNotTheReverse) {
    struct Case {
        int required, reading;
        int matches;
    };
    // State 1 is a new press and 2 a button kept down. A step asking for 2 accepts both, while one
    // asking for 1 refuses a button that was already down. Each case gets its own list, so no
    // progress carries over.
    for (Case c : {Case{2, 1, 1}, Case{2, 2, 1}, Case{1, 2, 0}, Case{1, 1, 1}, Case{3, 2, 0}}) {
        CommandList list;
        list.Add(CommandRecord(1, 4));
        list.AddStep(StateStep(BUTTON1, c.required));
        CCommandResult result;
        Actor a = Standing();
        EXPECT_EQ(list.FindMatch(Reading(BUTTON1, c.reading), result, a), c.matches)
            << "required " << c.required << " read " << c.reading;
    }
}

TEST(EngineCommands, HoldRequirementLooksOnlyAtTheHoldCount) {
    CommandList list;
    list.Add(CommandRecord(1, 4));
    list.AddStep(HoldStep(DOWN, 30));
    CCommandResult result;
    Actor a = Standing();
    EXPECT_EQ(list.FindMatch(Reading(DOWN, 3, 29), result, a), 0);
    EXPECT_EQ(list.FindMatch(Reading(DOWN, 3, 30), result, a), 1);  // released, but held long enough
    EXPECT_EQ(list.FindMatch(Reading(DOWN, 0, 31), result, a), 1);
}

TEST(EngineCommands, ConditionsAndFiltersSkipWithoutAdvancing) {
    CommandList list;
    CCommand facingLeft = CommandRecord(1, 4);
    facingLeft.facing = 1;
    list.Add(facingLeft);
    list.AddStep(StateStep(BUTTON1, 1));
    CCommand filtered = CommandRecord(1, 5);
    filtered.filter[0] = 5;
    filtered.filter[1] = 9;
    list.Add(filtered);
    list.AddStep(StateStep(BUTTON1, 1));
    CCommand air = CommandRecord(1, 6);
    air.movementState = 1;
    list.Add(air);
    list.AddStep(StateStep(BUTTON1, 1));

    CCommandResult result;
    Actor a = Standing();
    // Action 6 lies between the filter entries 5 and 9 and still fails, so the entries are single
    // actions and not the ends of a range. Facing 0 on the ground rules out the other two
    // commands.
    a.action = 6;
    EXPECT_EQ(list.FindMatch(Reading(BUTTON1, 1), result, a), 0);
    a.action = 9;
    EXPECT_EQ(list.FindMatch(Reading(BUTTON1, 1), result, a), 1);
    EXPECT_EQ(result.standAction, 5);
    // The action is still 9, so commands 0 and 1 both complete on this reading and the lower index
    // wins.
    a.facing = 1;
    EXPECT_EQ(list.FindMatch(Reading(BUTTON1, 1), result, a), 1);
    EXPECT_EQ(result.standAction, 4);
    a.facing = 0;
    // Facing 0 and action 0 rule out the first two commands. The stance stays 1 in the air, so the
    // result still comes from standAction.
    a.action = 0;
    a.airborne = 1;
    a.stance = 1;
    EXPECT_EQ(list.FindMatch(Reading(BUTTON1, 1), result, a), 1);
    EXPECT_EQ(result.standAction, 6);
}

TEST(EngineCommands, ACommandWithoutActionForTheStanceLetsTheNextOneMatch) {
    CommandList list;
    list.Add(CommandRecord(1, NONE, 3));  // crouch only
    list.AddStep(StateStep(BUTTON1, 1));
    list.Add(CommandRecord(1, 8));
    list.AddStep(StateStep(BUTTON1, 1));
    CCommandResult result;
    Actor a = Standing();
    // Command 0 completes too, but its stand action is NONE, so the search goes on to index 1.
    EXPECT_EQ(list.FindMatch(Reading(BUTTON1, 1), result, a), 1);
    EXPECT_EQ(result.standAction, 8);
    EXPECT_EQ(result.level, 1);
}

TEST(EngineCommands, EmptyListsAndStepLessCommandsNeverMatch) {
    CommandList list;
    list.ClearRing();
    CCommandResult result;
    // A leftover value shows that Match resets the result to NONE when nothing is found.
    result.standAction = 3;
    Actor a = Standing();
    EXPECT_EQ(list.Match(Reading(BUTTON1, 1), result, a), 0);
    EXPECT_EQ(result.standAction, NONE);
    EXPECT_EQ(result.level, NONE);

    list.Add(CommandRecord(5, 4));  // no step at all
    // Ten readings run well past the limit of 5, so a command without steps does not complete
    // through elapsed time either.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(list.Match(Reading(BUTTON1, 1), result, a), 0);
}

TEST(EngineCommands, TheRingPrefersTheLowestIndexOfTheLast60Readings) {
    CommandList list;
    list.ClearRing();
    for (int i = 0; i < 8; ++i) {
        list.Add(CommandRecord(1, 100 + i));
        list.AddStep(StateStep(BUTTON1 + (i == 3 ? 1 : 2), 1));  // command 3: button 2, others button 3
    }
    CCommandResult result;
    Actor a = Standing();
    // Commands other than 3 all complete on button 3; command 0 is the first and wins.
    ASSERT_EQ(list.Match(Reading(BUTTON1 + 2, 1), result, a), 1);
    EXPECT_EQ(result.level, 0);

    CommandList later;
    later.ClearRing();
    for (int i = 0; i < 8; ++i) {
        later.Add(CommandRecord(1, 100 + i));
        // In this list button 1 completes only command 3 and button 2 only command 7, so each
        // press puts a known index into the ring.
        later.AddStep(StateStep(i == 3 ? BUTTON1 : (i == 7 ? BUTTON1 + 1 : BUTTON1 + 5), 1));
    }
    ASSERT_EQ(later.Match(Reading(BUTTON1 + 1, 1), result, a), 1);  // command 7
    EXPECT_EQ(result.level, 7);
    // These 19 empty readings put the press of button 1 at reading 20. The result of command 7 is
    // still in the ring then, but index 3 is lower and wins.
    for (int i = 0; i < 19; ++i) later.Match(Reading(), result, a);
    ASSERT_EQ(later.Match(Reading(BUTTON1, 1), result, a), 1);  // command 3, 20 readings later
    EXPECT_EQ(result.level, 3);
    ASSERT_EQ(later.Match(Reading(BUTTON1 + 1, 1), result, a), 1);  // 7 again: 3 stays the best
    EXPECT_EQ(result.standAction, 103);

    // A result stays for 60 readings, then leaves the ring.
    CommandList once;
    once.ClearRing();
    once.Add(CommandRecord(1, 4));
    once.AddStep(StateStep(BUTTON1, 1));
    ASSERT_EQ(once.Match(Reading(BUTTON1, 1), result, a), 1);
    // Reading 0 stored the result and readings 1 to 59 still find it. The next one is 60 readings
    // later and finds nothing.
    for (int i = 1; i < 60; ++i) ASSERT_EQ(once.Match(Reading(), result, a), 1) << i;
    EXPECT_EQ(once.Match(Reading(), result, a), 0);
    // Match ran 1 + 59 + 1 = 61 times, so the write position has gone once round the 60 places and
    // stands at 1.
    EXPECT_EQ(once.ringPos, 1);
}

TEST(EngineCommands, ExtraCommandsAndStepsBeyondTheRoomAreDropped) {
    CommandList list;
    for (int i = 0; i < 501; ++i) list.Add(CommandRecord(1, 4));
    EXPECT_EQ(list.count, 500);
    // Command 501 was dropped, so the steps go to the last one kept, at index 499, which takes 100
    // of the 101.
    for (int i = 0; i < 101; ++i) list.AddStep(StateStep(BUTTON1, 1));
    EXPECT_EQ(list.commands[499]->stepCount, 100);
}

}  // namespace
