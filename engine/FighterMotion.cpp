// Motion of one actor by one step: turning points, integration, walls, ground and ceiling;
// and the marks of clashes, guards and hits.
#include "engine/Fighter.h"

namespace {

// Velocities are in pixels per second and one step is a sixtieth of that: a velocity of 300 moves
// an actor 5 pixels.
constexpr double PER_STEP = 1.0 / 60.0;

// Velocity is relative to facing, positive being forward. An actor nears the right wall by going
// forward while facing right or backward while facing left; with velocity 0 it nears neither wall.
bool TowardRightWall(const Actor& a) {
    return (a.velocityX > 0 && a.facing == FACING_RIGHT) || (a.velocityX < 0 && a.facing == FACING_LEFT);
}

bool TowardLeftWall(const Actor& a) {
    return (a.velocityX < 0 && a.facing == FACING_RIGHT) || (a.velocityX > 0 && a.facing == FACING_LEFT);
}

// Guard: motion values come from the file; sums and sign changes are taken in 64 bits and
// saturated, where 32-bit ones would overflow at the ends of the range.
int Negated(int v) {
    return SaturateToInt(-std::int64_t{v});
}

// The stop rule clears both values in the step where velocity would reach or cross zero: 100 with
// gravity -120 stops, while 100 with -40 goes on. The pull rule turns gravity against the motion,
// so 50 with gravity 20 gets -20. The stop is tested first, and the gravity of 0 it leaves keeps
// the pull from acting.
void CentreRules(int& velocity, int& gravity, int stop, int pull) {
    const std::int64_t sum = std::int64_t{velocity} + gravity;
    if (stop != 0 && gravity != 0) {
        if ((velocity > 0 && gravity < 0 && sum <= 0) || (velocity < 0 && gravity > 0 && sum >= 0)) {
            velocity = 0;
            gravity = 0;
        }
    }
    if (pull != 0 && gravity != 0) {
        if ((velocity > 0 && gravity > 0) || (velocity < 0 && gravity < 0)) gravity = Negated(gravity);
    }
}

// A plain change of action: unlike the jumps of the frame interpreter it leaves the control mode
// alone.
void Take(Actor& x, const CJumpTarget& t) {
    x.action = t.action;
    x.frame = t.frame;
    x.wait = 0;
}

int GroundScreenY(int ground, int offsetY, int height) {
    return TruncToInt(static_cast<float>(static_cast<float>(ground) + static_cast<float>(offsetY)) -
                      static_cast<float>(height));
}

// The picture's top-left corner from the foot point.
void PlaceOnScreen(Actor& x, int width, int height) {
    x.screenX = ScreenXFromFoot(x, width);
    x.screenY = TruncToInt((x.y + static_cast<float>(x.offsetY)) - static_cast<float>(height));
}

// An actor bound to the screen stays on or above its ground line and below the ceiling.
void KeepBetweenGroundAndCeiling(Actor& x, int height) {
    if (x.keepOnScreen == 0) return;
    if (x.y > static_cast<float>(x.groundY)) {
        x.y = static_cast<float>(x.groundY);
        x.screenY = GroundScreenY(x.groundY, x.offsetY, height);
    }
    // Y grows downward, so the ceiling is the ground height minus CEILING_HEIGHT and a smaller y
    // lies above it.
    const double top = static_cast<double>(x.groundY) - CEILING_HEIGHT;
    if (x.y < top) {
        x.y = static_cast<float>(top);
        // Kept on purpose: this step's top edge takes an extra 100 pixels per line index.
        x.screenY = TruncToInt(static_cast<float>(top + x.offsetY) - static_cast<float>(height) -
                               static_cast<float>(100.0 * x.groundLine));
    }
}

}  // namespace

// The order matters. Turning points need the velocities from before integration, and the wall test
// needs the fresh screenX. Land must run before the final clamp: the clamp sets y to the ground,
// after which Land would no longer see the actor below it, and bounces and landing actions would
// be lost.
void Fighter::MoveActor(Actor& x) {
    const int width = PictureWidth(x.picture);
    const int height = PictureHeight(x.picture);
    ApplyTurningPointRules(x);
    Integrate(x);
    PlaceOnScreen(x, width, height);
    StopAtWalls(x, width);
    Land(x, height);
    KeepBetweenGroundAndCeiling(x, height);
}

void Fighter::ApplyTurningPointRules(Actor& x) {
    const Action* act = ActionAt(x.action);
    if (!act) return;
    CentreRules(x.velocityX, x.gravityX, act->centreStopX, act->centrePullX);
    CentreRules(x.velocityY, x.gravityY, act->centreStopY, act->centrePullY);
    // Fires in the one step where a rising actor, with negative velocityY, stops rising. The
    // earlier tests ensure opposite signs, so this plain int sum cannot overflow. If the centre
    // stop has just cleared both values, the apex action is not taken.
    if (act->onApex.action != NONE && x.gravityY > 0 && x.velocityY < 0 && x.velocityY + x.gravityY >= 0) {
        Take(x, act->onApex);
    }
}

void Fighter::Integrate(Actor& x) {
    // Gravity is added before the move, so it already counts in the same step: from rest, a
    // gravity of 60 moves the actor 1 pixel in the first step.
    x.velocityX = SaturateToInt(std::int64_t{x.velocityX} + x.gravityX);
    x.velocityY = SaturateToInt(std::int64_t{x.velocityY} + x.gravityY);
    if (x.kind == ACTOR_SPAWNED && x.coordMode == COORD_CARRIED) {
        // Kept on purpose: a carried sprite takes the main actor's velocity by its own facing.
        double mvx = mainActor ? mainActor->velocityX : 0;
        double mvy = mainActor ? mainActor->velocityY : 0;
        double dx = mvx * PER_STEP + x.velocityX * PER_STEP;
        x.x = static_cast<float>(x.facing == FACING_LEFT ? x.x - dx : x.x + dx);
        x.y = static_cast<float>(x.y + mvy * PER_STEP + x.velocityY * PER_STEP);
    } else {
        double dx = x.velocityX * PER_STEP;
        x.x = static_cast<float>(x.facing == FACING_LEFT ? x.x - dx : x.x + dx);
        x.y = static_cast<float>(x.y + x.velocityY * PER_STEP);
    }
}

