/*
 * Mixes synthesised notes into a fixed-length buffer of 32-bit samples and encodes it as a 16-bit
 * wave. Melody and Drums turn their text into calls of Note, which does all the mixing by adding
 * to what is already there, so parts may overlap in any order. The noise state carries on from
 * note to note, so the order of noise notes does change the samples. Levels are limited on
 * encoding, not while mixing.
 */
#include "tools/Synth.h"

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// Appends the low `bytes` bytes, lowest first as RIFF wants: 22050 (0x5622) in four bytes gives 22
// 56 00 00.
void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// Octave 4, C to B.
constexpr double OCTAVE4[12] = {261.6256, 277.1826, 293.6648, 311.1270, 329.6276, 349.2282,
                                369.9944, 391.9954, 415.3047, 440.0000, 466.1638, 493.8833};

std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

// The index in LETTERS is the semitone above C, the blanks standing for the sharps. "-" and "="
// are too short to be notes and give 0, which Melody relies on.
double NoteFrequency(std::string_view name) {
    static constexpr char LETTERS[] = "C D EF G A B";
    if (name.size() < 2) return 0;
    int semitone = -1;
    for (int i = 0; i < 12; ++i) {
        if (LETTERS[i] == name[0]) semitone = i;
    }
    if (semitone < 0) return 0;
    size_t at = 1;
    if (name[at] == '#') ++semitone, ++at;
    if (at >= name.size() || name[at] < '0' || name[at] > '8') return 0;
    int octave = name[at] - '0';
    // B#4 reaches semitone 12, past the table, and becomes C5: 261.6256 doubled, 523.2512 Hz.
    if (semitone == 12) semitone = 0, ++octave;
    double f = OCTAVE4[semitone];
    for (; octave > 4; --octave) f *= 2;
    for (; octave < 4; ++octave) f /= 2;
    return f;
}

Track::Track(double seconds) : mix_(static_cast<size_t>(seconds * SAMPLE_RATE), 0) {}

void Track::Note(double start, double length, double frequency, double endFrequency, WaveShape shape,
                 int level, bool percussive) {
    const long first = static_cast<long>(start * SAMPLE_RATE);
    const long count = static_cast<long>(length * SAMPLE_RATE);
    if (count <= 0) return;
    // At most 110 samples, and 0 for notes under four samples, so the divisions by `ramp` below
    // are never reached with zero.
    const long ramp = std::min<long>(count / 4, SAMPLE_RATE / 200);  // 5 ms against clicks
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        // Parts outside the track are dropped; the buffer never grows.
        if (at < 0 || at >= static_cast<long>(mix_.size())) continue;
        const double progress = static_cast<double>(i) / count;
        const double f = frequency + (endFrequency - frequency) * progress;
        // Adding up the phase, kept within 0 to 1, lets the pitch slide without jumps in the
        // waveform.
        phase += f / SAMPLE_RATE;
        phase -= std::floor(phase);
        double v = 0;
        switch (shape) {
            case WaveShape::SQUARE:
                v = phase < 0.5 ? 1.0 : -1.0;
                break;
            case WaveShape::TRIANGLE:
                v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
                break;
            case WaveShape::SAW:
                v = 2 * phase - 1;
                break;
            case WaveShape::SINE: {
                // Two parabolas: close to a sine without a library call.
                const double u = phase < 0.5 ? phase * 2 : phase * 2 - 1;
                v = (phase < 0.5 ? 1 : -1) * 4 * u * (1 - u);
                break;
            }
            case WaveShape::NOISE:
                // The unsigned state wraps by design; 15 of its bits are scaled to -1 up to just
                // below 1.
                noise_ = noise_ * 1103515245u + 12345u;
                v = static_cast<double>(noise_ >> 16 & 0x7FFF) / 16384.0 - 1.0;
                break;
        }
        double envelope = percussive ? (1 - progress) * (1 - progress) : 1.0;
        if (i < ramp) envelope *= static_cast<double>(i) / ramp;
        if (count - i < ramp) envelope *= static_cast<double>(count - i) / ramp;
        mix_[static_cast<size_t>(at)] += static_cast<int32_t>(v * envelope * level);
    }
}

void Track::Melody(double start, double eighth, std::string_view tokens, WaveShape shape, int level) {
    const std::vector<std::string_view> notes = Tokens(tokens);
    for (size_t i = 0; i < notes.size(); ++i) {
        const double f = NoteFrequency(notes[i]);
        if (f <= 0) continue;
        // "C5 = =" holds for three eighths; at 0.2 s each it sounds for 0.552 s, the 0.92 leaving
        // a gap before the next note. The "=" tokens are then skipped as non-notes.
        size_t held = 1;
        while (i + held < notes.size() && notes[i + held] == "=") ++held;
        Note(start + eighth * static_cast<double>(i), eighth * static_cast<double>(held) * 0.92, f, f, shape,
             level, false);
    }
}

void Track::Drums(double start, double eighth, std::string_view pattern, int level) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        const double at = start + eighth * static_cast<double>(i);
        switch (pattern[i]) {
            case 'k':
                Note(at, 0.12, 150, 45, WaveShape::SINE, level, true);
                break;
            case 's':
                // Noise and tone share the level, two thirds and one third, so together they stay
                // within it.
                Note(at, 0.10, 0, 0, WaveShape::NOISE, level * 2 / 3, true);
                Note(at, 0.06, 220, 180, WaveShape::TRIANGLE, level / 3, true);
                break;
            case 'h':
                Note(at, 0.03, 0, 0, WaveShape::NOISE, level / 4, true);
                break;
            default:
                break;
        }
    }
}

std::string Track::EncodeWave() const {
    const uint32_t dataBytes = static_cast<uint32_t>(mix_.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header: one second has 44100
    // data bytes and stores 44136.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, SAMPLE_RATE, 4);
    Put(out, SAMPLE_RATE * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    // Overlapping notes can sum past 16 bits; clamping flattens the peaks, where a bare cast would
    // wrap them to the opposite sign.
    for (int32_t s : mix_)
        Put(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -32767, 32767))), 2);
    return out;
}

}  // namespace demo
