/*
 * Checks how contacts between two fighters' actors are settled: clashes, guards, throws, hits and
 * pushes. Single contacts go through ResolveContact or ApplyHitReaction, while whole passes over
 * the fighter table go through CheckCollisions. Duel is the shared setup: a case builds a fresh
 * one, changes a few fields, resolves, and reads hp, actions, velocities and pause times back.
 * Melee alters it so that both sides can land a hit. The Duel constructor sets the globals
 * g_playerCount and g_hitStop, so a test that wants other values must assign them after building
 * its Duel. The last test compares the pass with a plain walk over the pairs on random crowds.
 */
#include "engine/Collisions.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/EngineInput.h"
#include "engine/Random.h"
#include "engine_fixture.h"

namespace {

using namespace engine_test;

// Rectangles relative to the foot point of a fighter facing right.
constexpr CRect4 REACH_HIGH{0, -60, 40, -40};  // an attack at chest height
// With the foot at y 460 this spans 430 to 450, inside the lower body (420 to 460) and clear of
// the upper body (380 to 420). REACH_HIGH spans 400 to 420 and so shares area with the upper body
// only.
constexpr CRect4 REACH_LOW{0, -30, 40, -10};
constexpr CRect4 UPPER_BODY{-20, -80, 20, -40};
constexpr CRect4 LOWER_BODY{-20, -40, 20, 0};
// Reaches 30 ahead but only 10 behind, so facing moves it: at x 330 it covers 320 to 360 facing
// right and 300 to 340 facing left. Both meet a reach from 300 to 340.
constexpr CRect4 GUARD{-10, -80, 30, -30};
constexpr CRect4 PUSH{-10, -80, 10, 0};

// Actions of both fighters: 0 runs, with the branches 1 on hit, 2 on guarded, 3 on clash won,
// 4 on clash lost, 5 on guard; 6 is a mark.
enum : int { RUNNING, ON_HIT, ON_GUARDED, ON_CLASH_WIN, ON_CLASH_LOSE, ON_GUARD, MARK };

// Actions are numbered by the order they are added, so this order must match the enum and the
// fighter must have no actions yet. Only RUNNING has branches; the others are plain, so a contact
// made from them changes no action of the attacker.
void AddActions(TestFighter& t) {
    ActionInts running = GameAction();
    running[ai::onHit] = ON_HIT;
    running[ai::onGuarded] = ON_GUARDED;
    running[ai::onClashWin] = ON_CLASH_WIN;
    running[ai::onClashLose] = ON_CLASH_LOSE;
    running[ai::onGuard] = ON_GUARD;
    t.AddAction(running, Motion(10));
    for (int i = ON_HIT; i <= ON_GUARD; ++i) t.AddPlainAction(Motion(10));
    t.AddPlainAction(Motion(4));
}

// Gives the actor a body and a place on the front line. The action must be RUNNING for the
// branches to show in a test. The attack, guard and push rectangles are left as they are, so an
// actor that is only stood up can be hit but does not attack.
void Stand(Actor& m, float x, int facing) {
    m.x = x;
    m.y = 460;
    m.groundY = 460;
    m.groundLine = LINE_FRONT;
    m.facing = facing;
    m.stance = STANCE_STANDING;
    m.controlMode = CONTROL_FREE;
    m.action = RUNNING;
    m.rects.upperHurtRectOn[0] = 1;
    m.rects.upperHurtRect[0] = UPPER_BODY;
    m.rects.lowerHurtRectOn[0] = 1;
    m.rects.lowerHurtRect[0] = LOWER_BODY;
}

// The expected numbers in the tests follow from these: power 55 leaves 145 of 200 hp on a hit and
// 195 on a guard (55 / 10 = 5), powerX 120 gives a push of -120 and a recoil of -60, and wait 8
// gives a stun of 9 unless a branch has reset it first.
void Arm(Actor& x, const CRect4& reach, int attribute = ATTACK_STRONG) {
    x.attackAttribute = attribute;
    x.rects.attackRectOn[0] = 1;
    x.rects.attackRect[0] = reach;
    x.power = 55;
    x.powerX = 120;
    x.powerY = -300;
    x.wait = 8;
    x.attackLevel = 3;
}

// Fighter 0 (team 0) at x 300 facing right attacks fighter 1 (team 1) at x 330 facing left: the
// high reach meets the defender's upper body at (325, 410).
struct Duel {
    // Both fighters get pointers to this object's own table and effects, so a Duel must stay where
    // it was built and outlive every use of its fighters.
    Duel() {
        g_playerCount = 2;
        g_hitStop = 1;
        table[0] = a.f.get();
        table[1] = d.f.get();
        for (TestFighter* t : {&a, &d}) {
            t->f->fighterTable = &table;
            t->f->effects = &effects;
            t->f->hp.Set(200, 200, 0);
            t->f->mp.Set(0, 500, 0);
            AddActions(*t);
        }
        a.f->slot = 0;
        a.f->team = 0;
        d.f->slot = 1;
        d.f->team = 1;
        Stand(A(), 300, FACING_RIGHT);
        Stand(D(), 330, FACING_LEFT);
        Arm(A(), REACH_HIGH);
        // Each hit action gets its own number, well above the seven actions added, so the
        // defender's action tells which entry was chosen: 60 is entry 0, 61 is entry 1. It cannot
        // be mistaken for a branch such as ON_GUARD.
        for (int i = 0; i < 12; ++i) D().hitActions[i] = 60 + i;
        D().hitImageActions[0] = 40;
    }
    // g_hitStop is shared by the whole program, so it goes back to 0 for tests that do not use a
    // Duel.
    ~Duel() { g_hitStop = 0; }
    Actor& A() { return a.main(); }
    Actor& D() { return d.main(); }
    // Resolves one direction only, with fighter 0 attacking. The defender's own reach matters here
    // only for a clash; its hit on the attacker would need a second call with the sides exchanged.
    void Resolve() { ResolveContact(*a.f, *d.f, A(), D()); }
    // A projectile of the attacker where its main actor stands, armed like it.
    Actor& Projectile() {
        // Position, facing and line are copied once, at the time of the call, so move the main
        // actor first. RUNNING lets the shot take the attacker's branches. It has no hurt
        // rectangles unless a test calls Stand on it.
        Actor t;
        t.kind = ACTOR_SPAWNED;
        int i = a.f->SpawnActor(t);
        Actor& p = *a.f->spawned[i];
        p.x = A().x;
        p.y = A().y;
        p.facing = A().facing;
        p.groundLine = A().groundLine;
        p.action = RUNNING;
        Arm(p, REACH_HIGH);
        return p;
    }

