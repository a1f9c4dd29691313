/*
 * Turns one character's input readings into special-move results. Loading adds a command and then
 * its steps, since a step goes to the command added last. Match takes one reading: FindMatch moves
 * the step progress forward, and its outcome fills the next ring slot. The answer is chosen from
 * the whole ring, so a completed command can still be returned on later readings.
 */
#include "engine/Command.h"

#include "engine/Actor.h"

int ActionForStance(const CCommandResult& result, int stance) {
    switch (stance) {
        case STANCE_AIRBORNE:
            return result.airAction;
        case STANCE_STANDING:
            return result.standAction;
        case STANCE_CROUCHING:
            return result.crouchAction;
        default:
            return NONE;
    }
}

CCommandResult ForEveryStance(int action) {
    CCommandResult result;
    result.crouchAction = result.standAction = result.airAction = action;
    return result;
}

void Command::Set(const CCommand& r, int index) {
    timeLimit = r.timeLimit;
    facing = r.facing;
    movementState = r.movementState;
    for (int i = 0; i < 5; ++i) filter[i] = r.filter[i];
    result = r.result;
    // The list position replaces the record's level, which is what makes earlier commands win in
    // Match.
    result.level = index;
}

void Command::AddStep(const CCommandStep& step) {
    // Guard: a file may hold more steps than a command has room for; the extra ones are dropped.
    if (stepCount >= MAX_STEPS) return;
    steps[stepCount] = std::make_unique<CCommandStep>(step);
    ++stepCount;
}

bool Command::StepPasses(const CCommandStep& step, const InputReading& input) {
    // A hold count is a minimum; the states below must be equal, apart from the held case.
    for (int i = 0; i < INPUT_COUNT; ++i) {
        if (step.mask.holdCount[i] != 0 && input.holdCount[i] < step.required.holdCount[i]) return false;
    }
    for (int i = 0; i < INPUT_COUNT; ++i) {
        if (step.mask.state[i] == 0) continue;
        int required = step.required.state[i];
        int state = input.state[i];
        if (state == required) continue;
        // Held is also met in the pressed reading.
        if (required == BUTTON_HELD && state == BUTTON_PRESSED) continue;
        return false;
    }
    return true;
}

int Command::Advance(const InputReading& input, CCommandResult& out) {
    // Tested before elapsed grows: with a limit of 3 the first step passes at 0, the next three
    // readings are tested at 1, 2 and 3, and a fourth only resets. With a limit of 0 no step is
    // ever tested.
    if (elapsed >= timeLimit) {
        Reset();
        return 0;
    }
    // Guard: a command without steps would test a step that does not exist; it never completes.
    if (stepCount <= 0) return 0;
    if (nextStep == 0) {
        elapsed = 0;
    } else {
        ++elapsed;
    }
    if (!StepPasses(*steps[nextStep], input)) return 0;
    ++nextStep;
    if (nextStep < stepCount) return 0;
    Reset();
    out = result;
    return 1;
}

void CommandList::Add(const CCommand& record) {
    // Guard: commands beyond the list's room are dropped.
    if (count >= MAX_COMMANDS) return;
    commands[count] = std::make_unique<Command>();
    commands[count]->Set(record, count);
    ++count;
}

void CommandList::AddStep(const CCommandStep& step) {
    if (count == 0) return;
    commands[count - 1]->AddStep(step);
}

void CommandList::ClearRing() {
    ring.fill(CCommandResult{});
    ringPos = 0;
}

int CommandList::FindMatch(const InputReading& input, CCommandResult& result, const Actor& actor) {
    for (int i = 0; i < count; ++i) {
        Command& command = *commands[i];
        // A command skipped by these conditions is not advanced, so its progress and elapsed time
        // stand still.
        if (command.facing != NONE && command.facing != actor.facing) continue;
        if (command.movementState != NONE && command.movementState != actor.airborne) continue;
        if (command.filter[0] != NONE) {
            bool allowed = false;
            for (int f : command.filter) allowed = allowed || f == actor.action;
            if (!allowed) continue;
        }
        if (command.Advance(input, result) == 0) continue;
        // A command completed without an action for this stance has already reset, and the search
        // goes on. A match returns at once, leaving later commands unadvanced for this reading.
        if (ActionForStance(result, actor.stance) != NONE) return 1;
    }
    result.crouchAction = result.standAction = result.airAction = NONE;
    return 0;
}

int CommandList::Match(const InputReading& input, CCommandResult& result, const Actor& actor) {
    CCommandResult found;
    // A reading without a match is stored too, so an old result is overwritten after 60 calls.
    ring[ringPos] = FindMatch(input, found, actor) ? found : CCommandResult{};
    ringPos = ringPos + 1 >= RING_SIZE ? 0 : ringPos + 1;

    const CCommandResult* choice = &ring[0];
    for (const CCommandResult& slot : ring) {
        // The lowest level wins, not the newest: command 0 completed ten readings ago beats
        // command 2 completed now.
        if (choice->level == NONE || (slot.level != NONE && slot.level < choice->level)) choice = &slot;
    }
    if (choice->level == NONE) {
        result = CCommandResult{};
        return 0;
    }
    result = *choice;
    return 1;
}
