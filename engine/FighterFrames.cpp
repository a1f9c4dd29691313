// The frame interpreter: the only place where the frame kinds take effect.
#include <cstdio>
#include <iterator>

#include "engine/Fighter.h"
#include "engine/Random.h"
#include "engine/ScreenRect.h"
#include "platform/Movie.h"

namespace {

// Moves base by d ahead in the facing direction, so a positive d means forward for either facing.
// From 100 with d 30 the result is 130 facing right and 70 facing left. A facing other than
// FACING_LEFT counts as right. The sum is made in double and rounded to float once, at the end.
float Offset(float base, int d, int facing) {
    double moved = facing == FACING_LEFT ? double{base} - d : double{base} + d;
    return static_cast<float>(moved);
}

}  // namespace

// The value stands left of the comparison: COMPARE_GREATER with value 5 and reference 3 holds. An
// unknown comparison is false, so a frame carrying one falls through without branching.
bool CompareHolds(int compare, int value, int reference) {
    switch (compare) {
        case COMPARE_EQUAL:
            return value == reference;
        case COMPARE_GREATER:
            return value > reference;
        case COMPARE_LESS:
            return value < reference;
        default:
            return false;
    }
}

// Writes the target without checking it, so callers that allow NONE as "no branch" must test for
// it first. With resetWait off the actor keeps its remaining wait; with enterAction off its
// control mode stays as it was.
void Fighter::BranchTo(Actor& actor, int action, int frame, bool resetWait, bool enterAction) {
    actor.action = action;
    actor.frame = frame;
    if (resetWait) actor.wait = 0;
    if (enterAction) actor.controlMode = CONTROL_ACTION;
}

// Shared by the MP, HP and time checks. The value tested belongs to the fighter, but the actor
// that jumps is the one running the frame, which may be a spawned sprite.
void Fighter::CheckBranch(Actor& a, int compare, int value, int reference, const CJumpTarget& target) {
    if (CompareHolds(compare, value, reference)) JumpTo(a, target);
}

// Expands the stored frame into a full record and hands it to the method for its kind. Most kinds
// act on the executing actor a, while others act on the main actor, the held opponents or shared
// state such as the music and the backdrop. An unknown kind does nothing.
void Fighter::RunFrame(const Frame& frame, Actor& a) {
    // The record starts from the defaults, so a field that Store leaves alone has its default
    // value instead of an indeterminate one.
    CActionFrame r = GameDefaultFrame();
    frame.Store(r);

    switch (r.kind) {
        case FRAME_MOTION:
            ShowMotionFrame(r, a);
            break;
        case FRAME_COUNTER:
            OperateCounter(r, a);
            break;
        case FRAME_ADD_SPRITE:
            // SpawnSprite dereferences mainActor without a test, as do the other methods called
            // behind this same check. The check has to stay here, because a sprite can still run
            // frames after LeavePlay has cleared the pointer.
            if (mainActor) SpawnSprite(r, a);
            break;
        case FRAME_SOUND:
            PlayFrameSound(r);
            break;
        case FRAME_MOVIE:
            PlayFrameMovie(r);
            break;
        case FRAME_AFTERIMAGE:
            StartAfterimage(r, a);
            break;
        case FRAME_GOTO:
            JumpTo(a, r.gotoTarget);
            break;
        case FRAME_MP_CHECK:
            CheckBranch(a, r.mpCompare, mp.value, r.mpValue, r.mpTarget);
            break;
        case FRAME_HP_CHECK:
            CheckBranch(a, r.hpCompare, hp.value, r.hpValue, r.hpTarget);
            break;
        case FRAME_TIME_CHECK:
            CheckBranch(a, r.timeCompare, timer.value, r.timeValue, r.timeTarget);
            break;
        case FRAME_GAUGE:
            ChangeGauges(r);
            break;
        case FRAME_TIMER:
            timerOn = r.timerOn;
            break;
        case FRAME_CONTROL_ENEMY:
            if (mainActor) RunHeldOpponents(r, false);
            break;
        case FRAME_ENEMY_ACTION:
            if (mainActor) RunHeldOpponents(r, true);
            break;
        case FRAME_ENEMY_GAUGE:
            ChangeHeldGauges(r);
            break;
        case FRAME_RELEASE:
            ReleaseGrabbed();
            break;
        case FRAME_SCREEN_EFFECT:
            StartScreenEffect(r);
            break;
        case FRAME_LINE_CHECK:
            if (mainActor) BranchByLine(r, a);
            break;
        case FRAME_DEATH:
            // From here on mainActor is null, though a still refers to a valid object because
            // LeavePlay clears just the pointer. Code that runs after this frame must test
            // mainActor again.
            LeavePlay();
            break;
        case FRAME_POINT_MOVE:
            MoveToPoint(r, a);
            break;
        case FRAME_LINE_MOVE:
            SwitchGroundLine(a);
            break;
        case FRAME_CHARACTER_CHANGE:
            if (mainActor) CharacterChange(r);
            break;
        case FRAME_DISTANCE_BRANCH:
            if (mainActor) RunDistanceBranch(r, a);
            break;
        case FRAME_SHADOW:
            if (mainActor) SetShadow(r);
            break;
        case FRAME_MUSIC_STOP:
            g_music.TogglePause();
            break;
        case FRAME_MUSIC_PLAY:
            g_music.Loop();
            break;
        case FRAME_RANDOM:
            BranchAtRandom(r, a);
            break;
        case FRAME_BACKGROUND_CHANGE:
            g_backdropMode = r.backdrop();
            break;
        default:
            break;
    }
}

