// Control of a fighter by its player: movement state from the held directions, special-move
// commands, and the one gate through which a command result starts an action.
#include "engine/EngineInput.h"
#include "engine/Fighter.h"

namespace {

int Held(const InputReading& s, int input) {
    return s.holdCount[input];
}

// Whether the direction has been held long enough to move the fighter.
bool Moves(const InputReading& s, int direction) {
    // The count must exceed the limit: a direction held for exactly DIRECTION_HOLD_STEPS does not
    // move the fighter yet.
    return Held(s, direction) > DIRECTION_HOLD_STEPS;
}
bool MovesDiagonally(const InputReading& s, int diagonal) {
    return Held(s, diagonal) > DIAGONAL_HOLD_STEPS;
}

// The first test that passes wins, so the order sets the priority: falling, diagonal jumps,
// straight jump, crouch, walking. With down and right both held long enough the fighter crouches
// and does not walk.
int GroundMovementState(const InputReading& s, Actor& m) {
    // An airborne stance while the movement is still on the ground falls whatever is held,
    // provided keepOnScreen is set.
    if (m.stance == STANCE_AIRBORNE && m.keepOnScreen != 0) return MOVE_FALL;
    if (MovesDiagonally(s, INPUT_UP_LEFT)) return MOVE_JUMP_LEFT;
    if (MovesDiagonally(s, INPUT_UP_RIGHT)) return MOVE_JUMP_RIGHT;
    if (Moves(s, INPUT_UP)) return MOVE_JUMP_UP;
    if (Moves(s, INPUT_DOWN)) {
        // Crouching returns before the walk tests, so a held side can only turn the fighter here,
        // and only in free movement; a running action keeps its facing.
        if (m.controlMode == CONTROL_FREE) {
            if (m.facing == FACING_RIGHT && Moves(s, INPUT_LEFT)) {
                m.facing = FACING_LEFT;
            } else if (m.facing == FACING_LEFT && Moves(s, INPUT_RIGHT)) {
                m.facing = FACING_RIGHT;
            }
        }
        return MOVE_CROUCH;
    }
    if (Moves(s, INPUT_RIGHT)) return MOVE_WALK_RIGHT;
    if (Moves(s, INPUT_LEFT)) return MOVE_WALK_LEFT;
    return MOVE_NEUTRAL;
}

// Diagonals are tested before straight directions, so holding up and right with the diagonal past
// its limit gives the diagonal move, not a plain sideways one.
int AirMovementState(const InputReading& s) {
    if (MovesDiagonally(s, INPUT_UP_RIGHT)) return MOVE_AIR_UP_RIGHT;
    if (MovesDiagonally(s, INPUT_UP_LEFT)) return MOVE_AIR_UP_LEFT;
    if (MovesDiagonally(s, INPUT_DOWN_RIGHT)) return MOVE_AIR_DOWN_RIGHT;
    if (MovesDiagonally(s, INPUT_DOWN_LEFT)) return MOVE_AIR_DOWN_LEFT;
    if (Moves(s, INPUT_RIGHT)) return MOVE_AIR_RIGHT;
    if (Moves(s, INPUT_LEFT)) return MOVE_AIR_LEFT;
    if (Moves(s, INPUT_UP)) return MOVE_AIR_UP;
    if (Moves(s, INPUT_DOWN)) return MOVE_AIR_DOWN;
    return MOVE_NEUTRAL;
}

// What a missing action offers the cancel rules: no cancel at all.
const Action& NoAction() {
    static const Action none;
    return none;
}

}  // namespace

void Fighter::Control() {
    InputReading reading;
    bool opponentsLeft = false;
    if (fighterTable) {
        // Looks through the whole table, while ControlByComputer draws its target from the first
        // PlayerSlots() slots only and therefore checks again for an opponent there.
        for (Fighter* other : *fighterTable) {
            if (other && other != this && other->mainActor && other->team != team) opponentsLeft = true;
        }
    }
    if (controlEnabled == 0) return;
    if (controlDevice >= ComputerControlDevice()) {
        ControlByComputer(opponentsLeft);
        return;
    }
    // Without an input source the reading keeps its initial state and is still passed on.
    if (input) ReadControlSlot(*input, controlDevice, reading);
    ControlHuman(reading);
}

// Needs a main actor, which ControlHuman checks first. During a hit reaction, or with any other
// airborne value, movementState keeps what the previous step left.
void Fighter::ComputeMovementState(const InputReading& reading) {
    Actor& m = *mainActor;
    if (m.inHitReaction == 1) return;
    if (m.airborne == MOVEMENT_GROUND) {
        movementState = GroundMovementState(reading, m);
    } else if (m.airborne == MOVEMENT_AIR) {
        movementState = AirMovementState(reading);
    }
}

