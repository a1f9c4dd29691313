// Control of a fighter by its player: movement state from the held directions, special-move
// commands, and the one gate through which a command result starts an action.
#include "engine/EngineInput.h"
#include "engine/Fighter.h"

namespace {

int Held(const InputReading& s, int input) {
    return s.holdCount[input];
}

int GroundMovementState(const InputReading& s, Actor& m) {
    if (m.stance == 0 && m.keepOnScreen != 0) return 7;
    if (Held(s, INPUT_UP_LEFT) > 8) return 5;
    if (Held(s, INPUT_UP_RIGHT) > 8) return 4;
    if (Held(s, INPUT_UP) > 10) return 3;
    if (Held(s, INPUT_DOWN) > 10) {
        if (m.controlMode == 0) {
            if (m.facing == 0 && Held(s, INPUT_LEFT) > 10) {
                m.facing = 1;
            } else if (m.facing == 1 && Held(s, INPUT_RIGHT) > 10) {
                m.facing = 0;
            }
        }
        return 6;
    }
    if (Held(s, INPUT_RIGHT) > 10) return 1;
    if (Held(s, INPUT_LEFT) > 10) return 2;
    return 0;
}

int AirMovementState(const InputReading& s) {
    if (Held(s, INPUT_UP_RIGHT) > 8) return 5;
    if (Held(s, INPUT_UP_LEFT) > 8) return 6;
    if (Held(s, INPUT_DOWN_RIGHT) > 8) return 7;
    if (Held(s, INPUT_DOWN_LEFT) > 8) return 8;
    if (Held(s, INPUT_RIGHT) > 10) return 1;
    if (Held(s, INPUT_LEFT) > 10) return 2;
    if (Held(s, INPUT_UP) > 10) return 3;
    if (Held(s, INPUT_DOWN) > 10) return 4;
    return 0;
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
        for (Fighter* other : *fighterTable) {
            if (other && other != this && other->mainActor && other->team != team) opponentsLeft = true;
        }
    }
    if (controlEnabled == 0) return;
    if (controlDevice >= ComputerControlDevice()) {
        ControlByComputer(opponentsLeft);
        return;
    }
    if (input) ReadControlSlot(*input, controlDevice, reading);
    ControlHuman(reading);
}

void Fighter::ComputeMovementState(const InputReading& reading) {
    Actor& m = *mainActor;
    if (m.inHitReaction == 1) return;
    if (m.airborne == 0) {
        movementState = GroundMovementState(reading, m);
    } else if (m.airborne == 1) {
        movementState = AirMovementState(reading);
    }
}

void Fighter::ControlHuman(const InputReading& reading) {
    // Guard: a fighter out of play has no actor to move.
    if (!mainActor) return;
    Actor& m = *mainActor;
    ComputeMovementState(reading);

    CCommandResult result;
    CommandList* list = currentCharacter >= 0 && currentCharacter < MAX_CHARACTERS
                            ? commandLists[currentCharacter].get()
                            : nullptr;
    // Guard: a character without a command list recognises nothing.
    if (!list) return;
    if (m.controlMode == 0 || (m.controlMode == 1 && m.frame == 1)) list->ClearRing();
    if (list->Match(reading, result, m) == 0) return;

    if (m.controlMode == 0) {
        if (TryEnterAction(m, result)) {
            list->ClearRing();
            m.controlMode = 1;
            m.hitConfirmed = 0;
        }
    } else if (m.controlMode == 1) {
        if (CheckCancel(m, result) != CancelCheck::ALLOWED) return;
        if (TryEnterAction(m, result)) {
            list->ClearRing();
            m.hitConfirmed = 0;
        }
    }
}

CancelCheck Fighter::CheckCancel(const Actor& actor, const CCommandResult& result) const {
    const Action* running = ActionAt(actor.action);
    const Action& act = running ? *running : NoAction();
    if (!act.InCancelRange(actor)) return CancelCheck::OUTSIDE_FRAMES;
    const int candidate = ActionForStance(result, actor.stance);
    if (candidate < 0) return CancelCheck::NO_ACTION;
    // Guard: an action number beyond the fighter's actions is treated as no action.
    const Action* next = ActionAt(candidate);
    if (!next) return CancelCheck::NO_ACTION;
    if (act.cancelState == 1) {
        if (actor.hitConfirmed == 0) return CancelCheck::STATE_FORBIDS;
    } else if (act.cancelState != 0) {
        return CancelCheck::STATE_FORBIDS;
    }
    switch (act.cancelRule) {
        case 0:
            return CancelCheck::ALLOWED;
        case 1:
            return next->level > act.level ? CancelCheck::ALLOWED : CancelCheck::RULE_FORBIDS;
        case 2:
            return next->level < act.level ? CancelCheck::ALLOWED : CancelCheck::RULE_FORBIDS;
        case 3:
            return next->level == act.level ? CancelCheck::ALLOWED : CancelCheck::RULE_FORBIDS;
        case 4:
            for (int listed : act.cancelAction) {
                if (listed != NONE && listed == candidate) return CancelCheck::ALLOWED;
            }
            return CancelCheck::RULE_FORBIDS;
        default:
            return CancelCheck::RULE_FORBIDS;
    }
}

int Fighter::TryEnterAction(Actor& actor, const CCommandResult& result) {
    const int candidate = ActionForStance(result, actor.stance);
    if (candidate == NONE) return 0;
    // Guard: an action number beyond the fighter's actions acts as none.
    const Action* next = ActionAt(candidate);
    if (!next) return 0;
    if (next->conditionGauge != NONE) {
        // Guard: a gauge reference that names no gauge acts as NONE, no condition.
        if (const Gauge* g = GaugeAt(next->conditionGauge)) {
            if (!CompareHolds(next->conditionCompare, g->value, next->conditionValue)) return 0;
        }
    }
    actor.action = candidate;
    actor.frame = 0;
    actor.wait = 0;
    if (result.facing != NONE) actor.facing = result.facing;
    return 1;
}
