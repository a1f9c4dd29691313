/*
 * Resamples the playing voices to the output rate and sums them into 16-bit stereo. MixLocked
 * clears a float accumulator, lets MixVoice add each attached voice, then rounds and clamps the
 * totals. Voices are held as raw pointers, so their owner must detach them before freeing them.
 * Attach, Detach and MixLocked all rely on the caller holding lock.
 */
#include "compat/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

// Sample of one channel at a frame, as a signed 16-bit value.
int SampleAt(const VoiceState& v, uint32_t frame, int channel) {
    size_t at = static_cast<size_t>(frame) * v.format.blockAlign;
    if (v.format.channels == 2) at += static_cast<size_t>(channel) * (v.format.bitsPerSample / 8);
    // Eight-bit samples are unsigned with silence at 128: 0 becomes -32768 and 255 becomes 32512.
    if (v.format.bitsPerSample == 8) return (static_cast<int>(v.samples[at]) - 128) * 256;
    return static_cast<int16_t>(static_cast<uint16_t>(v.samples[at] | (v.samples[at + 1] << 8)));
}

}  // namespace

float GainOf(int hundredthsDb) {
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

void Mixer::Attach(VoiceState* voice) {
    voices_.push_back(voice);
}

void Mixer::Detach(VoiceState* voice) {
    std::erase(voices_, voice);
}

void Mixer::MixVoice(VoiceState& v, std::span<float> acc) {
    if (!v.playing || v.frames == 0) return;
    // Source frames per output frame in 32.32 fixed point: 22050 Hz into 44100 gives 0.5.
    const uint64_t step = (static_cast<uint64_t>(v.frequency) << 32) / static_cast<uint64_t>(outputRate_);
    const uint64_t length = static_cast<uint64_t>(v.frames) << 32;
    for (size_t n = 0; n + 1 < acc.size(); n += 2) {
        if (v.position >= length) {
            if (!v.looping) {
                // A finished buffer stops and starts over on its next play.
                v.playing = false;
                v.position = 0;
                return;
            }
            v.position %= length;
        }
        uint32_t frame = static_cast<uint32_t>(v.position >> 32);
        float frac = static_cast<float>(v.position & 0xFFFFFFFFu) / 4294967296.0f;
        // The last frame blends into the first when looping, and otherwise into itself.
        uint32_t next = frame + 1 < v.frames ? frame + 1 : (v.looping ? 0 : frame);
        for (int c = 0; c < 2; ++c) {
            float a = static_cast<float>(SampleAt(v, frame, c));
            float b = static_cast<float>(SampleAt(v, next, c));
            float s = a + (b - a) * frac;
            acc[n + c] += s * (c == 0 ? v.gainLeft : v.gainRight);
        }
        v.position += step;
    }
    // Ends the voice in the same mix that used its last frame, so IsPlaying does not lag by a
    // buffer.
    if (!v.looping && v.position >= length) {
        v.playing = false;
        v.position = 0;
    }
}

void Mixer::MixLocked(std::span<int16_t> out) {
    accumulator_.assign(out.size(), 0.0f);
    for (VoiceState* v : voices_) MixVoice(*v, accumulator_);
    // Clamping waits for the full sum, so voices that cancel each other out do not distort.
    for (size_t i = 0; i < out.size(); ++i) {
        float s = std::nearbyint(accumulator_[i]);
        out[i] = static_cast<int16_t>(std::clamp(s, -32768.0f, 32767.0f));
    }
}

}  // namespace audio
