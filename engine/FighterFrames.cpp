// The frame interpreter: the only place where the frame kinds take effect.
#include <cstdio>

#include "engine/Fighter.h"
#include "engine/FrameDefaults.h"
#include "engine/Random.h"
#include "platform/Movie.h"

namespace {

JumpTarget TargetAt(const FrameInts& r, int first) {
    return JumpTarget{r[first], r[first + 1], r[first + 2], r[first + 3]};
}

float Offset(float base, int d, int facing) {
    double moved = facing == 1 ? double{base} - d : double{base} + d;
    return static_cast<float>(moved);
}

struct ScreenRect {
    int left, top, right, bottom;
};

// A rectangle relative to a foot point, on the screen, mirrored by the facing.
ScreenRect Placed(const Rect4& r, float x, float y, int facing) {
    if (facing == 1) {
        return ScreenRect{static_cast<int>(x - r.right), static_cast<int>(y + r.top),
                          static_cast<int>(x - r.left), static_cast<int>(y + r.bottom)};
    }
    return ScreenRect{static_cast<int>(x + r.left), static_cast<int>(y + r.top),
                      static_cast<int>(x + r.right), static_cast<int>(y + r.bottom)};
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    int left = a.left > b.left ? a.left : b.left;
    int right = a.right < b.right ? a.right : b.right;
    int top = a.top > b.top ? a.top : b.top;
    int bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    return left < right && top < bottom;
}

}  // namespace

bool CompareHolds(int compare, int value, int reference) {
    switch (compare) {
        case 0:
            return value == reference;
        case 1:
            return value > reference;
        case 2:
            return value < reference;
        default:
            return false;
    }
}

void Fighter::BranchTo(Actor& actor, int action, int frame, bool resetWait, bool enterAction) {
    actor.action = action;
    actor.frame = frame;
    if (resetWait) actor.wait = 0;
    if (enterAction) actor.controlMode = 1;
}

