/*
 * Passes hand-made readings to a human-controlled fighter and checks its movement state, its
 * turning and the actions its commands start. In free movement a completed command starts its
 * action if the entry condition holds; while an action runs, the command has to pass the cancel
 * check and can wait in the command ring until it does. Nothing here advances time, so the tests
 * set frame, control mode and hit flag by hand between the calls.
 */
#include <gtest/gtest.h>

#include "engine/EngineInput.h"
#include "engine_fixture.h"

namespace {

using namespace engine_test;

CInputState Holding(std::initializer_list<std::pair<int, int>> held) {
    CInputState s;
    for (auto [input, count] : held) {
        s.holdCount[input] = count;
        // A hold count of 0 is the first reading of a press and gives state 1; a higher count
        // gives state 2, held. Inputs that are not listed stay as constructed.
        s.state[input] = count == 0 ? 1 : 2;
    }
    return s;
}

CInputState Press(int input) {
    return Holding({{input, 0}});
}

TEST(EngineHumanControl, MovementStateFromTheHoldCounts) {
    struct Case {
        int airborne;
        std::initializer_list<std::pair<int, int>> held;
        int expected;
    };
    // Straight directions count from 11 on and diagonals from 9 on. A diagonal goes before the
    // straight directions, and down before right. The numbers depend on the movement mode: up-left
    // is 5 on the ground and 6 in the air.
    const Case cases[] = {
        {0, {{INPUT_RIGHT, 10}}, 0},
        {0, {{INPUT_RIGHT, 11}}, 1},
        {0, {{INPUT_LEFT, 11}}, 2},
        {0, {{INPUT_UP, 11}}, 3},
        {0, {{INPUT_UP_RIGHT, 9}, {INPUT_UP, 11}, {INPUT_RIGHT, 11}}, 4},
        {0, {{INPUT_UP_LEFT, 9}}, 5},
        {0, {{INPUT_UP_LEFT, 8}}, 0},
        {0, {{INPUT_DOWN, 11}, {INPUT_RIGHT, 11}}, 6},
        {1, {{INPUT_UP_RIGHT, 9}}, 5},
        {1, {{INPUT_UP_LEFT, 9}}, 6},
        {1, {{INPUT_DOWN_RIGHT, 9}}, 7},
        {1, {{INPUT_DOWN_LEFT, 9}}, 8},
        {1, {{INPUT_RIGHT, 11}}, 1},
        {1, {{INPUT_LEFT, 11}}, 2},
        {1, {{INPUT_UP, 11}}, 3},
        {1, {{INPUT_DOWN, 11}}, 4},
        {1, {}, 0},
    };
    for (const Case& c : cases) {
        TestFighter t;
        t.main().airborne = c.airborne;
        t.main().stance = 1;
        // No case expects 99, so it shows that the state is written even when the result is 0.
        t.f->movementState = 99;
        t.f->ControlHuman(Holding(c.held));
        EXPECT_EQ(t.f->movementState, c.expected) << c.airborne << " " << c.held.size();
    }
}

TEST(EngineHumanControl, FallingCrouchTurnAndHitReactionRules) {
    TestFighter t;
    Actor& m = t.main();
    m.airborne = 0;
    m.stance = 0;
    m.keepOnScreen = 1;
    t.f->ControlHuman(Holding({{INPUT_UP, 20}}));
    EXPECT_EQ(t.f->movementState, 7);  // airborne on the ground mode: falling

    m.stance = 1;
    m.facing = 0;
    m.controlMode = 0;
    // Crouching wins over walking to the left, but the left input still turns the fighter.
    t.f->ControlHuman(Holding({{INPUT_DOWN, 11}, {INPUT_LEFT, 11}, {INPUT_DOWN_LEFT, 11}}));
    EXPECT_EQ(t.f->movementState, 6);
    EXPECT_EQ(m.facing, 1);
    m.controlMode = 1;  // turning only while moving freely
    t.f->ControlHuman(Holding({{INPUT_DOWN, 11}, {INPUT_RIGHT, 11}}));
    EXPECT_EQ(m.facing, 1);

    // Right held for 30 would give state 1; during a hit reaction the state stays at the 6 of the
    // call before.
    m.inHitReaction = 1;
    t.f->ControlHuman(Holding({{INPUT_RIGHT, 30}}));
    EXPECT_EQ(t.f->movementState, 6);
}

TEST(EngineHumanControl, ADisabledFighterNeitherReadsNorMoves) {
    TestFighter t;
    t.f->controlEnabled = 0;
    t.f->movementState = 3;
    // A device and an input source are set, so the switched-off control is what keeps the state at
    // 3.
    t.f->controlDevice = 0;
    t.f->input = &g_input;
    t.f->Control();
    EXPECT_EQ(t.f->movementState, 3);
}

// A fighter with one command: button 1 pressed starts `standAction`.
struct CommandFighter : TestFighter {
    CommandFighter(ActionInts running, ActionInts special) {
        // Five frames, numbered 0 to 4, leave room for the tests to place the action before,
        // inside or after a range of frames.
        runningAction = AddAction(running, Motion(2), Motion(2), Motion(2), Motion(2), Motion(2));
        specialAction = AddAction(special, Motion(5));
        f->AddCommandList();
        CCommand c;
        c.ResetForGame();
        c.timeLimit = 1;
        // The same action for all three stances, so the command gives a result in each of them.
        c.result.crouchAction = c.result.standAction = c.result.airAction = specialAction;
        f->AddCommand(c);
        CCommandStep step;
        step.mask.state[INPUT_BUTTON1] = 1;
        step.required.state[INPUT_BUTTON1] = 1;
        f->AddCommandStep(step);
        main().stance = 1;
        // The running action is set but the control mode is free, so a command enters directly.
        // Tests about cancelling switch the mode to 1 first.
        main().action = runningAction;
        main().controlMode = 0;
    }
    int runningAction;
    int specialAction;
};

TEST(EngineHumanControl, ACommandStartsItsActionFromFreeMovementWhenItsConditionHolds) {
    ActionInts special = GameAction();
    special[ai::conditionGauge] = 1;  // MP
    // Compare 1 asks for more than the value: 50 MP fails against 50, and 51 passes.
    special[ai::conditionCompare] = 1;
    special[ai::conditionValue] = 50;
    CommandFighter t(GameAction(), special);
    t.f->mp.Set(50, 100, 0);
    // Set beforehand so that clearing it on entry can be seen.
    t.main().hitConfirmed = 1;
    t.f->ControlHuman(Press(INPUT_BUTTON1));
    EXPECT_EQ(t.main().action, t.runningAction);
    t.f->mp.SetValue(51);
    t.f->ControlHuman(Press(INPUT_BUTTON1));
    EXPECT_EQ(t.main().action, t.specialAction);
    EXPECT_EQ(t.main().controlMode, 1);
    EXPECT_EQ(t.main().hitConfirmed, 0);
    EXPECT_EQ(t.main().frame, 0);
}

TEST(EngineHumanControl, EntryConditionsCompareTheNamedGauge) {
    struct Case {
        int gauge, compare, value;
        bool enters;
    };
    // HP 70, MP 20, counter 0 at 5.
    const Case cases[] = {{0, 0, 70, true}, {0, 1, 70, false},  {0, 2, 71, true},
                          {1, 0, 20, true}, {2, 0, 5, true},    {2, 1, 5, false},
                          {2, 7, 5, false}, {NONE, 9, 9, true}, {40, 0, 1, true}};
    // Compare 0 holds for equal values, 1 needs more and 2 needs less, so 70 HP passes "less than
    // 71" but not "more than 70". An unknown compare such as 7 refuses. A gauge of NONE, or a
    // counter that does not exist such as 40, sets no condition. Gauge 2 is counter 0.
    for (const Case& c : cases) {
        ActionInts special = GameAction();
        special[ai::conditionGauge] = c.gauge;
        special[ai::conditionCompare] = c.compare;
        special[ai::conditionValue] = c.value;
        CommandFighter t(GameAction(), special);
        t.f->hp.Set(70, 100, 0);
        t.f->mp.Set(20, 100, 0);
        t.f->AddCounter(Counter(5, 10, 0));
        CCommandResult r;
        r.standAction = t.specialAction;
        // The facing in the result is passed on to the actor when the action is entered.
        r.facing = 1;
        EXPECT_EQ(t.f->TryEnterAction(t.main(), r), c.enters ? 1 : 0) << c.gauge << " " << c.compare;
        if (c.enters) {
            EXPECT_EQ(t.main().facing, 1);
        }
    }
    CommandFighter t(GameAction(), GameAction());
    CCommandResult r;
    r.standAction = 900;  // no such action
    EXPECT_EQ(t.f->TryEnterAction(t.main(), r), 0);
    // The result names no action for stance 4, so the attempt is refused although standAction
    // itself exists.
    t.main().stance = 4;
    r.standAction = t.specialAction;
    EXPECT_EQ(t.f->TryEnterAction(t.main(), r), 0);
}

TEST(EngineHumanControl, CancelRulesAndTheirReasons) {
    struct Case {
        int state, rule, runningLevel, newLevel, hit, low, high, frame;
        CancelCheck expected;
    };
    // State 0 allows a cancel at any time, 1 after a hit and 2 never. Rule 0 takes any action, 1
    // needs a higher level than the running one, 2 a lower and 3 the same; an unknown rule such as
    // 9 refuses. Both ends of the frame range are included, so 3 to 3 allows frame 3, and NONE
    // leaves an end open.
    const Case cases[] = {
        {0, 0, 0, 0, 0, NONE, NONE, 3, CancelCheck::ALLOWED},
        {2, 0, 0, 0, 1, NONE, NONE, 3, CancelCheck::STATE_FORBIDS},
        {1, 0, 0, 0, 0, NONE, NONE, 3, CancelCheck::STATE_FORBIDS},
        {1, 0, 0, 0, 1, NONE, NONE, 3, CancelCheck::ALLOWED},
        {0, 1, 2, 2, 0, NONE, NONE, 3, CancelCheck::RULE_FORBIDS},
        {0, 1, 2, 3, 0, NONE, NONE, 3, CancelCheck::ALLOWED},
        {0, 2, 2, 1, 0, NONE, NONE, 3, CancelCheck::ALLOWED},
        {0, 2, 2, 2, 0, NONE, NONE, 3, CancelCheck::RULE_FORBIDS},
        {0, 3, 2, 2, 0, NONE, NONE, 3, CancelCheck::ALLOWED},
        {0, 3, 2, 3, 0, NONE, NONE, 3, CancelCheck::RULE_FORBIDS},
        {0, 9, 2, 3, 0, NONE, NONE, 3, CancelCheck::RULE_FORBIDS},
        {0, 0, 0, 0, 0, 4, NONE, 3, CancelCheck::OUTSIDE_FRAMES},
        {0, 0, 0, 0, 0, NONE, 2, 3, CancelCheck::OUTSIDE_FRAMES},
        {0, 0, 0, 0, 0, 3, 3, 3, CancelCheck::ALLOWED},
    };
    for (const Case& c : cases) {
        ActionInts running = GameAction();
        running[ai::cancelState] = c.state;
        running[ai::cancelRule] = c.rule;
        running[ai::level] = c.runningLevel;
        running[ai::cancelLow] = c.low;
        running[ai::cancelHigh] = c.high;
        ActionInts special = GameAction();
        special[ai::level] = c.newLevel;
        CommandFighter t(running, special);
        t.main().hitConfirmed = c.hit;
        t.main().frame = c.frame;
        CCommandResult r;
        r.standAction = t.specialAction;
        EXPECT_EQ(t.f->CheckCancel(t.main(), r), c.expected)
            << c.state << " " << c.rule << " " << c.runningLevel << " " << c.newLevel;
    }
    // Rule 4: only the listed actions, and a NONE entry never matches.
    ActionInts listed = GameAction();
    listed[ai::cancelState] = 0;
    listed[ai::cancelRule] = 4;
    // Fills the second entry, so the search has to go on past a first entry that does not match.
    listed[ai::cancelAction + 1] = 1;
    CommandFighter t(listed, GameAction());
    CCommandResult r;
    r.standAction = 1;
    EXPECT_EQ(t.f->CheckCancel(t.main(), r), CancelCheck::ALLOWED);
    r.standAction = 0;
    EXPECT_EQ(t.f->CheckCancel(t.main(), r), CancelCheck::RULE_FORBIDS);
    // The missing action is reported as its own reason instead of being compared with the entries
    // of the list.
    r.standAction = NONE;
    EXPECT_EQ(t.f->CheckCancel(t.main(), r), CancelCheck::NO_ACTION);
}

TEST(EngineHumanControl, ACancelWaitsInTheRingUntilTheHitAndInsideTheFrames) {
    ActionInts running = GameAction();
    running[ai::cancelState] = 1;
    running[ai::cancelRule] = 0;
    CommandFighter t(running, GameAction());
    Actor& m = t.main();
    m.controlMode = 1;
    // A frame after the first one, as the ring does not keep commands from an action's first
    // frame.
    m.frame = 2;
    t.f->ControlHuman(Press(INPUT_BUTTON1));  // matched, but the attack has not hit
    EXPECT_EQ(m.action, t.runningAction);
    // Ten empty readings stay well inside the 60 that the ring remembers.
    for (int i = 0; i < 10; ++i) t.f->ControlHuman(CInputState());
    m.hitConfirmed = 1;
    t.f->ControlHuman(CInputState());  // the remembered command cancels now
    EXPECT_EQ(m.action, t.specialAction);
    EXPECT_EQ(m.controlMode, 1);
    EXPECT_EQ(m.hitConfirmed, 0);
}

TEST(EngineHumanControl, TheRingIsClearedInFreeMovementAndOnTheActionsFirstFrame) {
    ActionInts running = GameAction();
    running[ai::cancelState] = 0;
    running[ai::cancelLow] = 3;  // cancelling only from frame 3
    CommandFighter t(running, GameAction());
    Actor& m = t.main();
    m.controlMode = 1;

    // Frame 2 is too early for the cancel but late enough for the ring to keep the command, which
    // then succeeds in frame 3 without a new press.
    m.frame = 2;
    t.f->ControlHuman(Press(INPUT_BUTTON1));  // remembered during frame 2
    m.frame = 3;
    t.f->ControlHuman(CInputState());
    EXPECT_EQ(m.action, t.specialAction);

    // The running action is put back by hand; the control mode is still 1 after the cancel.
    m.action = t.runningAction;
    m.frame = 0;
    t.f->ControlHuman(Press(INPUT_BUTTON1));  // remembered during frame 0 ...
    m.frame = 1;
    t.f->ControlHuman(CInputState());  // ... and dropped as frame 1 runs
    m.frame = 3;
    t.f->ControlHuman(CInputState());
    EXPECT_EQ(m.action, t.runningAction);

    m.controlMode = 0;  // in free movement only this very reading counts
    t.f->ControlHuman(CInputState());
    EXPECT_EQ(m.action, t.runningAction);
    t.f->ControlHuman(Press(INPUT_BUTTON1));
    EXPECT_EQ(m.action, t.specialAction);
}

TEST(EngineHumanControl, HeldFightersAndCharactersWithoutCommandsDoNothing) {
    CommandFighter t(GameAction(), GameAction());
    // Mode 2 is neither free movement nor a running action, so the command can neither enter nor
    // cancel.
    t.main().controlMode = 2;
    t.f->ControlHuman(Press(INPUT_BUTTON1));
    EXPECT_EQ(t.main().action, t.runningAction);

    TestFighter bare;  // no command list at all
    // The action is compared with its value before the call, so the check does not depend on which
    // action a fresh fighter has.
    int act = bare.main().action;
    bare.f->ControlHuman(Press(INPUT_BUTTON1));
    EXPECT_EQ(bare.main().action, act);
}

}  // namespace
