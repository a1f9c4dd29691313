// The run-time action: the settings of an action record and its owned frames.
#pragma once

#include <array>
#include <memory>

#include "engine/EngineConstants.h"
#include "engine/Frame.h"

class Actor;

class Action {
  public:
    Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Takes the 51 settings of an action record (frames stay).
    void Load(const CAction& record);
    // The frame factory: appends the frame object of the record's kind; a full action or an
    // unknown kind adds nothing.
    void AddFrame(const CActionFrame& record);
    void DeleteFrames();
    // The actor's frame lies in the cancel window; a NONE end leaves that side open.
    bool InCancelRange(const Actor& actor) const;
    // Frame i, or null outside 0..frameCount-1.
    const Frame* FrameAt(int i) const { return i >= 0 && i < frameCount && i < MAX_FRAMES ? frames[i].get() : nullptr; }

    int frameCount = 0;
    int level = 0;
    CJumpTarget onClashWin;
    CJumpTarget onClashLose;
    CJumpTarget onLanding;
    CJumpTarget onHit;
    CJumpTarget onGuarded;
    CJumpTarget onGuard;
    CJumpTarget onWall;
    CJumpTarget onApex;
    int wallBounce = 0;
    int wallTurn = 0;
    int centreStopX = 1;
    int centrePullX = 0;
    int centreStopY = 1;
    int centrePullY = 0;
    int bounce = 0;
    int bounceAbsorb = 0;
    int cancelState = CANCEL_NEVER;
    int cancelRule = 0;
    int cancelAction[3] = {NONE, NONE, NONE};
    CRangeData cancelFrames;
    int conditionGauge = NONE;
    int conditionCompare = NONE;
    int conditionValue = NONE;
    std::array<std::unique_ptr<Frame>, MAX_FRAMES> frames;
};
