#include "compat/movie/playback_clock.h"

namespace compat::movie {

void PlaybackClock::Reset() {
    std::lock_guard lock(mutex_);
    running_ = false;
    base_ = 0.0;
}

void PlaybackClock::Start() {
    std::lock_guard lock(mutex_);
    if (running_) return;
    startedAt_ = Clock::now();
    running_ = true;
}

void PlaybackClock::Pause() {
    std::lock_guard lock(mutex_);
    if (!running_) return;
    base_ = NowLocked();
    running_ = false;
}

bool PlaybackClock::Running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

double PlaybackClock::Now() const {
    std::lock_guard lock(mutex_);
    return NowLocked();
}

PlaybackClock::Clock::time_point PlaybackClock::WhenReaches(double seconds) const {
    // Guard: a time from a damaged file (or no number at all) overflowed the conversion to
    // the clock's ticks, and the streaming thread woke at once and spun; such a wait now
    // ends after a day at most, when the caller looks again.
    constexpr double MAX_AHEAD_SECONDS = 86400.0;
    std::lock_guard lock(mutex_);
    double ahead = seconds - base_;
    if (!(ahead <= MAX_AHEAD_SECONDS)) ahead = MAX_AHEAD_SECONDS;
    if (ahead < -MAX_AHEAD_SECONDS) ahead = -MAX_AHEAD_SECONDS;
    return startedAt_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(ahead));
}

double PlaybackClock::NowLocked() const {
    if (!running_) return base_;
    return base_ + std::chrono::duration<double>(Clock::now() - startedAt_).count();
}

}  // namespace compat::movie