// Attack data, marks and rectangles are replaced as a whole, so nothing of the previous picture's
// attack or hurt areas carries over into this one.
void Fighter::ShowMotionFrame(const CActionFrame& r, Actor& a) {
    a.picture = r.picture;
    a.wait = r.wait;
    a.offsetX = r.offsetX;
    a.offsetY = r.offsetY;
    a.semiTransparent = r.semiTransparent;
    a.attackLevel = r.attackLevel;
    a.attackAttribute = r.attackAttribute;
    a.clashMarkAction = r.clashMarkAction;
    a.guardMarkAction = r.guardMarkAction;
    a.hitMarkAction = r.hitMarkAction;
    a.unblockable = r.unblockable;
    a.power = r.power;
    a.powerX = r.powerX;
    a.powerY = r.powerY;
    a.airAttack = r.airAttack;
    a.airGuard = r.airGuard;
    a.rects = r.rects;
    // NONE means "keep the present motion", so a speed or gravity set by an earlier frame lasts
    // through following pictures until a frame gives another value. Zero is a real value and stops
    // the motion.
    if (r.velocityX != NONE) a.velocityX = r.velocityX;
    if (r.velocityY != NONE) a.velocityY = r.velocityY;
    if (r.gravityX != NONE) a.gravityX = r.gravityX;
    if (r.gravityY != NONE) a.gravityY = r.gravityY;
    // While the fighter is held, RunHeldOpponents has put it in front of or behind its holder, and
    // its own frames must not undo that. Spawned actors likewise keep the layer SpawnSprite gave
    // them.
    bool held = mainActor && mainActor->controlMode == CONTROL_HELD;
    if (a.kind == ACTOR_CHARACTER && !held) a.depthLayer = r.depthLayer;
}

// Changes the counter first and compares afterwards, so the branch sees the new value. An unknown
// operation changes nothing but still compares, as does a move that could not take place. Without
// the source counter the whole frame is skipped.
void Fighter::OperateCounter(const CActionFrame& r, Actor& a) {
    Gauge* c = CounterAt(r.counter);
    if (!c) return;
    int operand = r.operand;
    switch (r.counterOp) {
        case COUNTER_SET:
            c->SetValue(operand);
            break;
        case COUNTER_ADD:
            c->Add(operand);
            break;
        case COUNTER_SUB:
            c->Sub(operand);
            break;
        case COUNTER_MOVE: {
            // Guard: both counters are checked before either changes, so a move to a
            // counter that does not exist cannot lose the amount taken.
            Gauge* dest = CounterAt(r.destCounter);
            if (!dest || c->value == 0) break;
            // Sub returns what it could not take and Add what did not fit, and the latter goes
            // back to the source. Moving 5 from a counter of 3, bounded at 0, to one with room for
            // 1: s is 2, 3 are offered, o is 2, and the source ends at 2. The difference is formed
            // in 64 bits so that it cannot overflow.
            int s = c->Sub(operand);
            int o = dest->Add(SaturateToInt(std::int64_t{operand} - s));
            c->Add(o);
            break;
        }
        default:
            break;
    }
    if (CompareHolds(r.branchCompare, c->value, r.branchValue)) {
        // Unlike JumpTo, this branch leaves the wait and the control mode alone, so a counter test
        // does not by itself turn free movement into an action.
        BranchTo(a, r.counterTarget.action, r.counterTarget.frame, false, false);
        StepFrameBack(a);
    }
}

