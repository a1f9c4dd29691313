// Sounds made in code: notes of a few wave shapes mixed into a mono track, written as a 16-bit PCM
// wave. No clock and no library maths: the same calls give the same samples on every run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

inline constexpr int SAMPLE_RATE = 22050;

enum class WaveShape { SQUARE, TRIANGLE, SAW, SINE, NOISE };

class Track {
  public:
    explicit Track(double seconds);

    // A note from `start` for `length` seconds whose pitch slides from `frequency` to `endFrequency`
    // (Hz); `level` 0 to 32767. A percussive note fades out over its length, a held one keeps its
    // level and only ramps at both ends.
    void Note(double start, double length, double frequency, double endFrequency, WaveShape shape, int level,
              bool percussive);
    // A melody on an eighth-note grid: tokens such as "C5", "F#4" or "-" (a rest), "=" holding the
    // previous note one more eighth.
    void Melody(double start, double eighth, std::string_view tokens, WaveShape shape, int level);
    // A drum line on the same grid: 'k' kick, 's' snare, 'h' hat, anything else silence.
    void Drums(double start, double eighth, std::string_view pattern, int level);

    // The track as a RIFF wave, mono, 16 bits, SAMPLE_RATE.
    std::string EncodeWave() const;
    size_t Samples() const { return mix_.size(); }

  private:
    std::vector<int32_t> mix_;
    uint32_t noise_ = 0x2545F491u;
};

// The frequency of a note name such as "A4" or "C#5"; 0 for anything else.
double NoteFrequency(std::string_view name);

}  // namespace demo
