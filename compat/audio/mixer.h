// The software mixer shared by the sound device's callback and the voices that feed it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "compat/audio/wave_file.h"

namespace audio {

inline constexpr int SILENT_VOLUME = -10000;  // hundredths of a decibel
inline constexpr int FULL_VOLUME = 0;
inline constexpr int PAN_LEFT = -10000;
inline constexpr int PAN_RIGHT = 10000;
inline constexpr uint32_t MIN_FREQUENCY = 100;
inline constexpr uint32_t MAX_FREQUENCY = 200000;

// One voice's state as the mixer sees it; guarded by Mixer::lock.
struct VoiceState {
    WaveFormat format;
    std::vector<uint8_t> samples;
    uint32_t frames = 0;
    uint64_t position = 0;  // frames in 32.32 fixed point
    uint32_t frequency = 0;
    int volume = FULL_VOLUME;
    int pan = 0;
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    bool playing = false;
    bool looping = false;
};

// Linear gain of an attenuation in hundredths of a decibel: 10^(v / 2000).
float GainOf(int hundredthsDb);

class Mixer {
  public:
    explicit Mixer(int outputRate) : outputRate_(outputRate) {}

    int OutputRate() const { return outputRate_; }

    // Adds every playing voice into interleaved stereo 16-bit frames, replacing what out held.
    // The caller holds lock.
    void MixLocked(std::span<int16_t> out);

    void Attach(VoiceState* voice);
    void Detach(VoiceState* voice);

    std::mutex lock;

  private:
    void MixVoice(VoiceState& v, std::span<float> acc);

    int outputRate_;
    std::vector<VoiceState*> voices_;
    std::vector<float> accumulator_;
};

}  // namespace audio
