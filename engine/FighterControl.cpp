// Control of a fighter by its player: movement state from the held directions, special-move
// commands, and the one gate through which a command result starts an action.
#include "engine/Fighter.h"
#include "platform/Input.h"

namespace {

int Held(const InputState& s, int input) {
    return s.holdCount[input];
}

int GroundMovementState(const InputState& s, Actor& m) {
    if (m.stance == 0 && m.keepOnScreen != 0) return 7;
    if (Held(s, kInputUpLeft) > 8) return 5;
    if (Held(s, kInputUpRight) > 8) return 4;
    if (Held(s, kInputUp) > 10) return 3;
    if (Held(s, kInputDown) > 10) {
        if (m.controlMode == 0) {
            if (m.facing == 0 && Held(s, kInputLeft) > 10) {
                m.facing = 1;
            } else if (m.facing == 1 && Held(s, kInputRight) > 10) {
                m.facing = 0;
            }
        }
        return 6;
    }
    if (Held(s, kInputRight) > 10) return 1;
    if (Held(s, kInputLeft) > 10) return 2;
    return 0;
}

int AirMovementState(const InputState& s) {
    if (Held(s, kInputUpRight) > 8) return 5;
    if (Held(s, kInputUpLeft) > 8) return 6;
    if (Held(s, kInputDownRight) > 8) return 7;
    if (Held(s, kInputDownLeft) > 8) return 8;
    if (Held(s, kInputRight) > 10) return 1;
    if (Held(s, kInputLeft) > 10) return 2;
    if (Held(s, kInputUp) > 10) return 3;
    if (Held(s, kInputDown) > 10) return 4;
    return 0;
}

// What a missing action offers the cancel rules: no cancel at all.
const Action& NoAction() {
    static const Action none;
    return none;
}

}  // namespace

void Fighter::Control() {
    InputState reading;
    bool opponentsLeft = false;
    if (fighterTable) {
        for (Fighter* other : *fighterTable) {
            if (other && other != this && other->mainActor && other->team != team) opponentsLeft = true;
        }
    }
    if (controlEnabled == 0) return;
    if (controlDevice >= g_joystickCount + 2) {
        ControlByComputer(opponentsLeft);
        return;
    }
    if (input) input->Read(reading, controlDevice);
    ControlHuman(reading);
}

void Fighter::ComputeMovementState(const InputState& reading) {
    Actor& m = *mainActor;
    if (m.inHitReaction == 1) return;
    if (m.airborne == 0) {
        movementState = GroundMovementState(reading, m);
    } else if (m.airborne == 1) {
        movementState = AirMovementState(reading);
    }
}

void Fighter::ControlHuman(const InputState& reading) {
    // Guard: a fighter out of play has no actor to move.
    if (!mainActor) return;
    Actor& m = *mainActor;
    ComputeMovementState(reading);

    CommandResult result;
    CommandList* list = currentCharacter >= 0 && currentCharacter < kMaxCharacters
                            ? commandLists[currentCharacter].get()
                            : nullptr;
    // Guard: a character without a command list recognises nothing.
    if (!list) return;
    if (m.controlMode == 0 || (m.controlMode == 1 && m.frame == 1)) list->ClearRing();
    if (list->Match(ToInputInts(reading), result, m) == 0) return;

    if (m.controlMode == 0) {
        if (TryEnterAction(m, result)) {
            list->ClearRing();
            m.controlMode = 1;
            m.hitConfirmed = 0;
        }
    } else if (m.controlMode == 1) {
        if (CheckCancel(m, result) != CancelCheck::kAllowed) return;
        if (TryEnterAction(m, result)) {
            list->ClearRing();
            m.hitConfirmed = 0;
        }
    }
}

CancelCheck Fighter::CheckCancel(const Actor& actor, const CommandResult& result) const {
    const Action* running = ActionAt(actor.action);
    const Action& act = running ? *running : NoAction();
    if (!act.InCancelRange(actor)) return CancelCheck::kOutsideFrames;
    const int candidate = ActionForStance(result, actor.stance);
    if (candidate < 0) return CancelCheck::kNoAction;
    // Guard: an action number beyond the fighter's actions is treated as no action.
    const Action* next = ActionAt(candidate);
    if (!next) return CancelCheck::kNoAction;
    if (act.cancelState == 1) {
        if (actor.hitConfirmed == 0) return CancelCheck::kStateForbids;
    } else if (act.cancelState != 0) {
        return CancelCheck::kStateForbids;
    }
    switch (act.cancelRule) {
        case 0:
            return CancelCheck::kAllowed;
        case 1:
            return next->level > act.level ? CancelCheck::kAllowed : CancelCheck::kRuleForbids;
        case 2:
            return next->level < act.level ? CancelCheck::kAllowed : CancelCheck::kRuleForbids;
        case 3:
            return next->level == act.level ? CancelCheck::kAllowed : CancelCheck::kRuleForbids;
        case 4:
            for (int listed : act.cancelAction) {
                if (listed != kNone && listed == candidate) return CancelCheck::kAllowed;
            }
            return CancelCheck::kRuleForbids;
        default:
            return CancelCheck::kRuleForbids;
    }
}

int Fighter::TryEnterAction(Actor& actor, const CommandResult& result) {
    const int candidate = ActionForStance(result, actor.stance);
    if (candidate == kNone) return 0;
    // Guard: an action number beyond the fighter's actions acts as none.
    const Action* next = ActionAt(candidate);
    if (!next) return 0;
    if (next->conditionGauge != kNone) {
        // A gauge reference that names nothing acts as no condition.
        if (const Gauge* g = GaugeAt(next->conditionGauge)) {
            if (!CompareHolds(next->conditionCompare, g->value, next->conditionValue)) return 0;
        }
    }
    actor.action = candidate;
    actor.frame = 0;
    actor.wait = 0;
    if (result.facing != kNone) actor.facing = result.facing;
    return 1;
}
