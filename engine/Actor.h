// The run-time object of a character, or of a sprite or mark a fighter spawns: the character
// record, whose run-time fields are the actor's state.
#pragma once

#include <cstdint>

#include "engine/EngineConstants.h"

class Actor : public CCharacter {
  public:
    // The game's defaults in every field.
    Actor() { Reset(); }
    void Reset() { ResetForGame(); }
    // The copy rule of the character record, for a record read from a file: its positions are
    // made sane.
    void CopyFrom(const CCharacter& source);
};
static_assert(sizeof(Actor) == sizeof(CCharacter));

// Truncation toward zero into the int range. Guard: positions can run far outside the int range
// (or be NaN) with motion values from the file; a plain conversion would be undefined.
inline int TruncToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int>(v);
}

// The left edge of the actor's picture of this width, from its foot point.
inline int ScreenXFromFoot(const Actor& a, int width) {
    // Kept on purpose: the two facings round the half width differently.
    if (a.facing == FACING_RIGHT) {
        return TruncToInt((a.x + static_cast<float>(a.offsetX)) -
                          static_cast<float>(static_cast<int>(width * 0.5)));
    }
    return TruncToInt((a.x - static_cast<float>(a.offsetX)) -
                      static_cast<float>(static_cast<int>(width * 0.5 + 0.5)));
}

// Guard: frame and wait numbers come from the file and can lie at the ends of the int range;
// the step-back, the advance and the countdown stop there where plain ones would overflow.
inline void StepFrameBack(Actor& a) {
    if (a.frame > INT32_MIN) --a.frame;
}
inline void AdvanceFrame(Actor& a) {
    if (a.frame < INT32_MAX) ++a.frame;
}
inline void CountDownWait(Actor& a) {
    if (a.wait > INT32_MIN) --a.wait;
}

// A spawned actor whose picture has left this area is removed.
inline bool IsOutsidePlayArea(const Actor& a) {
    return a.screenX > PLAY_AREA_HALF_WIDTH || a.screenX < -PLAY_AREA_HALF_WIDTH ||
           a.screenY < -PLAY_AREA_HALF_HEIGHT || a.screenY > PLAY_AREA_HALF_HEIGHT;
}
