// One battle step of a fighter: its timer, its main actor's frames and motion, its spawned
// actors, and the main actor's stance.
#include "engine/Fighter.h"

namespace {

void StartMovement(Actor& actor, int action) {
    actor.action = action;
    actor.frame = 0;
    actor.wait = 0;
}

// The listed action, or the neutral one when it is unset; true when the listed one started.
bool StartOrNeutral(Actor& actor, int action, int neutral) {
    StartMovement(actor, action != NONE ? action : neutral);
    return action != NONE;
}

// A jump or the fall, played to its end as an action; else the neutral one.
void StartJumpOrNeutral(Actor& actor, int action, int neutral) {
    if (StartOrNeutral(actor, action, neutral)) actor.controlMode = CONTROL_ACTION;
}

// A movement that turns the actor; else the neutral one, facing as it was.
void StartTurnedOrNeutral(Actor& actor, int action, int facing, int neutral) {
    if (StartOrNeutral(actor, action, neutral)) actor.facing = facing;
}

}  // namespace

void ChooseGroundMovementAction(Actor& a, int state) {
    const int neutral = a.neutralAction;
    switch (state) {
        case MOVE_NEUTRAL:
            StartMovement(a, neutral);
            break;
        case MOVE_WALK_RIGHT:
            StartTurnedOrNeutral(a, a.walkAction, FACING_RIGHT, neutral);
            break;
        case MOVE_WALK_LEFT:
            StartTurnedOrNeutral(a, a.walkAction, FACING_LEFT, neutral);
            break;
        case MOVE_JUMP_UP:
            StartJumpOrNeutral(a, a.upJumpAction, neutral);
            break;
        case MOVE_JUMP_RIGHT:
        case MOVE_JUMP_LEFT: {
            bool forward = state == MOVE_JUMP_RIGHT ? a.facing == FACING_RIGHT : a.facing == FACING_LEFT;
            StartJumpOrNeutral(a, forward ? a.forwardJumpAction : a.backJumpAction, neutral);
            break;
        }
        case MOVE_CROUCH:
            StartOrNeutral(a, a.crouchMoveAction, neutral);
            break;
        case MOVE_FALL:
            StartJumpOrNeutral(a, a.fallAction, neutral);
            break;
        default:
            break;
    }
}

void ChooseAirMovementAction(Actor& a, int state) {
    const int neutral = a.airNeutralAction;
    auto withFacing = [&a, neutral](int action, int facing) {
        StartTurnedOrNeutral(a, action, facing, neutral);
    };
    switch (state) {
        case MOVE_NEUTRAL:
            StartMovement(a, neutral);
            break;
        case MOVE_AIR_RIGHT:
            withFacing(a.airSideMoveAction, FACING_RIGHT);
            break;
        case MOVE_AIR_LEFT:
            withFacing(a.airSideMoveAction, FACING_LEFT);
            break;
        case MOVE_AIR_UP:
            StartOrNeutral(a, a.airUpMoveAction, neutral);
            break;
        case MOVE_AIR_DOWN:
            StartOrNeutral(a, a.airDownMoveAction, neutral);
            break;
        case MOVE_AIR_UP_RIGHT:
            withFacing(a.airDiagonalUpMoveAction, FACING_RIGHT);
            break;
        case MOVE_AIR_UP_LEFT:
            withFacing(a.airDiagonalUpMoveAction, FACING_LEFT);
            break;
        case MOVE_AIR_DOWN_RIGHT:
            withFacing(a.airDiagonalDownMoveAction, FACING_RIGHT);
            break;
        case MOVE_AIR_DOWN_LEFT:
            withFacing(a.airDiagonalDownMoveAction, FACING_LEFT);
            break;
        default:
            break;
    }
}

Fighter::LoopEnd Fighter::RunFrameLoop(Actor*& x, LoopKind kind, bool isMain, bool clearHits) {
    // Guard: a looping action without a picture frame, or a chain of branches, would keep this
    // loop running for ever; after this many frames the actor waits for the next step.
    for (int executed = 0; x->wait <= 0 && executed < MAX_FRAMES_PER_STEP; ++executed) {
        const Action* act = ActionAt(x->action);
        const int count = act ? act->frameCount : 0;
        if (x->frame >= count) {
            if (kind == LoopKind::LOOPING) {
                if (count == 0) return LoopEnd::WAITING;
                x->frame = 0;
                x->wait = 0;
            } else {
                return LoopEnd::ACTION_ENDED;
            }
        }
        if (const Frame* f = act ? act->FrameAt(x->frame) : nullptr) RunFrame(*f, *x);
        if (isMain) {
            x = mainActor;
            if (!x) return LoopEnd::MAIN_GONE;
        }
        AdvanceFrame(*x);
        if (clearHits) x->hitConfirmed = 0;
    }
    return LoopEnd::WAITING;
}