void Fighter::RunFrame(const Frame& frame, Actor& a) {
    FrameInts r = GameDefaultFrame();
    frame.Store(r);

    switch (r[fi::kind]) {
        case kFrameMotion: {
            a.picture = r[fi::picture];
            a.wait = r[fi::wait];
            a.offsetX = r[fi::offsetX];
            a.offsetY = r[fi::offsetY];
            a.semiTransparent = r[fi::semiTransparent];
            a.attackLevel = r[fi::attackLevel];
            a.attackAttribute = r[fi::attackAttribute];
            a.clashMarkAction = r[fi::clashMarkAction];
            a.guardMarkAction = r[fi::guardMarkAction];
            a.hitMarkAction = r[fi::hitMarkAction];
            a.unblockable = r[fi::unblockable];
            a.power = r[fi::power];
            a.powerX = r[fi::powerX];
            a.powerY = r[fi::powerY];
            a.airAttack = r[fi::airAttack];
            a.airGuard = r[fi::airGuard];
            static_assert(fi::rectsLast - fi::rectsFirst + 1 == sizeof(HitRects) / 4);
            std::memcpy(static_cast<void*>(&a.rects), &r[fi::rectsFirst], sizeof a.rects);
            if (r[fi::velocityX] != kNone) a.velocityX = r[fi::velocityX];
            if (r[fi::velocityY] != kNone) a.velocityY = r[fi::velocityY];
            if (r[fi::gravityX] != kNone) a.gravityX = r[fi::gravityX];
            if (r[fi::gravityY] != kNone) a.gravityY = r[fi::gravityY];
            bool held = mainActor && mainActor->controlMode == 2;
            if (a.kind == 0 && !held) a.depthLayer = r[fi::depthLayer];
            break;
        }
        case kFrameCounter: {
            Gauge* c = CounterAt(r[fi::counter]);
            if (!c) break;
            int operand = r[fi::operand];
            switch (r[fi::counterOp]) {
                case 0:
                    c->SetValue(operand);
                    break;
                case 1:
                    c->Add(operand);
                    break;
                case 2:
                    c->Sub(operand);
                    break;
                case 3: {
                    // Guard: both counters are checked before either changes, so a move to a
                    // counter that does not exist cannot lose the amount taken.
                    Gauge* dest = CounterAt(r[fi::destCounter]);
                    if (!dest || c->value == 0) break;
                    int s = c->Sub(operand);
                    int o = dest->Add(SaturateToInt(std::int64_t{operand} - s));
                    c->Add(o);
                    break;
                }
                default:
                    break;
            }
            if (CompareHolds(r[fi::branchCompare], c->value, r[fi::branchValue])) {
                BranchTo(a, r[fi::counterTarget], r[fi::counterTarget + 1], false, false);
                --a.frame;
            }
            break;
        }
        case kFrameAddSprite:
            if (mainActor) SpawnSprite(r, a);
            break;
        case kFrameSound: {
            int n = r[fi::sound];
            if (n >= 0 && n < kMaxMedia) sounds[n].Play();
            break;
        }
        case kFrameMovie: {
            char name[32];
            std::snprintf(name, sizeof name, "mpg\\mpg%03d.mpg", r[fi::movie]);
            PlayMovie(folder + name);
            break;
        }
        case kFrameAfterimage: {
            for (Afterimage& entry : a.afterimage) entry = Afterimage{};
            // Guard: the interval divides the step count and the count walks the 100-entry ring;
            // an interval of 0 or less counts as 1 and the count is kept within the ring.
            int interval = r[fi::afterimageInterval];
            int count = r[fi::afterimageCount];
            a.afterimageInterval = interval > 0 ? interval : 1;
            a.afterimageTime = r[fi::afterimageTime];
            a.afterimageSemiTransparent = r[fi::afterimageSemiTransparent];
            a.afterimageCount = count < 0 ? 0 : (count > kAfterimageRing ? kAfterimageRing : count);
            a.afterimageCounter = 0;
            a.afterimageOn = 1;
            break;
        }
        case kFrameGoto:
            BranchTo(a, r[fi::gotoTarget], r[fi::gotoTarget + 1], true, true);
            --a.frame;
            break;
        case kFrameMpCheck:
        case kFrameHpCheck:
        case kFrameTimeCheck: {
            int kind = r[fi::kind];
            int first = kind == kFrameMpCheck   ? fi::mpCompare
                        : kind == kFrameHpCheck ? fi::hpCompare
                                                : fi::timeCompare;
            const Gauge& g = kind == kFrameMpCheck ? mp : kind == kFrameHpCheck ? hp : timer;
            if (CompareHolds(r[first], g.value, r[first + 1])) {
                BranchTo(a, r[first + 2], r[first + 3], true, true);
                --a.frame;
            }
            break;
        }
        case kFrameGauge:
            if (r[fi::mpMax] != kNone) mp.Set(mp.value, r[fi::mpMax], 0);
            if (r[fi::hpMax] != kNone) hp.Set(hp.value, r[fi::hpMax], 0);
            mp.Add(r[fi::mpDelta]);
            hp.Add(r[fi::hpDelta]);
            break;
        case kFrameTimer:
            timerOn = r[fi::timerOn];
            break;
        case kFrameControlEnemy:
            if (mainActor) RunHeldOpponents(r, false);
            break;
        case kFrameEnemyAction:
            if (mainActor) RunHeldOpponents(r, true);
            break;
        case kFrameEnemyGauge:
            for (int i = 0; i < grabbedCount; ++i) {
                grabbed[i]->hp.Add(r[fi::hpDelta]);
                grabbed[i]->mp.Add(r[fi::mpDelta]);
            }
            break;
        case kFrameRelease:
            ReleaseGrabbed();
            break;
        case kFrameScreenEffect:
            if (!effects) break;
            effects->stopDelay = r[fi::stopDelay];
            effects->stopTime = r[fi::stopTime];
            effects->flashTime = r[fi::flashTime];
            effects->flashInterval = r[fi::flashInterval];
            effects->flashColor = r[fi::flashColor];
            effects->shakeSideways = r[fi::shakeSideways];
            effects->shakeFixed = r[fi::shakeFixed];
            effects->shakeSize = r[fi::shakeSize];
            effects->shakeTime = r[fi::shakeTime];
            effects->shakeSign = 0;
            effects->shakeGrowing = 1;
            effects->shakeCurrent = 0;
            effects->shakeOffset = 0;
            break;
        case kFrameLineCheck: {
            if (!mainActor) break;
            int line = mainActor->groundLine;
            if (line != 0 && line != 1) break;
            JumpTarget t = TargetAt(r, line == 0 ? fi::frontLineTarget : fi::backLineTarget);
            if (t.action != kNone) {
                BranchTo(a, t.action, t.frame, true, false);
                --a.frame;
            }
            break;
        }
        case kFrameDeath:
            ReleaseGrabbed();
            mainActor = nullptr;
            controlEnabled = 0;
            g_backdropMode = 0;
            break;
        case kFramePointMove: {
            int facing = r[fi::pointFacing];
            if (facing == 0 || facing == 1) a.facing = facing;
            if (facing == 2) a.facing = a.facing == 0 ? 1 : 0;
            if (r[fi::pointAirborne] != kNone) a.airborne = r[fi::pointAirborne];
            a.keepOnScreen = r[fi::keepOnScreen];
            if (r[fi::pointRelative] != 0) {
                a.x = Offset(a.x, r[fi::pointX], a.facing);
                a.y = static_cast<float>(double{a.y} + r[fi::pointY]);
            } else {
                a.x = static_cast<float>(r[fi::pointX]);
                a.y = static_cast<float>(r[fi::pointY]);
            }
            break;
        }
        case kFrameLineMove:
            if (a.groundLine == 0) {
                a.groundLine = 1;
                a.groundY = kGroundYBack;
            } else {
                a.groundLine = 0;
                a.groundY = kGroundYFront;
            }
            break;
        case kFrameCharacterChange:
            if (mainActor) CharacterChange(r);
            break;
        case kFrameDistanceBranch:
            if (mainActor) RunDistanceBranch(r, a);
            break;
        case kFrameShadow:
            if (!mainActor) break;
            mainActor->shadowShown = r[fi::shadowShown];
            if (r[fi::shadowPicture] != kNone) mainActor->shadowPicture = r[fi::shadowPicture];
            break;
        case kFrameMusicStop:
            g_music.TogglePause();
            break;
        case kFrameMusicPlay:
            g_music.Loop();
            break;
        case kFrameRandom: {
            bool any = false;
            for (int p : fi::randomAction) any = any || r[p] != kNone;
            if (!any) break;
            int choice;
            do {
                choice = r[fi::randomAction[Rand() % 10]];
            } while (choice == kNone);
            BranchTo(a, choice, 0, true, true);
            --a.frame;
            break;
        }
        case kFrameBackgroundChange:
            g_backdropMode = r[fi::backdrop];
            break;
        default:
            break;
    }
}

