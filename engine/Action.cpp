/*
 * Holds one action's settings and owns its frames. Load copies the settings from a record, while
 * AddFrame and DeleteFrames change the frame list, so the two can be filled independently. Slots
 * below frameCount hold a frame.
 */
#include "engine/Action.h"

#include "engine/Actor.h"

Action::Action() {
    for (CJumpTarget* t :
         {&onClashWin, &onClashLose, &onLanding, &onHit, &onGuarded, &onGuard, &onWall, &onApex}) {
        t->ResetForGame();
    }
    cancelFrames.ResetForGame();
}

void Action::Load(const CAction& r) {
    level = r.level;
    onClashWin = r.onClashWin;
    onClashLose = r.onClashLose;
    onLanding = r.onLanding;
    onHit = r.onHit;
    onGuarded = r.onGuarded;
    onGuard = r.onGuard;
    onWall = r.onWall;
    onApex = r.onApex;
    wallBounce = r.wallBounce;
    wallTurn = r.wallTurn;
    centreStopX = r.centreStopX;
    centrePullX = r.centrePullX;
    centreStopY = r.centreStopY;
    centrePullY = r.centrePullY;
    bounce = r.bounce;
    bounceAbsorb = r.bounceAbsorb;
    cancelState = r.cancelState;
    cancelRule = r.cancelRule;
    for (int i = 0; i < 3; ++i) cancelAction[i] = r.cancelAction[i];
    cancelFrames = r.cancelFrames;
    conditionGauge = r.conditionGauge;
    conditionCompare = r.conditionCompare;
    conditionValue = r.conditionValue;
}

// The count grows only after a frame has been made and stored, so a refused record leaves no gap
// and the next frame takes the same slot.
void Action::AddFrame(const CActionFrame& record) {
    if (frameCount >= MAX_FRAMES) return;
    std::unique_ptr<Frame> frame = MakeFrame(record);
    if (!frame) return;
    frames[frameCount] = std::move(frame);
    ++frameCount;
}

void Action::DeleteFrames() {
    for (int i = 0; i < frameCount; ++i) frames[i].reset();
    frameCount = 0;
}

// Both ends belong to the window: with low 3 and high 5, frames 3, 4 and 5 pass.
bool Action::InCancelRange(const Actor& actor) const {
    if (cancelFrames.low != NONE && actor.frame < cancelFrames.low) return false;
    if (cancelFrames.high != NONE && actor.frame > cancelFrames.high) return false;
    return true;
}
