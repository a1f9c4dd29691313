// A value kept between a minimum and a maximum: HP, MP, the timer and every counter.
#pragma once

#include <cstdint>

class Gauge {
  public:
    // Takes initial, maximum and minimum; the value starts at initial, clamped.
    void Set(int initial, int maximum, int minimum);
    template <typename Counter>
    void Set(const Counter& c) {
        Set(c.initial, c.maximum, c.minimum);
    }
    void SetValue(int v);
    // Returns the part of n that did not fit under the maximum.
    int Add(int n);
    // Returns the part of n that was not available above the minimum.
    int Sub(int n);

    int value = 0;
    int initial = 0;
    int maximum = 0;
    int minimum = 0;
};

// Saturates a 64-bit intermediate into the 32-bit range of the records.
inline int SaturateToInt(std::int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}
