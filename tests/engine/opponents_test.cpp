/*
 * Runs the frames through which one fighter holds, moves, hurts and releases another, and the
 * frame that branches when an opponent comes within range. Battle sets up two fighters that can
 * find each other through a shared table and a global player count. The tests run a single frame
 * with RunOne, or a whole step with Tick, and read the result from both fighters. Start values
 * differ from those the frames write, so a field that was skipped shows up.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using namespace engine_test;

// Two fighters at slots 0 and 1. The opponent starts in a held state (control off, controlMode 2,
// previous movement state 4), so a release is visible as a change. Its reaction tables are
// numbered from 40 and 60, so a resulting action number tells which table and entry it came from.
struct Battle {
    Battle() {
        holder.main().x = 300;
        holder.main().y = 460;
        holder.main().facing = 1;
        holder.main().groundLine = 0;
        holder.f->slot = 0;
        opponent.f->slot = 1;
        // The entry is set before the table is given to the opponent, so both sides see it. The
        // pointer does not own the fighter, which stays with its TestFighter.
        holder.table[1] = opponent.f.get();
        opponent.table = holder.table;
        Actor& h = opponent.main();
        for (int i = 0; i < 16; ++i) h.hitImageActions[i] = 40 + i;
        for (int i = 0; i < 12; ++i) h.hitActions[i] = 60 + i;
        h.controlMode = 2;
        opponent.f->controlEnabled = 0;
        opponent.f->prevMovementState = 4;
        // This count is global and one test changes it, so each Battle sets it again.
        g_playerCount = 2;
    }
    TestFighter holder;
    TestFighter opponent;
};

FrameBuilder ControlEnemy() {
    FrameBuilder f(FRAME_CONTROL_ENEMY);
    f.Set(fi::enemyX, 40).Set(fi::enemyY, -10).Set(fi::enemyImage, 2).Set(fi::enemyInFront, 1);
    f.Set(fi::enemyFacing, 0).Set(fi::enemyVelocityX, 100).Set(fi::enemyGravityY, 5);
    return f;
}

TEST(EngineHeldOpponents, ControlEnemyPlacesTurnsAndShowsTheHeldOpponent) {
    Battle b;
    ASSERT_TRUE(b.holder.f->AddGrabbed(b.opponent.f.get()));
    Actor& h = b.opponent.main();
    // The frame leaves the vertical velocity unset, and the check below expects this 33 to
    // survive.
    h.velocityY = 33;
    RunOne(b.holder, ControlEnemy(), b.holder.main());
    EXPECT_FLOAT_EQ(h.x, 260);  // 40 pixels left of a holder facing left
    EXPECT_FLOAT_EQ(h.y, 450);
    // Image 2 picks entry 2 of the image table: 40 + 2 = 42.
    EXPECT_EQ(h.action, 42);
    EXPECT_EQ(h.depthLayer, 0);
    EXPECT_EQ(h.facing, 1);  // the holder's facing
    EXPECT_EQ(h.velocityX, 100);
    EXPECT_EQ(h.velocityY, 33);
    EXPECT_EQ(h.gravityY, 5);
    EXPECT_EQ(h.controlMode, 2);
    EXPECT_EQ(b.holder.f->grabbedCount, 1);
}

TEST(EngineHeldOpponents, EnemyActionSetsTheReactionAndReleasesIntoAnAction) {
    struct Case {
        int reaction, fallAction, expected;
    };
    // Reaction 0 uses the fall action, or keeps action 7 if there is none. Reactions count from 1,
    // so 3 gives entry 2 of the table, 60 + 2 = 62. Reaction 13 is past the twelve entries and
    // keeps 7, even though a fall action is set.
    for (Case c : {Case{0, NONE, 7}, Case{0, 30, 30}, Case{3, NONE, 62}, Case{13, 30, 7}}) {
        Battle b;
        b.opponent.main().fallAction = c.fallAction;
        b.opponent.main().action = 7;
        ASSERT_TRUE(b.holder.f->AddGrabbed(b.opponent.f.get()));
        FrameBuilder f(FRAME_ENEMY_ACTION);
        f.Set(fi::enemyX, NONE).Set(fi::enemyReaction, c.reaction).Set(fi::enemyFacing, 1);
        RunOne(b.holder, f, b.holder.main());
        const Actor& h = b.opponent.main();
        EXPECT_EQ(h.action, c.expected) << c.reaction;
        EXPECT_EQ(h.controlMode, 1);
        // enemyFacing 1 means opposite to the holder, which faces 1.
        EXPECT_EQ(h.facing, 0);
        EXPECT_EQ(b.opponent.f->controlEnabled, 1);
        EXPECT_EQ(b.opponent.f->prevMovementState, NONE);
        EXPECT_EQ(b.holder.f->grabbedCount, 0);
    }
}

TEST(EngineHeldOpponents, GaugeAndReleaseAndAFighterOutOfPlay) {
    Battle b;
    b.opponent.f->hp.Set(100, 100, 0);
    b.opponent.f->mp.Set(0, 50, 0);
    // It stays in the held list while the gauge, control and release frames run, so each of them
    // has to cope with a fighter that has no main actor.
    Fighter gone;  // held, but without a main actor
    gone.controlEnabled = 0;
    ASSERT_TRUE(b.holder.f->AddGrabbed(b.opponent.f.get()));
    ASSERT_TRUE(b.holder.f->AddGrabbed(&gone));
    RunOne(b.holder, FrameBuilder(FRAME_ENEMY_GAUGE).Set(fi::hpDelta, -30).Set(fi::mpDelta, 80),
           b.holder.main());
    EXPECT_EQ(b.opponent.f->hp.value, 70);
    // 0 + 80 is cut to the gauge's limit of 50.
    EXPECT_EQ(b.opponent.f->mp.value, 50);
    RunOne(b.holder, ControlEnemy(), b.holder.main());
    RunOne(b.holder, FrameBuilder(FRAME_RELEASE), b.holder.main());
    EXPECT_EQ(b.holder.f->grabbedCount, 0);
    EXPECT_EQ(b.opponent.f->controlEnabled, 1);
    // A plain release leaves controlMode at 0, where the enemy action frame leaves 1.
    EXPECT_EQ(b.opponent.main().controlMode, 0);
    EXPECT_EQ(gone.controlEnabled, 1);
    EXPECT_EQ(gone.prevMovementState, NONE);
    b.holder.f->ReleaseGrabbed();  // holding nobody
    EXPECT_EQ(b.holder.f->grabbedCount, 0);
}

TEST(EngineHeldOpponents, TheHeldListRefusesASixthEntryAndOneAlreadyHeld) {
    Battle b;
    Fighter others[6];
    EXPECT_TRUE(b.holder.f->AddGrabbed(&others[0]));
    EXPECT_FALSE(b.holder.f->AddGrabbed(&others[0]));
    // The refused duplicate took no place, so four more fighters fill the list to its five
    // entries.
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(b.holder.f->AddGrabbed(&others[i]));
    EXPECT_FALSE(b.holder.f->AddGrabbed(&others[5]));
    EXPECT_EQ(b.holder.f->grabbedCount, 5);
    EXPECT_FALSE(b.holder.f->AddGrabbed(nullptr));
}

// The distance branch: the holder's range in front of it against the opponent.
FrameBuilder Distance(int rectKind, int stance = NONE, int hurtCheck = 0) {
    FrameBuilder f(FRAME_DISTANCE_BRANCH);
    f.Set(fi::rangeRectKind, rectKind).Set(fi::rangeStance, stance).Set(fi::rangeHurtCheck, hurtCheck);
    // For a holder at 300, 460 facing left, this range is mirrored to 250..300 across and covers
    // 360..460 down. The branch goes to action 9, frame 3.
    f.Set(fi::rangeRect, 0).Set(fi::rangeRect + 1, -100).Set(fi::rangeRect + 2, 50).Set(fi::rangeRect + 3, 0);
    f.Target(fi::rangeTarget, 9, 3);
    return f;
}

// The opponent stands 30 pixels in front of the holder (which faces left).
void FaceToFace(Battle& b, Actor& o) {
    o.x = 270;
    o.y = 460;
    o.groundLine = 0;
    o.stance = 1;
    o.controlMode = 0;
    o.rects.upperHurtRectOn[1] = 1;
    // Covers 260..280 across and 380..460 down, well inside the holder's range. It is symmetrical,
    // so the opponent's own facing does not matter.
    o.rects.upperHurtRect[1] = CRect4{-10, -80, 10, 0};
    (void)b;
}

bool Branched(Battle& b) {
    return b.holder.main().action == 9;
}

// Has to run before a frame whose branch is checked, because an earlier branch leaves action 9
// behind and Branched would still report it. Frame, wait and controlMode also start away from the
// values a branch writes.
void Reset(Battle& b) {
    Actor& m = b.holder.main();
    m.action = 2;
    m.frame = 6;
    m.wait = 4;
    m.controlMode = 0;
}

TEST(EngineDistanceBranch, HurtRectanglesWithStanceAndHurtConditions) {
    struct Case {
        int stance, hurtCheck, oStance, oInHit, oStun, oLine;
        bool branches;
    };
    // The stance numbers of frame and actor do not match one to one: a required 1 is met by an
    // actor's 2, and a required 2 is not met by 1. An opponent in a hit reaction is refused only
    // when the frame asks for that check, while stun time or another ground line rules it out even
    // without it.
    const Case cases[] = {
        {NONE, 0, 1, 0, 0, 0, true}, {1, 0, 2, 0, 0, 0, true},     {2, 0, 1, 0, 0, 0, false},
        {0, 0, 0, 0, 0, 0, true},    {0, 0, 1, 0, 0, 0, false},    {NONE, 1, 1, 1, 0, 0, false},
        {NONE, 0, 1, 1, 0, 0, true}, {NONE, 0, 1, 0, 5, 0, false}, {NONE, 0, 1, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        Battle b;
        Actor& o = b.opponent.main();
        FaceToFace(b, o);
        o.stance = c.oStance;
        o.inHitReaction = c.oInHit;
        o.stunTime = c.oStun;
        o.groundLine = c.oLine;
        Reset(b);
        RunOne(b.holder, Distance(0, c.stance, c.hurtCheck), b.holder.main());
        EXPECT_EQ(Branched(b), c.branches) << c.stance << " " << c.hurtCheck << " " << c.oStance << " "
                                           << c.oInHit << " " << c.oStun << " " << c.oLine;
        if (c.branches) {
            EXPECT_EQ(b.holder.main().frame, 2);  // target 3, stepped back
            EXPECT_EQ(b.holder.main().wait, 0);
            EXPECT_EQ(b.holder.main().controlMode, 1);
        }
    }
}

TEST(EngineDistanceBranch, AttackRectanglesOfSpawnedActorsCountOnTheHoldersLine) {
    Battle b;
    Actor& o = b.opponent.main();
    FaceToFace(b, o);
    o.groundLine = 1;  // the opponent itself is elsewhere
    Actor fireball;
    fireball.kind = 2;
    fireball.x = 280;
    fireball.y = 460;
    fireball.groundLine = 0;
    b.opponent.f->SpawnActor(fireball);
    // SpawnActor stores a copy, so the rectangles are set on the spawned entry and not on the
    // local fireball.
    Actor& s = *b.opponent.f->spawned[0];
    s.rects.attackRectOn[1] = 1;
    s.rects.attackRect[1] = CRect4{0, -20, 10, -10};
    Reset(b);
    RunOne(b.holder, Distance(2), b.holder.main());
    EXPECT_TRUE(Branched(b));

    Reset(b);
    // Nothing else changes, so the missing branch is due to the attack rectangle.
    s.rects.attackRectOn[1] = 0;
    RunOne(b.holder, Distance(2), b.holder.main());
    EXPECT_FALSE(Branched(b));
}

TEST(EngineDistanceBranch, GuardRectangleAndTeammatesAndPlayerCount) {
    Battle b;
    Actor& o = b.opponent.main();
    FaceToFace(b, o);
    o.rects.guardRectOn = 1;
    // Covers 265..275 across and 410..420 down, inside the range.
    o.rects.guardRect = CRect4{-5, -50, 5, -40};
    b.opponent.f->team = b.holder.f->team;  // teammates count too
    Reset(b);
    RunOne(b.holder, Distance(3), b.holder.main());
    EXPECT_TRUE(Branched(b));

    Reset(b);
    g_playerCount = 1;  // the opponent's slot is not in the battle
    RunOne(b.holder, Distance(3), b.holder.main());
    EXPECT_FALSE(Branched(b));
    // No Reset is needed here, since the run before did not branch.
    g_playerCount = 0;
    RunOne(b.holder, Distance(3), b.holder.main());
    EXPECT_FALSE(Branched(b));
    // With both players counted again, the rectangle kind is the one reason left for the branch to
    // fail.
    g_playerCount = 2;
    Reset(b);
    RunOne(b.holder, Distance(7), b.holder.main());  // no such rectangle kind
    EXPECT_FALSE(Branched(b));
}

TEST(EngineDistanceBranch, RunByASpriteItBranchesTheMainActorWithoutSteppingAnyoneBack) {
    Battle b;
    FaceToFace(b, b.opponent.main());
    int looping = b.holder.AddPlainAction(Distance(0), Motion(3, 1));
    Actor sprite;
    sprite.kind = 2;
    sprite.action = looping;
    b.holder.f->SpawnActor(sprite);
    Actor& m = b.holder.main();
    m.action = 2;
    m.frame = 6;
    m.controlMode = 0;
    m.controlMode = 5;  // the main actor's own part skips: only the sprite runs
    b.holder.f->Tick();
    EXPECT_EQ(m.action, 9);
    // The full target frame 3, where a main actor running the frame itself is left at 2.
    EXPECT_EQ(m.frame, 3);
    EXPECT_EQ(b.holder.f->spawned[0]->frame, 2);  // the sprite went on to its picture frame
    EXPECT_EQ(b.holder.f->spawned[0]->picture, 1);
}

}  // namespace