    TestFighter a, d;
    FighterTable table{};
    BattleEffects effects;
};

// The higher attack level wins. The loser's attack rectangle is switched off, and on a tie both
// are. A winning attacker goes on to the hurt test within the same contact, which is why the 5
// against 3 case ends in hit action 60 with 145 hp and the hit's pause of 10 instead of the
// clash's 40.
TEST(EngineCollisions, ClashOfEqualHigherAndLowerLevels) {
    struct Case {
        int attackerLevel, defenderLevel;
        int attackerAction, defenderAction;
        int attackerRectOn, defenderRectOn;
        int defenderHp, stopTime;
    };
    const Case cases[] = {
        {3, 3, ON_CLASH_LOSE, ON_CLASH_LOSE, 0, 0, 200, 40},  // no damage
        {5, 3, ON_CLASH_WIN, 60, 1, 0, 145, 10},              // the winner still hits
        {3, 5, ON_CLASH_LOSE, ON_CLASH_WIN, 0, 1, 200, 40},
    };
    for (const Case& c : cases) {
        Duel duel;
        Arm(duel.D(), REACH_HIGH);  // facing left it reaches from 290 to 330
        duel.A().attackLevel = c.attackerLevel;
        duel.D().attackLevel = c.defenderLevel;
        duel.A().clashMarkAction = MARK;
        duel.D().clashMarkAction = MARK;
        duel.Resolve();
        SCOPED_TRACE(c.attackerLevel * 10 + c.defenderLevel);
        EXPECT_EQ(duel.A().action, c.attackerAction);
        EXPECT_EQ(duel.D().action, c.defenderAction);
        EXPECT_EQ(duel.A().rects.attackRectOn[0], c.attackerRectOn);
        EXPECT_EQ(duel.D().rects.attackRectOn[0], c.defenderRectOn);
        EXPECT_EQ(duel.d.f->hp.value, c.defenderHp);
        EXPECT_EQ(duel.A().hitConfirmed, 1);
        EXPECT_EQ(duel.D().hitConfirmed, 1);
        EXPECT_EQ(duel.effects.stopDelay, 3);
        EXPECT_EQ(duel.effects.stopTime, c.stopTime);
        // Each fighter shows its own clash mark at the contact point.
        ASSERT_EQ(duel.a.f->spawnedCount, 1);
        ASSERT_EQ(duel.d.f->spawnedCount, 1);
        EXPECT_FLOAT_EQ(duel.a.f->spawned[0]->x, 315);  // the reaches share 300 to 330
        EXPECT_FLOAT_EQ(duel.d.f->spawned[0]->y, 410);
    }
}

// A guard fails against an air attack when the defender has no airGuard, and against an
// unblockable attack whatever airGuard says. A failed guard does not end the contact: the same
// reach then meets the upper body and does full damage.
TEST(EngineCollisions, GuardTakesATenthAndGoesOnToTheHurtTestsWhenItCannotHold) {
    struct Case {
        int airAttack, airGuard, unblockable;
        bool guarded;
    };
    const Case cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {1, 1, 0, true}, {0, 1, 1, false}};
    for (const Case& c : cases) {
        Duel duel;
        duel.D().rects.guardRectOn = 1;
        duel.D().rects.guardRect = GUARD;
        duel.D().facing = FACING_RIGHT;  // turned away: the guard turns it to the attacker
        duel.A().airAttack = c.airAttack;
        duel.D().airGuard = c.airGuard;
        duel.A().unblockable = c.unblockable;
        duel.Resolve();
        SCOPED_TRACE(c.airAttack * 100 + c.airGuard * 10 + c.unblockable);
        EXPECT_EQ(duel.effects.stopTime, 10);
        EXPECT_EQ(duel.A().hitConfirmed, 1);
        if (!c.guarded) {
            EXPECT_EQ(duel.d.f->hp.value, 145);
            EXPECT_EQ(duel.D().action, 60);
            // The remaining checks hold for a guarded attack only.
            continue;
        }
        EXPECT_EQ(duel.d.f->hp.value, 195);
        EXPECT_EQ(duel.d.f->mp.value, 10);
        EXPECT_EQ(duel.a.f->mp.value, 0);
        EXPECT_EQ(duel.A().action, ON_GUARDED);
        // Velocities count along the facing: attacker and defender look opposite ways, yet both
        // values are negative and both mean backwards.
        EXPECT_EQ(duel.A().velocityX, -60);  // half the push back
        EXPECT_EQ(duel.D().action, ON_GUARD);
        EXPECT_EQ(duel.D().controlMode, CONTROL_ACTION);
        EXPECT_EQ(duel.D().velocityX, -120);
        EXPECT_EQ(duel.D().facing, FACING_LEFT);
        EXPECT_EQ(duel.D().stunTime, 1);  // the wait left after the attacker's branch, plus one
        EXPECT_EQ(duel.D().lastAttackerSlot, 0);
        EXPECT_EQ(duel.D().inHitReaction, 0);
    }
}

