#pragma once
// The movie's own sound output: an SDL audio device of its own, fed from a
// queue, independent of the game's sound device (which is closed meanwhile).

#include <cstddef>
#include <cstdint>

namespace compat::movie {

class AudioOutput {
  public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens signed 16-bit interleaved output; false when no device opens,
    // in which case the movie plays silently.
    bool Open(int sampleRate, int channels);
    void Close();
    bool IsOpen() const { return device_ != 0; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }

    void Queue(const int16_t* samples, size_t frames);
    // Seconds of sound queued and not yet played.
    double QueuedSeconds() const;
    void SetPaused(bool paused);
    void Clear();

  private:
    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    int sampleRate_ = 0;
    int channels_ = 0;
};

}  // namespace compat::movie
