/*
 * Plays a computer-controlled fighter in small arenas and checks which target it takes, how it
 * walks and turns, and when its attack patterns start, advance and end. Arena builds the fighters
 * around one shared fighter table and one shared effects object. A test puts settings and patterns
 * in place, hands them over with Load, then positions the actors and calls Control for a decision
 * alone, or Step to let time pass as well. Many tests preset a field to a telling value, so that a
 * change or its absence can be seen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineInput.h"
#include "engine/Random.h"
#include "engine_fixture.h"

namespace {

using namespace engine_test;

// Relative to the actor's position, with negative y upwards. An actor at 130, 460 covers 110 to
// 150 across and 380 to 460 down. It is symmetric, so the side the actor faces makes no
// difference.
constexpr CRect4 BODY{-20, -80, 20, 0};
constexpr CRect4 BOX{0, -60, 60, -20};  // a trigger box in front of the fighter

// Besides the position this resets stance, movement mode, control mode, facing and line, so a test
// that needs other values has to set them after the call.
void StandAt(Actor& m, float x, int line = LINE_FRONT) {
    m.x = x;
    m.y = line == LINE_FRONT ? 460.0f : 400.0f;
    m.groundY = TruncToInt(m.y);
    m.groundLine = line;
    m.stance = STANCE_STANDING;
    m.airborne = MOVEMENT_GROUND;
    m.controlMode = CONTROL_FREE;
    m.facing = FACING_RIGHT;
}

// Slot 0 is played by the computer (team 0); slots 1 to n - 1 are opponents of team 1 standing
// far to the right unless a test moves them. Actions: 0 stand, 1 to 4 long actions a pattern or
// line move can start.
struct Arena {
    explicit Arena(int players) : fighters(players) {
        // The player count is a global, so each Arena sets it again for its own number of
        // fighters.
        g_playerCount = players;
        for (int i = 0; i < players; ++i) {
            TestFighter& t = fighters[i];
            table[i] = t.f.get();
            t.f->fighterTable = &table;
            t.f->effects = &effects;
            t.f->slot = i;
            t.f->team = i == 0 ? 0 : 1;
            t.f->hp.Set(100, 100, 0);
            t.AddPlainAction(Motion(50));
            // Actions get their index in the order they are added: the plain one is 0 and these
            // are 1 to 4. A single frame of 50 outlasts the few steps a test runs.
            for (int a = 1; a <= 4; ++a) t.AddAction(Cancellable(), Motion(50));
            StandAt(t.main(), 600.0f);
            t.main().neutralAction = t.main().walkAction = 0;
        }
        me().controlDevice = ComputerControlDevice();
        me().cpuTarget = 1;
        me().AddCommandList();
        // The loop has put slot 0 at 600 with the others; moving it to 100 leaves every opponent
        // 500 away.
        StandAt(self(), 100.0f);
    }
    // Actions made this way can be cancelled at any time into any action, so the next item of a
    // pattern can start while the previous action is still running.
    static ActionInts Cancellable() {
        ActionInts a = GameAction();
        a[ai::cancelState] = CANCEL_ANY_TIME;
        a[ai::cancelRule] = CANCEL_INTO_ANY;
        return a;
    }
    // The computer's block: target rule, distance, line move action, guard rate.
    CCpuSettings& Settings(int targetRule, int distance) {
        block.targetRule = targetRule;
        block.distance = distance;
        // Returned by reference so that a test can set a further field in the same statement, as
        // done for lineMoveAction.
        return block;
    }
    // Queues a pattern that reaches the fighter only in Load, so it has to be called before that.
    // The rate is a chance in 10000, and the default is a single item with action 1 and a time of
    // 5.
    void Pattern(int kind, int rate, std::initializer_list<CCpuPatternItem> items = {{1, 5}}) {
        CCpuPattern p;
        p.rectKind = kind;
        p.box[0] = BOX.left, p.box[1] = BOX.top, p.box[2] = BOX.right, p.box[3] = BOX.bottom;
        p.rate = rate;
        patterns.push_back({p, std::vector<CCpuPatternItem>(items)});
    }
    // Gives the computer its block; done once, before the first step.
    void Load() {
        me().AddCpuSettings(block);
        // AddCpuItem names no pattern, so the items of one pattern have to follow it before the
        // next pattern is added.
        for (const auto& [p, items] : patterns) {
            me().AddCpuPattern(p);
            for (const CCpuPatternItem& item : items) me().AddCpuItem(item);
        }
    }
    void Step() {
        // The decision comes before the ticks, so an action started in a step already advances by
        // one tick in that same step.
        me().Control();
        for (TestFighter& t : fighters) t.f->Tick();
    }
    Fighter& me() { return *fighters[0].f; }
    Actor& self() { return fighters[0].main(); }
    Fighter& other(int i) { return *fighters[i].f; }
    Actor& body(int i) { return fighters[i].main(); }
    void Hurtable(int i) {
        body(i).rects.upperHurtRectOn[0] = 1;
        body(i).rects.upperHurtRect[0] = BODY;
    }

    std::vector<TestFighter> fighters;
    FighterTable table{};
    BattleEffects effects;
    CCpuSettings block;
    std::vector<std::pair<CCpuPattern, std::vector<CCpuPatternItem>>> patterns;
};

TEST(EngineComputerControl, ATargetOutOfPlayOrOnTheOwnTeamIsDrawnAgain) {
    struct Case {
        int start;
        bool slot1Empty;
    };
    // With slot 1 out of play and slot 0 being the computer itself, slot 2 is the one valid
    // target, whatever numbers are drawn. The starts cover a fighter without a main actor, the own
    // slot, an empty table entry and slot 5, which is beyond the three players.
    for (Case c : {Case{1, false}, Case{0, false}, Case{1, true}, Case{5, false}}) {
        SeedRandom(3);
        Arena arena(3);
        arena.Settings(5, 0);  // a rule that keeps the target
        arena.Load();
        arena.other(1).mainActor = nullptr;  // out of play
        if (c.slot1Empty) arena.table[1] = nullptr;
        arena.me().cpuTarget = c.start;
        arena.me().Control();
        EXPECT_EQ(arena.me().cpuTarget, 2) << c.start << c.slot1Empty;
    }
}

TEST(EngineComputerControl, TargetRulesTakeTheLowestOrHighestHpAndKeepTheFirstOfEqualOnes) {
    struct Case {
        int rule, start, expected;
    };
    // Rule 0 looks for the lowest HP: slots 2 and 4 share 30, so either is kept as the current
    // target, while a start from slot 1 takes slot 2, the first of them. Rule 1 looks for the
    // highest and finds slot 1 with 50. Rule 7 keeps the target.
    const Case cases[] = {{0, 2, 2}, {0, 4, 4}, {0, 1, 2}, {1, 2, 1}, {1, 4, 1}, {7, 4, 4}};
    for (const Case& c : cases) {
        Arena arena(5);
        arena.Settings(c.rule, 0);
        arena.Load();
        // Slot 0 has the highest HP of all, so rule 1 would give 0 if the computer counted itself.
        const int hp[] = {100, 50, 30, 10, 30};
        for (int i = 0; i < 5; ++i) arena.other(i).hp.SetValue(hp[i]);
        arena.other(3).team = 0;  // a team mate with the least HP is never targeted
        arena.me().cpuTarget = c.start;
        arena.me().Control();
        EXPECT_EQ(arena.me().cpuTarget, c.expected) << c.rule << " from " << c.start;
    }
}

TEST(EngineComputerControl, AnOpponentCloseOnTheSameLineOverridesTheTarget) {
    struct Case {
        float nearX;
        int nearLine, distance, expected;
    };
    const Case cases[] = {
        {180, LINE_FRONT, 100, 2},  // 80 pixels within 100 beats the target 300 away
        {180, LINE_BACK, 100, 1},   // not on the fighter's line
        {180, LINE_FRONT, 80, 1},   // not below the distance
        {20, LINE_FRONT, 100, 2},   // on the other side
    };
    for (const Case& c : cases) {
        Arena arena(3);
        // Rule 5 keeps the target, which starts as slot 1, so a change to slot 2 can only come
        // from its closeness.
        arena.Settings(5, c.distance);
        arena.Load();
        StandAt(arena.body(1), 400);
        StandAt(arena.body(2), c.nearX, c.nearLine);
        arena.me().Control();
        EXPECT_EQ(arena.me().cpuTarget, c.expected) << c.nearX << " " << c.nearLine << " " << c.distance;
    }
}

TEST(EngineComputerControl, MovementStateWalksToTheTargetAndTurnsToItWithinTheDistance) {
    struct Case {
        float targetX;
        int airborne, stance, controlMode;
        int state, facing;
    };
    // The fighter stands at 100 and the distance is 100. A target at 250 is 150 away and is walked
    // to without turning. One at 200 is exactly 100 away, which counts as within the distance, so
    // the fighter stops and turns instead. Turning needs free control, and a target at the same x
    // leaves the facing as it was.
    const Case cases[] = {
        {250, MOVEMENT_GROUND, STANCE_STANDING, CONTROL_FREE, MOVE_WALK_RIGHT, FACING_LEFT},
        {-50, MOVEMENT_GROUND, STANCE_STANDING, CONTROL_FREE, MOVE_WALK_LEFT, FACING_LEFT},
        {200, MOVEMENT_GROUND, STANCE_STANDING, CONTROL_FREE, MOVE_NEUTRAL, FACING_RIGHT},
        {0, MOVEMENT_GROUND, STANCE_CROUCHING, CONTROL_FREE, MOVE_NEUTRAL, FACING_LEFT},
        {100, MOVEMENT_GROUND, STANCE_STANDING, CONTROL_FREE, MOVE_NEUTRAL, FACING_LEFT},  // level
        {200, MOVEMENT_GROUND, STANCE_STANDING, CONTROL_ACTION, MOVE_NEUTRAL, FACING_LEFT},
        {250, MOVEMENT_GROUND, STANCE_AIRBORNE, CONTROL_FREE, MOVE_FALL, FACING_LEFT},
        {250, MOVEMENT_AIR, STANCE_AIRBORNE, CONTROL_FREE, MOVE_NEUTRAL, FACING_LEFT},
        {250, 5, STANCE_STANDING, CONTROL_FREE, 99, FACING_LEFT},  // another mode changes nothing
    };
    for (const Case& c : cases) {
        Arena arena(2);
        arena.Settings(5, 100);
        arena.Load();
        // None of the movement rules gives 99, so it shows whether the state was written at all.
        arena.me().movementState = 99;
        Actor& m = arena.self();
        m.airborne = c.airborne;
        m.stance = c.stance;
        m.controlMode = c.controlMode;
        m.facing = FACING_LEFT;
        StandAt(arena.body(1), c.targetX);
        arena.me().Control();
        EXPECT_EQ(arena.me().movementState, c.state) << c.targetX << " " << c.airborne << c.stance;
        EXPECT_EQ(m.facing, c.facing) << c.targetX << " " << c.controlMode;
    }
}

TEST(EngineComputerControl, ATargetOnTheOtherLineStartsTheLineMoveFromFreeMovement) {
    struct Case {
        int targetLine, controlMode, lineMove;
        bool moves;
    };
    // The move needs all three at once: a target on the other line, free control and a line move
    // action that is not NONE. Each later case takes one of them away.
    const Case cases[] = {
        {LINE_BACK, CONTROL_FREE, 3, true},
        {LINE_FRONT, CONTROL_FREE, 3, false},
        {LINE_BACK, CONTROL_ACTION, 3, false},
        {LINE_BACK, CONTROL_FREE, NONE, false},
    };
    for (const Case& c : cases) {
        Arena arena(2);
        arena.Settings(5, 0).lineMoveAction = c.lineMove;
        arena.Load();
        StandAt(arena.body(1), 600, c.targetLine);
        arena.self().controlMode = c.controlMode;
        // Starting an action clears this flag, so a flag still at 1 shows that nothing was
        // started.
        arena.self().hitConfirmed = 1;
        arena.me().Control();
        EXPECT_EQ(arena.self().action, c.moves ? 3 : 0) << c.targetLine << c.controlMode << c.lineMove;
        EXPECT_EQ(arena.self().controlMode, c.moves ? CONTROL_ACTION : c.controlMode);
        EXPECT_EQ(arena.self().hitConfirmed, c.moves ? 0 : 1);
    }
}

TEST(EngineComputerControl, EachRectangleKindStartsItsPattern) {
    // The box covers 100 to 160 across and 400 to 440 down; the candidate stands at 130.
    struct Case {
        const char* name;
        int kind;
        // Runs after slot 1 has been placed at 130, so a case can change the line or any other
        // field that StandAt sets.
        void (*setUp)(Arena&);
        bool chosen;
    };
    // A hurt rectangle counts only for an opponent on the own line who is not stunned, whereas
    // pictures and guard rectangles of a team mate count as well.
    const Case cases[] = {
        {"hurt", RANGE_HURT, [](Arena& a) { a.Hurtable(1); }, true},
        {"hurt of a stunned opponent", RANGE_HURT,
         [](Arena& a) {
             a.Hurtable(1);
             a.body(1).stunTime = 1;
         },
         false},
        {"hurt of a team mate", RANGE_HURT,
         [](Arena& a) {
             a.Hurtable(1);
             a.other(1).team = 0;
         },
         false},
        {"hurt on the other line", RANGE_HURT,
         [](Arena& a) {
             a.Hurtable(1);
             a.body(1).groundLine = LINE_BACK;
         },
         false},
        {"picture of a team mate", RANGE_PICTURE,
         [](Arena& a) {
             a.other(1).team = 0;
             // A picture of 40 by 80 at screen position 110, 380 takes up the same area as BODY
             // around 130, 460.
             a.other(1).sprites[3].Create(40, 80);
             a.body(1).picture = 3;
             a.body(1).screenX = 110;
             a.body(1).screenY = 380;
         },
         true},
        {"no picture", RANGE_PICTURE,
         [](Arena& a) {
             // The screen position is the same as in the case before, so the missing picture alone
             // decides.
             a.body(1).picture = NONE;
             a.body(1).screenX = 110;
             a.body(1).screenY = 380;
         },
         false},
        {"attack of a sprite", RANGE_ATTACK,
         [](Arena& a) {
             Actor t;
             t.kind = ACTOR_SPAWNED;
             // SpawnActor returns an index, and the fields are set on the stored actor found
             // through it, not on `t`.
             Actor& s = *a.other(1).spawned[a.other(1).SpawnActor(t)];
             s.x = 130;
             s.y = 460;
             s.groundLine = LINE_FRONT;
             // Uses the second attack rectangle, so a search that looked only at the first one
             // would miss it.
             s.rects.attackRectOn[1] = 1;
             s.rects.attackRect[1] = BODY;
         },
         true},
        {"attack of a main actor on the other line", RANGE_ATTACK,
         [](Arena& a) {
             a.body(1).groundLine = LINE_BACK;
             a.body(1).rects.attackRectOn[0] = 1;
             a.body(1).rects.attackRect[0] = BODY;
         },
         false},
        {"guard of a team mate", RANGE_GUARD,
         [](Arena& a) {
             a.other(1).team = 0;
             a.body(1).rects.guardRectOn = 1;
             a.body(1).rects.guardRect = BODY;
         },
         true},
        {"guard switched off", RANGE_GUARD, [](Arena& a) { a.body(1).rects.guardRect = BODY; }, false},
    };
    for (const Case& c : cases) {
        // Without slot 2 the cases that turn slot 1 into a team mate would leave no opponent, and
        // then no pattern is started at all.
        Arena arena(3);  // slot 2 stays an opponent far away
        arena.Settings(5, 0);
        arena.Pattern(RANGE_HURT, 0);  // tested first, never chosen
        // A rate of 10000 passes on every draw, so the overlap alone decides.
        arena.Pattern(c.kind, 10000);
        arena.Load();
        StandAt(arena.body(1), 130);
        c.setUp(arena);
        arena.me().Control();
        EXPECT_EQ(arena.me().cpuPatternRunning, c.chosen ? 1 : 0) << c.name;
        EXPECT_EQ(arena.me().cpuPatternIndex, c.chosen ? 1 : 0) << c.name;
        // The flag is 1 whether or not a pattern was chosen, so it cannot tell if one is running;
        // cpuPatternRunning does that.
        EXPECT_EQ(arena.me().cpuItemPending, 1) << c.name;
    }
}

TEST(EngineComputerControl, ThePatternRateIsAChanceInTenThousand) {
    // Seed 1 draws 41, then 18467: 41 is below 5000 and 8467 is not.
    struct Case {
        int rate, draws;
        int chosen;
    };
    // The draw is taken modulo 10000 and has to be below the rate. With 8467 the first draw, 41,
    // passes and the second, 18467, leaves exactly 8467 and fails, so one of two is chosen. The
    // largest remainder is 9999, which is why 10000 never fails.
    for (Case c : {Case{10000, 200, 200}, Case{0, 200, 0}, Case{5000, 1, 1}, Case{8467, 2, 1}}) {
        Arena arena(2);
        arena.Settings(5, 0);
        arena.Pattern(RANGE_HURT, c.rate);
        arena.Load();
        StandAt(arena.body(1), 130);
        arena.Hurtable(1);
        SeedRandom(1);  // after the fighters, whose construction draws their first target
        int chosen = 0;
        for (int i = 0; i < c.draws; ++i) {
            // A running pattern would be continued instead of drawn again, so it is stopped before
            // each call.
            arena.me().cpuPatternRunning = 0;
            arena.me().Control();
            chosen += arena.me().cpuPatternRunning;
        }
        EXPECT_EQ(chosen, c.chosen) << c.rate;
    }
}

TEST(EngineComputerControl, ItemsStartInTurnAndAPauseHoldsItsSteps) {
    Arena arena(2);
    arena.Settings(5, 0);
    // An item with the action NONE is a pause, and its second number is the time it lasts.
    arena.Pattern(RANGE_HURT, 10000, {{1, 0}, {NONE, 2}, {2, 0}});
    arena.Load();
    StandAt(arena.body(1), 130);
    arena.Hurtable(1);
    std::vector<int> actions, items;
    for (int step = 0; step < 8; ++step) {
        arena.Step();
        actions.push_back(arena.self().action);
        // The item index is 0 both for the first item and after the end, so -1 marks the steps
        // without a running pattern.
        items.push_back(arena.me().cpuPatternRunning ? arena.me().cpuItemIndex : -1);
    }
    // Chosen in step 0; item 0 starts in step 1 and the pause follows two steps after that start.
    // The pause counts from the same start and is over in step 4; the last item starts as a
    // cancel in step 5 and the pattern ends in step 6.
    EXPECT_EQ(actions, (std::vector<int>{0, 1, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(items, (std::vector<int>{0, 0, 1, 1, 2, 2, -1, -1}));
}

TEST(EngineComputerControl, AnItemStartedAsACancelStartsOnce) {
    Arena arena(2);
    arena.Settings(5, 0);
    arena.Pattern(RANGE_HURT, 10000, {{1, 0}, {2, 20}});
    arena.Load();
    // Action 2 may cancel into itself; its frames pass one a step.
    arena.me().actions[2]->DeleteFrames();
    // Ten short frames outlast the test, so a second start would show as a frame number below the
    // expected one.
    for (int i = 0; i < 10; ++i) arena.me().actions[2]->AddFrame(Motion(1));
    StandAt(arena.body(1), 130);
    arena.Hurtable(1);
    for (int step = 0; step < 9; ++step) arena.Step();
    // Started in step 3 and never again: six of its frames have passed.
    EXPECT_EQ(arena.self().action, 2);
    EXPECT_EQ(arena.self().frame, 6);
    // The item's time of 20 is not over after nine steps, so the pattern is still waiting in it.
    EXPECT_EQ(arena.me().cpuItemIndex, 1);
}

TEST(EngineComputerControl, ACancelRefusedBeforeAHitEndsThePattern) {
    struct Case {
        int cancelState, hitConfirmed;
        bool ends;
    };
    // Waiting for a hit that has not come ends the pattern; with the hit confirmed, action 2
    // starts and the pattern goes on. An action that can never be cancelled starts nothing, but
    // leaves the pattern running.
    for (Case c :
         {Case{CANCEL_AFTER_HIT, 0, true}, Case{CANCEL_AFTER_HIT, 1, false}, Case{CANCEL_NEVER, 0, false}}) {
        Arena arena(2);
        arena.Settings(5, 0);
        arena.Pattern(RANGE_HURT, 10000, {{2, 30}});
        arena.Load();
        arena.me().actions[1]->cancelState = c.cancelState;
        arena.self().action = 1;
        arena.self().controlMode = CONTROL_ACTION;
        arena.self().hitConfirmed = c.hitConfirmed;
        // The pattern is set running by hand with its first item due, so this one call goes
        // straight to the cancel from action 1.
        arena.me().cpuPatternRunning = 1;
        arena.me().cpuItemPending = 1;
        arena.me().Control();
        EXPECT_EQ(arena.me().cpuPatternRunning, c.ends ? 0 : 1) << c.cancelState << c.hitConfirmed;
        EXPECT_EQ(arena.self().action, c.cancelState == CANCEL_AFTER_HIT && c.hitConfirmed ? 2 : 1);
    }
}

TEST(EngineComputerControl, APatternOrItemThatNoLongerExistsEndsThePattern) {
    struct Case {
        int pattern, item;
        bool withItems;
    };
    // One pattern with one item is loaded, so pattern 3, pattern -1 and item 7 do not exist. In
    // the last case the pattern is there but has no items, so even item 0 is missing.
    for (Case c : {Case{3, 0, true}, Case{-1, 0, true}, Case{0, 7, true}, Case{0, 0, false}}) {
        Arena arena(2);
        arena.Settings(5, 0);
        if (c.withItems) {
            arena.Pattern(RANGE_HURT, 10000);
        } else {
            // The empty list has to be passed, as leaving it out would give the pattern the
            // default item.
            arena.Pattern(RANGE_HURT, 10000, {});
        }
        arena.Load();
        arena.me().cpuPatternRunning = 1;
        arena.me().cpuPatternIndex = c.pattern;
        arena.me().cpuItemIndex = c.item;
        arena.me().cpuItemPending = 1;
        arena.me().Control();
        EXPECT_EQ(arena.me().cpuPatternRunning, 0) << c.pattern << " " << c.item;
        EXPECT_EQ(arena.me().cpuItemIndex, 0);
        EXPECT_EQ(arena.self().action, 0);
    }
}

TEST(EngineComputerControl, NoPatternRunsDuringTheHitStopNorWithoutOpponents) {
    for (bool frozen : {true, false}) {
        Arena arena(2);
        arena.Settings(5, 100);
        arena.Pattern(RANGE_HURT, 10000);
        arena.Load();
        // 200 away is beyond the distance of 100, so walking to the right is the expected
        // movement.
        StandAt(arena.body(1), 300);
        arena.Hurtable(1);
        // From 300 the rectangle reaches 50 to 320 and so overlaps the box at 100 to 160. Without
        // the overlap the test would pass even if the stop had no effect.
        arena.body(1).rects.upperHurtRect[0] = CRect4{-250, -80, 20, 0};  // reaches into the box
        if (frozen) {
            arena.effects.stopTime = 4;
        } else {
            // Slot 1 was the sole opponent, so as a team mate it leaves the computer without any
            // target.
            arena.other(1).team = 0;
        }
        arena.me().Control();
        EXPECT_EQ(arena.me().cpuPatternRunning, 0) << frozen;
        // The stop still lets the fighter walk to its target; with no opponent nothing runs.
        EXPECT_EQ(arena.me().movementState, frozen ? MOVE_WALK_RIGHT : MOVE_NEUTRAL) << frozen;
    }
}

}  // namespace
