#include "engine/Action.h"

#include "engine/Actor.h"

namespace {
JumpTarget TargetAt(const ActionInts& r, int first) {
    return JumpTarget{r[first], r[first + 1], r[first + 2], r[first + 3]};
}
}  // namespace

void Action::Load(const ActionInts& r) {
    level = r[0];
    cancelAction[0] = r[1];
    cancelAction[1] = r[2];
    cancelAction[2] = r[3];
    cancelFrames = RangeData{r[4], r[5]};
    conditionGauge = r[6];
    conditionCompare = r[7];
    conditionValue = r[8];
    onLanding = TargetAt(r, 9);
    onClashWin = TargetAt(r, 13);
    onClashLose = TargetAt(r, 17);
    onHit = TargetAt(r, 21);
    onGuarded = TargetAt(r, 25);
    onGuard = TargetAt(r, 29);
    onWall = TargetAt(r, 33);
    onApex = TargetAt(r, 37);
    wallBounce = r[41];
    wallTurn = r[42];
    centreStopX = r[43];
    centrePullX = r[44];
    bounce = r[45];
    bounceAbsorb = r[46];
    cancelState = r[47];
    cancelRule = r[48];
    centreStopY = r[49];
    centrePullY = r[50];
}

void Action::AddFrame(const FrameInts& record) {
    if (frameCount >= kMaxFrames) return;
    std::unique_ptr<Frame> frame = MakeFrame(record);
    if (!frame) return;
    frames[frameCount] = std::move(frame);
    ++frameCount;
}

void Action::DeleteFrames() {
    for (int i = 0; i < frameCount; ++i) frames[i].reset();
    frameCount = 0;
}

bool Action::InCancelRange(const Actor& actor) const {
    if (cancelFrames.low != kNone && actor.frame < cancelFrames.low) return false;
    if (cancelFrames.high != kNone && actor.frame > cancelFrames.high) return false;
    return true;
}