// A hit on the upper body gives the defender 40 mp and the attacker half of that; on the lower
// body it is 50 and 25. A projectile's owner gains nothing. Damage, stun and pause are the same in
// all four cases.
TEST(EngineCollisions, UpperAndLowerHitsOfACharacterAndOfAProjectile) {
    struct Case {
        bool upper, projectile;
        int defenderMp, attackerMp, reaction;
    };
    const Case cases[] = {
        {true, false, 40, 20, 60},
        {false, false, 50, 25, 61},
        {true, true, 40, 0, 60},
        {false, true, 50, 0, 61},
    };
    for (const Case& c : cases) {
        Duel duel;
        duel.A().hitMarkAction = MARK;
        Actor* attacker = &duel.A();
        if (c.projectile) attacker = &duel.Projectile();
        attacker->hitMarkAction = MARK;
        if (!c.upper) attacker->rects.attackRect[0] = REACH_LOW;
        // Called directly because Resolve would pass the main actor, which also stays armed when a
        // projectile is the one under test.
        ResolveContact(*duel.a.f, *duel.d.f, *attacker, duel.D());
        SCOPED_TRACE(c.upper * 10 + c.projectile);
        EXPECT_EQ(duel.d.f->hp.value, 145);
        EXPECT_EQ(duel.d.f->mp.value, c.defenderMp);
        EXPECT_EQ(duel.a.f->mp.value, c.attackerMp);
        EXPECT_EQ(attacker->hitConfirmed, 1);
        EXPECT_EQ(attacker->action, ON_HIT);
        EXPECT_EQ(duel.D().action, c.reaction);
        EXPECT_EQ(duel.D().stunTime, 1);  // the branch has reset the attacker's wait
        EXPECT_EQ(duel.D().controlMode, CONTROL_ACTION);
        EXPECT_EQ(duel.D().inHitReaction, 1);
        EXPECT_EQ(duel.D().velocityX, -120);
        // A shooter neither recoils nor stays the defender's attacker.
        EXPECT_EQ(attacker->velocityX, c.projectile ? 0 : -60);
        EXPECT_EQ(duel.D().lastAttackerSlot, c.projectile ? NONE : 0);
        // With a projectile the attacker's list already holds the shot itself, so the mark makes
        // two.
        EXPECT_EQ(duel.a.f->spawnedCount, c.projectile ? 2 : 1);  // the hit mark
        EXPECT_EQ(duel.effects.stopDelay, 3);
        EXPECT_EQ(duel.effects.stopTime, 10);
    }
}

// Calls ApplyHitReaction without a contact, so no rectangle has to meet. Upper or lower matters
// only for a standing defender hit by a strong or weak attack. A float attack on an airborne
// defender gives HIT_FLOAT while it is held, but HIT_LAUNCH when it is in CONTROL_ACTION.
TEST(EngineCollisions, TheReactionFollowsTheAttributeAndTheStance) {
    struct Case {
        int attribute, stance, controlMode, upper;
        int entry;  // of the defender's hit actions
        bool lift;
    };
    const Case cases[] = {
        {ATTACK_STRONG, STANCE_STANDING, 0, 1, HIT_UPPER_STRONG, false},
        {ATTACK_STRONG, STANCE_STANDING, 0, 0, HIT_LOWER_STRONG, false},
        {ATTACK_STRONG, STANCE_CROUCHING, 0, 1, HIT_CROUCH_STRONG, false},
        {ATTACK_STRONG, STANCE_AIRBORNE, 0, 1, HIT_AIR_STRONG, false},
        {ATTACK_WEAK, STANCE_STANDING, 0, 1, HIT_UPPER_WEAK, false},
        {ATTACK_WEAK, STANCE_STANDING, 0, 0, HIT_LOWER_WEAK, false},
        {ATTACK_WEAK, STANCE_CROUCHING, 0, 0, HIT_CROUCH_WEAK, false},
        {ATTACK_WEAK, STANCE_AIRBORNE, 0, 0, HIT_AIR_WEAK, false},
        {ATTACK_FLOAT, STANCE_STANDING, 0, 1, HIT_FLOAT, true},
        {ATTACK_FLOAT, STANCE_CROUCHING, 0, 1, HIT_FLOAT, true},
        {ATTACK_FLOAT, STANCE_AIRBORNE, CONTROL_HELD, 1, HIT_FLOAT, true},
        {ATTACK_FLOAT, STANCE_AIRBORNE, CONTROL_ACTION, 1, HIT_LAUNCH, true},
        {ATTACK_LAUNCH, STANCE_STANDING, 0, 0, HIT_LAUNCH, true},
        {ATTACK_LAUNCH, STANCE_AIRBORNE, 0, 0, HIT_LAUNCH, true},
        {ATTACK_FALL_FORWARD, STANCE_CROUCHING, 0, 1, HIT_FALL_FORWARD, true},
        {ATTACK_BLOW_BACK, STANCE_STANDING, 0, 1, HIT_BLOW_BACK, true},
    };
    for (const Case& c : cases) {
        Duel duel;
        Actor& d = duel.D();
        d.stance = c.stance;
        d.controlMode = c.controlMode;
        // A value that no reaction sets: finding 7 afterwards proves that the vertical speed was
        // left alone, while -300 is the attacker's powerY.
        d.velocityY = 7;
        d.facing = FACING_RIGHT;
        d.frame = 3;
        duel.A().attackAttribute = c.attribute;
        // What the defender holds and carries goes; its other sprites stay.
        TestFighter held;
        ASSERT_TRUE(duel.d.f->AddGrabbed(held.f.get()));
        // Put by hand into the state of a held fighter, so that the check for 1 below shows that
        // letting go gives control back.
        held.f->controlEnabled = 0;
        Actor sprite;
        sprite.kind = ACTOR_SPAWNED;
        // Carried sprites stand on both sides of the one that stays, so a removal loop that loses
        // its place when the list closes up would leave a wrong count or the wrong sprite.
        for (int mode : {COORD_CARRIED, COORD_ABSOLUTE, COORD_CARRIED}) {
            duel.d.f->spawned[duel.d.f->SpawnActor(sprite)]->coordMode = mode;
        }
        ApplyHitReaction(*duel.a.f, *duel.d.f, duel.A(), d, 325, 410, c.upper);
        SCOPED_TRACE(c.attribute * 100 + c.stance * 10 + c.upper);
        EXPECT_EQ(d.action, 60 + c.entry);
        // An airborne defender is always given the attack's vertical speed; on the ground only the
        // lifting attacks do so.
        EXPECT_EQ(d.velocityY, c.stance == STANCE_AIRBORNE || c.lift ? -300 : 7);
        EXPECT_EQ(d.frame, 0);
        EXPECT_EQ(d.facing, FACING_LEFT);
        EXPECT_EQ(duel.d.f->grabbedCount, 0);
        EXPECT_EQ(held.f->controlEnabled, 1);
        ASSERT_EQ(duel.d.f->spawnedCount, 1);
        EXPECT_EQ(duel.d.f->spawned[0]->coordMode, COORD_ABSOLUTE);
    }
}

