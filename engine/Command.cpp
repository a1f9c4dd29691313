#include "engine/Command.h"

#include "engine/Actor.h"

int ActionForStance(const CommandResult& result, int stance) {
    switch (stance) {
        case 0:
            return result.airAction;
        case 1:
            return result.standAction;
        case 2:
            return result.crouchAction;
        default:
            return kNone;
    }
}

void Command::Set(const CommandInts& r, int index) {
    timeLimit = r[0];
    facing = r[1];
    movementState = r[2];
    for (int i = 0; i < 5; ++i) filter[i] = r[3 + i];
    result = CommandResult{index, r[9], r[10], r[11], r[12]};
}

void Command::AddStep(const StepInts& step) {
    // Guard: a file may hold more steps than a command has room for; the extra ones are dropped.
    if (stepCount >= kMaxSteps) return;
    steps[stepCount] = std::make_unique<StepInts>(step);
    ++stepCount;
}

bool Command::StepPasses(const StepInts& step, const InputInts& input) const {
    for (int i = 0; i < 16; ++i) {
        if (step[i] != 0 && input[i] < step[32 + i]) return false;
    }
    for (int i = 0; i < 16; ++i) {
        if (step[16 + i] == 0) continue;
        int required = step[48 + i];
        int state = input[16 + i];
        if (state == required) continue;
        if (required == 2 && state == 1) continue;  // held is also met in the pressed reading
        return false;
    }
    return true;
}

int Command::Advance(const InputInts& input, CommandResult& out) {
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

void CommandList::Add(const CommandInts& record) {
    // Guard: commands beyond the list's room are dropped.
    if (count >= kMaxCommands) return;
    commands[count] = std::make_unique<Command>();
    commands[count]->Set(record, count);
    ++count;
}

void CommandList::AddStep(const StepInts& step) {
    if (count == 0) return;
    commands[count - 1]->AddStep(step);
}

void CommandList::ClearRing() {
    ring.fill(CommandResult{});
    ringPos = 0;
}

int CommandList::FindMatch(const InputInts& input, CommandResult& result, const Actor& actor) {
    for (int i = 0; i < count; ++i) {
        Command& command = *commands[i];
        if (command.facing != kNone && command.facing != actor.facing) continue;
        if (command.movementState != kNone && command.movementState != actor.airborne) continue;
        if (command.filter[0] != kNone) {
            bool allowed = false;
            for (int f : command.filter) allowed = allowed || f == actor.action;
            if (!allowed) continue;
        }
        if (command.Advance(input, result) == 0) continue;
        if (ActionForStance(result, actor.stance) != kNone) return 1;
    }
    result.crouchAction = result.standAction = result.airAction = kNone;
    return 0;
}

int CommandList::Match(const InputInts& input, CommandResult& result, const Actor& actor) {
    CommandResult found;
    ring[ringPos] = FindMatch(input, found, actor) ? found : CommandResult{};
    ringPos = ringPos + 1 >= kRingSize ? 0 : ringPos + 1;

    const CommandResult* choice = &ring[0];
    for (const CommandResult& slot : ring) {
        if (choice->level == kNone || (slot.level != kNone && slot.level < choice->level)) choice = &slot;
    }
    if (choice->level == kNone) {
        result = CommandResult{};
        return 0;
    }
    result = *choice;
    return 1;
}