void Fighter::ApplyWallRules(Actor& x, bool towardWall) {
    const Action* act = ActionAt(x.action);
    if (towardWall && act && act->onWall.action != NONE) Take(x, act->onWall);
    // The action is looked up again because the wall action may just have replaced it; bounce and
    // turn then follow the new action.
    act = ActionAt(x.action);
    if (!act) return;
    if (act->wallBounce != 0) {
        x.velocityX = Negated(x.velocityX);
        x.gravityX = Negated(x.gravityX);
    }
    // Since velocity follows facing, either a bounce or a turn alone reverses the direction of
    // travel. With both, an actor facing right at 300 ends facing left at -300 and still travels
    // right.
    if (act->wallTurn != 0) x.facing = x.facing == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
}

// Passes a character's wall correction on to its carried sprites. Both x and screenX are shifted,
// so the two stay in step without being worked out again.
void Fighter::CarrySprites(const Actor& x, int d) {
    if (x.kind != ACTOR_CHARACTER) return;
    for (int i = 0; i < spawnedCount; ++i) {
        Actor* s = spawned[i].get();
        if (s->coordMode != COORD_CARRIED) continue;
        s->x = static_cast<float>(double{s->x} + d);
        s->screenX = SaturateToInt(std::int64_t{s->screenX} + d);
    }
}

void Fighter::StopAtWalls(Actor& x, int width) {
    if (std::int64_t{x.screenX} + width > STAGE_RIGHT_WALL) {
        ApplyWallRules(x, TowardRightWall(x));
        if (x.keepOnScreen != 0) {
            // The direction is tested again after the wall rules: an actor that has just bounced
            // or turned away keeps its velocity, and one still heading for the wall loses it.
            if (TowardRightWall(x)) x.velocityX = 0;
            int d = SaturateToInt(std::int64_t{x.screenX} + width - STAGE_RIGHT_WALL);
            CarrySprites(x, -d);
            x.x = static_cast<float>(double{x.x} - d);
            x.screenX = STAGE_RIGHT_WALL - width;
        }
    }
    // This uses the screenX already corrected for the right wall, so a picture wider than the
    // stage ends up aligned with the left wall.
    if (x.screenX < STAGE_LEFT_WALL) {
        ApplyWallRules(x, TowardLeftWall(x));
        if (x.keepOnScreen != 0) {
            if (TowardLeftWall(x)) x.velocityX = 0;
            int d = SaturateToInt(std::int64_t{STAGE_LEFT_WALL} - x.screenX);
            CarrySprites(x, d);
            x.x = static_cast<float>(double{x.x} + d);
            x.screenX = STAGE_LEFT_WALL;
        }
    }
}

void Fighter::Land(Actor& x, int height) {
    // Only an actor moving down and strictly below its ground lands, so one resting exactly on the
    // ground does not land again in each step.
    if (x.velocityY <= 0 || !(x.y > static_cast<float>(x.groundY))) return;
    const Action* act = ActionAt(x.action);
    int bounce = act ? act->bounce : 0;
    int absorb = act ? act->bounceAbsorb : 0;
    if (bounce == 0 && absorb == 0) {
        if (x.keepOnScreen != 0) {
            x.gravityY = 0;
            x.velocityY = 0;
            x.y = static_cast<float>(x.groundY);
            x.screenY = GroundScreenY(x.groundY, x.offsetY, height);
        }
    } else {
        // With both values set, absorb divides the speed: 600 with absorb 3 rebounds at -200. With
        // only one set it is subtracted: 600 rebounds at -500 for absorb 100, and at -600 when
        // only bounce is set.
        if (bounce != 0 && absorb != 0) {
            x.velocityY = SaturateToInt(std::int64_t{x.velocityY} / absorb);
        } else {
            x.velocityY = SaturateToInt(std::int64_t{x.velocityY} - absorb);
        }
        x.y = static_cast<float>(x.groundY);
        x.velocityY = Negated(x.velocityY);
        x.screenY = GroundScreenY(x.groundY, x.offsetY, height);
    }
    // Taken last, so the bounce above was still decided by the action the actor fell with.
    if (act && act->onLanding.action != NONE) Take(x, act->onLanding);
}

// Puts a mark at a fixed point and runs its first step at once. The ground line and facing come
// from this fighter's main actor, so without one, or with an action of NONE, no mark appears.
void Fighter::SpawnMark(int px, int py, int markAction) {
    Actor* m = mainActor;
    if (markAction == NONE || !m) return;
    Actor t;
    t.kind = ACTOR_SPAWNED;
    t.coordMode = COORD_ABSOLUTE;
    t.x = static_cast<float>(px);
    t.y = static_cast<float>(py);
    t.groundLine = m->groundLine;
    t.groundY = m->groundY;
    t.facing = m->facing;
    t.keepOnScreen = 0;
    t.ignoresTimeStop = 1;
    t.depthLayer = DEPTH_NEAR;
    t.action = markAction;
    t.frame = 0;
    t.wait = 0;
    // Guard: the mark is followed by its own index; its first frames may append sprites after it,
    // so "the last entry" would be one of those.
    int index = SpawnActor(t);
    if (index >= 0) StepSpawned(index);
}
