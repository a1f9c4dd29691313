#pragma once
// The game's millisecond clock: a 32-bit count that wraps after about 49.7 days,
// like the timer the game was written against. Tests can drive it.

#include <atomic>
#include <cstdint>
#include <functional>

namespace compat::system {

// Milliseconds since an arbitrary start, wrapping modulo 2^32.
uint32_t NowMs();

// Replaces the real clock with `source` (each NowMs() call reads it once);
// an empty function gives the real clock back.
void SetClockSource(std::function<uint32_t()> source);

// True while a test drives the clock; paced waits then do not sleep.
bool ClockIsDriven();

// A clock for tests: starts where it is told and moves only when told to,
// plus `stepPerRead` on every reading (so busy waits end).
class ManualClock {
  public:
    explicit ManualClock(uint32_t start = 0, uint32_t stepPerRead = 0);
    ~ManualClock();  // gives the real clock back
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Set(uint32_t now) { now_ = now; }
    void Advance(uint32_t ms) { now_ += ms; }
    void SetStepPerRead(uint32_t step) { step_ = step; }
    uint32_t Peek() const { return now_; }
    int Reads() const { return reads_; }

  private:
    // Other threads (the movie's) may read the clock while a test moves it.
    std::atomic<uint32_t> now_;
    std::atomic<uint32_t> step_;
    std::atomic<int> reads_{0};
};

}  // namespace compat::system
