/*
 * Builds a complete fighter document from a FighterStyle, whose size and damage act as percentages
 * and whose speeds go straight into the frames. FrameMaker turns the constant motions, body
 * rectangles and attack designs into frames, and ActionTable gathers these into ActionEntry rows
 * with their landing, hit, guard and cancel settings. AddActions copies the rows into the document
 * and throws if a row's position differs from its ActionId, because the character, the commands,
 * the computer patterns and the frames themselves refer to actions by number. BuildFighterDocument
 * runs these steps on a freshly initialised document, whose character, command list and computer
 * settings at index 0 the helpers fill in.
 */
#include "tools/FighterDesign.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "tools/FighterArt.h"

namespace demo {

namespace {

// Velocities and accelerations of a picture frame; NONE keeps the actor's own.
struct Motion {
    // Positive x is forward and negative y is up: a jump's vy of -660 rises and its gy of 30 pulls
    // it down again.
    int vx, vy, gx, gy;
};
// Zero is a value that gets set, so this stops the actor; KEEP is the one that leaves its movement
// alone.
constexpr Motion STILL{0, 0, 0, 0};
constexpr Motion KEEP{NONE, NONE, NONE, NONE};
// Knocked back: the reaction keeps the blow's speed while a pull against it brakes it.
constexpr Motion BRAKE{NONE, 0, 24, 0};
// Through the air under gravity, keeping the speed it has.
constexpr Motion FALLING{NONE, NONE, 0, 30};

// Which of the figure's hit rectangles a picture frame has.
enum class Body { STAND, CROUCH, AIR, NONE };

// Offsets from the foot point for a fighter of size 100, with y negative upwards. The upper and
// lower hurt rectangles share an edge, at -56 when standing, so there is no gap between them.
struct BodyRects {
    CRect4 upper, lower, push;
};

constexpr BodyRects STAND_RECTS{{-14, -104, 14, -56}, {-16, -56, 16, 0}, {-14, -100, 14, 0}};
constexpr BodyRects CROUCH_RECTS{{-16, -66, 16, -34}, {-18, -34, 18, 0}, {-16, -64, 16, 0}};
constexpr BodyRects AIR_RECTS{{-14, -100, 14, -60}, {-16, -60, 16, -16}, {-14, -96, 14, -16}};

enum class Guard { NONE, HIGH, LOW };

// The values before the style is applied. Attack scales only the power by the fighter's damage, so
// powerX and powerY are the same for every fighter.
struct AttackDesign {
    int attribute;  // 1 strong, 2 weak, 3 launch, 4 fall forward, 5 blow back, 6 throw, 7 float
    int power, powerX, powerY;
    int level;  // attack level, compared in a clash
    Reach reach;
    int halfWidth, halfHeight;  // of the attack rectangle around the hand or foot
};

constexpr AttackDesign PUNCH{2, 40, 240, 0, 1, Reach::HAND, 9, 8};
constexpr AttackDesign KICK{1, 70, 360, -240, 2, Reach::FOOT, 10, 9};
constexpr AttackDesign UPPERCUT{3, 90, 120, -780, 3, Reach::HAND, 10, 14};
constexpr AttackDesign CROUCH_PUNCH{2, 30, 200, 0, 1, Reach::HAND, 8, 6};
constexpr AttackDesign SWEEP{4, 60, 120, -300, 2, Reach::FOOT, 10, 8};
constexpr AttackDesign AIR_PUNCH{2, 40, 240, -120, 1, Reach::HAND, 9, 9};
constexpr AttackDesign AIR_KICK{7, 60, 300, -420, 2, Reach::FOOT, 10, 10};
// The grab carries little power because A_THROW_HOLD takes the larger share through HurtHeld: at
// damage 100 that is 10 here and 80 there.
constexpr AttackDesign THROW{6, 10, 0, 0, 3, Reach::HAND, 6, 30};
// The projectile's rectangle is its own picture's, not a limb's.
constexpr AttackDesign SHOT{5, 70, 360, -480, 2, Reach::HAND, 14, 14};
constexpr CRect4 SHOT_RECT{-14, -34, 14, -6};
// The shot flies level, so its rectangle stays at -62 - 34 = -96 to -62 - 6 = -68. That meets a
// standing fighter of size 100 (-104 to 0) but passes just over a crouching one, whose top is at
// -66. At size 110 the crouching top is -72 and the shot does meet it.
constexpr int SHOT_X = 48, SHOT_Y = -62;  // where it appears, from the thrower's foot point

// The game's thresholds in the fields they fill.
constexpr int COMPARE_LESS_THAN = 2;
constexpr int CANCEL_FREE = 0, CANCEL_ON_HIT = 1;
constexpr int RULE_ANY = 0, RULE_HIGHER_LEVEL = 1;
constexpr int REACTION_BLOWN_BACK = 7;  // entry 6 of the reactions, counted from 1 after the fall
constexpr int IMAGE_HELD = 0, IMAGE_SPUN = 4;

// One row of the action table. The setters return the row itself so that they can be chained onto
// the temporary from Act; push_back copies the row before that temporary ends, so the reference
// must not be kept beyond the statement.
struct ActionEntry {
    ActionId id;
    const char* name;
    CAction record;
    std::vector<CActionFrame> frames;