// Damage, stun and the record of the attacker do not depend on a reaction being found. The new
// action, the turn towards the attacker, the return to frame 0 and the recoil do.
TEST(EngineCollisions, AHitWithoutAReactionKeepsTheDefendersActionAndFacing) {
    // An unset reaction, and an attribute that names none.
    for (int attribute : {int{ATTACK_STRONG}, 9}) {
        Duel duel;
        duel.D().hitActions[HIT_UPPER_STRONG] = NONE;
        duel.D().facing = FACING_RIGHT;
        duel.D().frame = 3;
        duel.A().attackAttribute = attribute;
        duel.A().action = MARK;  // an action without branches keeps the attacker's wait
        duel.Resolve();
        EXPECT_EQ(duel.d.f->hp.value, 145) << attribute;
        // The attacker's wait of 8 plus one, since MARK has no hit branch that would reset it.
        EXPECT_EQ(duel.D().stunTime, 9);
        EXPECT_EQ(duel.D().lastAttackerSlot, 0);
        EXPECT_EQ(duel.D().action, RUNNING);
        EXPECT_EQ(duel.D().frame, 3);
        EXPECT_EQ(duel.D().facing, FACING_RIGHT);
        EXPECT_EQ(duel.D().inHitReaction, 0);
        EXPECT_EQ(duel.A().velocityX, 0);  // and the attacker does not recoil
    }
}

// An airborne defender escapes only a throw whose airAttack is 0; with 1 it is caught like a
// standing one. In the last case both reaches meet at 300 to 330, yet the throw goes through with
// no clash.
TEST(EngineCollisions, ThrowsHoldTheDefenderButNeverTakeItFromTheAirNorClash) {
    struct Case {
        int stance, airAttack;
        bool defenderAttacks, thrown;
    };
    const Case cases[] = {
        {STANCE_STANDING, 0, false, true},
        {STANCE_AIRBORNE, 0, false, false},
        {STANCE_AIRBORNE, 1, false, true},
        {STANCE_STANDING, 0, true, true},
    };
    for (const Case& c : cases) {
        Duel duel;
        Actor& d = duel.D();
        d.stance = c.stance;
        // Speed and gravity start at other values than 0, so the checks below show that the hold
        // clears them.
        d.velocityX = 5;
        d.gravityY = 3;
        d.clashMarkAction = MARK;
        if (c.defenderAttacks) Arm(d, REACH_HIGH);
        duel.A().attackAttribute = ATTACK_THROW;
        duel.A().airAttack = c.airAttack;
        duel.Resolve();
        SCOPED_TRACE(c.stance * 100 + c.airAttack * 10 + c.defenderAttacks);
        EXPECT_EQ(duel.d.f->spawnedCount, 0);  // no clash mark
        if (!c.thrown) {
            EXPECT_EQ(duel.d.f->hp.value, 200);
            EXPECT_EQ(duel.d.f->controlEnabled, 1);
            continue;
        }
        EXPECT_EQ(duel.d.f->hp.value, 145);
        EXPECT_EQ(duel.d.f->controlEnabled, 0);
        EXPECT_EQ(d.controlMode, CONTROL_HELD);
        EXPECT_EQ(d.action, 40);
        EXPECT_EQ(d.velocityX, 0);
        EXPECT_EQ(d.gravityY, 0);
        EXPECT_EQ(d.stunTime, 0);
        EXPECT_EQ(d.lastAttackerSlot, 0);
        EXPECT_EQ(d.inHitReaction, 0);
        ASSERT_EQ(duel.a.f->grabbedCount, 1);
        EXPECT_EQ(duel.a.f->grabbed[0], duel.d.f.get());
    }
}

