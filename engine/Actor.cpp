#include "engine/Actor.h"

#include <cmath>

namespace {

constexpr int kPictureRects = 42;

void Fill(std::int32_t* ints, int first, int last, std::int32_t value) {
    for (int i = first; i <= last; ++i) ints[i] = value;
}

void CopyRange(std::int32_t* to, const std::int32_t* from, int first, int last) {
    for (int i = first; i <= last; ++i) to[i] = from[i];
}

// Guard: a file can hold any bit pattern in the float positions; NaN or a huge value would
// poison every later step and the integer conversions, so such a position becomes 0.
float SanePosition(float v) {
    constexpr float kLimit = 1.0e7f;
    if (!std::isfinite(v) || v > kLimit || v < -kLimit) return 0.0f;
    return v;
}

}  // namespace

void Actor::Reset() {
    kind = kNone;
    coordMode = 1;
    groundLine = 0;
    groundY = 0;
    depthLayer = 1;
    x = 0.0f;
    y = 0.0f;
    screenX = screenY = 0;
    velocityX = velocityY = gravityX = gravityY = 0;
    offsetX = offsetY = 0;
    stance = kNone;
    controlMode = 0;
    hitConfirmed = 0;
    facing = 0;
    airborne = 0;
    ignoresTimeStop = 0;
    keepOnScreen = 1;
    picture = kNone;
    shadowShown = 1;
    shadowPicture = shadowX = shadowY = 0;
    semiTransparent = 0;
    action = kNone;
    frame = 0;
    wait = 0;
    stunTime = 0;
    lastAttackerSlot = kNone;
    attackAttribute = 0;
    clashMarkAction = guardMarkAction = hitMarkAction = kNone;
    unblockable = attackLevel = power = powerX = powerY = 0;
    rects = HitRects{};
    airAttack = 0;
    airGuard = 1;
    reserved84[0] = reserved84[1] = 0;
    afterimageInterval = afterimageTime = afterimageCounter = afterimageCount = 0;
    afterimageSemiTransparent = 0;
    afterimageOn = 1;
    for (Afterimage& a : afterimage) a = Afterimage{};
    neutralAction = walkAction = upJumpAction = forwardJumpAction = backJumpAction = kNone;
    crouchMoveAction = fallAction = airNeutralAction = airSideMoveAction = kNone;
    airUpMoveAction = airDownMoveAction = airDiagonalUpMoveAction = airDiagonalDownMoveAction = kNone;
    for (int& a : hitActions) a = kNone;
    for (int& a : hitImageActions) a = 0;
    startAction = winAction = airWinAction = kNone;
    inHitReaction = 0;
}

void Actor::CopyFromBytes(const void* source) {
    std::int32_t from[kIntCount];
    std::int32_t to[kIntCount];
    std::memcpy(from, source, sizeof from);
    std::memcpy(to, this, sizeof to);
    CopyRange(to, from, 0, 6);
    CopyRange(to, from, 9, 22);
    CopyRange(to, from, 24, 32);
    CopyRange(to, from, 40, 85);
    CopyRange(to, from, 492, 535);
    to[33] = 0;
    Fill(to, 34, 36, kNone);
    Fill(to, 37, 39, 0);
    static_assert(offsetof(Actor, powerX) == 40 * 4 && offsetof(Actor, rects) == kPictureRects * 4);
    std::memcpy(this, to, sizeof to);
    x = SanePosition(x);
    y = SanePosition(y);
}
