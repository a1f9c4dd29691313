/*
 * Runs single frame records of the different kinds on an actor and checks what they change in the
 * actor, its fighter and the battle's shared state. Most tests build a record with FrameBuilder
 * and hand it to RunOne, which leaves out the fighter's loop. Where the order within a step
 * matters, the record is put into an action and Tick runs it, followed by a motion frame that
 * shows where the loop came to rest. The backdrop mode, the movie flags and the random sequence
 * are global, so a test that depends on one sets or seeds it first, or clears it at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Random.h"
#include "engine_fixture.h"
#include "platform/Movie.h"

namespace {

using namespace engine_test;

TEST(EngineInterpreter, MotionCopiesPictureAttackAndRectanglesAndKeepsNoneMotion) {
    TestFighter t;
    Actor& m = t.main();
    m.velocityX = 77;
    m.gravityX = 5;
    // The frame index is set to a value of its own to show that running a motion record does not
    // move it; advancing is left to the loop.
    m.frame = 3;
    FrameBuilder f = Motion(4, 12);
    // NONE in velocityX means keep, so the 77 from before survives, while a plain 0 in gravityX is
    // a real value and replaces the 5.
    f.Set(fi::velocityX, NONE).Set(fi::gravityX, 0).Set(fi::velocityY, -300).Set(fi::depthLayer, 0);
    f.Set(fi::power, 40).Set(fi::hitMarkAction, 6).Set(fi::attackAttribute, 6).Set(fi::airGuard, 0);
    // The rectangles fill positions 22 to 61 as one block. These three probe both ends of it: 22
    // is the first attack rectangle's switch, 24 its left edge and 61 the bottom of the push
    // rectangle, so a shift anywhere in the layout would show.
    f.Set(22, 1).Set(24, -5).Set(61, 99).Set(fi::offsetX, 3);
    RunOne(t, f, m);
    EXPECT_EQ(m.picture, 12);
    EXPECT_EQ(m.wait, 4);
    EXPECT_EQ(m.velocityX, 77);
    EXPECT_EQ(m.gravityX, 0);
    EXPECT_EQ(m.velocityY, -300);
    EXPECT_EQ(m.power, 40);
    EXPECT_EQ(m.hitMarkAction, 6);
    EXPECT_EQ(m.attackAttribute, 6);
    EXPECT_EQ(m.airGuard, 0);
    EXPECT_EQ(m.rects.attackRectOn[0], 1);
    EXPECT_EQ(m.rects.attackRect[0].left, -5);
    EXPECT_EQ(m.rects.pushRect.bottom, 99);
    EXPECT_EQ(m.offsetX, 3);
    EXPECT_EQ(m.depthLayer, 0);
    EXPECT_EQ(m.frame, 3);

    m.controlMode = 2;  // held: a character keeps its depth layer
    RunOne(t, f.Set(fi::depthLayer, 2), m);
    EXPECT_EQ(m.depthLayer, 0);
    Actor sprite;
    // The same record acts on a sprite, and its depth layer 2 is not copied as it stands: the
    // sprite ends up in layer 1.
    sprite.kind = 2;
    RunOne(t, f, sprite);
    EXPECT_EQ(sprite.depthLayer, 1);
}

// Operation 0 sets, 1 adds and 2 subtracts, with the result kept in 0..100: setting 500 gives 100,
// and 10 - 30 gives 0. An unknown operation such as 7 leaves the value alone, yet the branch is
// still tested.
TEST(EngineInterpreter, CounterOperationsAndTheirBranch) {
    struct Case {
        int op, start, operand, expected;
    };
    for (Case c : {Case{0, 5, 70, 70}, Case{0, 5, 500, 100}, Case{1, 90, 30, 100}, Case{2, 10, 30, 0},
                   Case{7, 10, 30, 10}}) {
        TestFighter t;
        t.f->AddCounter(Counter(c.start, 100, 0));
        Actor& m = t.main();
        m.frame = 4;
        m.wait = 3;
        m.controlMode = 0;
        FrameBuilder f(FRAME_COUNTER);
        f.Set(fi::counterOp, c.op).Set(fi::counter, 0).Set(fi::operand, c.operand);
        // Compare code 0 holds on equality. Taking the expected result as the branch value means
        // the jump happens only if the comparison uses the counter after the operation, not before
        // it.
        f.Set(fi::branchCompare, 0).Set(fi::branchValue, c.expected).Target(fi::counterTarget, 9, 2);
        RunOne(t, f, m);
        EXPECT_EQ(t.f->counters[0]->value, c.expected) << "op " << c.op;
        EXPECT_EQ(m.action, 9);
        EXPECT_EQ(m.frame, 1);  // the target, stepped back once
        // Unlike a goto, this branch leaves the wait and the control mode as they were.
        EXPECT_EQ(m.wait, 3);
        EXPECT_EQ(m.controlMode, 0);
    }
}

// 30 are asked for but the source holds 20, and the destination at 95 has room for 5. The
// remaining 15 go back, so the source ends at 15 and no points are lost or created.
TEST(EngineInterpreter, CounterMoveTakesOnlyWhatFitsAndGivesTheRestBack) {
    TestFighter t;
    t.f->AddCounter(Counter(20, 100, 0));
    t.f->AddCounter(Counter(95, 100, 0));
    FrameBuilder f(FRAME_COUNTER);
    f.Set(fi::counterOp, 3).Set(fi::counter, 0).Set(fi::destCounter, 1).Set(fi::operand, 30);
    RunOne(t, f, t.main());
    EXPECT_EQ(t.f->counters[0]->value, 15);
    EXPECT_EQ(t.f->counters[1]->value, 100);

    // A move into a counter that does not exist changes nothing, and neither does a missing source.
    RunOne(t, f.Set(fi::destCounter, 50), t.main());
    EXPECT_EQ(t.f->counters[0]->value, 15);
    // With a missing source the branch is skipped as well: the action stays 3 although a target is
    // set.
    t.main().action = 3;
    RunOne(t,
           f.Set(fi::counter, 99)
               .Set(fi::branchCompare, 0)
               .Set(fi::branchValue, 0)
               .Target(fi::counterTarget, 8, 0),
           t.main());
    EXPECT_EQ(t.main().action, 3);

    // An empty source moves nothing, whatever the amount's sign.
    t.f->counters[0]->SetValue(0);
    // With a negative amount a plain subtraction would fill the source and drain the destination.
    // Both must stay at 0 and 100.
    FrameBuilder fromEmpty(FRAME_COUNTER);
    fromEmpty.Set(fi::counterOp, 3).Set(fi::counter, 0).Set(fi::destCounter, 1).Set(fi::operand, -30);
    RunOne(t, fromEmpty, t.main());
    EXPECT_EQ(t.f->counters[0]->value, 0);
    EXPECT_EQ(t.f->counters[1]->value, 100);
}

// Mode 0 takes the coordinates as they are, mode 1 counts from the actor running the frame and
// mode 2 from the main actor. An unknown mode such as 5 places the sprite at 0, 0.
TEST(EngineInterpreter, AddSpritePlacesBySpawnCoordinateMode) {
    struct Case {
        int mode;
        float x, y;
    };
    // In modes 1 and 2 the x offset is mirrored by the main actor's facing, even though the
    // executing sprite faces the other way: 500 - 30 = 470 and 200 - 30 = 170. The y offset is
    // added unchanged.
    for (Case c :
         {Case{0, 30, 40}, Case{1, 500 - 30, 340 + 40}, Case{2, 200 - 30, 460 + 40}, Case{5, 0, 0}}) {
        TestFighter t;
        Actor& m = t.main();
        m.x = 200;
        m.y = 460;
        m.facing = 1;
        m.groundLine = 1;
        m.groundY = 400;
        Actor executing;  // a sprite running the frame, facing the other way
        executing.kind = 2;
        executing.x = 500;
        executing.y = 340;
        executing.facing = 0;
        FrameBuilder f(FRAME_ADD_SPRITE);
        f.Set(fi::spawnCoordMode, c.mode)
            .Target(fi::spawnTarget, 4, 2)
            .Set(fi::spawnX, 30)
            .Set(fi::spawnY, 40);
        f.Set(fi::spawnInFront, 0).Set(fi::ignoresTimeStop, 1).Set(fi::keepOnScreen, 0);
        RunOne(t, f, executing);
        ASSERT_EQ(t.f->spawnedCount, 1);
        const Actor& s = *t.f->spawned[0];
        EXPECT_FLOAT_EQ(s.x, c.x) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(s.y, c.y) << "mode " << c.mode;
        EXPECT_EQ(s.kind, 2);
        EXPECT_EQ(s.coordMode, c.mode);
        EXPECT_EQ(s.facing, 1);
        EXPECT_EQ(s.groundLine, 1);
        EXPECT_EQ(s.groundY, 400);
        // A spawnInFront of 0 puts the sprite into layer 2.
        EXPECT_EQ(s.depthLayer, 2);
        EXPECT_EQ(s.ignoresTimeStop, 1);
        EXPECT_EQ(s.keepOnScreen, 0);
        EXPECT_EQ(s.action, 4);
        // The start frame is stored as given, not stepped back by one as the branching frames do
        // with their targets.
        EXPECT_EQ(s.frame, 2);
        EXPECT_EQ(s.clashMarkAction, NONE);
    }
}

TEST(EngineInterpreter, SpawnedListIsFullAt1024AndKeepsItsActorsInPlace) {
    TestFighter t;
    FrameBuilder f(FRAME_ADD_SPRITE);
    f.Set(fi::spawnCoordMode, 0).Target(fi::spawnTarget, 0, 0);
    RunOne(t, f, t.main());
    const Actor* first = t.f->spawned[0].get();
    // Together with the first one this asks for 1101 sprites. Those past the 1024th are dropped
    // without disturbing the list, and the first actor keeps its address, so pointers to spawned
    // actors stay valid while the list grows.
    for (int i = 0; i < 1100; ++i) RunOne(t, f, t.main());
    EXPECT_EQ(t.f->spawnedCount, 1024);
    EXPECT_EQ(t.f->spawned[0].get(), first);
}

// Old trail entries must be emptied and the counter set back to 0; otherwise the new trail would
// begin with pictures from an earlier one.
TEST(EngineInterpreter, AfterimageStartsAFreshTrailWithinTheRing) {
    TestFighter t;
    Actor& m = t.main();
    m.afterimage[3].picture = 5;
    m.afterimageCounter = 9;
    m.afterimageOn = 0;
    FrameBuilder f(FRAME_AFTERIMAGE);
    f.Set(fi::afterimageInterval, 3).Set(fi::afterimageTime, 40).Set(fi::afterimageSemiTransparent, 1);
    f.Set(fi::afterimageCount, 8);
    RunOne(t, f, m);
    EXPECT_EQ(m.afterimage[3].picture, NONE);
    EXPECT_EQ(m.afterimageInterval, 3);
    EXPECT_EQ(m.afterimageTime, 40);
    EXPECT_EQ(m.afterimageSemiTransparent, 1);
    EXPECT_EQ(m.afterimageCount, 8);
    EXPECT_EQ(m.afterimageCounter, 0);
    EXPECT_EQ(m.afterimageOn, 1);

    // The count is held within 0..100 and the interval is at least 1: 255 becomes 100, -4 becomes
    // 0, and intervals of 0 and -2 both become 1.
    RunOne(t, f.Set(fi::afterimageCount, 255).Set(fi::afterimageInterval, 0), m);
    EXPECT_EQ(m.afterimageCount, 100);
    EXPECT_EQ(m.afterimageInterval, 1);
    RunOne(t, f.Set(fi::afterimageCount, -4).Set(fi::afterimageInterval, -2), m);
    EXPECT_EQ(m.afterimageCount, 0);
    EXPECT_EQ(m.afterimageInterval, 1);
}

// The gauge values are chosen so that each condition just holds: 40 is less than 41 (code 2), 80
// is greater than 79 (code 1) and 7 equals 7 (code 0). The goto and the three checks enter the
// target action anew, setting the control mode to 1, while the line check changes the action but
// leaves the control mode alone.
TEST(EngineInterpreter, BranchingKindsSetWaitAndControlModeByKind) {
    struct Case {
        const char* name;
        FrameBuilder frame;
        bool resetsWait, entersAction;
    };
    TestFighter t;
    t.f->mp.Set(40, 100, 0);
    t.f->hp.Set(80, 100, 0);
    t.f->timer.Set(7, 30000, 0);
    std::vector<Case> cases;
    cases.push_back({"goto", FrameBuilder(FRAME_GOTO).Target(fi::gotoTarget, 7, 5), true, true});
    cases.push_back(
        {"mp",
         FrameBuilder(FRAME_MP_CHECK).Set(fi::mpCompare, 2).Set(fi::mpValue, 41).Target(fi::mpTarget, 7, 5),
         true, true});
    cases.push_back(
        {"hp",
         FrameBuilder(FRAME_HP_CHECK).Set(fi::hpCompare, 1).Set(fi::hpValue, 79).Target(fi::hpTarget, 7, 5),
         true, true});
    cases.push_back({"time",
                     FrameBuilder(FRAME_TIME_CHECK)
                         .Set(fi::timeCompare, 0)
                         .Set(fi::timeValue, 7)
                         .Target(fi::timeTarget, 7, 5),
                     true, true});
    cases.push_back(
        {"line",
         FrameBuilder(FRAME_LINE_CHECK).Target(fi::frontLineTarget, 7, 5).Target(fi::backLineTarget, 2, 2),
         true, false});
    for (Case& c : cases) {
        Actor& m = t.main();
        m.action = 3;
        m.frame = 2;
        // The state is set up again for every case because the previous branch has changed it. The
        // values differ from those a branch leaves, so a frame that did nothing would be noticed.
        m.wait = 6;
        m.controlMode = 0;
        m.groundLine = 0;
        RunOne(t, c.frame, m);
        EXPECT_EQ(m.action, 7) << c.name;
        // The target frame is 5, but 4 is stored, because the loop advances the index before it
        // runs the next frame.
        EXPECT_EQ(m.frame, 4) << c.name;
        EXPECT_EQ(m.wait, c.resetsWait ? 0 : 6) << c.name;
        EXPECT_EQ(m.controlMode, c.entersAction ? 1 : 0) << c.name;
    }

    // Checks that do not hold, a compare code that never holds, and a line without a target.
    Actor& m = t.main();
    m.action = 3;
    m.frame = 2;
    // 40 is not less than 40, so the strict comparison fails at its border. For the line check the
    // actor still stands on the front line, whose target is NONE, and the valid back target must
    // not be taken instead.
    for (const FrameBuilder& f :
         {FrameBuilder(FRAME_MP_CHECK).Set(fi::mpCompare, 2).Set(fi::mpValue, 40).Target(fi::mpTarget, 7, 5),
          FrameBuilder(FRAME_HP_CHECK).Set(fi::hpCompare, 9).Set(fi::hpValue, 80).Target(fi::hpTarget, 7, 5),
          FrameBuilder(FRAME_LINE_CHECK)
              .Target(fi::frontLineTarget, NONE, 5)
              .Target(fi::backLineTarget, 7, 5)}) {
        RunOne(t, f, m);
        EXPECT_EQ(m.action, 3);
        EXPECT_EQ(m.frame, 2);
    }
    m.groundLine = 1;
    RunOne(t,
           FrameBuilder(FRAME_LINE_CHECK).Target(fi::frontLineTarget, 7, 5).Target(fi::backLineTarget, 8, 1),
           m);
    EXPECT_EQ(m.action, 8);
}

// The lower maximum also cuts the value: mp goes from 80 to 60, and the 10 added finds no room.
// The hp maximum is not set in the record and stays 100, while 50 - 70 stops at 0.
TEST(EngineInterpreter, GaugeFrameSetsMaximaThenAdds) {
    TestFighter t;
    t.f->mp.Set(80, 100, 0);
    t.f->hp.Set(50, 100, 0);
    FrameBuilder f(FRAME_GAUGE);
    f.Set(fi::mpMax, 60).Set(fi::mpDelta, 10).Set(fi::hpDelta, -70);
    RunOne(t, f, t.main());
    EXPECT_EQ(t.f->mp.maximum, 60);
    EXPECT_EQ(t.f->mp.value, 60);
    EXPECT_EQ(t.f->hp.maximum, 100);
    EXPECT_EQ(t.f->hp.value, 0);
}

TEST(EngineInterpreter, TimerFrameRunsAndStopsTheTimer) {
    TestFighter t;
    int act = t.AddPlainAction(FrameBuilder(FRAME_TIMER).Set(fi::timerOn, 1), Motion(3));
    t.main().action = act;
    t.main().controlMode = 1;
    t.f->timer.Set(0, 30000, 0);
    // The first Tick turns the timer on after its count for that step has passed, so three Ticks
    // count only twice and the value is 2.
    t.f->Tick();  // the timer counts before the frames run
    t.f->Tick();
    t.f->Tick();
    EXPECT_EQ(t.f->timerOn, 1);
    EXPECT_EQ(t.f->timer.value, 2);
    RunOne(t, FrameBuilder(FRAME_TIMER).Set(fi::timerOn, 0), t.main());
    // A stopped timer does not hold its last value: after the next Tick it reads 0 instead of 2.
    t.f->Tick();
    EXPECT_EQ(t.f->timer.value, 0);
}

TEST(EngineInterpreter, ScreenEffectStartsAFreshStopFlashAndShake) {
    TestFighter t;
    // These are leftovers of an earlier shake and flash. The shake's running values must be
    // cleared, or the new shake would go on from amplitude 5 instead of swelling from zero.
    t.effects.shakeCurrent = 5;
    t.effects.shakeSign = 1;
    t.effects.flashOn = 1;
    FrameBuilder f(FRAME_SCREEN_EFFECT);
    // The interval of 0 is stored unchanged; the countdown deals with values below 1 when it uses
    // them.
    f.Set(fi::stopDelay, 3).Set(fi::stopTime, 40).Set(fi::flashTime, 6).Set(fi::flashInterval, 0);
    f.Set(fi::flashColor, 0x0000FF).Set(fi::shakeSideways, 0).Set(fi::shakeFixed, 1).Set(fi::shakeSize, 4);
    f.Set(fi::shakeTime, 20);
    RunOne(t, f, t.main());
    const BattleEffects& e = t.effects;
    EXPECT_EQ(e.stopDelay, 3);
    EXPECT_EQ(e.stopTime, 40);
    EXPECT_EQ(e.flashTime, 6);
    EXPECT_EQ(e.flashInterval, 0);
    EXPECT_EQ(e.flashColor, 0x0000FF);
    EXPECT_EQ(e.shakeSideways, 0);
    EXPECT_EQ(e.shakeFixed, 1);
    EXPECT_EQ(e.shakeSize, 4);
    EXPECT_EQ(e.shakeTime, 20);
    EXPECT_EQ(e.shakeCurrent, 0);
    EXPECT_EQ(e.shakeSign, 0);
    EXPECT_EQ(e.shakeGrowing, 1);
    EXPECT_EQ(e.flashOn, 1);  // left to the battle's countdown
}

TEST(EngineInterpreter, PointAndLineMoves) {
    TestFighter t;
    Actor& m = t.main();
    m.x = 100;
    m.y = 460;
    m.facing = 0;
    FrameBuilder f(FRAME_POINT_MOVE);
    // A pointFacing of 2 turns the actor round, here from 0 to 1. The turn comes before the move,
    // so the relative x is mirrored: 100 - 40 = 60. The relative y is not: 460 - 10 = 450.
    f.Set(fi::pointRelative, 1).Set(fi::pointX, 40).Set(fi::pointY, -10).Set(fi::pointFacing, 2);
    f.Set(fi::pointAirborne, 1).Set(fi::keepOnScreen, 0);
    RunOne(t, f, m);
    EXPECT_EQ(m.facing, 1);
    EXPECT_FLOAT_EQ(m.x, 60);  // mirrored by the new facing
    EXPECT_FLOAT_EQ(m.y, 450);
    EXPECT_EQ(m.airborne, 1);
    EXPECT_EQ(m.keepOnScreen, 0);
    // Absolute coordinates are taken without mirroring, although the actor now faces 1. NONE
    // leaves the facing and the airborne flag as they are.
    RunOne(t, f.Set(fi::pointRelative, 0).Set(fi::pointFacing, NONE).Set(fi::pointAirborne, NONE), m);
    EXPECT_FLOAT_EQ(m.x, 40);
    EXPECT_FLOAT_EQ(m.y, -10);
    EXPECT_EQ(m.facing, 1);
    EXPECT_EQ(m.airborne, 1);

    // The record carries no target: each run switches to the other line and its ground height, 400
    // or 460. The actor's own y is left alone and stays at -10.
    RunOne(t, FrameBuilder(FRAME_LINE_MOVE), m);
    EXPECT_EQ(m.groundLine, 1);
    EXPECT_EQ(m.groundY, 400);
    RunOne(t, FrameBuilder(FRAME_LINE_MOVE), m);
    EXPECT_EQ(m.groundLine, 0);
    EXPECT_EQ(m.groundY, 460);
    EXPECT_FLOAT_EQ(m.y, -10);
}

// The new character takes over the facing, the control mode and the confirmed hit of the old one,
// and its airborne flag from the record. Its action, frame and shadow picture remain its own.
TEST(EngineInterpreter, CharacterChangeHandsThePlaceToTheOtherCharacter) {
    TestFighter t;
    int own = t.AddPlainAction(Motion(3, 50), Motion(3, 51), Motion(3, 52), Motion(3, 53));
    int act = t.AddPlainAction(
        FrameBuilder(FRAME_CHARACTER_CHANGE).Set(fi::character, 1).Set(fi::characterAirborne, 1),
        Motion(3, 8));
    Actor second = EditorCharacter();
    // The second character waits at frame 2 of an action with pictures 50 to 53. Picture 53 after
    // the change shows that the loop went on to frame 3; 8 would mean that it stayed in the old
    // character's action.
    second.action = own;
    second.frame = 2;
    second.shadowPicture = 33;
    t.f->AddCharacter(second);
    Actor& first = t.main();
    first.action = act;
    first.controlMode = 1;
    first.x = 321;
    first.y = 400;
    first.facing = 1;
    first.velocityX = 50;
    first.hitConfirmed = 1;
    // A single Tick covers both the change and the new character's next frame, so the change
    // itself takes no time.
    t.f->Tick();
    ASSERT_EQ(t.f->mainActor, t.f->characters[1].get());
    const Actor& n = *t.f->mainActor;
    EXPECT_EQ(t.f->currentCharacter, 1);
    EXPECT_EQ(n.facing, 1);
    EXPECT_EQ(n.airborne, 1);
    EXPECT_EQ(n.controlMode, 1);
    EXPECT_EQ(n.hitConfirmed, 1);
    EXPECT_EQ(n.action, own);  // its own action, going on after its own frame 2
    EXPECT_EQ(n.picture, 53);
    EXPECT_EQ(n.shadowPicture, 33);

    // Only two characters exist, so index 4 names none and the current one stays in place.
    RunOne(t, FrameBuilder(FRAME_CHARACTER_CHANGE).Set(fi::character, 4),
           *t.f->mainActor);  // no such character
    EXPECT_EQ(t.f->currentCharacter, 1);
}

TEST(EngineInterpreter, ShadowBackgroundAndRandom) {
    TestFighter t;
    Actor& m = t.main();
    // NONE is not kept as a shadow picture but stored as 0.
    RunOne(t, FrameBuilder(FRAME_SHADOW).Set(fi::shadowShown, 0).Set(fi::shadowPicture, NONE), m);
    EXPECT_EQ(m.shadowShown, 0);
    EXPECT_EQ(m.shadowPicture, 0);
    RunOne(t, FrameBuilder(FRAME_SHADOW).Set(fi::shadowShown, 1).Set(fi::shadowPicture, 12), m);
    EXPECT_EQ(m.shadowPicture, 12);

    RunOne(t, FrameBuilder(FRAME_BACKGROUND_CHANGE).Set(fi::backdrop, 2), m);
    EXPECT_EQ(g_backdropMode, 2);

    // With all ten choices empty there is nothing to pick. The frame must return without a branch
    // rather than go on looking for a choice.
    FrameBuilder none(FRAME_RANDOM);
    for (int p : fi::randomAction) none.Set(p, NONE);
    m.action = 3;
    m.frame = 4;
    RunOne(t, none, m);
    EXPECT_EQ(m.action, 3);

    FrameBuilder onlyFifth = none;
    onlyFifth.Set(fi::randomAction[4], 12);
    // With a single filled choice the outcome cannot depend on the number drawn, so all five
    // rounds must reach action 12. The new action starts at frame 0, stored as -1 for the loop to
    // advance.
    for (int i = 0; i < 5; ++i) {
        m.controlMode = 0;
        RunOne(t, onlyFifth, m);
        EXPECT_EQ(m.action, 12);
        EXPECT_EQ(m.frame, -1);
        EXPECT_EQ(m.controlMode, 1);
    }

    // With the program's own generator the picks are those of its sequence.
    FrameBuilder all = none;
    for (int i = 0; i < 10; ++i) all.Set(fi::randomAction[i], 100 + i);
    // Seeding makes the draws repeatable. With all choices filled, one number is used per pick and
    // its last digit is the index: 41 gives choice 1, action 101.
    SeedRandom(1);
    std::vector<int> picked;
    for (int i = 0; i < 5; ++i) {
        RunOne(t, all, m);
        picked.push_back(m.action);
    }
    EXPECT_EQ(picked, (std::vector<int>{101, 107, 104, 100, 109}));  // 41, 18467, 6334, 26500, 19169 mod 10
}

// A second fighter is set up as if held, without control and in control mode 2. The death of the
// holder must give it back its control, since nobody would be left to release it.
TEST(EngineInterpreter, DeathEndsTheLoopFreesHeldOpponentsAndShowsTheStage) {
    TestFighter t;
    Fighter held;
    held.AddCharacter(EditorCharacter());
    held.FinishLoading();
    held.controlEnabled = 0;
    held.mainActor->controlMode = 2;
    ASSERT_TRUE(t.f->AddGrabbed(&held));
    g_backdropMode = 1;
    int act = t.AddPlainAction(FrameBuilder(FRAME_DEATH), Motion(3, 9));
    t.main().action = act;
    t.main().controlMode = 1;
    t.f->Tick();
    // The loop ends at once: the main actor is null and the motion frame behind the death frame
    // never shows its picture 9. The actor object still exists in the character list, with its
    // picture set to NONE.
    EXPECT_EQ(t.f->mainActor, nullptr);
    EXPECT_EQ(t.f->controlEnabled, 0);
    EXPECT_EQ(t.f->grabbedCount, 0);
    EXPECT_EQ(held.controlEnabled, 1);
    EXPECT_EQ(held.mainActor->controlMode, 0);
    EXPECT_EQ(held.prevMovementState, NONE);
    EXPECT_EQ(g_backdropMode, 0);
    EXPECT_EQ(t.f->characters[0]->picture, NONE);
}

TEST(EngineInterpreter, MovieStartsThePlaybackAndTheLoopGoesOn) {
    TestFighter t;
    // The folder does not exist, so opening the movie is bound to fail. The start must still go
    // through, and the failure shows in the ended flag.
    t.f->folder = "no_such_fighter\\";
    int act = t.AddPlainAction(FrameBuilder(FRAME_MOVIE).Set(fi::movie, 7), Motion(3, 4));
    t.main().action = act;
    t.main().controlMode = 1;
    t.f->Tick();
    EXPECT_EQ(g_movieLoaded, 1);
    EXPECT_EQ(g_moviePlaying, 1);
    EXPECT_EQ(g_movieEnded.load(), 1);  // a movie that cannot be opened ends at the next frame
    EXPECT_EQ(t.main().picture, 4);     // the frame itself takes no time
    // The movie state is global, so it is released here and does not reach later tests.
    EndMovie();
    EXPECT_EQ(g_movieLoaded, 0);
}

}  // namespace