// The guard rectangle lies right in the reach (both 300 to 340), so only the stun keeps it from
// answering. The contact leaves no trace at all: no hitConfirmed, no pause.
TEST(EngineCollisions, AStunnedDefenderIsNeitherGuardingNorHit) {
    Duel duel;
    duel.D().stunTime = 2;
    duel.D().rects.guardRectOn = 1;
    duel.D().rects.guardRect = GUARD;
    duel.Resolve();
    EXPECT_EQ(duel.d.f->hp.value, 200);
    EXPECT_EQ(duel.A().hitConfirmed, 0);
    EXPECT_EQ(duel.D().action, RUNNING);
    EXPECT_EQ(duel.effects.stopTime, 0);
}

// The recoil doubles from 60 to 120 when the defender has no room to be pushed. Pinned is judged
// by screenX and the width of its picture, not by x: at 575 a picture 30 wide ends at 605 and
// counts as pinned, at 560 it ends at 590 and does not. On the left, 39 is pinned and 40 is free.
TEST(EngineCollisions, AnAttackerRecoilsInFullFromADefenderPinnedAgainstAWall) {
    struct Case {
        float attackerX, defenderX;
        int screenX, picture, attackerStance;
        int velocityX, velocityY;
    };
    const Case cases[] = {
        {560, 590, 575, 0, STANCE_STANDING, -120, 0},    // the picture reaches 605
        {560, 590, 560, 0, STANCE_STANDING, -60, 0},     // it reaches 600
        {560, 590, 595, NONE, STANCE_STANDING, -60, 0},  // no picture has no width
        {560, 590, 595, 1024, STANCE_STANDING, -60, 0},  // neither has a number beyond the list
        {80, 50, 39, 0, STANCE_STANDING, -120, 0},       // against the left wall
        {80, 50, 40, 0, STANCE_STANDING, -60, 0},
        {560, 590, 575, 0, STANCE_AIRBORNE, -120, 150},  // in the air it also drops back
    };
    for (const Case& c : cases) {
        Duel duel;
        duel.d.f->sprites[0].Create(30, 40);
        Stand(duel.A(), c.attackerX, c.attackerX < c.defenderX ? FACING_RIGHT : FACING_LEFT);
        Stand(duel.D(), c.defenderX, c.attackerX < c.defenderX ? FACING_LEFT : FACING_RIGHT);
        duel.A().stance = c.attackerStance;
        // Set by hand, independent of the foot point, so ResolveContact has to use the stored
        // screen position as it finds it.
        duel.D().screenX = c.screenX;
        duel.D().picture = c.picture;
        duel.Resolve();
        SCOPED_TRACE(c.screenX * 10 + c.attackerStance);
        EXPECT_EQ(duel.d.f->hp.value, 145);
        EXPECT_EQ(duel.A().velocityX, c.velocityX);
        // An airborne attacker gets 150, half of powerY with the sign turned round.
        EXPECT_EQ(duel.A().velocityY, c.velocityY);
    }
}

// At 300 and 311 the bodies cover 290 to 310 and 301 to 321, an overlap of 9; half of it in whole
// numbers is 4, so they end at 296 and 315 and still share one pixel. Carried sprites move with
// their fighter's main actor, but stay put when the pusher is a projectile.
TEST(EngineCollisions, PushSeparatesBodiesByHalfTheirOverlapEach) {
    struct Case {
        bool spawnedPusher;
        float pusherX;
        int pushed, carriedShift;
    };
    // Bodies 20 wide: at 300 and 311 they share 9 pixels.
    for (Case c : {Case{false, 300, 4, -4}, Case{false, 322, 4, 4}, Case{true, 300, 4, 0}}) {
        Duel duel;
        Actor& d = duel.D();
        Actor* pusher = &duel.A();
        if (c.spawnedPusher) pusher = &duel.Projectile();
        pusher->x = c.pusherX;
        // Without this the contact would also be a hit, and the hp check at the end would fail.
        pusher->rects.attackRectOn[0] = 0;
        pusher->rects.pushRectOn = 1;
        pusher->rects.pushRect = PUSH;
        d.x = 311;
        d.rects.pushRectOn = 1;
        d.rects.pushRect = PUSH;
        Actor sprite;
        sprite.kind = ACTOR_SPAWNED;
        Actor& carried = *duel.a.f->spawned[duel.a.f->SpawnActor(sprite)];
        carried.coordMode = COORD_CARRIED;
        carried.x = 100;
        Actor& defenderCarried = *duel.d.f->spawned[duel.d.f->SpawnActor(sprite)];
        defenderCarried.coordMode = COORD_CARRIED;
        defenderCarried.x = 100;
        ResolveContact(*duel.a.f, *duel.d.f, *pusher, d);
        // The pusher's own shift: left of the defender it goes to -4, right of it to +4. The
        // defender moves by the opposite amount.
        const int away = c.pusherX < 311 ? -c.pushed : c.pushed;
        SCOPED_TRACE(c.pusherX + c.spawnedPusher);
        EXPECT_FLOAT_EQ(pusher->x, c.pusherX + static_cast<float>(away));
        EXPECT_FLOAT_EQ(d.x, 311.0f - static_cast<float>(away));
        EXPECT_EQ(d.screenX, 311 - away);  // placed again from the new foot point
        EXPECT_FLOAT_EQ(carried.x, 100.0f + static_cast<float>(c.carriedShift));
        EXPECT_FLOAT_EQ(defenderCarried.x, 100.0f - static_cast<float>(away));
        EXPECT_EQ(duel.d.f->hp.value, 200);
    }
}