void Fighter::PlayFrameSound(const CActionFrame& r) {
    int n = r.sound;
    if (n >= 0 && n < MAX_MEDIA) sounds[n].Play();
}

// Movie 7 gives mpg\mpg007.mpg. The longest int still fits the 32-byte buffer. The folder is
// joined as it is, so it must already end in a separator.
void Fighter::PlayFrameMovie(const CActionFrame& r) {
    char name[32];
    std::snprintf(name, sizeof name, "mpg\\mpg%03d.mpg", r.movie);
    PlayMovie(folder + name);
}

void Fighter::StartAfterimage(const CActionFrame& r, Actor& a) {
    // DrawAfterimages walks the full count even before that many entries are recorded, so pictures
    // left from an earlier run would show up if the ring were not cleared.
    for (CAfterimage& entry : a.afterimage) entry = CAfterimage{};
    // Guard: the interval divides the step count and the count walks the 100-entry ring;
    // an interval of 0 or less counts as 1 and the count is kept within the ring.
    int interval = r.afterimageInterval;
    int count = r.afterimageCount;
    a.afterimageInterval = interval > 0 ? interval : 1;
    // DrawAfterimages counts this down by one per call and records when it divides by the
    // interval. A time of 10 with interval 3 records at 9, 6 and 3.
    a.afterimageTime = r.afterimageTime;
    a.afterimageSemiTransparent = r.afterimageSemiTransparent;
    a.afterimageCount = count < 0 ? 0 : (count > AFTERIMAGE_RING ? AFTERIMAGE_RING : count);
    a.afterimageCounter = 0;
    a.afterimageOn = 1;
}

// An unconditional jump: the target starts with no wait left over, and the actor is put in action
// control. The step back comes after BranchTo because it has to work on the newly written frame
// number.
void Fighter::JumpTo(Actor& a, const CJumpTarget& target) {
    BranchTo(a, target.action, target.frame, true, true);
    StepFrameBack(a);
}

// New maxima go in before the deltas, so that a frame which raises the maximum and refills the
// gauge is not held to the old limit. NONE keeps the present maximum.
void Fighter::ChangeGauges(const CActionFrame& r) {
    if (r.mpMax != NONE) mp.Set(mp.value, r.mpMax, 0);
    if (r.hpMax != NONE) hp.Set(hp.value, r.hpMax, 0);
    mp.Add(r.mpDelta);
    hp.Add(r.hpDelta);
}

// Acts on the opponents' gauges and needs no position, so it works without a main actor on either
// side. The same deltas go to all held opponents.
void Fighter::ChangeHeldGauges(const CActionFrame& r) {
    for (int i = 0; i < grabbedCount; ++i) {
        grabbed[i]->hp.Add(r.hpDelta);
        grabbed[i]->mp.Add(r.mpDelta);
    }
}

// Replaces stop, flash and shake settings together, so a new effect frame also overrides parts of
// an effect still running.
void Fighter::StartScreenEffect(const CActionFrame& r) {
    if (!effects) return;
    effects->stopDelay = r.stopDelay;
    effects->stopTime = r.stopTime;
    effects->flashTime = r.flashTime;
    effects->flashInterval = r.flashInterval;
    effects->flashColor = r.flashColor;
    effects->shakeSideways = r.shakeSideways;
    effects->shakeFixed = r.shakeFixed;
    effects->shakeSize = r.shakeSize;
    effects->shakeTime = r.shakeTime;
    // The running state of the shake restarts from rest. DrawShaken adds shakeOffset to picture
    // positions, so an old offset would otherwise carry over into the new shake.
    effects->shakeSign = 0;
    effects->shakeGrowing = 1;
    effects->shakeCurrent = 0;
    effects->shakeOffset = 0;
}

// The line tested is the main actor's, even when a spawned sprite runs the frame and does the
// jumping. A target action of NONE lets the animation run on. The wait is reset but the control
// mode is kept.
void Fighter::BranchByLine(const CActionFrame& r, Actor& a) {
    int line = mainActor->groundLine;
    if (line != LINE_FRONT && line != LINE_BACK) return;
    const CJumpTarget& t = line == LINE_FRONT ? r.frontLineTarget : r.backLineTarget;
    if (t.action == NONE) return;
    BranchTo(a, t.action, t.frame, true, false);
    StepFrameBack(a);
}

