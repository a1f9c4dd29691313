#include "engine/Gauge.h"

namespace {
int Clamp(std::int64_t v, int maximum, int minimum) {
    // The minimum wins when the bounds cross.
    if (v > maximum) v = maximum;
    if (v < minimum) v = minimum;
    return static_cast<int>(v);
}
}  // namespace

void Gauge::Set(int newInitial, int newMaximum, int newMinimum) {
    initial = newInitial;
    maximum = newMaximum;
    minimum = newMinimum;
    value = Clamp(initial, maximum, minimum);
}

void Gauge::SetValue(int v) {
    value = Clamp(v, maximum, minimum);
}

// Guard: values from the fighter's file can be anywhere in the int range, so the sums are
// taken in 64 bits and the returned parts saturated (32-bit sums would overflow).
int Gauge::Add(int n) {
    std::int64_t sum = std::int64_t{value} + n;
    if (sum > maximum) {
        value = maximum;
        return SaturateToInt(sum - maximum);
    }
    if (sum < minimum) {
        value = minimum;
        return 0;
    }
    value = static_cast<int>(sum);
    return 0;
}

int Gauge::Sub(int n) {
    std::int64_t difference = std::int64_t{value} - n;
    if (difference < minimum) {
        value = minimum;
        return SaturateToInt(std::int64_t{minimum} - difference);
    }
    if (difference > maximum) {
        value = maximum;
        return 0;
    }
    value = static_cast<int>(difference);
    return 0;
}