TEST(EngineCollisions, TheHitStopSettingDecidesWhetherContactsPauseTheBattle) {
    struct Case {
        int setting;
        bool clash;
        int delay, time;
    };
    for (Case c : {Case{1, true, 3, 40}, Case{1, false, 3, 10}, Case{0, true, 0, 0}, Case{0, false, 0, 0}}) {
        Duel duel;
        // Must come after the Duel is built, because its constructor sets the value to 1.
        g_hitStop = c.setting;
        if (c.clash) Arm(duel.D(), REACH_HIGH);
        duel.Resolve();
        EXPECT_EQ(duel.effects.stopDelay, c.delay) << c.setting << c.clash;
        EXPECT_EQ(duel.effects.stopTime, c.time) << c.setting << c.clash;
        // Without a pause the contact still counts in full.
        EXPECT_EQ(duel.A().hitConfirmed, 1);
    }
}

// A computer-played defender's block with the given guard rate and guard action.
void PlayByComputer(Duel& duel, int guardRate, int guardAction) {
    // Both guard actions get the same number, so a caller need not care which one applies. The
    // pattern is left running at item 2, step 7, so that a test can see it being reset.
    CCpuSettings s;
    s.guardRate = guardRate;
    s.highGuardAction = guardAction;
    s.lowGuardAction = guardAction;
    duel.d.f->AddCpuSettings(s);
    duel.d.f->controlDevice = ComputerControlDevice();
    duel.d.f->cpuPatternRunning = 1;
    duel.d.f->cpuItemIndex = 2;
    duel.d.f->cpuItemSteps = 7;
}

// No guard rectangle is switched on: a computer-played defender blocks when its hurt rectangle is
// touched. It must be on the ground, in CONTROL_FREE, and the attack must be blockable; otherwise
// it is hit even at a rate of 100.
TEST(EngineCollisions, AComputerPlayedDefenderGuardsByItsRate) {
    struct Case {
        int guardRate, guardAction, unblockable, stance, controlMode;
        bool guarded;
        int action;
    };
    const Case cases[] = {
        {100, ON_GUARD, 0, STANCE_STANDING, CONTROL_FREE, true, ON_GUARD},
        {100, NONE, 0, STANCE_CROUCHING, CONTROL_FREE, true, ON_GUARD},  // a guard without an action
        {0, ON_GUARD, 0, STANCE_STANDING, CONTROL_FREE, false, 60},
        {100, ON_GUARD, 1, STANCE_STANDING, CONTROL_FREE, false, 60},
        {100, ON_GUARD, 0, STANCE_AIRBORNE, CONTROL_FREE, false, HIT_AIR_STRONG + 60},
        {100, ON_GUARD, 0, STANCE_STANDING, CONTROL_ACTION, false, 60},
    };
    for (const Case& c : cases) {
        // Seeded for each case so that a failure can be repeated.
        SeedRandom(5);
        Duel duel;
        PlayByComputer(duel, c.guardRate, c.guardAction);
        duel.D().stance = c.stance;
        duel.D().controlMode = c.controlMode;
        duel.D().hitConfirmed = 1;
        duel.A().unblockable = c.unblockable;
        TestFighter held;
        duel.d.f->AddGrabbed(held.f.get());
        duel.Resolve();
        SCOPED_TRACE(c.guardRate * 100 + c.unblockable * 10 + c.stance);
        EXPECT_EQ(duel.d.f->hp.value, c.guarded ? 195 : 145);
        EXPECT_EQ(duel.D().action, c.action);
        EXPECT_EQ(duel.D().stunTime, 1);
        // A touched hurt rectangle ends the defender's pattern, guarded or not.
        EXPECT_EQ(duel.d.f->cpuPatternRunning, 0);
        EXPECT_EQ(duel.d.f->cpuItemIndex, 0);
        EXPECT_EQ(duel.d.f->cpuItemSteps, 0);
        // Tells apart two guards that both end in ON_GUARD: one started through the guard action
        // clears hitConfirmed and lets go of the held fighter, one without an action leaves both
        // alone. An unguarded hit keeps hitConfirmed but also lets go.
        const bool started = c.guarded && c.guardAction != NONE;
        EXPECT_EQ(duel.D().hitConfirmed, started ? 0 : 1);
        EXPECT_EQ(duel.d.f->grabbedCount, c.guarded && !started ? 1 : 0);
    }
}

// Two facing fighters that each reach the other's upper body without their attacks meeting.
struct Melee : Duel {
    // The defender's reach lies at y 380 to 395 and the attacker's at 400 to 415, so they never
    // clash, yet each lies within the other's upper body. The attacker's hit actions start at 70
    // to keep them apart from the defender's 60.
    Melee() {
        Arm(D(), CRect4{0, -80, 40, -65});
        A().rects.attackRect[0] = CRect4{0, -60, 40, -45};
        for (int i = 0; i < 12; ++i) A().hitActions[i] = 70 + i;
    }
};

TEST(EngineCollisions, ThePassResolvesEveryPairOfMainActorsOnceEachWay) {
    Melee m;
    CheckCollisions(m.table);
    // One hit of 55 exactly: a pair resolved twice in one direction would leave less.
    EXPECT_EQ(m.a.f->hp.value, 145);
    EXPECT_EQ(m.d.f->hp.value, 145);
    // Each was hit as defender after it had hit as attacker.
    EXPECT_EQ(m.A().action, 70 + HIT_UPPER_STRONG);
    EXPECT_EQ(m.D().action, 60 + HIT_UPPER_STRONG);
    EXPECT_EQ(m.A().lastAttackerSlot, 1);
    EXPECT_EQ(m.D().lastAttackerSlot, 0);
}

