/*
 * Steps single actors through MoveActor and compares position, velocity, gravity and screen
 * position with values worked out by hand. Gravity is added to velocity first, and a sixtieth of
 * the new velocity is then added to the position; the rules for the apex, the ground, the walls
 * and the ceiling act around that. Each test builds an action with the rule it needs, stages an
 * actor on it and calls MoveActor once or several times. The last two tests cover marks, which run
 * frames as soon as they are spawned and are then driven by Tick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"

namespace {

using namespace engine_test;

// An actor standing in the given action with no picture (width and height 0).
Actor& Mover(TestFighter& t, int action, float x, float y) {
    // This is the fighter's main actor, so a second call on the same fighter restages the same
    // object. Facing, velocity and gravity are not reset here; a test that calls twice must set
    // those it depends on.
    Actor& m = t.main();
    m.action = action;
    m.x = x;
    m.y = y;
    m.groundLine = 0;
    m.groundY = 460;
    m.keepOnScreen = 1;
    return m;
}

TEST(EngineMotion, VelocityIsMeasuredInTheFacingAtOneSixtiethPixel) {
    TestFighter t;
    Actor& m = Mover(t, t.AddPlainAction(Motion(100)), 300, 460);
    m.facing = 1;
    // 120 sixtieths make 2 pixels a step, and facing 1 turns a positive velocity to the left: 300,
    // 298, 296.
    m.velocityX = 120;
    t.f->MoveActor(m);
    EXPECT_EQ(m.x, 298.0f);
    t.f->MoveActor(m);
    EXPECT_EQ(m.x, 296.0f);

    // Thirds of a pixel accumulate as floats from double increments.
    m.facing = 0;
    m.velocityX = 20;
    m.x = 0.5f;
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        t.f->MoveActor(m);
        xs.push_back(m.x);
    }
    // The sum is formed in double and narrowed to float after each step. The exact comparison
    // would catch arithmetic done in float throughout or narrowed at another point.
    EXPECT_EQ(xs[0], static_cast<float>(0.5f + 20.0 * (1.0 / 60.0)));
    EXPECT_EQ(xs[2], static_cast<float>(static_cast<float>(xs[1]) + 20.0 * (1.0 / 60.0)));
}

TEST(EngineMotion, CentreStopHangsAtTheApexAndWithoutItTheActorFalls) {
    TestFighter t;
    ActionInts stop = GameAction();
    int withStop = t.AddAction(stop, Motion(100));
    ActionInts free = GameAction();
    // The default action keeps the vertical centre stop on, so it is switched off here for the
    // falling case.
    free[ai::centreStopY] = 0;
    int withoutStop = t.AddAction(free, Motion(100));

    Actor& m = Mover(t, withStop, 300, 460);
    m.velocityY = -600;
    m.gravityY = 50;
    // Twelve steps of 50 use up the upward 600 exactly, so the velocity reaches 0 on the last one
    // and the stop clears the gravity as well.
    for (int i = 0; i < 12; ++i) t.f->MoveActor(m);
    EXPECT_EQ(m.velocityY, 0);
    EXPECT_EQ(m.gravityY, 0);
    float apex = m.y;
    t.f->MoveActor(m);
    EXPECT_EQ(m.y, apex);
    EXPECT_LT(apex, 460.0f);

    Actor& n = Mover(t, withoutStop, 300, 460);
    n.velocityY = -600;
    n.gravityY = 50;
    // The first twelve steps rise and the next twelve fall. Since gravity is added before moving,
    // the fall covers 10 pixels more than the rise, so the actor passes the line and is set back
    // to 460.
    for (int i = 0; i < 24; ++i) t.f->MoveActor(n);
    EXPECT_EQ(n.y, 460.0f);  // back on the line and stopped there
    EXPECT_EQ(n.velocityY, 0);
}

TEST(EngineMotion, CentrePullTurnsTheAccelerationAgainstTheMotion) {
    TestFighter t;
    ActionInts pull = GameAction();
    pull[ai::centreStopX] = 0;
    pull[ai::centrePullX] = 1;
    Actor& m = Mover(t, t.AddAction(pull, Motion(100)), 300, 460);
    // Velocity and gravity start with the same sign, so the pull flips gravity to -10 before it is
    // added: 100 - 10 = 90.
    m.velocityX = 100;
    m.gravityX = 10;
    t.f->MoveActor(m);
    EXPECT_EQ(m.gravityX, -10);
    EXPECT_EQ(m.velocityX, 90);
}

TEST(EngineMotion, ApexBranchIsTakenBeforeTheIntegration) {
    TestFighter t;
    int target = t.AddPlainAction(Motion(100));
    ActionInts rising = GameAction();
    rising[ai::centreStopY] = 0;  // the centre rules come first and would stop the rise
    rising[ai::onApex] = target;
    rising[ai::onApex + 1] = 2;
    Actor& m = Mover(t, t.AddAction(rising, Motion(100)), 300, 300);
    // -40 + 50 = 10, so the motion turns from rising to falling within this one step. Frame 5 and
    // wait 8 differ from the branch's 2 and 0, which shows that both are overwritten.
    m.velocityY = -40;
    m.gravityY = 50;
    m.frame = 5;
    m.wait = 8;
    t.f->MoveActor(m);
    EXPECT_EQ(m.action, target);
    EXPECT_EQ(m.frame, 2);
    EXPECT_EQ(m.wait, 0);
    EXPECT_EQ(m.velocityY, 10);
}

TEST(EngineMotion, LandingBouncesByDivisionOrSubtractionOrStops) {
    struct Case {
        int bounce, absorb, keep;
        int velocityAfter;
        float yAfter;
    };
    // The landing speed is 290 + 10 = 300. With bounce 1 it is divided by the absorb value, 300 /
    // 2 = 150, and an absorb of 0 leaves it whole; with bounce 0 it is reduced by subtraction, 300
    // - 100 = 200. When both are 0 the actor stops and its gravity is cleared.
    for (Case c : {Case{1, 2, 1, -150, 460}, Case{0, 100, 1, -200, 460}, Case{1, 0, 0, -300, 460},
                   Case{0, 0, 1, 0, 460}}) {
        TestFighter t;
        int landed = t.AddPlainAction(Motion(100));
        ActionInts falling = GameAction();
        falling[ai::bounce] = c.bounce;
        falling[ai::bounceAbsorb] = c.absorb;
        falling[ai::onLanding] = landed;
        falling[ai::onLanding + 1] = 0;
        Actor& m = Mover(t, t.AddAction(falling, Motion(100)), 300, 458);
        m.keepOnScreen = c.keep;
        m.velocityY = 290;
        m.gravityY = 10;
        t.f->MoveActor(m);
        EXPECT_EQ(m.velocityY, c.velocityAfter) << c.bounce << "/" << c.absorb;
        EXPECT_EQ(m.y, c.yAfter);
        EXPECT_EQ(m.gravityY, c.bounce == 0 && c.absorb == 0 ? 0 : 10);
        EXPECT_EQ(m.action, landed);
        EXPECT_EQ(m.screenY, 460);
    }
}

TEST(EngineMotion, ASpriteWithoutBoundsFallsThroughAndTakesItsLandingBranchEveryStep) {
    TestFighter t;
    ActionInts falling = GameAction();
    falling[ai::onLanding] = 1;
    int fall = t.AddAction(falling, Motion(100));
    t.AddAction(falling, Motion(100));
    Actor s;
    s.kind = 2;
    // With keepOnScreen 0 the line does not hold the actor: 600 sixtieths are 10 pixels a step, so
    // it goes 465, 475, 485.
    s.keepOnScreen = 0;
    s.groundY = 460;
    s.y = 455;
    s.velocityY = 600;
    s.action = fall;
    for (int step = 0; step < 3; ++step) {
        // Set anew before each step, so the 0 below proves that the branch was taken again and is
        // not left over from the previous step.
        s.frame = 7;
        t.f->MoveActor(s);
        EXPECT_EQ(s.frame, 0);
        EXPECT_EQ(s.action, 1);
    }
    EXPECT_FLOAT_EQ(s.y, 485);
}

TEST(EngineMotion, TheRightWallPushesBackAndCarriesFullyRelativeSprites) {
    TestFighter t;
    int act = t.AddPlainAction(Motion(100));
    Actor& m = Mover(t, act, 640, 460);
    m.velocityX = 420;  // 7 pixels per step towards the wall
    Actor carried;
    carried.kind = 2;
    carried.coordMode = 2;
    carried.x = 600;
    carried.action = act;
    // Differs from the first sprite in coordMode alone, so the wall's push can be traced to mode
    // 2.
    Actor other = carried;
    other.coordMode = 1;
    t.f->SpawnActor(carried);
    t.f->SpawnActor(other);
    t.f->spawned[0]->screenX = 590;  // a copy starts with its own screen position
    t.f->MoveActor(m);
    EXPECT_EQ(m.x, 640.0f);
    EXPECT_EQ(m.screenX, 640);
    EXPECT_EQ(m.velocityX, 0);
    // The 7 pixels the wall takes back from the main actor are also taken from the mode 2 sprite,
    // in its position (600 to 593) and on screen (590 to 583).
    EXPECT_EQ(t.f->spawned[0]->x, 593.0f);
    EXPECT_EQ(t.f->spawned[0]->screenX, 583);
    EXPECT_EQ(t.f->spawned[1]->x, 600.0f);

    m.x = 0;
    m.facing = 1;
    m.velocityX = 180;  // 3 pixels per step to the left
    t.f->MoveActor(m);
    EXPECT_EQ(m.x, 0.0f);
    // At the left edge the push goes the other way: the 3 pixels refused to the main actor move
    // the sprite from 593 to 596.
    EXPECT_EQ(t.f->spawned[0]->x, 596.0f);
}

TEST(EngineMotion, WallBounceReversesAndWallTurnFacesAway) {
    TestFighter t;
    ActionInts bouncing = GameAction();
    bouncing[ai::wallBounce] = 1;
    ActionInts turning = GameAction();
    turning[ai::wallTurn] = 1;
    int bounceAct = t.AddAction(bouncing, Motion(100));
    int turnAct = t.AddAction(turning, Motion(100));

    Actor& m = Mover(t, bounceAct, 645, 460);
    m.velocityX = 120;
    t.f->MoveActor(m);
    EXPECT_EQ(m.velocityX, -120);
    EXPECT_EQ(m.x, 640.0f);
    t.f->MoveActor(m);
    EXPECT_EQ(m.x, 638.0f);

    // The same main actor as m, so the velocity of -120 left by the bounce has to be set again
    // below.
    Actor& n = Mover(t, turnAct, 645, 460);
    n.facing = 0;
    n.velocityX = 120;
    t.f->MoveActor(n);
    EXPECT_EQ(n.facing, 1);
    EXPECT_EQ(n.velocityX, 120);  // now pointing away from the wall
    t.f->MoveActor(n);
    EXPECT_EQ(n.x, 638.0f);
}

TEST(EngineMotion, WallBranchIsTakenOnlyWhenMovingTowardTheWall) {
    TestFighter t;
    int hit = t.AddPlainAction(Motion(100));
    ActionInts walking = GameAction();
    walking[ai::onWall] = hit;
    walking[ai::onWall + 1] = 1;
    int walk = t.AddAction(walking, Motion(100));
    Actor& m = Mover(t, walk, 650, 460);
    // One step leads to 649, still past the wall at 640, so being beyond it is not enough to take
    // the branch.
    m.velocityX = -60;  // away from the right wall
    t.f->MoveActor(m);
    EXPECT_EQ(m.action, walk);
    m.x = 650;
    m.velocityX = 60;
    t.f->MoveActor(m);
    EXPECT_EQ(m.action, hit);
    EXPECT_EQ(m.frame, 1);
}

TEST(EngineMotion, TheCeilingHoldsTheActorWithTheLineTermForThatStep) {
    TestFighter t;
    Actor& m = Mover(t, t.AddPlainAction(Motion(100)), 300, -195);
    m.groundLine = 1;
    m.groundY = 400;
    m.velocityY = -600;
    t.f->MoveActor(m);
    // A step of 10 pixels would lead from -195 to -205, and the ceiling holds it at -200. The
    // screen position has a further -100 in this step, which is gone in the next one.
    EXPECT_EQ(m.y, -200.0f);
    EXPECT_EQ(m.screenY, -300);
    m.velocityY = 0;
    t.f->MoveActor(m);
    EXPECT_EQ(m.screenY, -200);
}

TEST(EngineMotion, ScreenPositionRoundsTheHalfWidthByFacing) {
    // Without pictures the width is 0; the offset still mirrors with the facing.
    TestFighter t;
    Actor& m = Mover(t, t.AddPlainAction(Motion(100)), 100.75f, 460);
    m.offsetX = 5;
    m.offsetY = -20;
    t.f->MoveActor(m);
    // 100.75 + 5 = 105.75 gives 105, and with the facing turned 100.75 - 5 = 95.75 gives 95: the
    // fraction is dropped, not rounded up.
    EXPECT_EQ(m.screenX, 105);
    EXPECT_EQ(m.screenY, 440);
    m.facing = 1;
    t.f->MoveActor(m);
    EXPECT_EQ(m.screenX, 95);
}

TEST(EngineMotion, MarksRunTheirFirstFramesAtOnce) {
    for (int wait : {1, 2}) {
        TestFighter t;
        int main = t.AddPlainAction(Motion(100));
        int mark = t.AddPlainAction(Motion(wait, 3));
        t.main().action = main;
        t.main().controlMode = 1;
        t.main().groundLine = 1;
        t.f->SpawnMark(320, 200, mark);
        ASSERT_EQ(t.f->spawnedCount, 1);
        const Actor& s = *t.f->spawned[0];
        EXPECT_EQ(s.picture, 3);
        // SpawnMark has already spent one step of the wait, so a wait of 1 is down to 0 and the
        // mark goes in the first Tick, while a wait of 2 lasts until the second.
        EXPECT_EQ(s.wait, wait - 1);
        EXPECT_EQ(s.groundLine, 1);
        EXPECT_EQ(s.keepOnScreen, 0);
        EXPECT_EQ(s.ignoresTimeStop, 1);
        EXPECT_EQ(s.depthLayer, 0);
        t.f->Tick();  // the tick of the same step
        EXPECT_EQ(t.f->spawnedCount, wait == 1 ? 0 : 1) << wait;
        t.f->Tick();
        EXPECT_EQ(t.f->spawnedCount, 0);
    }
    TestFighter t;
    // A mark without an action adds nothing to the list.
    t.f->SpawnMark(0, 0, NONE);
    EXPECT_EQ(t.f->spawnedCount, 0);
}

TEST(EngineMotion, AMarkIsFollowedByItsOwnIndexWhenItsFramesSpawnSprites) {
    TestFighter t;
    int sprite = t.AddPlainAction(Motion(50, 7));
    // The mark's first frame spawns a sprite after it, then its action ends at once.
    int mark = t.AddPlainAction(
        FrameBuilder(FRAME_ADD_SPRITE).Set(fi::spawnCoordMode, 0).Target(fi::spawnTarget, sprite, 0));
    t.main().action = sprite;
    // All of this happens inside SpawnMark, with no Tick: the mark leaves the list and the sprite
    // behind it moves to index 0. Removing the last entry instead of the mark's own would lose the
    // sprite.
    t.f->SpawnMark(10, 10, mark);
    ASSERT_EQ(t.f->spawnedCount, 1);
    EXPECT_EQ(t.f->spawned[0]->action, sprite);  // the mark went, the sprite it spawned stays
}

}  // namespace