void Fighter::LeavePlay() {
    // Held opponents are let go while the holder still exists; once mainActor is null, RunFrame no
    // longer runs the frames that move them.
    ReleaseGrabbed();
    mainActor = nullptr;
    controlEnabled = 0;
    g_backdropMode = BACKDROP_STAGE;
}

// The facing is settled before the position because a relative move is measured along the new
// facing. An actor at x 100 facing right that turns about with pointX 20 ends at 80. The vertical
// distance is not mirrored.
void Fighter::MoveToPoint(const CActionFrame& r, Actor& a) {
    int facing = r.pointFacing;
    if (facing == FACING_RIGHT || facing == FACING_LEFT) a.facing = facing;
    if (facing == POINT_TURN_ABOUT) a.facing = a.facing == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
    if (r.pointAirborne != NONE) a.airborne = r.pointAirborne;
    a.keepOnScreen = r.keepOnScreen;
    if (r.pointRelative != 0) {
        a.x = Offset(a.x, r.pointX, a.facing);
        a.y = static_cast<float>(double{a.y} + r.pointY);
    } else {
        a.x = static_cast<float>(r.pointX);
        a.y = static_cast<float>(r.pointY);
    }
}

// Line and ground height must change together, since the shadow is placed by groundY and drawn in
// the pass of groundLine. A line other than the front one leads to the front.
void Fighter::SwitchGroundLine(Actor& a) {
    if (a.groundLine == LINE_FRONT) {
        a.groundLine = LINE_BACK;
        a.groundY = GROUND_Y_BACK;
    } else {
        a.groundLine = LINE_FRONT;
        a.groundY = GROUND_Y_FRONT;
    }
}

void Fighter::SetShadow(const CActionFrame& r) {
    mainActor->shadowShown = r.shadowShown;
    if (r.shadowPicture != NONE) mainActor->shadowPicture = r.shadowPicture;
}

void Fighter::BranchAtRandom(const CActionFrame& r, Actor& a) {
    constexpr int choices = static_cast<int>(std::size(CActionFrame::RANDOM_ACTION_INTS));
    bool any = false;
    // Without this test the loop below would never end when no choice is filled in.
    for (int i = 0; i < choices; ++i) any = any || r.randomAction(i) != NONE;
    if (!any) return;
    int choice;
    // Empty choices are drawn again, which leaves the filled ones equally likely. An action listed
    // twice comes up twice as often as one listed once. The number of random values used therefore
    // varies.
    do {
        choice = r.randomAction(Rand() % choices);
    } while (choice == NONE);
    BranchTo(a, choice, 0, true, true);
    StepFrameBack(a);
}

// Fills a fresh actor completely before passing it to SpawnActor. Line, ground height and facing
// come from the main actor, even when another sprite does the spawning.
void Fighter::SpawnSprite(const CActionFrame& r, const Actor& executing) {
    const Actor& m = *mainActor;
    Actor t;
    t.kind = ACTOR_SPAWNED;
    t.coordMode = r.spawnCoordMode;
    switch (t.coordMode) {
        case COORD_ABSOLUTE:
            t.x = static_cast<float>(r.spawnX);
            t.y = static_cast<float>(r.spawnY);
            break;
        case COORD_RELATIVE:
            // Measured from the actor running the frame, but mirrored by the main actor's facing.
            // With spawnX 40 and the main actor facing left, a sprite at 300 spawns the new one at
            // 260.
            t.x = Offset(executing.x, r.spawnX, m.facing);
            t.y = static_cast<float>(double{executing.y} + r.spawnY);
            break;
        case COORD_CARRIED:
            t.x = Offset(m.x, r.spawnX, m.facing);
            t.y = static_cast<float>(double{m.y} + r.spawnY);
            break;
        default:
            t.x = t.y = 0.0f;
            break;
    }
    t.groundLine = m.groundLine;
    t.groundY = m.groundY;
    t.facing = m.facing;
    t.ignoresTimeStop = r.ignoresTimeStop;
    t.keepOnScreen = r.keepOnScreen;
    // Only these two layers are used because the spawned draw passes cover just near and far; a
    // sprite on the normal layer would not be drawn.
    t.depthLayer = r.spawnInFront != 0 ? DEPTH_NEAR : DEPTH_FAR;
    t.action = r.spawnTarget.action;
    t.frame = r.spawnTarget.frame;
    t.wait = 0;
    SpawnActor(t);
}

