// The collision pass: clashes, guards, hits and pushes between the actors of fighters of
// different teams, and the reactions they start.
#include <cstdint>

#include "engine/Collisions.h"
#include "engine/EngineInput.h"
#include "engine/Random.h"
#include "engine/ScreenRect.h"

namespace {

// Mana a hit gives, by its height: to the attacking character and to the defender.
struct HitGain {
    int attackerMp;
    int defenderMp;
};
constexpr HitGain UPPER_HIT_GAIN{20, 40};
constexpr HitGain LOWER_HIT_GAIN{25, 50};
constexpr int GUARD_DEFENDER_MP = 10;
constexpr int GUARD_DAMAGE_DIVISOR = 10;

int ContactKindOf(const Actor& attacker, const Actor& defender) {
    const bool attackerSpawned = attacker.kind != ACTOR_CHARACTER;
    const bool defenderSpawned = defender.kind != ACTOR_CHARACTER;
    if (attackerSpawned && defenderSpawned) return CONTACT_SPAWNED;
    if (attackerSpawned) return CONTACT_PROJECTILE;
    return CONTACT_CHARACTER;
}

ContactPoint CentreOf(const ScreenRect& r) {
    ContactPoint p;
    p.x = TruncToInt(r.left + (static_cast<double>(r.right) - r.left) * 0.5);
    p.y = TruncToInt(r.top + (static_cast<double>(r.bottom) - r.top) * 0.5);
    return p;
}

// The attacker's enabled attack rectangles in order (outer) against the defender's enabled
// rectangles of one kind in order (inner): the first pair that touches gives the point.
bool AttackMeets(const Actor& attacker, const Actor& defender, const std::int32_t* defenderOn,
                 const CRect4* defenderRects, int count, ContactPoint& point) {
    for (int i = 0; i < 2; ++i) {
        if (attacker.rects.attackRectOn[i] == 0) continue;
        const ScreenRect attack = Placed(attacker.rects.attackRect[i], attacker);
        for (int j = 0; j < count; ++j) {
            if (defenderOn[j] == 0) continue;
            ScreenRect common;
            if (Intersect(attack, Placed(defenderRects[j], defender), common)) {
                point = CentreOf(common);
                return true;
            }
        }
    }
    return false;
}

void SetHitStop(Fighter& owner, int time) {
    if (g_hitStop != 1 || !owner.effects) return;
    owner.effects->stopDelay = HIT_STOP_DELAY;
    owner.effects->stopTime = time;
}

// Takes the branch of the actor's running action; false when there is none.
bool TakeBranch(const Fighter& owner, Actor& actor, CJumpTarget Action::*branch) {
    const Action* running = owner.ActionAt(actor.action);
    if (!running) return false;
    const CJumpTarget& target = running->*branch;
    if (target.action == NONE) return false;
    actor.action = target.action;
    actor.frame = target.frame;
    actor.wait = 0;
    return true;
}

void SwitchAttacksOff(Actor& actor) {
    actor.rects.attackRectOn[0] = 0;
    actor.rects.attackRectOn[1] = 0;
}

// Kept on purpose: read after the attacker has taken its branch, which sets its wait to 0, so an
// attack that branches on contact stuns for a single step.
int StunFrom(const Actor& attacker) {
    return SaturateToInt(std::int64_t{attacker.wait} + 1);
}

void FaceAttacker(Actor& defender, const Actor& attacker) {
    defender.facing = attacker.x <= defender.x ? FACING_LEFT : FACING_RIGHT;
}

// A projectile leaves no attacker behind; a character is remembered until its hitting ends.
void SetLastAttacker(Actor& defender, int kind, const Fighter& attackerFighter) {
    if (kind == CONTACT_PROJECTILE) defender.lastAttackerSlot = NONE;
    if (kind == CONTACT_CHARACTER) defender.lastAttackerSlot = attackerFighter.slot;
}

bool IsPinned(const Actor& attacker, const Actor& defender, const Fighter& defenderFighter) {
    const std::int64_t right =
        std::int64_t{defender.screenX} + defenderFighter.PictureWidth(defender.picture);
    return (right > PINNED_RIGHT_X && attacker.x < defender.x) ||
           (defender.screenX < PINNED_LEFT_X && attacker.x > defender.x);
}

void Recoil(Actor& attacker, const Actor& defender, const Fighter& defenderFighter) {
    const int back = IsPinned(attacker, defender, defenderFighter) ? attacker.powerX : attacker.powerX / 2;
    attacker.velocityX = SaturateToInt(std::int64_t{attacker.velocityX} - back);
    if (attacker.stance == STANCE_AIRBORNE) {
        attacker.velocityY = SaturateToInt(std::int64_t{attacker.velocityY} - attacker.powerY / 2);
    }
}

void GuardOutcome(Fighter& af, Fighter& df, Actor& a, Actor& d, const ContactPoint& p, int kind) {
    a.hitConfirmed = 1;
    SetHitStop(af, HIT_STOP_TIME);
    af.SpawnMark(p.x, p.y, a.guardMarkAction);
    TakeBranch(af, a, &Action::onGuarded);
    if (kind == CONTACT_CHARACTER) Recoil(a, d, df);
    if (TakeBranch(df, d, &Action::onGuard)) {
        df.actionTakenInPass = true;
        d.controlMode = CONTROL_ACTION;
        d.velocityX = SaturateToInt(std::int64_t{d.velocityX} - a.powerX);
        if (d.stance == STANCE_AIRBORNE) d.velocityY = SaturateToInt(std::int64_t{d.velocityY} + a.powerY);
    }
    FaceAttacker(d, a);
    d.stunTime = StunFrom(a);
    df.hp.Sub(a.power / GUARD_DAMAGE_DIVISOR);
    df.mp.Add(GUARD_DEFENDER_MP);
    SetLastAttacker(d, kind, af);
}

// A computer-played defender standing or crouching in free movement may raise its guard. True
// when it decided to (the guard outcome follows whether or not its guard action could start).
bool ComputerGuards(Fighter& df, const Actor& a, bool upper) {
    if (df.controlDevice < ComputerControlDevice()) return false;
    Actor* m = df.mainActor;
    if (!m || m->stance == STANCE_AIRBORNE || m->controlMode != CONTROL_FREE) return false;
    const CCpuSettings& s = df.CurrentCpuSettings().settings;
    // Kept on purpose: the draw is taken before the unblockable test, so an unblockable attack
    // still uses up a number of the sequence.
    if (Rand() % GUARD_RATE_SCALE >= s.guardRate) return false;
    if (a.unblockable == 1) return false;
    const int guard = upper ? s.highGuardAction : s.lowGuardAction;
    if (df.TryEnterAction(*m, ForEveryStance(guard))) {
        m->controlMode = CONTROL_ACTION;
        m->hitConfirmed = 0;
        df.ReleaseGrabbed();
        df.actionTakenInPass = true;
    }
    return true;
}

void Hit(Fighter& af, Fighter& df, Actor& a, Actor& d, const ContactPoint& p, int kind, bool upper) {
    df.cpuPatternRunning = 0;
    df.cpuItemIndex = 0;
    df.cpuItemSteps = 0;
    if (ComputerGuards(df, a, upper)) {
        // Kept on purpose: a guard whose action could not start still guards.
        GuardOutcome(af, df, a, d, p, kind);
        return;
    }
    const HitGain gain = upper ? UPPER_HIT_GAIN : LOWER_HIT_GAIN;
    a.hitConfirmed = 1;
    SetHitStop(af, HIT_STOP_TIME);
    TakeBranch(af, a, &Action::onHit);
    if (a.kind == ACTOR_CHARACTER) af.mp.Add(gain.attackerMp);
    df.hp.Sub(a.power);
    df.mp.Add(gain.defenderMp);
    ApplyHitReaction(af, df, a, d, p.x, p.y, upper ? 1 : 0);
}

void Push(Fighter& af, Fighter& df, Actor& a, Actor& d) {
    int h = 0;
    if (!TestPush(a, d, h)) return;
    const int shift = a.x > d.x ? h : -h;
    af.PushActor(a, shift);
    df.PushActor(d, -shift);
}

// The reaction a hit starts, from the attack's attribute and the defender's stance.
struct Reaction {
    enum Kind { NO_REACTION, THROW, HIT } kind = NO_REACTION;
    int entry = 0;  // of the defender's hitActions
    bool lift = false;
};

Reaction ChooseReaction(int attribute, const Actor& d, bool upper) {
    const int stance = d.stance;
    if (stance != STANCE_STANDING && stance != STANCE_CROUCHING && stance != STANCE_AIRBORNE) return {};
    auto hit = [](int entry, bool lift) { return Reaction{Reaction::HIT, entry, lift}; };
    switch (attribute) {
        case ATTACK_STRONG:
            if (stance == STANCE_STANDING) return hit(upper ? HIT_UPPER_STRONG : HIT_LOWER_STRONG, false);
            return hit(stance == STANCE_CROUCHING ? HIT_CROUCH_STRONG : HIT_AIR_STRONG, false);
        case ATTACK_WEAK:
            if (stance == STANCE_STANDING) return hit(upper ? HIT_UPPER_WEAK : HIT_LOWER_WEAK, false);
            return hit(stance == STANCE_CROUCHING ? HIT_CROUCH_WEAK : HIT_AIR_WEAK, false);
        case ATTACK_FLOAT:
            if (stance == STANCE_AIRBORNE && d.controlMode != CONTROL_HELD) return hit(HIT_LAUNCH, true);
            return hit(HIT_FLOAT, true);
        case ATTACK_LAUNCH:
            return hit(HIT_LAUNCH, true);
        case ATTACK_FALL_FORWARD:
            return hit(HIT_FALL_FORWARD, true);
        case ATTACK_BLOW_BACK:
            return hit(HIT_BLOW_BACK, true);
        case ATTACK_THROW:
            return Reaction{Reaction::THROW, 0, false};
        default:
            return {};
    }
}

void Throw(Fighter& af, Fighter& df, Actor& d, int kind) {
    df.controlEnabled = 0;
    d.controlMode = CONTROL_HELD;
    d.action = d.hitImageActions[0];
    d.frame = 0;
    d.wait = 0;
    d.velocityX = d.velocityY = d.gravityX = d.gravityY = 0;
    af.AddGrabbed(&df);
    SetLastAttacker(d, kind, af);
}

void RemoveCarriedSprites(Fighter& f) {
    for (int i = 0; i < f.spawnedCount;) {
        if (f.spawned[i]->coordMode == COORD_CARRIED) {
            f.RemoveActor(i);
        } else {
            ++i;
        }
    }
}

// What an actor can still meet this step: only enabled rectangles with an area ever touch.
struct Reach {
    bool attack = false;
    bool struck = false;  // a guard or hurt rectangle
    bool push = false;
};

bool Live(std::int32_t on, const CRect4& r) {
    return on != 0 && !IsEmptyStored(r);
}

Reach ReachOf(const Actor& x) {
    const CHitRects& r = x.rects;
    Reach reach;
    reach.attack = Live(r.attackRectOn[0], r.attackRect[0]) || Live(r.attackRectOn[1], r.attackRect[1]);
    reach.struck = Live(r.guardRectOn, r.guardRect) || Live(r.upperHurtRectOn[0], r.upperHurtRect[0]) ||
                   Live(r.upperHurtRectOn[1], r.upperHurtRect[1]) ||
                   Live(r.lowerHurtRectOn[0], r.lowerHurtRect[0]) ||
                   Live(r.lowerHurtRectOn[1], r.lowerHurtRect[1]);
    reach.push = Live(r.pushRectOn, r.pushRect);
    return reach;
}

// False only when the pair cannot clash, guard, hit or push, so resolving it would change nothing.
bool MayMeet(const Reach& a, const Reach& d, bool spawnedPair) {
    if (a.push && d.push) return true;
    if (!a.attack) return false;
    return d.attack || (!spawnedPair && d.struck);
}

void ResolveIfTheyMayMeet(Fighter& af, Fighter& df, Actor& a, Actor& d, const Reach& ra) {
    const bool spawnedPair = a.kind != ACTOR_CHARACTER && d.kind != ACTOR_CHARACTER;
    if (MayMeet(ra, ReachOf(d), spawnedPair)) ResolveContact(af, df, a, d);
}

// Spawned actors of one fighter against those and the main actor of another.
void CheckPair(Fighter& af, Fighter& df) {
    // The counts are read again after each contact: marks are appended as they appear.
    for (int i = 0; i < af.spawnedCount; ++i) {
        Actor& a = *af.spawned[i];
        const Reach ra = ReachOf(a);
        if (!ra.attack && !ra.push) continue;
        for (int j = 0; j < df.spawnedCount; ++j) {
            Actor& b = *df.spawned[j];
            // The reach of a only shrinks during the walk (a clash switches attacks off), so the
            // one taken before it never skips a pair that could meet.
            if (a.groundLine == b.groundLine) ResolveIfTheyMayMeet(af, df, a, b, ra);
        }
    }
    for (int i = 0; i < af.spawnedCount && df.mainActor; ++i) {
        Actor& a = *af.spawned[i];
        if (a.groundLine == df.mainActor->groundLine)
            ResolveIfTheyMayMeet(af, df, a, *df.mainActor, ReachOf(a));
    }
    if (af.mainActor && df.mainActor && af.mainActor->groundLine == df.mainActor->groundLine) {
        ResolveIfTheyMayMeet(af, df, *af.mainActor, *df.mainActor, ReachOf(*af.mainActor));
    }
}

}  // namespace

