// The run-time action: the settings of an action record and its owned frames.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/EngineConstants.h"
#include "engine/Frame.h"

class Actor;

struct JumpTarget {
    int action = kNone;
    int frame = 0;
    int rangeLow = kNone;
    int rangeHigh = kNone;
};

struct RangeData {
    int low = kNone;
    int high = kNone;
};

using ActionInts = std::array<std::int32_t, 51>;

class Action {
  public:
    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Takes the 51 settings of an action record (frames stay).
    void Load(const ActionInts& record);
    template <typename Record>
    void LoadRecord(const Record& record) {
        static_assert(sizeof(Record) == 51 * 4, "an action record");
        ActionInts ints;
        std::memcpy(ints.data(), &record, sizeof ints);
        Load(ints);
    }
    // The frame factory: appends the frame object of the record's kind; a full action or an
    // unknown kind adds nothing.
    void AddFrame(const FrameInts& record);
    template <typename Record>
    void AddFrameRecord(const Record& record) {
        static_assert(sizeof(Record) == 160 * 4, "a frame record");
        FrameInts ints;
        std::memcpy(ints.data(), &record, sizeof ints);
        AddFrame(ints);
    }
    void DeleteFrames();
    // The actor's frame lies in the cancel window; a NONE end leaves that side open.
    bool InCancelRange(const Actor& actor) const;
    // Frame i, or null outside 0..frameCount-1.
    const Frame* FrameAt(int i) const { return i >= 0 && i < frameCount ? frames[i].get() : nullptr; }

    int frameCount = 0;
    int level = 0;
    JumpTarget onClashWin;
    JumpTarget onClashLose;
    JumpTarget onLanding;
    JumpTarget onHit;
    JumpTarget onGuarded;
    JumpTarget onGuard;
    JumpTarget onWall;
    JumpTarget onApex;
    int wallBounce = 0;
    int wallTurn = 0;
    int centreStopX = 1;
    int centrePullX = 0;
    int centreStopY = 1;
    int centrePullY = 0;
    int bounce = 0;
    int bounceAbsorb = 0;
    int cancelState = 2;
    int cancelRule = 0;
    int cancelAction[3] = {kNone, kNone, kNone};
    RangeData cancelFrames;
    int conditionGauge = kNone;
    int conditionCompare = kNone;
    int conditionValue = kNone;
    std::array<std::unique_ptr<Frame>, kMaxFrames> frames;
};
