/*
 * Steps a Fighter through short hand-built actions and checks what its actors show, how they move
 * and when they go away. A test appends frames with AddPlainAction, points the main actor or a
 * spawned sprite at the returned action number, then calls Tick once per simulated step. Motion
 * frames use up steps, while counter, goto, spawn and effect frames run within the step that
 * reaches them. Free movement picks a new action when movementState differs from
 * prevMovementState, so tests that want to keep their own action in mode 0 make the two equal
 * first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineInput.h"
#include "engine_fixture.h"

namespace {

using namespace engine_test;

// Serves as a visit counter in the tests: the frame takes no time, so the counter's value tells
// how often the actor has passed it.
FrameBuilder AddToCounter(int counter, int amount) {
    return FrameBuilder(FRAME_COUNTER)
        .Set(fi::counterOp, 1)
        .Set(fi::counter, counter)
        .Set(fi::operand, amount);
}

// Rewinds the actor so that the next Tick runs frame 0 of the action at once. With controlMode 0
// the action loops as free movement; with 1 it is played to its end, after which the mode falls
// back to 0.
void Start(Actor& a, int action, int controlMode) {
    a.action = action;
    a.frame = 0;
    a.wait = 0;
    a.controlMode = controlMode;
}

// One pass is 2 steps of picture 10 and 3 of picture 12, so the pattern repeats after five steps.
// The counter frame lies between them and runs in the step that first shows 12, which is why the
// count rises at the third and eighth entries and not in a step of its own.
TEST(EngineTick, ALoopingActionShowsEachPictureForItsWaitAndInstantFramesTakeNoTime) {
    TestFighter t;
    t.f->AddCounter(Counter(0, 100, 0));
    int act = t.AddPlainAction(Motion(2, 10), AddToCounter(0, 1), Motion(3, 12));
    Start(t.main(), act, 0);
    // Equal states mean no change of movement; otherwise Tick would choose a movement action in
    // place of the one just started.
    t.f->movementState = t.f->prevMovementState = 0;
    std::vector<int> pictures, counts;
    for (int step = 0; step < 10; ++step) {
        t.f->Tick();
        pictures.push_back(t.main().picture);
        counts.push_back(t.f->counters[0]->value);
    }
    EXPECT_EQ(pictures, (std::vector<int>{10, 10, 12, 12, 12, 10, 10, 12, 12, 12}));
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 2, 2, 2}));
}

// The goto names frame 1 of the target, so picture 70 is skipped and 71 appears without a lost
// step. Picture 60, after the goto, is not reached.
TEST(EngineTick, ABranchReachesItsTargetFrameInTheSameStep) {
    TestFighter t;
    int target = t.AddPlainAction(Motion(5, 70), Motion(5, 71));
    int start = t.AddPlainAction(FrameBuilder(FRAME_GOTO).Target(fi::gotoTarget, target, 1), Motion(5, 60));
    Start(t.main(), start, 0);
    t.f->movementState = t.f->prevMovementState = 0;
    t.f->Tick();
    EXPECT_EQ(t.main().action, target);
    EXPECT_EQ(t.main().picture, 71);
    // The index already points past the Motion being shown: the jump lands on frame 1, and running
    // it leaves 2.
    EXPECT_EQ(t.main().frame, 2);
    // The actor was started in mode 0, so this 1 comes from the branch: the target plays as an
    // action that ends, not as looping movement.
    EXPECT_EQ(t.main().controlMode, 1);
}

// Follows one full cycle: a changed movement state selects the jump, the jump runs out, and the
// end resets the state memory so that the next Tick selects again.
TEST(EngineTick, AnActionEndsIntoFreeMovementAndTheMovementActionIsChosenAfresh) {
    TestFighter t;
    int neutral = t.AddPlainAction(Motion(1, 1));
    int jump = t.AddPlainAction(Motion(2, 30));
    t.main().neutralAction = neutral;
    t.main().upJumpAction = jump;
    t.main().airborne = 0;
    Start(t.main(), neutral, 0);
    // NONE differs from state 3 below, which forces a choice in the first Tick.
    t.f->prevMovementState = NONE;
    t.f->movementState = 3;
    t.f->Tick();
    EXPECT_EQ(t.main().action, jump);
    EXPECT_EQ(t.main().controlMode, 1);
    t.f->Tick();
    EXPECT_EQ(t.main().picture, 30);
    // Set in the middle of the jump so that the checks below can show the action's end clearing
    // both.
    t.main().stunTime = 9;
    t.main().inHitReaction = 1;
    t.f->Tick();  // the jump's end
    EXPECT_EQ(t.main().controlMode, 0);
    EXPECT_EQ(t.main().stunTime, 0);
    EXPECT_EQ(t.main().inHitReaction, 0);
    // This reset is what makes an unchanged state count as new. Without it a player still holding
    // the same direction would get no action after the jump.
    EXPECT_EQ(t.f->prevMovementState, NONE);
    t.f->movementState = 3;
    t.main().upJumpAction = NONE;  // still state 3: the neutral action is chosen afresh
    t.f->Tick();
    EXPECT_EQ(t.main().action, neutral);
    EXPECT_EQ(t.f->prevMovementState, 3);
}

// Runs the ground and air choosers over their states with each action field holding its own
// number, so a wrong pick shows up as a wrong number. On the ground, state 4 is the forward jump
// for facing 0 and the back jump for facing 1, and state 5 mirrors it; the jumps leave facing
// alone. Walking and the sideways or diagonal air moves turn the actor instead, for example ground
// state 2 turns facing 0 into 1.
TEST(EngineTick, MovementTablesPickTheActionForEachState) {
    struct Case {
        int airborne, state, facingBefore;
        // The ground jumps and the fall expect mode 1, since they play to their end; the other
        // rows stay in mode 0.
        int expectedAction, expectedFacing, expectedMode;
    };
    // Actions: 0 neutral, 1 walk, 2 up jump, 3 forward jump, 4 back jump, 5 crouch, 6 fall,
    // 7 air neutral, 8 side, 9 up, 10 down, 11 diagonal up, 12 diagonal down.
    const Case cases[] = {
        {0, 0, 1, 0, 1, 0},  {0, 1, 1, 1, 0, 0},  {0, 2, 0, 1, 1, 0},  {0, 3, 0, 2, 0, 1},
        {0, 4, 0, 3, 0, 1},  {0, 4, 1, 4, 1, 1},  {0, 5, 1, 3, 1, 1},  {0, 5, 0, 4, 0, 1},
        {0, 6, 0, 5, 0, 0},  {0, 7, 0, 6, 0, 1},  {1, 0, 0, 7, 0, 0},  {1, 1, 1, 8, 0, 0},
        {1, 2, 0, 8, 1, 0},  {1, 3, 0, 9, 0, 0},  {1, 4, 0, 10, 0, 0}, {1, 5, 1, 11, 0, 0},
        {1, 6, 0, 11, 1, 0}, {1, 7, 1, 12, 0, 0}, {1, 8, 0, 12, 1, 0},
    };
    for (const Case& c : cases) {
        Actor a;
        int n = 0;
        // The order of this list gives the numbers 0 to 12 used in expectedAction, so a field
        // inserted here shifts the table's later values.
        for (int* field : {&a.neutralAction, &a.walkAction, &a.upJumpAction, &a.forwardJumpAction,
                           &a.backJumpAction, &a.crouchMoveAction, &a.fallAction, &a.airNeutralAction,
                           &a.airSideMoveAction, &a.airUpMoveAction, &a.airDownMoveAction,
                           &a.airDiagonalUpMoveAction, &a.airDiagonalDownMoveAction}) {
            *field = n++;
        }
        a.facing = c.facingBefore;
        a.controlMode = 0;
        // Nonzero frame and wait make the rewind to 0 visible in the checks below.
        a.frame = 4;
        a.wait = 3;
        if (c.airborne == 0) {
            ChooseGroundMovementAction(a, c.state);
        } else {
            ChooseAirMovementAction(a, c.state);
        }
        EXPECT_EQ(a.action, c.expectedAction) << c.airborne << "/" << c.state;
        EXPECT_EQ(a.facing, c.expectedFacing) << c.airborne << "/" << c.state;
        EXPECT_EQ(a.controlMode, c.expectedMode) << c.airborne << "/" << c.state;
        EXPECT_EQ(a.frame, 0);
        EXPECT_EQ(a.wait, 0);
    }
    Actor unset;
    unset.neutralAction = 40;
    ChooseGroundMovementAction(unset, 3);  // no jump: the neutral action, still free movement
    EXPECT_EQ(unset.action, 40);
    EXPECT_EQ(unset.controlMode, 0);
    // A value that differs from the neutral action 40 tells "left alone" apart from "fell back to
    // neutral".
    unset.action = 5;
    ChooseGroundMovementAction(unset, 8);  // nothing for state 8 on the ground
    EXPECT_EQ(unset.action, 5);
}

// A stop has two phases: while stopDelay lasts everything still runs, then stopTime holds the
// actors and the timer. A velocity of 60 moves an actor by 1 per step, so positions count the
// steps that an actor really ran.
TEST(EngineTick, TheHitStopFreezesTheMainActorTimerAndMostSprites) {
    TestFighter t;
    int still = t.AddPlainAction(Motion(1, 5).Set(fi::velocityX, 60));
    int sprite = t.AddPlainAction(Motion(100, 6).Set(fi::velocityX, 60));
    Start(t.main(), still, 0);
    t.main().x = 100;
    t.f->movementState = t.f->prevMovementState = 0;
    t.f->timer.Set(0, 30000, 0);
    t.f->timerOn = 1;
    t.f->timer.Set(0, 30000, 0);
    Actor s;
    s.kind = 2;
    s.coordMode = 0;
    s.x = 100;
    s.action = sprite;
    s.ignoresTimeStop = 1;
    t.f->SpawnActor(s);
    // The second sprite differs from the first only in this flag, so their different end positions
    // come from it alone.
    s.ignoresTimeStop = 0;
    t.f->SpawnActor(s);
    t.effects.stopDelay = 3;
    t.effects.stopTime = 40;
    // Delays 3, 2 and 1 are seen by the three Ticks, and none of them freezes: the timer reaches 3
    // and the main actor 103. Tick does not count the delay or the stop down itself, so the test
    // has to.
    for (int step = 0; step < 3; ++step) {
        t.f->Tick();
        --t.effects.stopDelay;  // what the battle step counts
    }
    EXPECT_EQ(t.f->timer.value, 3);
    EXPECT_FLOAT_EQ(t.main().x, 103.0f);
    for (int step = 0; step < 40; ++step) {
        t.f->Tick();
        --t.effects.stopTime;
    }
    EXPECT_EQ(t.f->timer.value, 3);
    EXPECT_FLOAT_EQ(t.main().x, 103.0f);
    // 100 plus 3 steps of delay plus 40 steps of stop; the other sprite stays at the 103 it had
    // when the stop took hold.
    EXPECT_FLOAT_EQ(t.f->spawned[0]->x, 143.0f);  // keeps running through the stop
    EXPECT_FLOAT_EQ(t.f->spawned[1]->x, 103.0f);
}

// The stop is looked up again before each sprite and not once per step, so a frame that starts or
// ends it affects the actors that come later in the same Tick.
TEST(EngineTick, TheHitStopIsTestedForEachSpriteInTurn) {
    // With no delay the new stop time counts from the moment the frame runs.
    auto stop = [](int time) {
        return FrameBuilder(FRAME_SCREEN_EFFECT).Set(fi::stopDelay, 0).Set(fi::stopTime, time);
    };
    auto waitingSprite = [](TestFighter& t, int action, int ignoresStop) {
        Actor s;
        s.kind = ACTOR_SPAWNED;
        s.coordMode = COORD_ABSOLUTE;
        s.x = 100;
        s.velocityX = 60;
        s.action = action;
        // A long wait keeps the sprite from running a frame of its own. Whether it was updated
        // then shows in two values: x goes from 100 to 101 and wait from 99 to 98 if it ran, and
        // both stay if it was frozen.
        s.wait = 99;
        s.ignoresTimeStop = ignoresStop;
        t.f->SpawnActor(s);
    };
    {
        // The main actor starts a stop: the waiting sprite stands still in that very step.
        TestFighter t;
        int starts = t.AddPlainAction(stop(40), Motion(100, 1));
        int still = t.AddPlainAction(Motion(100, 2));
        Start(t.main(), starts, CONTROL_ACTION);
        waitingSprite(t, still, 0);
        t.f->Tick();
        ASSERT_EQ(t.effects.stopTime, 40);
        EXPECT_FLOAT_EQ(t.f->spawned[0]->x, 100.0f);
        EXPECT_EQ(t.f->spawned[0]->wait, 99);
    }
    {
        // In a frozen step sprite 0, running through the stop, ends it: sprite 1 runs.
        TestFighter t;
        int ends = t.AddPlainAction(stop(0), Motion(100, 1));
        int waiting = t.AddPlainAction(Motion(100, 2));
        t.effects.stopTime = 40;
        Actor first;
        first.kind = ACTOR_SPAWNED;
        first.action = ends;
        first.ignoresTimeStop = 1;
        // The order of spawning matters: this sprite has to come before the waiting one in the
        // list for its stop(0) to be seen in the same step.
        t.f->SpawnActor(first);
        waitingSprite(t, waiting, 0);
        t.f->Tick();
        ASSERT_EQ(t.effects.stopTime, 0);
        EXPECT_FLOAT_EQ(t.f->spawned[1]->x, 101.0f);
        EXPECT_EQ(t.f->spawned[1]->wait, 98);
    }
}

// Four sprites cover the outcomes: one whose action runs out, one that crosses the right edge, one
// far down but still kept, and one without an action.
TEST(EngineTick, SpritesEndWithTheirActionOrWhenTheyLeaveTheArea) {
    TestFighter t;
    int once = t.AddPlainAction(Motion(2, 1));
    int flying = t.AddPlainAction(Motion(100, NONE));
    Start(t.main(), once, 0);
    t.f->movementState = t.f->prevMovementState = 0;
    Actor s;
    s.kind = 2;
    s.keepOnScreen = 0;
    s.action = once;
    t.f->SpawnActor(s);
    s.action = flying;
    // Exactly on the edge; the velocity of 60 carries it to 1281 in the first step, which is past
    // the limit.
    s.x = 1280;
    s.velocityX = 60;
    t.f->SpawnActor(s);
    s.x = 0;
    s.y = 900;
    s.velocityX = 0;
    t.f->SpawnActor(s);
    s.action = NONE;  // no such action: removed at once
    t.f->SpawnActor(s);
    t.f->Tick();
    ASSERT_EQ(t.f->spawnedCount, 2);  // the one past x 1280 and the one without an action are gone
    // The sprite spawned third now has index 1, because the list closes up over removed sprites.
    EXPECT_EQ(t.f->spawned[1]->screenY, 900);
    t.f->Tick();
    t.f->Tick();
    EXPECT_EQ(t.f->spawnedCount, 1);  // its action ended
    EXPECT_EQ(t.f->spawned[0]->action, flying);
}

// Spawning does not clamp the position; the check for leaving the area comes with the next Tick.
TEST(EngineTick, ASpriteSpawnedFarAwayKeepsItsPositionAndIsRemovedAsOffScreen) {
    TestFighter t;
    int sprite = t.AddPlainAction(Motion(100, NONE));
    Start(t.main(), t.AddPlainAction(Motion(100, NONE)), CONTROL_ACTION);
    t.main().x = 100;
    RunOne(t,
           FrameBuilder(FRAME_ADD_SPRITE)
               .Set(fi::spawnCoordMode, COORD_ABSOLUTE)
               .Set(fi::spawnX, 20000000)
               .Set(fi::spawnY, 300)
               .Set(fi::keepOnScreen, 0)
               .Target(fi::spawnTarget, sprite, 0),
           t.main());
    ASSERT_EQ(t.f->spawnedCount, 1);
    // Floats above 2^24 hold only even whole numbers, and 20000000 is even, so an exact comparison
    // works here.
    EXPECT_EQ(t.f->spawned[0]->x, 20000000.0f);
    t.f->Tick();
    EXPECT_EQ(t.f->spawnedCount, 0);
}

// At ground height, movement state 6 gives stance 2 and state 1 gives stance 1. Being above the
// ground or in a bouncing action gives 0, whatever the movement state.
TEST(EngineTick, StanceFollowsHeightMovementStateAndBounce) {
    TestFighter t;
    int plain = t.AddPlainAction(Motion(10));
    ActionInts bouncing = GameAction();
    bouncing[ai::bounce] = 1;
    int bounce = t.AddAction(bouncing, Motion(10));
    Actor& m = t.main();
    // Mode 1 keeps the ten-step action in place while movementState is changed below; in mode 0
    // each change would choose another action.
    Start(m, plain, 1);
    m.groundY = 460;
    m.y = 460;
    t.f->movementState = 6;
    t.f->Tick();
    EXPECT_EQ(m.stance, 2);
    t.f->movementState = 1;
    t.f->Tick();
    EXPECT_EQ(m.stance, 1);
    // Smaller y is higher up, so 300 is above the ground line at 460.
    m.y = 300;
    t.f->Tick();
    EXPECT_EQ(m.stance, 0);
    m.y = 460;
    // Back at ground height with state 1, which gave stance 1 before, so the 0 now can only come
    // from the action's bounce flag.
    m.action = bounce;
    t.f->Tick();
    EXPECT_EQ(m.stance, 0);
}

// A single Tick runs at most MAX_FRAMES_PER_STEP frames for an actor, which keeps an action
// without any Motion from hanging the step.
TEST(EngineTick, EndlessLoopsOfInstantFramesAreCutAndTheActorWaitsForTheNextStep) {
    TestFighter t;
    t.f->AddCounter(Counter(0, 1000000, 0));
    int loop = t.AddPlainAction(AddToCounter(0, 1));  // loops without a picture frame
    Start(t.main(), loop, 0);
    t.f->movementState = t.f->prevMovementState = 0;
    t.f->Tick();
    // One pass is one frame and adds 1, so the counter equals the number of frames run.
    EXPECT_EQ(t.f->counters[0]->value, Fighter::MAX_FRAMES_PER_STEP);
    t.f->Tick();
    // A second full quota shows that the cut lasts for one step only and does not stop the actor
    // for good.
    EXPECT_EQ(t.f->counters[0]->value, 2 * Fighter::MAX_FRAMES_PER_STEP);

    int self = t.AddPlainAction(FrameBuilder(FRAME_GOTO).Target(fi::gotoTarget, 0, 0));
    // The action's number is known only after it has been added, so the goto that names it
    // replaces the placeholder afterwards.
    t.f->actions[self]->DeleteFrames();
    t.f->AddFrame(FrameBuilder(FRAME_GOTO).Target(fi::gotoTarget, self, 0));
    Actor s;
    s.kind = 2;
    s.action = self;
    t.f->SpawnActor(s);  // a sprite whose only frame jumps to itself
    t.f->Tick();
    // Being cut off is not the same as reaching the end of the action, so the sprite stays.
    EXPECT_EQ(t.f->spawnedCount, 1);
}

// After the death frame mainActor is null while the actor itself remains in characters. Tick,
// ControlHuman and Place all have to cope with that null.
TEST(EngineTick, NoMainActorIsNeverTouched) {
    TestFighter t;
    int die = t.AddPlainAction(FrameBuilder(FRAME_DEATH), Motion(5, 9));
    Start(t.main(), die, 1);
    t.f->Tick();
    EXPECT_EQ(t.f->mainActor, nullptr);
    EXPECT_EQ(t.f->controlEnabled, 0);
    EXPECT_EQ(t.f->characters[0]->picture, NONE);  // the loop stopped at the death frame
    t.f->timer.Set(0, 30000, 0);
    t.f->timerOn = 1;
    t.f->Tick();
    EXPECT_EQ(t.f->timer.value, 1);  // the fighter's own part of the step still runs
    CInputState reading;
    // A held direction would normally set a movement state; without a main actor the 0 must
    // remain.
    reading.holdCount[INPUT_RIGHT] = 20;
    t.f->movementState = 0;
    t.f->ControlHuman(reading);
    EXPECT_EQ(t.f->movementState, 0);
    t.f->Place(3, 1, 0, 100, 0, 0, nullptr, &t.effects, &t.table);
    EXPECT_EQ(t.f->slot, 3);
    EXPECT_EQ(t.f->mainActor, nullptr);
}

}  // namespace

namespace {

using namespace engine_test;

// NONE, a number past the list and another negative one are treated alike: the action has no
// frames, so in mode 1 it ends in the first Tick, with the same cleanup as a normal end.
TEST(EngineTick, AnActionThatDoesNotExistIsAnActionWithoutFrames) {
    for (int missing : {NONE, 5000, -3}) {
        TestFighter t;
        t.AddPlainAction(Motion(3, 1));
        Actor& m = t.main();
        m.action = missing;
        m.controlMode = 1;
        m.stunTime = 4;
        t.f->Tick();  // the action ends at once
        EXPECT_EQ(m.controlMode, 0) << missing;
        EXPECT_EQ(m.stunTime, 0);
        // The end reset prevMovementState, so the two are made equal again. Otherwise this Tick
        // would choose a movement action and overwrite the missing number.
        t.f->movementState = t.f->prevMovementState;
        t.f->Tick();  // free movement in it runs nothing
        EXPECT_EQ(m.action, missing);
        EXPECT_EQ(m.picture, NONE);

        m.action = 0;
        m.frame = -2;  // a frame below 0 runs nothing and is advanced
        m.wait = 0;
        m.controlMode = 1;
        t.f->Tick();
        // Frames -2 and -1 pass without using time, frame 0 shows its picture in the same step,
        // and the index moves on to 1.
        EXPECT_EQ(m.frame, 1);
        EXPECT_EQ(m.picture, 1);
    }
}

TEST(EngineTick, FramesNamingMediaThatDoNotExistDoNothing) {
    TestFighter t;
    t.f->folder = "no_such_fighter\\";
    int act = t.AddPlainAction(FrameBuilder(FRAME_SOUND).Set(fi::sound, 5000),
                               FrameBuilder(FRAME_SOUND).Set(fi::sound, -1),
                               FrameBuilder(FRAME_SOUND).Set(fi::sound, 3), FrameBuilder(FRAME_MUSIC_STOP),
                               FrameBuilder(FRAME_MUSIC_PLAY), Motion(4, 2));
    t.main().action = act;
    t.main().controlMode = 1;
    t.f->Tick();
    EXPECT_EQ(t.main().picture, 2);
    // The five sound and music frames are 0 to 4 and take no time; the Motion is frame 5, which
    // leaves the index at 6.
    EXPECT_EQ(t.main().frame, 6);
}

}  // namespace

namespace {

using namespace engine_test;

// The walk over the sprites goes on to ones added while it runs, so a chain of parent, child and
// grandchild is complete after one Tick.
TEST(EngineTick, SpritesSpawnedDuringTheTickRunInTheSameStep) {
    TestFighter t;
    int grandchild = t.AddPlainAction(Motion(5, 22));
    int child = t.AddPlainAction(
        FrameBuilder(FRAME_ADD_SPRITE).Set(fi::spawnCoordMode, 0).Target(fi::spawnTarget, grandchild, 0),
        Motion(5, 21));
    int parent = t.AddPlainAction(
        FrameBuilder(FRAME_ADD_SPRITE).Set(fi::spawnCoordMode, 0).Target(fi::spawnTarget, child, 0),
        Motion(5, 20));
    t.main().action = parent;
    t.main().controlMode = 1;
    t.f->Tick();
    ASSERT_EQ(t.f->spawnedCount, 2);
    EXPECT_EQ(t.f->spawned[0]->picture, 21);
    // A fresh five-step Motion with 4 left has had its first step in the Tick that spawned the
    // sprite.
    EXPECT_EQ(t.f->spawned[0]->wait, 4);
    EXPECT_EQ(t.f->spawned[1]->picture, 22);
    EXPECT_EQ(t.f->spawned[1]->wait, 4);
}

TEST(EngineTick, SpritesThatSpawnSpritesOfTheirOwnActionLeaveTheRestForTheNextStep) {
    // Action 0 spawns a sprite in action 1, whose only frame spawns another in action 1 and ends:
    // every visit removes one sprite and adds one, so an unbounded walk never ends.
    TestFighter t;
    // The target is action 1, which does not exist yet; the two ASSERT lines below make sure that
    // the actions get the numbers this relies on.
    const FrameBuilder spawnInOne =
        FrameBuilder(FRAME_ADD_SPRITE).Set(fi::spawnCoordMode, COORD_ABSOLUTE).Target(fi::spawnTarget, 1, 0);
    ASSERT_EQ(t.AddPlainAction(spawnInOne, Motion(100, 1)), 0);
    ASSERT_EQ(t.AddPlainAction(spawnInOne), 1);
    Start(t.main(), 0, CONTROL_ACTION);
    for (int step = 0; step < 3; ++step) {
        t.f->Tick();
        // The last one spawned is left over, not yet run: it starts the next step.
        ASSERT_EQ(t.f->spawnedCount, 1) << step;
        EXPECT_EQ(t.f->spawned[0]->action, 1);
        EXPECT_EQ(t.f->spawned[0]->frame, 0);
    }
    EXPECT_EQ(t.main().picture, 1);  // the main actor's own play goes on
}

// Control overwrites movementState from the input slot for a human, so the leftover 5 becomes 0
// when nothing is held. For the computer device it leaves the value as it is.
TEST(EngineTick, ControlReadsTheSlotOfAHumanAndLeavesAComputerToItsOwnPlay) {
    TestFighter human;
    human.f->input = &g_input;
    human.f->controlDevice = 0;
    human.f->movementState = 5;
    human.f->Control();  // nothing held on the slot
    EXPECT_EQ(human.f->movementState, 0);

    TestFighter computer;
    computer.f->controlDevice = ComputerControlDevice();
    computer.f->movementState = 5;
    computer.f->Control();
    EXPECT_EQ(computer.f->movementState, 5);
}

}  // namespace