// Places held opponents relative to the holder, then either poses them and keeps the hold, or
// gives them a reaction and releases them. The release waits until the loop is done, because the
// loop walks the list of held opponents. NONE in a position, speed or gravity field keeps the
// opponent's own value.
void Fighter::RunHeldOpponents(const CActionFrame& r, bool setReaction) {
    const Actor& m = *mainActor;
    for (int i = 0; i < grabbedCount; ++i) {
        Actor* h = grabbed[i]->mainActor;
        if (!h) continue;
        if (r.enemyX != NONE) h->x = Offset(m.x, r.enemyX, m.facing);
        if (r.enemyY != NONE) h->y = static_cast<float>(double{m.y} + r.enemyY);
        if (!setReaction) {
            // The image number is an index into the opponent's own table, so one throw shows
            // fitting pictures for different opponents. A number outside the table keeps the
            // present pose.
            int image = r.enemyImage;
            if (image >= 0 && image < static_cast<int>(std::size(h->hitImageActions))) {
                h->action = h->hitImageActions[image];
                h->frame = 0;
                h->wait = 0;
            }
            h->depthLayer = r.enemyInFront != 0 ? DEPTH_NEAR : DEPTH_FAR;
        } else {
            int reaction = r.enemyReaction;
            int chosen = NONE;
            if (reaction == REACTION_FALL) chosen = h->fallAction;
            // Reactions count from 1: reaction 1 picks hitActions[0]. If the result is NONE the
            // opponent's action runs on unchanged, but it is still moved and released.
            if (reaction >= 1 && reaction <= static_cast<int>(std::size(h->hitActions)))
                chosen = h->hitActions[reaction - 1];
            if (chosen != NONE) {
                h->action = chosen;
                h->frame = 0;
                h->wait = 0;
            }
        }
        int enemyFacing = r.enemyFacing;
        // enemyFacing is written for a holder facing right and is mirrored otherwise. With the
        // holder facing left, an enemyFacing of FACING_LEFT turns the opponent to the right.
        h->facing = m.facing == FACING_RIGHT ? enemyFacing
                                             : (enemyFacing == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT);
        if (r.enemyVelocityX != NONE) h->velocityX = r.enemyVelocityX;
        if (r.enemyVelocityY != NONE) h->velocityY = r.enemyVelocityY;
        if (r.enemyGravityX != NONE) h->gravityX = r.enemyGravityX;
        if (r.enemyGravityY != NONE) h->gravityY = r.enemyGravityY;
    }
    // The set reaction is played to its end as an action.
    if (setReaction) ReleaseGrabbed(CONTROL_ACTION);
}

// Hands place, motion and control over to another character of the same fighter. Action, frame,
// wait and picture are not copied, so the new actor goes on with its own. A missing character
// leaves the present one in play, and choosing the present one changes just its airborne state.
void Fighter::CharacterChange(const CActionFrame& r) {
    int n = r.character;
    if (n < 0 || n >= characterCount || !characters[n]) return;
    Actor& m = *mainActor;
    Actor& next = *characters[n];
    next.x = m.x;
    next.y = m.y;
    next.coordMode = m.coordMode;
    next.groundLine = m.groundLine;
    next.groundY = m.groundY;
    next.depthLayer = m.depthLayer;
    next.screenX = m.screenX;
    next.screenY = m.screenY;
    next.velocityX = m.velocityX;
    next.velocityY = m.velocityY;
    next.gravityX = m.gravityX;
    next.gravityY = m.gravityY;
    next.stance = m.stance;
    next.controlMode = m.controlMode;
    next.hitConfirmed = m.hitConfirmed;
    next.facing = m.facing;
    next.airborne = r.characterAirborne;
    // The index and the pointer must change together: command lists and computer-play settings are
    // looked up by currentCharacter, while movement and drawing use mainActor.
    currentCharacter = n;
    mainActor = &next;
}