// The defender's throw meets the attacker in the same pass as the attacker's own contact took
// the defender's action: a held thrower would hold the attacker for ever once released.
TEST(EngineCollisions, AThrowerWhoseActionThePassHasTakenHoldsNobody) {
    struct Case {
        const char* name;
        int firstAttribute;
        bool defenderGuards;
    };
    const Case cases[] = {
        {"thrown", ATTACK_THROW, false},
        {"hit into a reaction", ATTACK_STRONG, false},
        {"made to guard", ATTACK_STRONG, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeedRandom(5);
        Melee m;
        m.A().attackAttribute = c.firstAttribute;
        m.A().hitImageActions[0] = 40;
        m.D().attackAttribute = ATTACK_THROW;
        if (c.defenderGuards) PlayByComputer(m, 100, ON_GUARD);
        CheckCollisions(m.table);
        // The defender's reach does meet the attacker, so only the loss of its action earlier in
        // the pass stops its throw.
        EXPECT_EQ(m.d.f->grabbedCount, 0);
        EXPECT_NE(m.A().controlMode, CONTROL_HELD);
        EXPECT_EQ(m.a.f->controlEnabled, 1);
        // The first throw of the pass is an ordinary throw.
        EXPECT_EQ(m.a.f->grabbedCount, c.firstAttribute == ATTACK_THROW ? 1 : 0);
        EXPECT_EQ(m.D().controlMode, c.firstAttribute == ATTACK_THROW ? CONTROL_HELD : CONTROL_ACTION);
    }
}

// What bars a throw is an action taken in the same pass, not inHitReaction, which is still 1 here
// when the throw succeeds. Nothing moves the actors between the two passes, so they remain in
// reach.
TEST(EngineCollisions, AThrowFromAReactionBegunInAnEarlierStepHolds) {
    Duel duel;
    CheckCollisions(duel.table);
    ASSERT_EQ(duel.D().action, 60 + HIT_UPPER_STRONG);
    ASSERT_EQ(duel.D().inHitReaction, 1);
    // Two steps later the attacker's attack is over and the reaction's frame throws.
    duel.A().rects.attackRectOn[0] = 0;
    duel.A().attackAttribute = ATTACK_NONE;
    duel.D().stunTime = 0;
    Arm(duel.D(), REACH_HIGH, ATTACK_THROW);
    CheckCollisions(duel.table);
    EXPECT_EQ(duel.A().controlMode, CONTROL_HELD);
    ASSERT_EQ(duel.d.f->grabbedCount, 1);
    EXPECT_EQ(duel.d.f->grabbed[0], duel.a.f.get());
    EXPECT_EQ(duel.D().inHitReaction, 1);
}

TEST(EngineCollisions, ThePassSkipsTeamMatesOtherLinesAndEmptySlots) {
    struct Case {
        int defenderTeam, defenderLine, defenderSlot;
        bool hit;
    };
    for (Case c : {Case{1, LINE_FRONT, 1, true}, Case{0, LINE_FRONT, 1, false}, Case{1, LINE_BACK, 1, false},
                   Case{1, LINE_FRONT, 3, true}}) {
        Melee m;
        m.d.f->team = c.defenderTeam;
        m.D().groundLine = c.defenderLine;
        // Four slots are walked though only two are filled, so the pass has to step over null
        // entries. Slot 1 is emptied first and filled again only when the defender belongs there.
        g_playerCount = 4;
        m.table[1] = nullptr;
        m.table[c.defenderSlot] = m.d.f.get();
        m.d.f->slot = c.defenderSlot;
        CheckCollisions(m.table);
        EXPECT_EQ(m.d.f->hp.value, c.hit ? 145 : 200) << c.defenderTeam << c.defenderLine << c.defenderSlot;
        EXPECT_EQ(m.a.f->hp.value, c.hit ? 145 : 200);
    }
}

// The shots must meet each other before they are tried against main actors: the clash switches off
// both attack rectangles, and that keeps the first shot from hitting the defender, whose hp stays
// at 200.
TEST(EngineCollisions, SpawnedActorsOnlyClashWithEachOtherAndAreNeverAttackedByMainActors) {
    Duel duel;
    Actor& shot = duel.Projectile();
    Stand(shot, 300, FACING_RIGHT);  // a body as well
    shot.kind = ACTOR_SPAWNED;
    Actor t;
    t.kind = ACTOR_SPAWNED;
    Actor& enemyShot = *duel.d.f->spawned[duel.d.f->SpawnActor(t)];
    Stand(enemyShot, 330, FACING_LEFT);
    Arm(enemyShot, REACH_HIGH);
    // The defender's main actor reaches the shot's body, on another height than the shots meet;
    // the attacker's main actor stands far away, unarmed.
    duel.A().rects.attackRectOn[0] = 0;
    duel.A().x = 100;
    // Covers x 270 to 330 and y 380 to 398: over the shot's upper body, but above the shots' own
    // reaches at 400 to 420.
    Arm(duel.D(), CRect4{0, -80, 60, -62});
    CheckCollisions(duel.table);
    EXPECT_EQ(shot.rects.attackRectOn[0], 0);
    EXPECT_EQ(enemyShot.rects.attackRectOn[0], 0);
    EXPECT_EQ(shot.action, ON_CLASH_LOSE);
    EXPECT_EQ(enemyShot.action, ON_CLASH_LOSE);
    EXPECT_EQ(duel.a.f->hp.value, 200);
    EXPECT_EQ(duel.d.f->hp.value, 200);
    EXPECT_EQ(duel.D().hitConfirmed, 0);  // it never attacked the shot
}

// A crowd of actors with rectangles of every kind, some switched off, some without area, in
// reach of each other on both lines.
void FillCrowd(Duel& duel, unsigned seed) {
    // A generator of its own, apart from SeedRandom, so the same seed builds the same crowd in two
    // duels. The order of the picks is part of the result.
    std::mt19937 rng(seed);
    auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    auto randomRect = [&]() {
        const int left = pick(-40, 30), top = pick(-100, -10);
        // Width and height may come out as low as -5, which gives empty and inverted rectangles as
        // well.
        return CRect4{left, top, left + pick(-5, 50), top + pick(-5, 60)};
    };
    auto dress = [&](Actor& x) {
        x.x = static_cast<float>(pick(260, 360));
        x.y = static_cast<float>(pick(420, 460));
        x.facing = pick(0, 1);
        x.groundLine = pick(0, 1);
        x.action = RUNNING;
        x.attackAttribute = pick(0, 7);
        x.attackLevel = pick(0, 3);
        x.power = pick(0, 40);
        x.powerX = pick(-50, 150);
        x.unblockable = pick(0, 1);
        x.airAttack = pick(0, 1);
        x.airGuard = pick(0, 1);
        x.hitMarkAction = pick(0, 1) ? MARK : NONE;
        x.clashMarkAction = pick(0, 1) ? MARK : NONE;
        CHitRects& r = x.rects;
        for (std::int32_t* on :
             {&r.attackRectOn[0], &r.attackRectOn[1], &r.guardRectOn, &r.upperHurtRectOn[0],
              &r.upperHurtRectOn[1], &r.lowerHurtRectOn[0], &r.lowerHurtRectOn[1], &r.pushRectOn}) {
            *on = pick(0, 3) == 0 ? 0 : 1;
        }
        for (CRect4* rect : {&r.attackRect[0], &r.attackRect[1], &r.guardRect, &r.upperHurtRect[0],
                             &r.upperHurtRect[1], &r.lowerHurtRect[0], &r.lowerHurtRect[1], &r.pushRect}) {
            *rect = randomRect();
        }
    };
    for (TestFighter* t : {&duel.a, &duel.d}) {
        dress(t->main());
        t->main().stance = pick(0, 2);
        for (int i = 0; i < 40; ++i) {
            Actor template_;
            template_.kind = ACTOR_SPAWNED;
            Actor& s = *t->f->spawned[t->f->SpawnActor(template_)];
            dress(s);
            s.coordMode = pick(0, 2);
        }
    }
}

// The walk over the table without skipping any pair.
void ResolveEveryPair(FighterTable& table) {
    // The flag belongs to one pass; left set, it would stop throws in later passes. Every slot
    // below g_playerCount must be filled here, as null entries are not skipped.
    for (int i = 0; i < g_playerCount; ++i) table[i]->actionTakenInPass = false;
    for (int i = 0; i < g_playerCount; ++i) {
        for (int j = 0; j < g_playerCount; ++j) {
            Fighter& a = *table[i];
            Fighter& b = *table[j];
            if (a.team == b.team) continue;
            for (int x = 0; x < a.spawnedCount; ++x) {
                for (int y = 0; y < b.spawnedCount; ++y) {
                    if (a.spawned[x]->groundLine == b.spawned[y]->groundLine)
                        ResolveContact(a, b, *a.spawned[x], *b.spawned[y]);
                }
            }
            // Spawned actors are tried against the other side's main actor, but there is no loop
            // for the reverse. The order of the three stages matters, since each contact changes
            // what the next one finds.
            for (int x = 0; x < a.spawnedCount && b.mainActor; ++x) {
                if (a.spawned[x]->groundLine == b.mainActor->groundLine)
                    ResolveContact(a, b, *a.spawned[x], *b.mainActor);
            }
            if (a.mainActor && b.mainActor && a.mainActor->groundLine == b.mainActor->groundLine)
                ResolveContact(a, b, *a.mainActor, *b.mainActor);
        }
    }
}

// Flattens a duel into integers that can be compared at once. A differing number of spawned actors
// also shows, as it changes the length. Held fighters enter only as a count, because the two duels
// hold different objects.
std::vector<std::int32_t> StateOf(const Duel& duel) {
    std::vector<std::int32_t> state;
    for (const TestFighter* t : {&duel.a, &duel.d}) {
        const Fighter& f = *t->f;
        auto add = [&state](const Actor& x) { state.insert(state.end(), x.Ints(), x.Ints() + 537); };
        add(*f.mainActor);
        for (int i = 0; i < f.spawnedCount; ++i) add(*f.spawned[i]);
        state.insert(state.end(), {f.spawnedCount, f.hp.value, f.mp.value, f.grabbedCount, f.controlEnabled});
    }
    state.insert(state.end(), {duel.effects.stopDelay, duel.effects.stopTime});
    return state;
}

TEST(EngineCollisions, SkippingPairsThatCannotMeetChangesNoResult) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Duel skipping, full;
        FillCrowd(skipping, seed);
        FillCrowd(full, seed);
        const std::vector<std::int32_t> before = StateOf(full);
        // Shows first that both crowds start equal, so a later difference can come only from the
        // walks.
        ASSERT_EQ(StateOf(skipping), before);
        for (int pass = 0; pass < 3; ++pass) {
            // Both walks start from the same random state in each pass. Later passes work on what
            // earlier ones left, so a pair wrongly skipped can still show up afterwards.
            SeedRandom(seed);
            CheckCollisions(skipping.table);
            SeedRandom(seed);
            ResolveEveryPair(full.table);
        }
        const std::vector<std::int32_t> after = StateOf(full);
        EXPECT_EQ(StateOf(skipping), after) << seed;
        // Without this, a crowd in which nothing touched would pass the comparison and prove
        // nothing.
        EXPECT_NE(after, before) << "the crowd met nowhere: " << seed;
    }
}

}  // namespace