void Fighter::SpawnSprite(const FrameInts& r, const Actor& executing) {
    const Actor& m = *mainActor;
    Actor t;
    t.kind = 2;
    t.coordMode = r[fi::spawnCoordMode];
    switch (t.coordMode) {
        case 0:
            t.x = static_cast<float>(r[fi::spawnX]);
            t.y = static_cast<float>(r[fi::spawnY]);
            break;
        case 1:
            t.x = Offset(executing.x, r[fi::spawnX], m.facing);
            t.y = static_cast<float>(double{executing.y} + r[fi::spawnY]);
            break;
        case 2:
            t.x = Offset(m.x, r[fi::spawnX], m.facing);
            t.y = static_cast<float>(double{m.y} + r[fi::spawnY]);
            break;
        default:
            t.x = t.y = 0.0f;
            break;
    }
    t.groundLine = m.groundLine;
    t.groundY = m.groundY;
    t.facing = m.facing;
    t.ignoresTimeStop = r[fi::ignoresTimeStop];
    t.keepOnScreen = r[fi::keepOnScreen];
    t.depthLayer = r[fi::spawnInFront] != 0 ? 0 : 2;
    t.action = r[fi::spawnTarget];
    t.frame = r[fi::spawnTarget + 1];
    t.wait = 0;
    SpawnActor(t);
}