void Fighter::ControlHuman(const InputReading& reading) {
    // Guard: a fighter out of play has no actor to move.
    if (!mainActor) return;
    Actor& m = *mainActor;
    // Runs before the command list is looked up, so a character without one can still move.
    ComputeMovementState(reading);

    CCommandResult result;
    CommandList* list = currentCharacter >= 0 && currentCharacter < MAX_CHARACTERS
                            ? commandLists[currentCharacter].get()
                            : nullptr;
    // Guard: a character without a command list recognises nothing.
    if (!list) return;
    // Clearing comes before Match, so what the ring held from earlier steps does not count in free
    // movement or on frame 1 of an action. On an action's other frames it is kept.
    if (m.controlMode == CONTROL_FREE || (m.controlMode == CONTROL_ACTION && m.frame == 1)) list->ClearRing();
    if (list->Match(reading, result, m) == 0) return;

    if (m.controlMode == CONTROL_FREE) {
        // A refused action leaves the control mode and the ring as they are.
        if (TryEnterAction(m, result)) {
            list->ClearRing();
            m.controlMode = CONTROL_ACTION;
            m.hitConfirmed = 0;
        }
    } else if (m.controlMode == CONTROL_ACTION) {
        // The cancel is checked first because it reads the running action from actor.action, which
        // TryEnterAction overwrites. An allowed cancel can still be refused there by the gauge
        // condition.
        if (CheckCancel(m, result) != CancelCheck::ALLOWED) return;
        if (TryEnterAction(m, result)) {
            list->ClearRing();
            // The new action has to land its own hit before a CANCEL_AFTER_HIT rule lets it be
            // cancelled.
            m.hitConfirmed = 0;
        }
    }
}

// Changes nothing and returns the first reason that applies. The order matters to the computer's
// StartItem, which may end its pattern on STATE_FORBIDS but plays on after OUTSIDE_FRAMES,
// NO_ACTION or RULE_FORBIDS.
CancelCheck Fighter::CheckCancel(const Actor& actor, const CCommandResult& result) const {
    const Action* running = ActionAt(actor.action);
    const Action& act = running ? *running : NoAction();
    if (!act.InCancelRange(actor)) return CancelCheck::OUTSIDE_FRAMES;
    const int candidate = ActionForStance(result, actor.stance);
    if (candidate < 0) return CancelCheck::NO_ACTION;
    // Guard: an action number beyond the fighter's actions is treated as no action.
    const Action* next = ActionAt(candidate);
    if (!next) return CancelCheck::NO_ACTION;
    if (act.cancelState == CANCEL_AFTER_HIT) {
        if (actor.hitConfirmed == 0) return CancelCheck::STATE_FORBIDS;
    } else if (act.cancelState != CANCEL_ANY_TIME) {
        return CancelCheck::STATE_FORBIDS;
    }
    switch (act.cancelRule) {
        case CANCEL_INTO_ANY:
            return CancelCheck::ALLOWED;
        case CANCEL_INTO_HIGHER:
            // Strictly higher: from level 2 an action of level 3 is allowed, another of level 2 is
            // not.
            return next->level > act.level ? CancelCheck::ALLOWED : CancelCheck::RULE_FORBIDS;
        case CANCEL_INTO_LOWER:
            return next->level < act.level ? CancelCheck::ALLOWED : CancelCheck::RULE_FORBIDS;
        case CANCEL_INTO_SAME:
            return next->level == act.level ? CancelCheck::ALLOWED : CancelCheck::RULE_FORBIDS;
        case CANCEL_INTO_LISTED:
            for (int listed : act.cancelAction) {
                // List entries holding NONE match nothing.
                if (listed != NONE && listed == candidate) return CancelCheck::ALLOWED;
            }
            return CancelCheck::RULE_FORBIDS;
        default:
            return CancelCheck::RULE_FORBIDS;
    }
}

// Every refusal returns before the first write, so 0 means the actor is unchanged. Control mode,
// hitConfirmed and the command ring are left to the caller.
int Fighter::TryEnterAction(Actor& actor, const CCommandResult& result) {
    const int candidate = ActionForStance(result, actor.stance);
    if (candidate == NONE) return 0;
    // Guard: an action number beyond the fighter's actions acts as none.
    const Action* next = ActionAt(candidate);
    if (!next) return 0;
    if (next->conditionGauge != NONE) {
        // Guard: a gauge reference that names no gauge acts as NONE, no condition.
        if (const Gauge* g = GaugeAt(next->conditionGauge)) {
            // The gauge is only compared here, with its value on the left and the action's on the
            // right; nothing is spent.
            if (!CompareHolds(next->conditionCompare, g->value, next->conditionValue)) return 0;
        }
    }
    actor.action = candidate;
    actor.frame = 0;
    actor.wait = 0;
    // A result without a facing, as the computer's ResultOf builds, keeps the actor's current one.
    if (result.facing != NONE) actor.facing = result.facing;
    return 1;
}
