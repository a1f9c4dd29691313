// Special-move commands of one character: steps tested against the input slot's readings, and
// a ring of the results of the last 60 readings.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/EngineConstants.h"

class Actor;

// One reading of an input slot: 16 hold counts, then 16 button states.
using InputInts = std::array<std::int32_t, 32>;

template <typename State>
InputInts ToInputInts(const State& state) {
    static_assert(sizeof(State) == 32 * 4, "an input state");
    InputInts ints;
    std::memcpy(ints.data(), &state, sizeof ints);
    return ints;
}

struct CommandResult {
    int level = kNone;
    int crouchAction = kNone;
    int standAction = kNone;
    int airAction = kNone;
    int facing = kNone;
};

// The result's action for a stance (0 airborne, 1 standing, 2 crouching); NONE for any other.
int ActionForStance(const CommandResult& result, int stance);

using CommandInts = std::array<std::int32_t, 13>;
using StepInts = std::array<std::int32_t, 64>;

class Command {
  public:
    // Takes a command record; the result's level becomes the command's index in its list.
    void Set(const CommandInts& record, int index);
    void AddStep(const StepInts& step);
    // 1 when the last step passed in this reading (the result is then filled).
    int Advance(const InputInts& input, CommandResult& result);
    void Reset() { elapsed = nextStep = 0; }

    int timeLimit = 0;
    int elapsed = 0;
    int facing = kNone;
    int movementState = kNone;
    int stepCount = 0;
    int nextStep = 0;
    CommandResult result;
    std::array<std::unique_ptr<StepInts>, kMaxSteps> steps;
    int filter[5] = {kNone, kNone, kNone, kNone, kNone};

  private:
    bool StepPasses(const StepInts& step, const InputInts& input) const;
};

class CommandList {
  public:
    static constexpr int kRingSize = 60;

    void Add(const CommandInts& record);
    void AddStep(const StepInts& step);
    template <typename Record>
    void AddRecord(const Record& record) {
        static_assert(sizeof(Record) == 13 * 4, "a command record");
        CommandInts ints;
        std::memcpy(ints.data(), &record, sizeof ints);
        Add(ints);
    }
    template <typename Record>
    void AddStepRecord(const Record& record) {
        static_assert(sizeof(Record) == 64 * 4, "a command step record");
        StepInts ints;
        std::memcpy(ints.data(), &record, sizeof ints);
        AddStep(ints);
    }
    void ClearRing();
    // Advances the commands for this reading, remembers the result, and returns 1 with the best
    // result of the last 60 readings.
    int Match(const InputInts& input, CommandResult& result, const Actor& actor);
    // 1 with the result of the first command that completes with an action for the stance.
    int FindMatch(const InputInts& input, CommandResult& result, const Actor& actor);

    int count = 0;
    std::array<std::unique_ptr<Command>, kMaxCommands> commands;
    std::array<CommandResult, kRingSize> ring;
    int ringPos = 0;
};