void Fighter::PushActor(Actor& actor, int d) {
    actor.x = static_cast<float>(double{actor.x} + d);
    actor.screenX = ScreenXFromFoot(actor, PictureWidth(actor.picture));
    // Guard: only a character carries sprites; a pushed spawned actor moving them would drag
    // its fighter's carried sprites away from the main actor.
    CarrySprites(actor, d);
}

void CheckCollisions(FighterTable& table) {
    const int players = PlayerSlots();
    for (int i = 0; i < players; ++i) {
        if (table[i]) table[i]->actionTakenInPass = false;
    }
    for (int i = 0; i < players; ++i) {
        // Guard: an empty entry is skipped; every loop over the table allows one.
        Fighter* a = table[i];
        if (!a) continue;
        for (int j = 0; j < players; ++j) {
            Fighter* b = table[j];
            if (!b || b->team == a->team) continue;
            // Kept on purpose: each pair of fighters is visited in both orders, so two main actors
            // meet twice a step, once as each one's attack.
            CheckPair(*a, *b);
        }
    }
}

void ResolveContact(Fighter& af, Fighter& df, Actor& a, Actor& d) {
    const int kind = ContactKindOf(a, d);
    ContactPoint p;
    bool attackGoesOn = true;
    if (TestClash(a, d, p)) {
        a.hitConfirmed = 1;
        d.hitConfirmed = 1;
        SetHitStop(af, CLASH_STOP_TIME);
        af.SpawnMark(p.x, p.y, a.clashMarkAction);
        df.SpawnMark(p.x, p.y, d.clashMarkAction);
        if (a.attackLevel == d.attackLevel) {
            SwitchAttacksOff(a);
            SwitchAttacksOff(d);
            TakeBranch(af, a, &Action::onClashLose);
            TakeBranch(df, d, &Action::onClashLose);
            attackGoesOn = false;
        } else if (a.attackLevel > d.attackLevel) {
            // The stronger attack goes on and may still land in this resolution.
            TakeBranch(af, a, &Action::onClashWin);
            TakeBranch(df, d, &Action::onClashLose);
            SwitchAttacksOff(d);
        } else {
            TakeBranch(af, a, &Action::onClashLose);
            TakeBranch(df, d, &Action::onClashWin);
            SwitchAttacksOff(a);
            attackGoesOn = false;
        }
    }
    if (attackGoesOn && kind != CONTACT_SPAWNED) {
        if (TestGuard(a, d, p)) {
            GuardOutcome(af, df, a, d, p, kind);
        } else if (TestUpperHit(a, d, p)) {
            Hit(af, df, a, d, p, kind, true);
        } else if (TestLowerHit(a, d, p)) {
            Hit(af, df, a, d, p, kind, false);
        }
    }
    Push(af, df, a, d);
}