void Fighter::RunHeldOpponents(const FrameInts& r, bool setReaction) {
    const Actor& m = *mainActor;
    for (int i = 0; i < grabbedCount; ++i) {
        Actor* h = grabbed[i]->mainActor;
        if (!h) continue;
        if (r[fi::enemyX] != kNone) h->x = Offset(m.x, r[fi::enemyX], m.facing);
        if (r[fi::enemyY] != kNone) h->y = static_cast<float>(double{m.y} + r[fi::enemyY]);
        if (!setReaction) {
            int image = r[fi::enemyImage];
            if (image >= 0 && image < 16) {
                h->action = h->hitImageActions[image];
                h->frame = 0;
                h->wait = 0;
            }
            h->depthLayer = r[fi::enemyInFront] != 0 ? 0 : 2;
        } else {
            int reaction = r[fi::enemyReaction];
            int chosen = kNone;
            if (reaction == 0) chosen = h->fallAction;
            if (reaction >= 1 && reaction <= 12) chosen = h->hitActions[reaction - 1];
            if (chosen != kNone) {
                h->action = chosen;
                h->frame = 0;
                h->wait = 0;
            }
        }
        int enemyFacing = r[fi::enemyFacing];
        h->facing = m.facing == 0 ? enemyFacing : (enemyFacing == 0 ? 1 : 0);
        if (r[fi::enemyVelocityX] != kNone) h->velocityX = r[fi::enemyVelocityX];
        if (r[fi::enemyVelocityY] != kNone) h->velocityY = r[fi::enemyVelocityY];
        if (r[fi::enemyGravityX] != kNone) h->gravityX = r[fi::enemyGravityX];
        if (r[fi::enemyGravityY] != kNone) h->gravityY = r[fi::enemyGravityY];
    }
    if (!setReaction) return;
    for (int i = 0; i < grabbedCount; ++i) {
        Fighter* g = grabbed[i];
        g->controlEnabled = 1;
        if (g->mainActor) g->mainActor->controlMode = 1;
        g->prevMovementState = kNone;
        grabbed[i] = nullptr;
    }
    grabbedCount = 0;
}

void Fighter::CharacterChange(const FrameInts& r) {
    int n = r[fi::character];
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
    next.airborne = r[fi::characterAirborne];
    currentCharacter = n;
    mainActor = &next;
}

void Fighter::RunDistanceBranch(const FrameInts& r, Actor& executing) {
    Actor& m = *mainActor;
    Rect4 range{r[fi::rangeRect], r[fi::rangeRect + 1], r[fi::rangeRect + 2], r[fi::rangeRect + 3]};
    ScreenRect area = Placed(range, m.x, m.y, m.facing);
    JumpTarget target = TargetAt(r, fi::rangeTarget);
    int wantStance = r[fi::rangeStance];
    int hurtCheck = r[fi::rangeHurtCheck];
    auto conditionsMet = [&](const Actor& o) {
        bool stanceOk = wantStance == kNone || o.stance == wantStance ||
                        (wantStance == 1 && (o.stance == 1 || o.stance == 2));
        bool hurtOk = hurtCheck == 0 || o.inHitReaction == 0;
        return stanceOk && hurtOk;
    };
    auto hits = [&](const Rect4& rect, const Actor& owner) {
        return Overlap(Placed(rect, owner.x, owner.y, owner.facing), area);
    };
    bool branched = false;
    auto branch = [&]() {
        BranchTo(m, target.action, target.frame, true, true);
        branched = true;
    };

    int players = g_playerCount < 0 ? 0 : (g_playerCount > kMaxFighters ? kMaxFighters : g_playerCount);
    int kind = r[fi::rangeRectKind];
    bool endAtOnce = false;
    for (int i = 0; i < players && fighterTable && !endAtOnce; ++i) {
        Fighter* other = (*fighterTable)[i];
        if (!other || i == slot || !other->mainActor) continue;
        const Actor& o = *other->mainActor;
        bool sameLine = o.groundLine == m.groundLine;
        switch (kind) {
            case 0: {
                if (!sameLine || o.stunTime > 0) break;
                const HitRects& h = o.rects;
                const std::pair<int, const Rect4*> order[] = {{h.upperHurtRectOn[0], &h.upperHurtRect[0]},
                                                              {h.lowerHurtRectOn[0], &h.lowerHurtRect[0]},
                                                              {h.upperHurtRectOn[1], &h.upperHurtRect[1]},
                                                              {h.lowerHurtRectOn[1], &h.lowerHurtRect[1]}};
                for (const auto& [on, rect] : order) {
                    if (on == 0 || !hits(*rect, o)) continue;
                    if (conditionsMet(o)) branch();
                    break;
                }
                break;
            }
            case 1: {
                if (!sameLine) break;
                ScreenRect picture{o.screenX, o.screenY, o.screenX + other->PictureWidth(o.picture),
                                   o.screenY + other->PictureHeight(o.picture)};
                if (Overlap(picture, area) && conditionsMet(o)) {
                    branch();
                    endAtOnce = true;
                }
                break;
            }
            case 2: {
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
                    if (attackHits(*sprite) && conditionsMet(o)) branch();
                }
                break;
            }
            case 3:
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
    if (branched && &executing == &m) --executing.frame;
}
