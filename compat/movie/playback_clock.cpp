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
    std::lock_guard lock(mutex_);
    auto ahead = std::chrono::duration<double>(seconds - base_);
    return startedAt_ + std::chrono::duration_cast<Clock::duration>(ahead);
}

double PlaybackClock::NowLocked() const {
    if (!running_) return base_;
    return base_ + std::chrono::duration<double>(Clock::now() - startedAt_).count();
}

}  // namespace compat::movie
