#include "compat/audio/wave_file.h"

#include <algorithm>
#include <cstring>

#include "compat/system/regular_file.h"

namespace audio {
namespace {

uint16_t Read16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t Read32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

bool IsTag(std::span<const uint8_t> b, size_t at, const char* tag) {
    return std::memcmp(&b[at], tag, 4) == 0;
}

struct Chunk {
    size_t body = 0;  // offset of the chunk's first data byte
    uint32_t size = 0;
};

// Finds the first chunk named tag among the sub-chunks in [begin, end). Every header and body
// must lie inside the range; a chunk that claims more than is there ends the search as a failure.
std::optional<Chunk> FindChunk(std::span<const uint8_t> b, size_t begin, size_t end, const char* tag) {
    size_t at = begin;
    while (end - at >= 8) {
        uint32_t size = Read32(b, at + 4);
        size_t body = at + 8;
        if (size > end - body) return std::nullopt;
        if (IsTag(b, at, tag)) return Chunk{body, size};
        // Chunks are word aligned; a missing pad byte at the very end is tolerated.
        size_t next = body + size + (size & 1u);
        if (next > end) return std::nullopt;
        at = next;
    }
    return std::nullopt;
}

}  // namespace

bool IsPlayableFormat(const WaveFormat& f) {
    if (f.formatTag != 1) return false;
    if (f.channels != 1 && f.channels != 2) return false;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) return false;
    return f.sampleRate >= MIN_SAMPLE_RATE && f.sampleRate <= MAX_SAMPLE_RATE;
}

// Guard: the sizes a file claims used to be trusted; a chunk that reaches past the file is refused
// instead of being read past its end.
std::optional<WaveData> ParseWave(std::span<const uint8_t> b) {
    if (b.size() < 12 || !IsTag(b, 0, "RIFF") || !IsTag(b, 8, "WAVE")) return std::nullopt;
    uint32_t riffSize = Read32(b, 4);
    if (riffSize < 4) return std::nullopt;
    // Some tools write a RIFF size beyond the file (a header never updated, or a fixed large value);
    // the chunks the file does hold are read, and only those.
    size_t end = std::min(b.size(), 8 + static_cast<size_t>(riffSize));

    auto fmt = FindChunk(b, 12, end, "fmt ");
    if (!fmt || fmt->size < 16) return std::nullopt;
    WaveData wave;
    WaveFormat& f = wave.format;
    f.formatTag = Read16(b, fmt->body);
    f.channels = Read16(b, fmt->body + 2);
    f.sampleRate = Read32(b, fmt->body + 4);
    f.bytesPerSecond = Read32(b, fmt->body + 8);
    f.blockAlign = Read16(b, fmt->body + 12);
    f.bitsPerSample = Read16(b, fmt->body + 14);
    // A layout the mixer cannot play is still a wave: it is refused where its buffer is made.

    auto data = FindChunk(b, 12, end, "data");
    if (!data) return std::nullopt;
    uint32_t whole = f.blockAlign == 0 ? data->size : data->size - data->size % f.blockAlign;
    wave.samples.assign(b.begin() + static_cast<std::ptrdiff_t>(data->body),
                        b.begin() + static_cast<std::ptrdiff_t>(data->body + whole));
    return wave;
}

std::optional<WaveData> ReadWaveFile(const std::filesystem::path& path) {
    compat::system::RegularFile in(path);
    if (!in.IsOpen()) return std::nullopt;
    const uint64_t size = in.Size();
    // A RIFF size field cannot describe more than this.
    if (size > 0xFFFFFFFFull + 8) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.ReadExactly(bytes.data(), bytes.size())) return std::nullopt;
    return ParseWave(bytes);
}

}  // namespace audio
