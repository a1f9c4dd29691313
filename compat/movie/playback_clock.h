#pragma once
// The media time of a playing movie: it advances with the wall clock while
// running and stands still while paused, so a paused movie resumes where it stood.

#include <chrono>
#include <mutex>

namespace compat::movie {

class PlaybackClock {
  public:
    using Clock = std::chrono::steady_clock;

    // Back to media time 0, stopped.
    void Reset();
    void Start();
    void Pause();
    bool Running() const;
    // Seconds of media time since the start of the movie.
    double Now() const;
    // The wall-clock moment at which media time reaches `seconds`, while running.
    Clock::time_point WhenReaches(double seconds) const;

  private:
    double NowLocked() const;

    mutable std::mutex mutex_;
    bool running_ = false;
    double base_ = 0.0;  // media time when the clock last started
    Clock::time_point startedAt_{};
};

}  // namespace compat::movie