void Fighter::ChooseMovementAction(Actor& m) {
    if (movementState == prevMovementState) return;
    prevMovementState = movementState;
    if (m.airborne == MOVEMENT_GROUND) {
        ChooseGroundMovementAction(m, movementState);
    } else {
        ChooseAirMovementAction(m, movementState);
    }
}

void Fighter::TickMainActor(bool frozen) {
    if (frozen) return;
    if (timerOn != 0) {
        timer.Add(1);
    } else {
        timer.SetValue(0);
    }
    Actor* m = mainActor;
    if (!m) return;
    switch (m->controlMode) {
        case CONTROL_FREE:
            if (m->airborne != MOVEMENT_GROUND && m->airborne != MOVEMENT_AIR) return;
            ChooseMovementAction(*m);
            if (RunFrameLoop(m, LoopKind::LOOPING, true, true) == LoopEnd::MAIN_GONE) return;
            break;
        case CONTROL_ACTION: {
            LoopEnd end = RunFrameLoop(m, LoopKind::ENDING, true, false);
            if (end == LoopEnd::MAIN_GONE) return;
            if (end == LoopEnd::ACTION_ENDED) {
                m->controlMode = CONTROL_FREE;
                m->inHitReaction = 0;
                m->stunTime = 0;
                m->wait = 0;
                prevMovementState = NONE;
            }
            break;
        }
        case CONTROL_HELD:
            if (RunFrameLoop(m, LoopKind::LOOPING, true, false) == LoopEnd::MAIN_GONE) return;
            break;
        default:
            return;
    }
    m = mainActor;
    if (!m) return;
    MoveActor(*m);
    ++cpuItemSteps;
    CountDownWait(*m);
    if (m->stunTime > 0) --m->stunTime;
}

bool Fighter::StepSpawned(int i) {
    Actor* s = spawned[i].get();
    if (s->wait <= 0 && RunFrameLoop(s, LoopKind::REMOVING, false, false) == LoopEnd::ACTION_ENDED) {
        RemoveActor(i);
        return false;
    }
    MoveActor(*s);
    if (IsOutsidePlayArea(*s)) {
        RemoveActor(i);
        return false;
    }
    CountDownWait(*s);
    return true;
}

void Fighter::TickSpawned(int visitLimit) {
    for (int i = 0, visited = 0; i < spawnedCount && visited < visitLimit; ++visited) {
        const Actor& s = *spawned[i];
        // The stop is tested for each actor in turn: a screen effect run earlier in this step,
        // by the main actor or an earlier sprite, starts or ends it for the later ones.
        const bool frozen = effects && effects->IsFrozen();
        if (frozen && s.ignoresTimeStop != 1 && s.wait > 0) {
            ++i;
            continue;
        }
        if (StepSpawned(i)) ++i;
    }
}

void Fighter::UpdateStance() {
    Actor* m = mainActor;
    if (!m) return;
    const Action* act = ActionAt(m->action);
    bool bouncing = act && act->bounce != 0;
    if (m->y < static_cast<float>(m->groundY) || m->keepOnScreen == 0 || bouncing) {
        m->stance = STANCE_AIRBORNE;
    } else {
        m->stance = movementState == MOVE_CROUCH ? STANCE_CROUCHING : STANCE_STANDING;
    }
}

void Fighter::Tick() {
    // Guard: actors spawned during the step are reached in the same step, but a sprite that
    // spawns another of its own action and then ends would keep the walk going for ever; the
    // step visits at most the actors present at its start and MAX_LATE_VISITS more, and the
    // rest run from the next step on.
    const int visitLimit = spawnedCount + MAX_LATE_VISITS;
    const bool frozen = effects && effects->IsFrozen();
    TickMainActor(frozen);
    TickSpawned(visitLimit);
    UpdateStance();
}
