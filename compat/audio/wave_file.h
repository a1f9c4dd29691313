// RIFF wave files: the reader that checks every size against the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace audio {

// The sample layout of a wave as its file states it. The mixer plays PCM of 8 (unsigned) or 16
// (signed) bits, 1 or 2 channels (IsPlayableFormat); the reader takes any layout.
struct WaveFormat {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    uint32_t bytesPerSecond = 22050;
    uint16_t blockAlign = 1;
    uint16_t bitsPerSample = 8;
};

struct WaveData {
    WaveFormat format;
    std::vector<uint8_t> samples;  // whole frames only (every byte when the block size is 0)
};

inline constexpr uint32_t MIN_SAMPLE_RATE = 1000;
inline constexpr uint32_t MAX_SAMPLE_RATE = 192000;

// True for a layout the mixer plays.
bool IsPlayableFormat(const WaveFormat& format);

// Parses a complete wave file image: the "fmt " and "data" chunks, each of which must lie inside
// the file; nothing for anything else.
std::optional<WaveData> ParseWave(std::span<const uint8_t> file);

// Reads and parses the file at a real path.
std::optional<WaveData> ReadWaveFile(const std::filesystem::path& path);

}  // namespace audio
