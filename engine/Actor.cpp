#include "engine/Actor.h"

#include <cmath>

namespace {

// Guard: a file can hold any bit pattern in the float positions; NaN or a huge value would
// poison every later step and the integer conversions, so such a position becomes 0.
float SanePosition(float v) {
    constexpr float LIMIT = 1.0e7f;
    if (!std::isfinite(v) || v > LIMIT || v < -LIMIT) return 0.0f;
    return v;
}

}  // namespace

void Actor::CopyFrom(const CCharacter& source) {
    CCharacter::CopyFrom(source);
    x = SanePosition(x);
    y = SanePosition(y);
}