int TestClash(const Actor& a, const Actor& d, ContactPoint& point) {
    if (a.attackAttribute == ATTACK_THROW || d.attackAttribute == ATTACK_THROW) return 0;
    return AttackMeets(a, d, d.rects.attackRectOn, d.rects.attackRect, 2, point) ? 1 : 0;
}

int TestGuard(const Actor& a, const Actor& d, ContactPoint& point) {
    if (a.attackAttribute == ATTACK_NONE) return 0;
    if (a.airAttack != 0 && d.airGuard == 0) return 0;
    if (d.stunTime > 0 || a.unblockable == 1) return 0;
    return AttackMeets(a, d, &d.rects.guardRectOn, &d.rects.guardRect, 1, point) ? 1 : 0;
}

namespace {

bool HurtTestApplies(const Actor& a, const Actor& d) {
    // A ground throw cannot take an airborne defender.
    if (d.stance == STANCE_AIRBORNE && a.attackAttribute == ATTACK_THROW && a.airAttack == 0) return false;
    return a.attackAttribute != ATTACK_NONE && d.stunTime <= 0;
}

}  // namespace

int TestUpperHit(const Actor& a, const Actor& d, ContactPoint& point) {
    if (!HurtTestApplies(a, d)) return 0;
    return AttackMeets(a, d, d.rects.upperHurtRectOn, d.rects.upperHurtRect, 2, point) ? 1 : 0;
}

