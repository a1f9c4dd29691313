// One battle step of a fighter: its timer, its main actor's frames and motion, its spawned
// actors, and the main actor's stance.
#include "engine/Fighter.h"

namespace {

void StartMovement(Actor& actor, int action) {
    actor.action = action;
    actor.frame = 0;
    actor.wait = 0;
}

// The listed action, or the neutral one when it is unset.
void StartOrNeutral(Actor& actor, int action, int neutral) {
    StartMovement(actor, action != NONE ? action : neutral);
}

}  // namespace

void ChooseGroundMovementAction(Actor& a, int state) {
    const int neutral = a.neutralAction;
    switch (state) {
        case 0:
            StartMovement(a, neutral);
            break;
        case 1:
        case 2:
            if (a.walkAction != NONE) {
                StartMovement(a, a.walkAction);
                a.facing = state == 1 ? 0 : 1;
            } else {
                StartMovement(a, neutral);
            }
            break;
        case 3:
            if (a.upJumpAction != NONE) {
                StartMovement(a, a.upJumpAction);
                a.controlMode = 1;
            } else {
                StartMovement(a, neutral);
            }
            break;
        case 4:
        case 5: {
            bool forward = state == 4 ? a.facing == 0 : a.facing == 1;
            int jump = forward ? a.forwardJumpAction : a.backJumpAction;
            if (jump != NONE) {
                StartMovement(a, jump);
                a.controlMode = 1;
            } else {
                StartMovement(a, neutral);
            }
            break;
        }
        case 6:
            StartOrNeutral(a, a.crouchMoveAction, neutral);
            break;
        case 7:
            if (a.fallAction != NONE) {
                StartMovement(a, a.fallAction);
                a.controlMode = 1;
            } else {
                StartMovement(a, neutral);
            }
            break;
        default:
            break;
    }
}

void ChooseAirMovementAction(Actor& a, int state) {
    const int neutral = a.airNeutralAction;
    auto withFacing = [&a, neutral](int action, int facing) {
        if (action != NONE) {
            StartMovement(a, action);
            a.facing = facing;
        } else {
            StartMovement(a, neutral);
        }
    };
    switch (state) {
        case 0:
            StartMovement(a, neutral);
            break;
        case 1:
            withFacing(a.airSideMoveAction, 0);
            break;
        case 2:
            withFacing(a.airSideMoveAction, 1);
            break;
        case 3:
            StartOrNeutral(a, a.airUpMoveAction, neutral);
            break;
        case 4:
            StartOrNeutral(a, a.airDownMoveAction, neutral);
            break;
        case 5:
            withFacing(a.airDiagonalUpMoveAction, 0);
            break;
        case 6:
            withFacing(a.airDiagonalUpMoveAction, 1);
            break;
        case 7:
            withFacing(a.airDiagonalDownMoveAction, 0);
            break;
        case 8:
            withFacing(a.airDiagonalDownMoveAction, 1);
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
    if (m.airborne == 0) {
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
        case 0:
            if (m->airborne != 0 && m->airborne != 1) return;
            ChooseMovementAction(*m);
            if (RunFrameLoop(m, LoopKind::LOOPING, true, true) == LoopEnd::MAIN_GONE) return;
            break;
        case 1: {
            LoopEnd end = RunFrameLoop(m, LoopKind::ENDING, true, false);
            if (end == LoopEnd::MAIN_GONE) return;
            if (end == LoopEnd::ACTION_ENDED) {
                m->controlMode = 0;
                m->inHitReaction = 0;
                m->stunTime = 0;
                m->wait = 0;
                prevMovementState = NONE;
            }
            break;
        }
        case 2:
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

void Fighter::TickSpawned(bool frozen) {
    for (int i = 0; i < spawnedCount;) {
        Actor* s = spawned[i].get();
        if (frozen && s->ignoresTimeStop != 1 && s->wait > 0) {
            ++i;
            continue;
        }
        if (s->wait <= 0 && RunFrameLoop(s, LoopKind::REMOVING, false, false) == LoopEnd::ACTION_ENDED) {
            RemoveActor(i);
            continue;
        }
        MoveActor(*s);
        if (IsOutsidePlayArea(*s)) {
            RemoveActor(i);
            continue;
        }
        CountDownWait(*s);
        ++i;
    }
}

void Fighter::UpdateStance() {
    Actor* m = mainActor;
    if (!m) return;
    const Action* act = ActionAt(m->action);
    bool bouncing = act && act->bounce != 0;
    if (m->y < static_cast<float>(m->groundY) || m->keepOnScreen == 0 || bouncing) {
        m->stance = 0;
    } else {
        m->stance = movementState == 6 ? 2 : 1;
    }
}

void Fighter::Tick() {
    const bool frozen = effects && effects->IsFrozen();
    TickMainActor(frozen);
    TickSpawned(frozen);
    UpdateStance();
}