    ActionEntry& Level(int level) {
        record.level = level;
        return *this;
    }
    ActionEntry& Cancel(int state, int rule) {
        record.cancelState = state;
        record.cancelRule = rule;
        return *this;
    }
    // Jumps and flights: the rise is not stopped at its top, the actor falls back.
    ActionEntry& Flying(int landing) {
        record.centreStopY = 0;
        record.onLanding.action = landing;
        return *this;
    }
    // Knock-backs: the brake always works against the motion.
    ActionEntry& Braked() {
        record.centrePullX = 1;
        return *this;
    }
    ActionEntry& OnHit(int action) {
        record.onHit.action = action;
        return *this;
    }
    ActionEntry& OnGuard(int action) {
        record.onGuard.action = action;
        return *this;
    }
    // A projectile vanishes once it has hit, been guarded or lost a clash.
    ActionEntry& Spent(int action) {
        record.onHit.action = record.onGuarded.action = record.onClashLose.action = action;
        return *this;
    }
};

// Scales by a percentage, multiplying before dividing because 90 / 100 alone would be 0 in
// integers. The division cuts towards zero: -104 at size 90 is -93.6 and becomes -93. An edge at 0
// stays on the ground at any size.
CRect4 Scaled(const CRect4& r, int size) {
    return {r.left * size / 100, r.top * size / 100, r.right * size / 100, r.bottom * size / 100};
}

// Frames of the fighter's actions, in the editor's defaults for everything they do not set.
class FrameMaker {
  public:
    // Keeps only a reference, so the style has to outlive the maker.
    explicit FrameMaker(const FighterStyle& style) : s_(style) {}

    // The base of the picture frames: Attack and Guarding start from its result and add their own
    // rectangle. Only the first upper and lower hurt rectangle is used.
    CActionFrame Show(int picture, int wait, Motion m, Body body) const {
        CActionFrame f = Blank(FRAME_MOTION);
        f.picture = picture;
        f.wait = wait;
        f.velocityX = m.vx, f.velocityY = m.vy, f.gravityX = m.gx, f.gravityY = m.gy;
        const BodyRects* rects = body == Body::STAND    ? &STAND_RECTS
                                 : body == Body::CROUCH ? &CROUCH_RECTS
                                 : body == Body::AIR    ? &AIR_RECTS
                                                        : nullptr;
        // Body::NONE leaves all of these switched off, so the actor can neither be hit nor pushed
        // while the picture shows.
        if (rects) {
            f.rects.upperHurtRectOn[0] = 1, f.rects.upperHurtRect[0] = Scaled(rects->upper, s_.size);
            f.rects.lowerHurtRectOn[0] = 1, f.rects.lowerHurtRect[0] = Scaled(rects->lower, s_.size);
            f.rects.pushRectOn = 1, f.rects.pushRect = Scaled(rects->push, s_.size);
        }
        return f;
    }

    CActionFrame Attack(int picture, int wait, Motion m, Body body, const AttackDesign& a) const {
        CActionFrame f = Show(picture, wait, m, body);
        f.attackAttribute = a.attribute;
        // Whole numbers, cut towards zero: a punch of 40 at damage 115 gives 46, a crouching punch
        // of 30 gives 34.
        f.power = a.power * s_.damage / 100;
        f.powerX = a.powerX, f.powerY = a.powerY;
        f.attackLevel = a.level;
        f.hitMarkAction = A_MARK_HIT, f.guardMarkAction = A_MARK_GUARD, f.clashMarkAction = A_MARK_CLASH;
        f.rects.attackRectOn[0] = 1;
        // The projectile's pictures have no limb to ask ReachPoint for, so the fixed rectangle is
        // used and the design's reach and half sizes are ignored.
        if (picture == P_SHOT1 || picture == P_SHOT2) {
            f.rects.attackRect[0] = SHOT_RECT;
        } else {
            // Taking the point from the drawing keeps the blow on the drawn hand or foot when the
            // pose or the size changes. The rectangle around it is not scaled.
            const Point p = ReachPoint(s_, picture, a.reach);
            // With the hand at (40.6, -70.2), the cast gives (40, -70) and a punch of 9 by 8
            // covers {31, -78, 49, -62}.
            f.rects.attackRect[0] = {
                static_cast<int>(p.x) - a.halfWidth, static_cast<int>(p.y) - a.halfHeight,
                static_cast<int>(p.x) + a.halfWidth, static_cast<int>(p.y) + a.halfHeight};
        }
        return f;
    }

    // A standing picture with a high guard, or a crouching one for any other value, Guard::NONE
    // included.
    CActionFrame Guarding(int picture, int wait, Motion m, Guard guard) const {
        CActionFrame f = Show(picture, wait, m, guard == Guard::HIGH ? Body::STAND : Body::CROUCH);
        f.rects.guardRectOn = 1;
        // Both rectangles begin at the foot point's x and reach forward, so they cover the front
        // only. The high one ends at -48, while the low one goes down to the ground.
        f.rects.guardRect =
            Scaled(guard == Guard::HIGH ? CRect4{0, -112, 26, -48} : CRect4{0, -74, 28, 0}, s_.size);
        return f;
    }