int TestLowerHit(const Actor& a, const Actor& d, ContactPoint& point) {
    if (!HurtTestApplies(a, d)) return 0;
    return AttackMeets(a, d, d.rects.lowerHurtRectOn, d.rects.lowerHurtRect, 2, point) ? 1 : 0;
}

int TestPush(const Actor& first, const Actor& second, int& distance) {
    if (first.rects.pushRectOn == 0 || second.rects.pushRectOn == 0) return 0;
    ScreenRect common;
    if (!Intersect(Placed(first.rects.pushRect, first), Placed(second.rects.pushRect, second), common))
        return 0;
    const std::int64_t half = (std::int64_t{common.left} - common.right) / 2;
    distance = SaturateToInt(half < 0 ? -half : half);
    return 1;
}

void ApplyHitReaction(Fighter& af, Fighter& df, Actor& a, Actor& d, int contactX, int contactY, int upper) {
    const int kind = ContactKindOf(a, d);
    af.SpawnMark(contactX, contactY, a.hitMarkAction);
    const Reaction reaction = ChooseReaction(a.attackAttribute, d, upper != 0);
    // Guard: a thrower whose action an earlier contact of this pass has taken (it was thrown, hit
    // into a reaction or made to guard) would hold its opponent in an action that never lets go;
    // two throws meeting in one pass held one fighter for ever. A reaction begun in an earlier
    // step is an action like any other and its throws hold.
    if (reaction.kind == Reaction::THROW && af.actionTakenInPass) return;
    const int action = reaction.kind == Reaction::HIT ? d.hitActions[reaction.entry] : NONE;
    if (reaction.kind != Reaction::THROW && action == NONE) {
        // Kept on purpose: with no reaction the defender keeps its action and its facing.
        SetLastAttacker(d, kind, af);
        d.stunTime = StunFrom(a);
        return;
    }
    if (reaction.kind == Reaction::THROW) {
        Throw(af, df, d, kind);
    } else {
        SetLastAttacker(d, kind, af);
        if (kind == CONTACT_CHARACTER) Recoil(a, d, df);
        d.action = action;
        d.velocityX = SaturateToInt(std::int64_t{d.velocityX} - a.powerX);
        if (d.stance == STANCE_AIRBORNE || reaction.lift) d.velocityY = a.powerY;
        d.frame = 0;
        d.wait = 0;
        d.stunTime = StunFrom(a);
        d.controlMode = CONTROL_ACTION;
        d.inHitReaction = 1;
    }
    df.actionTakenInPass = true;
    FaceAttacker(d, a);
    df.ReleaseGrabbed();
    RemoveCarriedSprites(df);
}
