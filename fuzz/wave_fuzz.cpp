// The wave reader: a wave it accepts holds whole frames only (the mixer decides
// later whether it plays the layout); written out again as a plain wave it reads
// back the same; the file read from disk reads the same.
#include "compat/audio/wave_file.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace audio;

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A RIFF file of a 16-byte format chunk and the data chunk.
std::vector<uint8_t> Write(const WaveData& wave) {
    const WaveFormat& f = wave.format;
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    const size_t padded = wave.samples.size() + wave.samples.size() % 2;
    Put32(b, static_cast<uint32_t>(4 + 8 + 16 + 8 + padded));
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, f.formatTag);
    Put16(b, f.channels);
    Put32(b, f.sampleRate);
    Put32(b, f.bytesPerSecond);
    Put16(b, f.blockAlign);
    Put16(b, f.bitsPerSample);
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(wave.samples.size()));
    b.insert(b.end(), wave.samples.begin(), wave.samples.end());
    if (wave.samples.size() % 2) b.push_back(0);
    return b;
}

bool SameFormat(const WaveFormat& a, const WaveFormat& b) {
    return a.formatTag == b.formatTag && a.channels == b.channels && a.sampleRate == b.sampleRate &&
           a.bytesPerSecond == b.bytesPerSecond && a.blockAlign == b.blockAlign &&
           a.bitsPerSample == b.bitsPerSample;
}

bool SameWave(const WaveData& a, const WaveData& b) {
    return SameFormat(a.format, b.format) && a.samples == b.samples;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<WaveData> wave = ParseWave({data, size});

    const std::filesystem::path path = fuzz::ScratchFolder() / "sound.wav";
    fuzz::WriteFile(path, fuzz::AsText(data, size));
    const std::optional<WaveData> fromDisk = ReadWaveFile(path);
    FUZZ_CHECK(wave.has_value() == fromDisk.has_value());
    if (!wave) return 0;
    FUZZ_CHECK(SameWave(*wave, *fromDisk));

    const WaveFormat& f = wave->format;
    if (f.blockAlign != 0) FUZZ_CHECK(wave->samples.size() % f.blockAlign == 0);
    if (IsPlayableFormat(f)) {
        FUZZ_CHECK(f.formatTag == 1 && (f.channels == 1 || f.channels == 2));
        FUZZ_CHECK(f.bitsPerSample == 8 || f.bitsPerSample == 16);
        FUZZ_CHECK(f.blockAlign == f.channels * f.bitsPerSample / 8);
    }

    const std::optional<WaveData> again = ParseWave(Write(*wave));
    FUZZ_CHECK(again && SameWave(*wave, *again));
    return 0;
}