// Looks for another fighter touching an area placed at the main actor and, if one qualifies, sends
// the main actor to the target, whichever actor ran the frame. Teams are not compared, so a
// partner can trigger it too.
void Fighter::RunDistanceBranch(const CActionFrame& r, Actor& executing) {
    Actor& m = *mainActor;
    const CRect4& range = r.rangeRect;
    ScreenRect area = Placed(range, m.x, m.y, m.facing);
    const CJumpTarget& target = r.rangeTarget;
    int wantStance = r.rangeStance();
    int hurtCheck = r.rangeHurtCheck();
    auto conditionsMet = [&](const Actor& o) {
        // Standing asks for either stance on the ground.
        bool stanceOk =
            wantStance == NONE || o.stance == wantStance ||
            (wantStance == STANCE_STANDING && (o.stance == STANCE_STANDING || o.stance == STANCE_CROUCHING));
        bool hurtOk = hurtCheck == 0 || o.inHitReaction == 0;
        return stanceOk && hurtOk;
    };
    auto hits = [&](const CRect4& rect, const Actor& owner) {
        return Overlap(Placed(rect, owner.x, owner.y, owner.facing), area);
    };
    bool branched = false;
    // May run several times for one frame. The target is the same each time, so further matches
    // change nothing.
    auto branch = [&]() {
        BranchTo(m, target.action, target.frame, true, true);
        branched = true;
    };

    const int players = PlayerSlots();
    int kind = r.rangeRectKind;
    bool endAtOnce = false;
    for (int i = 0; i < players && fighterTable && !endAtOnce; ++i) {
        Fighter* other = (*fighterTable)[i];
        if (!other || i == slot || !other->mainActor) continue;
        const Actor& o = *other->mainActor;
        bool sameLine = o.groundLine == m.groundLine;
        switch (kind) {
            case RANGE_HURT: {
                if (!sameLine || o.stunTime > 0) break;
                const CHitRects& h = o.rects;
                const std::pair<int, const CRect4*> order[] = {{h.upperHurtRectOn[0], &h.upperHurtRect[0]},
                                                               {h.lowerHurtRectOn[0], &h.lowerHurtRect[0]},
                                                               {h.upperHurtRectOn[1], &h.upperHurtRect[1]},
                                                               {h.lowerHurtRectOn[1], &h.lowerHurtRect[1]}};
                for (const auto& [on, rect] : order) {
                    if (on == 0 || !hits(*rect, o)) continue;
                    if (conditionsMet(o)) branch();
                    // The first touching rectangle settles it: the conditions depend on the
                    // fighter and not on the rectangle, so the remaining ones could not give
                    // another answer.
                    break;
                }
                break;
            }
            case RANGE_PICTURE: {
                if (!sameLine) break;
                // The far edges are summed in 64 bits and saturated, so a position near the int
                // limit cannot wrap round to the other side.
                ScreenRect picture{o.screenX, o.screenY,
                                   SaturateToInt(std::int64_t{o.screenX} + other->PictureWidth(o.picture)),
                                   SaturateToInt(std::int64_t{o.screenY} + other->PictureHeight(o.picture))};
                if (Overlap(picture, area) && conditionsMet(o)) {
                    branch();
                    endAtOnce = true;
                }
                break;
            }
            case RANGE_ATTACK: {
                auto attackHits = [&](const Actor& owner) {
                    for (int k = 0; k < 2; ++k) {
                        if (owner.rects.attackRectOn[k] != 0 && hits(owner.rects.attackRect[k], owner))
                            return true;
                    }
                    return false;
                };
                if (sameLine && attackHits(o) && conditionsMet(o)) branch();
                for (int s = 0; s < other->spawnedCount; ++s) {
                    const Actor* sprite = other->SpawnedAt(s);
                    if (!sprite || sprite->groundLine != m.groundLine) continue;
                    // The sprite supplies the attack area and the line, while stance and hit
                    // reaction are still those of its fighter's main actor. A sprite on this line
                    // counts even if its fighter stands on the other.
                    if (attackHits(*sprite) && conditionsMet(o)) branch();
                }
                break;
            }
            case RANGE_GUARD:
                if (!sameLine || o.stunTime > 0) break;
                if (o.rects.guardRectOn != 0 && hits(o.rects.guardRect, o) && conditionsMet(o)) {
                    branch();
                    endAtOnce = true;
                }
                break;
            default:
                break;
        }
    }
    // Guard: only the main actor steps back; a sprite that ran the branch stepping back would run
    // this frame again and again within the step, and must not touch the main actor's frame.
    if (branched && &executing == &m) StepFrameBack(executing);
}
