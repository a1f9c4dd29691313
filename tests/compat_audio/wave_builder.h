// Wave file images built in code, well-formed or broken on purpose.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace wave_builder {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first and drops bits above 16, so callers may pass wider values.
inline void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// Low half first: 44100 (0xAC44) is stored as 44 AC 00 00.
inline void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Copies exactly four characters without a terminator, so shorter tags need padding, as in "fmt ".
inline void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// Tests fill this by position, so the field order matters.
struct Layout {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    std::optional<uint16_t> blockAlign{};  // derived when not given
};

// Builds the 16-byte PCM body. The defaults give an align of 2 and 44100 bytes per second; 4-bit
// mono gives 4 / 8 = 0.
inline Bytes FmtBody(const Layout& l) {
    uint16_t align = l.blockAlign.value_or(static_cast<uint16_t>(l.channels * l.bits / 8));
    Bytes b;
    Put16(b, l.tag);
    Put16(b, l.channels);
    Put32(b, l.rate);
    Put32(b, l.rate * align);
    Put16(b, align);
    Put16(b, l.bits);
    return b;
}

// A chunk with its header; size overrides what the header claims. Odd bodies get their pad byte.
inline Bytes Chunk(const char* tag, const Bytes& body, std::optional<uint32_t> size = std::nullopt) {
    Bytes b;
    PutTag(b, tag);
    Put32(b, size.value_or(static_cast<uint32_t>(body.size())));
    b.insert(b.end(), body.begin(), body.end());
    // The pad byte is not counted in the header's size: a 3-byte body claims 3 but occupies 12
    // bytes with its header.
    if (body.size() % 2 == 1) b.push_back(0);
    return b;
}

// The size counts "WAVE" and the chunks but not the 8 bytes before them: a 16-byte format and 6
// data bytes give 4 + 24 + 14 = 42.
inline Bytes Riff(std::initializer_list<Bytes> chunks, std::optional<uint32_t> size = std::nullopt) {
    Bytes inner;
    PutTag(inner, "WAVE");
    for (const Bytes& c : chunks) inner.insert(inner.end(), c.begin(), c.end());
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, size.value_or(static_cast<uint32_t>(inner.size())));
    b.insert(b.end(), inner.begin(), inner.end());
    return b;
}

// Negative values are stored in two's complement: -200 becomes 38 FF.
inline Bytes Samples16(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values) Put16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
    return b;
}

inline Bytes Constant16(int value, int count) {
    Bytes b;
    for (int i = 0; i < count; ++i) Put16(b, static_cast<uint16_t>(static_cast<int16_t>(value)));
    return b;
}

inline Bytes Wave(const Layout& l, const Bytes& samples) {
    return Riff({Chunk("fmt ", FmtBody(l)), Chunk("data", samples)});
}

// Replaces an existing file; the stream closes on return, so the file can be read straight
// afterwards.
inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace wave_builder