    static CActionFrame Sound(int sound) {
        CActionFrame f = Blank(FRAME_SOUND);
        f.sound = sound;
        return f;
    }
    static CActionFrame Goto(int action) {
        CActionFrame f = Blank(FRAME_GOTO);
        f.gotoTarget.action = action;
        return f;
    }
    // Out of HP: the actor goes down for good.
    static CActionFrame KnockedOut(int action) {
        // HP of 0 is less than 1 and jumps to the target; HP of 1 goes on to the next frame. It
        // therefore has to stand before the pictures it is meant to prevent.
        CActionFrame f = Blank(FRAME_HP_CHECK);
        f.hpCompare = COMPARE_LESS_THAN;
        f.hpValue = 1;
        f.hpTarget.action = action;
        return f;
    }
    // Says whether the actor now moves as on the ground (0) or in the air (1); the position stays.
    static CActionFrame Airborne(int airborne) {
        CActionFrame f = Blank(FRAME_POINT_MOVE);
        f.pointRelative = 1;
        f.pointX = f.pointY = 0;
        f.pointAirborne = airborne;
        f.keepOnScreen = 1;
        return f;
    }
    // The distance ahead grows with the fighter but the height does not, so shots of all fighters
    // fly at the same level.
    CActionFrame Spawn(int action) const {
        CActionFrame f = Blank(FRAME_ADD_SPRITE);
        f.spawnCoordMode = 1;
        f.spawnTarget.action = action;
        f.spawnInFront = 1;
        f.spawnX = SHOT_X * s_.size / 100;
        f.spawnY = SHOT_Y;
        f.keepOnScreen = 0;  // it flies off the screen and is removed there
        return f;
    }
    static CActionFrame LineMove() { return Blank(FRAME_LINE_MOVE); }
    static CActionFrame Death() { return Blank(FRAME_DEATH); }
    // The knock-out: a short stop with a flash and a shake.
    static CActionFrame KnockOutEffect() {
        CActionFrame f = Blank(FRAME_SCREEN_EFFECT);
        f.stopDelay = 0, f.stopTime = 20;
        f.flashTime = 8, f.flashInterval = 2, f.flashColor = 0xFFFFFF;
        f.shakeSideways = 1, f.shakeFixed = 0, f.shakeSize = 4, f.shakeTime = 20;
        return f;
    }
    // Moves the held opponent to (x, y) from the holder and shows it in one of its held images.
    static CActionFrame Hold(int x, int y, int image) {
        CActionFrame f = Blank(FRAME_CONTROL_ENEMY);
        f.enemyX = x, f.enemyY = y, f.enemyImage = image;
        f.enemyInFront = 1;
        f.enemyFacing = 1;  // facing the holder
        f.enemyVelocityX = f.enemyVelocityY = f.enemyGravityX = f.enemyGravityY = 0;
        return f;
    }
    static CActionFrame HurtHeld(int hp) {
        CActionFrame f = Blank(FRAME_ENEMY_GAUGE);
        // A negative amount takes HP away, so callers pass the damage with a minus sign.
        f.hpDelta = hp;
        return f;
    }
    // Lets the held opponent fly off in its blown-back reaction.
    static CActionFrame ThrowAway(int x, int y) {
        CActionFrame f = Blank(FRAME_ENEMY_ACTION);
        f.enemyX = x, f.enemyY = y;
        f.enemyFacing = 0;  // it faces the holder's back and flies backwards, away from it
        // The blown-back action shows its picture with FALLING, which sets no velocity, so the
        // speed given here is what carries the flight.
        f.enemyVelocityX = -420, f.enemyVelocityY = -360;
        f.enemyGravityX = 0, f.enemyGravityY = 30;
        f.enemyReaction = REACTION_BLOWN_BACK;
        return f;
    }

