// Little-endian byte streams for the fighter's files. Records are held in
// memory exactly as the files hold them, so a record goes in and out as its
// raw bytes; plain integers are composed byte by byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace fighterdata {

static_assert(std::endian::native == std::endian::little, "records are copied as little-endian bytes");

class ByteWriter {
public:
    void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void U16(uint16_t value) {
        Byte(value & 0xFF);
        Byte(value >> 8);
    }
    void U32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) Byte((value >> shift) & 0xFF);
    }
    void Int(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void Bytes(std::string_view data) { bytes_.append(data); }
    template <typename Record>
    void Raw(const Record& record) {
        static_assert(std::is_trivially_copyable_v<Record>);
        bytes_.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    void Reserve(size_t size) { bytes_.reserve(size); }
    const std::string& bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Every read reports whether the bytes were there; a short read takes nothing.
class ByteReader {
public:
    explicit ByteReader(std::string_view data) : data_(data) {}

    size_t Left() const { return data_.size() - at_; }
    bool Byte(uint8_t& value) {
        if (Left() < 1) return false;
        value = static_cast<uint8_t>(data_[at_++]);
        return true;
    }
    bool U16(uint16_t& value) {
        if (Left() < 2) return false;
        value = static_cast<uint16_t>(At(0) | At(1) << 8);
        at_ += 2;
        return true;
    }
    bool U32(uint32_t& value) {
        if (Left() < 4) return false;
        value = At(0) | At(1) << 8 | At(2) << 16 | static_cast<uint32_t>(At(3)) << 24;
        at_ += 4;
        return true;
    }
    bool Int(int32_t& value) {
        uint32_t bits;
        if (!U32(bits)) return false;
        value = static_cast<int32_t>(bits);
        return true;
    }
    bool Bytes(size_t size, std::string_view& out) {
        if (Left() < size) return false;
        out = data_.substr(at_, size);
        at_ += size;
        return true;
    }
    bool Skip(size_t size) {
        if (Left() < size) return false;
        at_ += size;
        return true;
    }
    template <typename Record>
    bool Raw(Record& record) {
        static_assert(std::is_trivially_copyable_v<Record>);
        if (Left() < sizeof record) return false;
        std::memcpy(static_cast<void*>(&record), data_.data() + at_, sizeof record);
        at_ += sizeof record;
        return true;
    }

private:
    uint32_t At(size_t offset) const { return static_cast<uint8_t>(data_[at_ + offset]); }

    std::string_view data_;
    size_t at_ = 0;
};

}  // namespace fighterdata
