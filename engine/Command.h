// Special-move commands of one character: steps tested against the input slot's readings, and
// a ring of the results of the last 60 readings.
#pragma once

#include <array>
#include <memory>

#include "engine/EngineConstants.h"

class Actor;

// The result's action for a stance (0 airborne, 1 standing, 2 crouching); NONE for any other.
// The one choice shared by human control, computer control and the guard.
int ActionForStance(const CCommandResult& result, int stance);
// The same action for every stance, with no level or facing: what computer control and the
// computer's guard ask for.
CCommandResult ForEveryStance(int action);

// A reading of a slot has the layout of the record's input block.
using InputReading = CInputState;

class Command {
  public:
    // Takes a command record; the result's level becomes the command's index in its list.
    void Set(const CCommand& record, int index);
    void AddStep(const CCommandStep& step);
    // 1 when the last step passed in this reading (the result is then filled).
    int Advance(const InputReading& input, CCommandResult& result);
    void Reset() { elapsed = nextStep = 0; }

    int timeLimit = 0;
    int elapsed = 0;
    int facing = NONE;
    int movementState = NONE;
    int stepCount = 0;
    int nextStep = 0;
    CCommandResult result;
    std::array<std::unique_ptr<CCommandStep>, MAX_STEPS> steps;
    int filter[5] = {NONE, NONE, NONE, NONE, NONE};

  private:
    static bool StepPasses(const CCommandStep& step, const InputReading& input);
};

class CommandList {
  public:
    static constexpr int RING_SIZE = 60;

    CommandList() { ClearRing(); }
    void Add(const CCommand& record);
    void AddStep(const CCommandStep& step);
    void ClearRing();
    // Advances the commands for this reading, remembers the result, and returns 1 with the best
    // result of the last 60 readings.
    int Match(const InputReading& input, CCommandResult& result, const Actor& actor);
    // 1 with the result of the first command that completes with an action for the stance.
    int FindMatch(const InputReading& input, CCommandResult& result, const Actor& actor);

    int count = 0;
    std::array<std::unique_ptr<Command>, MAX_COMMANDS> commands;
    std::array<CCommandResult, RING_SIZE> ring;
    int ringPos = 0;
};