  private:
    static CActionFrame Blank(int kind) {
        CActionFrame f;
        f.kind = kind;
        return f;
    }
    const FighterStyle& s_;
};

// Starts a row with a default record; only what the chained setters touch differs from those
// defaults.
ActionEntry Act(ActionId id, const char* name, std::vector<CActionFrame> frames) {
    return ActionEntry{id, name, CAction(), std::move(frames)};
}

// Every action of a fighter, in action-number order.
std::vector<ActionEntry> ActionTable(const FighterStyle& s) {
    const FrameMaker m(s);
    using B = Body;
    const Motion walk{s.walkSpeed, 0, 0, 0};
    const Motion hop{0, -660, 0, 30};
    const Motion leap{s.jumpSpeed, -660, 0, 30};
    const Motion leapBack{-s.jumpSpeed, -660, 0, 30};
    const Motion shot{s.shotSpeed, 0, 0, 0};
    // A blow that empties the HP goes to the knock-out before any reaction shows. Otherwise the
    // reaction slides to a halt under BRAKE, and a short neutral pose with STILL clears any speed
    // that is left. Rows using this also need Braked.
    auto groundHit = [&](int picture, int wait, B body) {
        return std::vector<CActionFrame>{m.KnockedOut(A_KO_FALL), m.Show(picture, wait, BRAKE, body),
                                         m.Show(body == B::CROUCH ? P_CROUCH : P_STAND1, 4, STILL, body)};
    };
    // One picture held for 300, meant to outlast the flight, so that the landing ends the action
    // and not the frame list. There is no HP check here: A_DOWN and A_LAND, where these flights
    // end, make it.
    auto flight = [&](int picture, B body) {
        return std::vector<CActionFrame>{m.Show(picture, 300, FALLING, body)};
    };
    // Twelve pictures of 8 give the shot 96 in all. Each one carries the attack rectangle, and
    // none has a hurt or push rectangle.
    std::vector<CActionFrame> projectile;
    for (int i = 0; i < 12; ++i)
        projectile.push_back(m.Attack(i % 2 ? P_SHOT2 : P_SHOT1, 8, shot, B::NONE, SHOT));

    std::vector<ActionEntry> t;
    // The check comes first so that an actor returning to neutral without HP falls instead of
    // standing.
    t.push_back(Act(A_NEUTRAL, "立ち",
                    {m.KnockedOut(A_KO_FALL), m.Show(P_STAND1, 20, STILL, B::STAND),
                     m.Show(P_STAND2, 20, STILL, B::STAND)}));
    t.push_back(
        Act(A_WALK, "歩き", {m.Show(P_WALK1, 8, walk, B::STAND), m.Show(P_WALK2, 8, walk, B::STAND)}));
    t.push_back(Act(A_CROUCH, "しゃがみ", {m.Show(P_CROUCH, 30, STILL, B::CROUCH)}));
    for (auto [id, name, motion] :
         {std::tuple{A_UP_JUMP, "上ジャンプ", hop}, std::tuple{A_FORWARD_JUMP, "前ジャンプ", leap},
          std::tuple{A_BACK_JUMP, "後ジャンプ", leapBack}}) {
        // The actor must count as airborne before the picture sets the upward speed. The second
        // picture uses KEEP so that changing it does not restart the jump: 660 / 30 = 22 steps of
        // gravity use up the rise.
        t.push_back(Act(id, name,
                        {m.Airborne(1), m.Sound(S_JUMP), m.Show(P_JUMP, 18, motion, B::AIR),
                         m.Show(P_JUMP_FALL, 300, KEEP, B::AIR)})
                        .Flying(A_LAND)
                        .Cancel(CANCEL_FREE, RULE_ANY));
    }
    t.push_back(Act(A_FALL, "落下", {m.Show(P_JUMP_FALL, 300, FALLING, B::AIR)}).Flying(A_LAND));
    // Has no picture of its own and hands over to the fall, so both share one landing.
    t.push_back(Act(A_AIR_NEUTRAL, "空中通常", {m.Goto(A_FALL)}));
    // Undoes the Airborne(1) of the jumps. The HP check after it catches an actor that lost its
    // last HP to a weak blow in the air, since that reaction lands here.
    t.push_back(
        Act(A_LAND, "着地", {m.Airborne(0), m.KnockedOut(A_KO_FALL), m.Show(P_LAND, 5, STILL, B::CROUCH)})
            .Cancel(CANCEL_FREE, RULE_ANY));

    // Ready, blow, recovery: the attack rectangle exists only during the middle picture. The
    // levels make the chain: after a hit, a punch (1) can give way to a kick or sweep (2), these
    // to an uppercut or throw (3), and those rules also admit the shot (4).
    t.push_back(Act(A_PUNCH, "パンチ",
                    {m.Sound(S_WHOOSH), m.Show(P_PUNCH_READY, 3, STILL, B::STAND),
                     m.Attack(P_PUNCH, 4, STILL, B::STAND, PUNCH), m.Show(P_PUNCH_READY, 7, STILL, B::STAND)})
                    .Level(1)
                    .Cancel(CANCEL_ON_HIT, RULE_HIGHER_LEVEL));
    t.push_back(Act(A_KICK, "キック",
                    {m.Sound(S_WHOOSH), m.Show(P_KICK_READY, 5, STILL, B::STAND),
                     m.Attack(P_KICK, 5, STILL, B::STAND, KICK), m.Show(P_KICK_READY, 10, STILL, B::STAND)})
                    .Level(2)
                    .Cancel(CANCEL_ON_HIT, RULE_HIGHER_LEVEL));
    // Only the attack picture moves forward. The recovery repeats the same drawing without the
    // rectangle and with STILL, so the long wait of 14 leaves the fighter open.
    t.push_back(Act(A_UPPERCUT, "アッパー",
                    {m.Sound(S_WHOOSH), m.Show(P_LAND, 4, STILL, B::CROUCH),
                     m.Attack(P_UPPERCUT, 6, {240, 0, 0, 0}, B::STAND, UPPERCUT),
                     m.Show(P_UPPERCUT, 14, STILL, B::STAND)})
                    .Level(3)
                    .Cancel(CANCEL_ON_HIT, RULE_HIGHER_LEVEL));
    t.push_back(Act(A_CROUCH_PUNCH, "しゃがみパンチ",
                    {m.Sound(S_WHOOSH), m.Show(P_CROUCH, 2, STILL, B::CROUCH),
                     m.Attack(P_CROUCH_PUNCH, 4, STILL, B::CROUCH, CROUCH_PUNCH),
                     m.Show(P_CROUCH, 6, STILL, B::CROUCH)})
                    .Level(1)
                    .Cancel(CANCEL_ON_HIT, RULE_HIGHER_LEVEL));
    t.push_back(Act(A_SWEEP, "足払い",
                    {m.Sound(S_WHOOSH), m.Show(P_CROUCH, 4, STILL, B::CROUCH),
                     m.Attack(P_SWEEP, 6, STILL, B::CROUCH, SWEEP), m.Show(P_CROUCH, 12, STILL, B::CROUCH)})
                    .Level(2)
                    .Cancel(CANCEL_ON_HIT, RULE_HIGHER_LEVEL));
    // KEEP in both pictures lets the blow ride on the jump's speed and gravity; STILL would stop
    // the actor in mid-air. No Airborne frame is needed because the commands start this action
    // from the air.
    t.push_back(Act(A_AIR_PUNCH, "空中パンチ",
                    {m.Sound(S_WHOOSH), m.Attack(P_AIR_PUNCH, 8, KEEP, B::AIR, AIR_PUNCH),
                     m.Show(P_JUMP_FALL, 300, KEEP, B::AIR)})
                    .Level(1)
                    .Flying(A_LAND));
    t.push_back(Act(A_AIR_KICK, "空中キック",
                    {m.Sound(S_WHOOSH), m.Attack(P_AIR_KICK, 10, KEEP, B::AIR, AIR_KICK),
                     m.Show(P_JUMP_FALL, 300, KEEP, B::AIR)})
                    .Level(2)
                    .Flying(A_LAND));

    // The attack frame only tests the grab. On contact onHit moves on to A_THROW_HOLD; on a miss
    // the standing picture plays out as recovery.
    t.push_back(Act(A_THROW, "投げ",
                    {m.Show(P_GRAB, 3, STILL, B::STAND), m.Attack(P_GRAB, 4, STILL, B::STAND, THROW),
                     m.Show(P_STAND1, 12, STILL, B::STAND)})
                    .Level(3)
                    .OnHit(A_THROW_HOLD));
    // The order matters: the opponent is placed, lifted above the holder, loses HP and only then
    // is released, because Hold and HurtHeld act on a held opponent. The holder has no rectangles
    // until the last picture, so nothing can strike it during the throw.
    t.push_back(Act(A_THROW_HOLD, "投げ成立",
                    {m.Show(P_GRAB, 1, STILL, B::NONE), m.Hold(36, 0, IMAGE_HELD),
                     m.Show(P_THROW_LIFT, 10, STILL, B::NONE), m.Hold(6, -76, IMAGE_SPUN), m.Sound(S_THROW),
                     m.Show(P_THROW_TOSS, 8, STILL, B::NONE), m.HurtHeld(-80 * s.damage / 100),
                     m.ThrowAway(-36, -30), m.Show(P_THROW_TOSS, 14, STILL, B::STAND)})
                    .Level(3));
    // The projectile appears between the two poses, after the wait of 8. From then on it is an
    // actor of its own with its own action.
    t.push_back(Act(A_SHOT, "飛び道具",
                    {m.Sound(S_VOICE), m.Show(P_SHOT_READY, 8, STILL, B::STAND), m.Spawn(A_PROJECTILE),
                     m.Show(P_SHOT_RELEASE, 18, STILL, B::STAND), m.Show(P_STAND1, 6, STILL, B::STAND)})
                    .Level(4));
    // A hit, a guard and a lost clash all lead to the burst, whose pictures have no attack
    // rectangle, so one shot cannot strike again while it fades.
    t.push_back(Act(A_PROJECTILE, "弾", projectile).Spent(A_PROJECTILE_BURST));
    t.push_back(Act(A_PROJECTILE_BURST, "弾消滅",
                    {m.Show(P_BURST1, 4, STILL, B::NONE), m.Show(P_BURST2, 4, STILL, B::NONE)}));

    t.push_back(Act(A_GUARD_HIGH, "上段ガード", {m.Guarding(P_GUARD_HIGH, 4, STILL, Guard::HIGH)})
                    .Cancel(CANCEL_FREE, RULE_ANY)
                    .OnGuard(A_GUARD_HIGH_STUN));
    t.push_back(Act(A_GUARD_LOW, "下段ガード", {m.Guarding(P_GUARD_LOW, 4, STILL, Guard::LOW)})
                    .Cancel(CANCEL_FREE, RULE_ANY)
                    .OnGuard(A_GUARD_LOW_STUN));
    // The guard rectangle stays up during the stun, so the guard does not open between blows.
    // BRAKE lets the fighter slide back and Braked makes it stop.
    t.push_back(Act(A_GUARD_HIGH_STUN, "上段ガード硬直",
                    {m.KnockedOut(A_KO_FALL), m.Guarding(P_GUARD_HIGH, 10, BRAKE, Guard::HIGH)})
                    .Braked());
    t.push_back(Act(A_GUARD_LOW_STUN, "下段ガード硬直",
                    {m.KnockedOut(A_KO_FALL), m.Guarding(P_GUARD_LOW, 10, BRAKE, Guard::LOW)})
                    .Braked());
    // Airborne has to come before the move so that the small hop, 420 / 30 = 14 steps of gravity
    // up, ends in a landing.
    t.push_back(
        Act(A_LINE_MOVE, "ライン移動",
            {m.Airborne(1), m.LineMove(), m.Sound(S_JUMP), m.Show(P_JUMP, 300, {0, -420, 0, 30}, B::AIR)})
            .Flying(A_LAND));

    // These twelve rows must stay together and in this order: SetCharacter fills hitActions by
    // counting up from the first, and ThrowAway picks A_BLOWN_BACK by its place among them.
    t.push_back(Act(A_HIT_UPPER_STRONG, "上段強やられ", groundHit(P_HIT_HIGH, 16, B::STAND)).Braked());
    t.push_back(Act(A_HIT_LOWER_STRONG, "下段強やられ", groundHit(P_HIT_LOW, 16, B::STAND)).Braked());
    t.push_back(Act(A_HIT_UPPER_WEAK, "上段弱やられ", groundHit(P_HIT_HIGH, 10, B::STAND)).Braked());
    t.push_back(Act(A_HIT_LOWER_WEAK, "下段弱やられ", groundHit(P_HIT_LOW, 10, B::STAND)).Braked());
    t.push_back(Act(A_LAUNCHED, "上吹っ飛び", flight(P_LAUNCHED, B::NONE)).Flying(A_DOWN));
    t.push_back(Act(A_FALL_FORWARD, "前のめり", flight(P_HIT_LOW, B::NONE)).Flying(A_DOWN));
    t.push_back(Act(A_BLOWN_BACK, "後ろ吹っ飛び", flight(P_LAUNCHED, B::NONE)).Flying(A_DOWN));
    t.push_back(Act(A_FLOAT, "浮き", flight(P_HIT_AIR, B::NONE)).Flying(A_DOWN));
    // The one flight that keeps its body rectangles and ends on its feet; the others cannot be hit
    // again and end in A_DOWN.
    t.push_back(Act(A_AIR_HIT_WEAK, "空中弱やられ", flight(P_HIT_AIR, B::AIR)).Flying(A_LAND));
    t.push_back(Act(A_AIR_HIT_STRONG, "空中強やられ", flight(P_LAUNCHED, B::NONE)).Flying(A_DOWN));
    t.push_back(Act(A_CROUCH_HIT_WEAK, "しゃがみ弱やられ", groundHit(P_HIT_CROUCH, 10, B::CROUCH)).Braked());
    t.push_back(
        Act(A_CROUCH_HIT_STRONG, "しゃがみ強やられ", groundHit(P_HIT_CROUCH, 16, B::CROUCH)).Braked());

    // Goes to A_KO and not to A_KO_FALL, because an actor already lying down needs no second fall.
    // Getting up is the first moment it has rectangles again.
    t.push_back(Act(A_DOWN, "ダウン",
                    {m.Airborne(0), m.KnockedOut(A_KO), m.Show(P_DOWN, 36, STILL, B::NONE),
                     m.Show(P_GET_UP, 10, STILL, B::CROUCH)}));
    // KEEP leaves the movement to the holder's Hold frames, which place this actor.
    t.push_back(Act(A_HELD, "つかまれ", {m.Show(P_HIT_HIGH, 8, KEEP, B::NONE)}));
    t.push_back(Act(A_HELD_SPIN, "つかまれ回転", {m.Show(P_HELD_SPIN, 8, KEEP, B::NONE)}));
    // The effect and the sound come before the picture, so they start with the fall. Landing leads
    // to A_KO, which ends in Death.
    t.push_back(
        Act(A_KO_FALL, "KO",
            {m.KnockOutEffect(), m.Sound(S_KO), m.Show(P_LAUNCHED, 300, {-240, -360, 0, 30}, B::NONE)})
            .Flying(A_KO));
    t.push_back(Act(A_KO, "KOダウン", {m.Airborne(0), m.Show(P_KO, 90, STILL, B::NONE), m.Death()}));
    t.push_back(Act(A_WIN, "勝ち",
                    {m.Airborne(0), m.Sound(S_WIN), m.Show(P_WIN1, 24, STILL, B::STAND),
                     m.Show(P_WIN2, 36, STILL, B::STAND), m.Show(P_WIN1, 24, STILL, B::STAND)}));
    // A victory in the air first falls to the ground; A_WIN then switches the actor to ground
    // movement itself.
    t.push_back(Act(A_AIR_WIN, "勝ち（空中）", {m.Show(P_JUMP_FALL, 300, FALLING, B::AIR)}).Flying(A_WIN));

    // Marks sit centred on the contact point.
    auto mark = [&](int picture, int wait) {
        CActionFrame f = m.Show(picture, wait, STILL, B::NONE);
        f.offsetY = 16;
        return f;
    };
    t.push_back(Act(A_MARK_HIT, "ヒットマーク", {m.Sound(S_HIT), mark(P_SPARK1, 3), mark(P_SPARK2, 3)}));
    t.push_back(Act(A_MARK_GUARD, "ガードマーク", {m.Sound(S_GUARD), mark(P_GUARD_SPARK, 5)}));
    t.push_back(Act(A_MARK_CLASH, "相殺マーク", {m.Sound(S_CLASH), mark(P_CLASH_SPARK, 6)}));
    return t;
}

void AddActions(CNadriDoc& doc, const FighterStyle& style) {
    for (const ActionEntry& entry : ActionTable(style)) {
        doc.AddAction(entry.name);
        // AddAction appends, so the new action is the last one.
        const int a = doc.m_nActionCount - 1;
        // The table lists the actions in their numbering; a slip stops the tool at once.
        if (a != entry.id) throw std::logic_error(std::string("action out of order: ") + entry.name);
        *doc.m_pAction[a] = entry.record;
        // A frame is first added by its kind and then overwritten whole, so the table's values
        // replace everything AddFrame set up.
        for (const CActionFrame& frame : entry.frames) {
            doc.AddFrame(a, -1, frame.kind);
            *doc.m_pFrame[a][doc.m_nFrameCount[a] - 1] = frame;
        }
    }
}

void SetCharacter(CCharacter& c) {
    c.action = A_NEUTRAL;
    c.neutralAction = A_NEUTRAL;
    c.walkAction = A_WALK;
    c.upJumpAction = A_UP_JUMP;
    c.forwardJumpAction = A_FORWARD_JUMP;
    c.backJumpAction = A_BACK_JUMP;
    c.crouchMoveAction = A_CROUCH;
    c.fallAction = A_FALL;
    c.airNeutralAction = A_AIR_NEUTRAL;
    // Relies on the twelve reactions having consecutive numbers, from A_HIT_UPPER_STRONG to
    // A_CROUCH_HIT_STRONG.
    for (int i = 0; i < 12; ++i) c.hitActions[i] = A_HIT_UPPER_STRONG + i;
    // Images 0 to 3 show the plain held pose and 4 to 15 the spun one, so IMAGE_HELD and
    // IMAGE_SPUN in Hold each pick the first of their group.
    for (int i = 0; i < 16; ++i) c.hitImageActions[i] = i < IMAGE_SPUN ? A_HELD : A_HELD_SPIN;
    c.winAction = A_WIN;
    c.airWinAction = A_AIR_WIN;
    c.shadowPicture = P_SHADOW;
    c.shadowX = 0;
    c.shadowY = 4;
}

// One step of a command: each listed input in the state it must be in (1 pressed, 2 held, which a
// press also meets).
struct StepInput {
    int input;
    int state;
};

// A command as a sequence of steps and the action it starts from standing, crouching or the air;
// NONE means it has none there.
struct CommandEntry {
    const char* name;
    int facing;
    std::vector<std::vector<StepInput>> steps;
    int stand, crouch, air;
};

void AddCommands(CNadriDoc& doc) {
    constexpr int PRESSED = BUTTON_PRESSED, HELD = BUTTON_HELD;
    // The earlier command wins when two complete together: the shot's last press is a punch too.
    const CommandEntry commands[] = {
        {"飛び道具（右向き）",
         0,
         {{{INPUT_DOWN, HELD}}, {{INPUT_DOWN_RIGHT, HELD}}, {{INPUT_RIGHT, HELD}, {INPUT_BUTTON1, PRESSED}}},
         A_SHOT,
         A_SHOT,
         NONE},
        {"飛び道具（左向き）",
         1,
         {{{INPUT_DOWN, HELD}}, {{INPUT_DOWN_LEFT, HELD}}, {{INPUT_LEFT, HELD}, {INPUT_BUTTON1, PRESSED}}},
         A_SHOT,
         A_SHOT,
         NONE},
        {"投げ", NONE, {{{INPUT_BUTTON5, PRESSED}}}, A_THROW, NONE, NONE},
        {"ガード", NONE, {{{INPUT_BUTTON4, HELD}}}, A_GUARD_HIGH, A_GUARD_LOW, NONE},
        {"アッパー", NONE, {{{INPUT_BUTTON3, PRESSED}}}, A_UPPERCUT, A_UPPERCUT, NONE},
        {"ライン移動", NONE, {{{INPUT_BUTTON6, PRESSED}}}, A_LINE_MOVE, NONE, NONE},
        {"パンチ", NONE, {{{INPUT_BUTTON1, PRESSED}}}, A_PUNCH, A_CROUCH_PUNCH, A_AIR_PUNCH},
        {"キック", NONE, {{{INPUT_BUTTON2, PRESSED}}}, A_KICK, A_SWEEP, A_AIR_KICK},
    };
    for (const CommandEntry& entry : commands) {
        doc.AddCommand(0, -1, entry.name);
        const int k = doc.m_nCommandCount[0] - 1;
        CCommand& c = *doc.m_pCommand[0][k];
        // A sequence gets time for its steps to follow one another, while a single press is
        // complete at once.
        c.timeLimit = entry.steps.size() > 1 ? 20 : 1;
        c.facing = entry.facing;
        // A command without an air action is only followed on the ground.
        c.movementState = entry.air != NONE ? NONE : 0;
        c.result.standAction = entry.stand;
        c.result.crouchAction = entry.crouch;
        c.result.airAction = entry.air;
        for (const std::vector<StepInput>& inputs : entry.steps) {
            doc.AddStep(0, k, -1);
            CCommandStep& step = *doc.m_pStep[0][k][doc.m_nStepCount[0][k] - 1];
            // Only inputs marked in the mask are set as conditions. The shot's last step marks
            // two, a direction held and the button freshly pressed.
            for (const StepInput& in : inputs) {
                step.mask.state[in.input] = 1;
                step.required.state[in.input] = in.state;
            }
        }
    }
}

void AddStatusDisplay(CNadriDoc& doc) {
    struct Item {
        int kind, picture, x, y, source, count;
    };
    constexpr int HP = 0, MP = 1;
    const Item items[] = {
        {STATUS_BACKGROUND, P_STATUS_PANEL, 0, 0, HP, 0},
        {STATUS_HBAR, P_HP_BAR, 7, 17, HP, 0},
        {STATUS_HBAR, P_MP_BAR, 7, 31, MP, 0},
        {STATUS_NUMBER, P_DIGIT_BLANK, 112, 29, HP, 4},
    };
    for (const Item& item : items) {
        doc.AddStatusObject(-1, item.kind);
        CStatusObject& o = *doc.m_pStatusObject[doc.m_nStatusObjectCount - 1];
        o.picture = item.picture;
        o.x = item.x, o.y = item.y;
        o.source = item.source;
        o.count = item.count;
        if (item.kind == STATUS_NUMBER) {
            // Needs the ten digit pictures numbered in a row from P_DIGIT0.
            for (int d = 0; d < 10; ++d) o.digitPicture[d] = P_DIGIT0 + d;
        }
    }
}

// How the computer plays: it walks up to punching distance, and each pattern watches a box in
// front of it for a kind of rectangle of the others.
void AddComputerPlay(CNadriDoc& doc, const FighterStyle& s) {
    // The numbers are stored as they are in rectKind, so they must not be rearranged.
    enum RectKind { HURT = 0, PICTURE = 1, ATTACK = 2, GUARD = 3 };
    struct Pattern {
        const char* name;
        int rectKind;
        CRect4 box;
        int rate;  // per 10000 and test
        // Played in order, each with its frames. The punch gets 9 although its waits add up to 3 +
        // 4 + 7 = 14, so the kick after it depends on the cancel that a hit allows.
        std::vector<CCpuPatternItem> items;
    };
    // Scaled like the body, and slightly more than the distance kept below: at size 100 the boxes
    // reach 50 and the fighter walks up to 48.
    const int close = 50 * s.size / 100;
    const Pattern patterns[] = {
        {"攻撃にガード", ATTACK, {-10, -130, 110, 10}, 1200, {{A_GUARD_HIGH, 16}}},
        {"パンチからキック", HURT, {0, -120, close, 0}, 900, {{A_PUNCH, 9}, {A_KICK, 24}}},
        {"足元から足払い", HURT, {0, -120, close, 0}, 600, {{A_CROUCH_PUNCH, 9}, {A_SWEEP, 24}}},
        {"投げ", HURT, {0, -120, close, 0}, 400, {{A_THROW, 30}}},
        {"アッパー", HURT, {0, -120, close, 0}, 300, {{A_UPPERCUT, 40}}},
        {"ガードを崩す", GUARD, {0, -130, close + 10, 0}, 3000, {{A_THROW, 30}}},
        {"遠くから飛び道具", PICTURE, {150, -140, 600, 0}, 120, {{A_SHOT, 60}}},
        {"飛び込み", PICTURE, {120, -140, 240, 0}, 80, {{A_FORWARD_JUMP, 12}, {A_AIR_KICK, 40}}},
    };
    CCpuSettings& cpu = doc.m_CpuSettings[0];
    cpu.targetRule = 0;  // the opponent with the least HP
    cpu.distance = 48 * s.size / 100;
    cpu.lineMoveAction = A_LINE_MOVE;
    cpu.highGuardAction = A_GUARD_HIGH;
    cpu.lowGuardAction = A_GUARD_LOW;
    cpu.guardRate = 25;
    for (const Pattern& p : patterns) {
        doc.AddCpuPattern(0, p.name);
        const int n = doc.m_nCpuPatternCount[0] - 1;
        CCpuPattern& pattern = *doc.m_pCpuPattern[0][n];
        pattern.rectKind = p.rectKind;
        pattern.box[0] = p.box.left, pattern.box[1] = p.box.top, pattern.box[2] = p.box.right,
        pattern.box[3] = p.box.bottom;
        pattern.rate = p.rate;
        for (const CCpuPatternItem& item : p.items) {
            doc.AddCpuItem(0, n, item.action);
            // The item just added is the last of its pattern, so it must be filled in before the
            // next AddCpuItem.
            doc.m_pCpuItem[0][n][doc.m_nCpuItemCount[0][n] - 1]->frames = item.frames;
        }
    }
}

}  // namespace

std::string FighterFolder(const FighterStyle& style) {
    return std::string("fighter\\") + style.folder + "\\";
}

// The caller owns the result. If AddActions throws, the unique_ptr frees the half-built document.
std::unique_ptr<CNadriDoc> BuildFighterDocument(const FighterStyle& style) {
    auto doc = std::make_unique<CNadriDoc>();
    // Has to come first, since the steps below write through entries at index 0 without creating
    // them.
    doc->OnNewDocument();
    // Without the closing backslash that FighterFolder adds.
    doc->m_strFolder = std::string("fighter\\") + style.folder;
    doc->m_Basic.pictureCount = P_COUNT;
    doc->m_Basic.soundCount = S_COUNT;
    doc->m_Basic.maxHp = doc->m_Basic.initialHp = 800;
    doc->m_Basic.maxMp = 300;
    doc->m_Basic.initialMp = 0;
    SetCharacter(*doc->m_pCharacter[0]);
    AddActions(*doc, style);
    AddCommands(*doc);
    AddStatusDisplay(*doc);
    AddComputerPlay(*doc, style);
    return doc;
}

}  // namespace demo
