// Little-endian byte streams for the fighter's files. Records are held in
// memory exactly as the files hold them, so a record goes in and out as its
// raw bytes; plain integers are composed byte by byte.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

namespace fighterdata {

static_assert(std::endian::native == std::endian::little, "records are copied as little-endian bytes");

// Where a streaming writer sends its bytes, a chunk at a time.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual bool Write(std::string_view bytes) = 0;
};

// Collects bytes in memory; given a sink, it hands them on in chunks instead,
// so a large file never sits in memory whole.
class ByteWriter {
  public:
    ByteWriter() = default;
    explicit ByteWriter(ByteSink* sink) : sink_(sink) { bytes_.reserve(CHUNK); }

    void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void U16(uint16_t value) {
        Byte(value & 0xFF);
        Byte(value >> 8);
    }
    void U32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) Byte((value >> shift) & 0xFF);
    }
    void Int(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void Bytes(std::string_view data) {
        bytes_.append(data);
        if (sink_ && bytes_.size() >= CHUNK) Flush();
    }
    template <typename Record>
    void Raw(const Record& record) {
        static_assert(std::is_trivially_copyable_v<Record>);
        Bytes(std::string_view(reinterpret_cast<const char*>(&record), sizeof record));
    }
    void Reserve(size_t size) { bytes_.reserve(size); }
    // In memory: everything written so far.
    const std::string& bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }
    // Streaming: hands on what is left; false when the sink refused any chunk.
    bool Finish() {
        if (sink_ && !bytes_.empty()) Flush();
        return sinkOk_;
    }

  private:
    static constexpr size_t CHUNK = 1 << 20;

    void Flush() {
        if (sinkOk_) sinkOk_ = sink_->Write(bytes_);
        bytes_.clear();
    }

    std::string bytes_;
    ByteSink* sink_ = nullptr;
    bool sinkOk_ = true;
};

// Where a streaming reader takes its bytes from.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `into`; 0 at the end of the data or on an error.
    virtual size_t Read(char* into, size_t size) = 0;
};

// Every read reports whether the bytes were there; a short read takes nothing.
// Over a source the bytes pass through a window that is refilled as needed, so
// a large file never sits in memory whole; the window grows only as far as the
// source really holds data.
class ByteReader {
  public:
    explicit ByteReader(std::string_view data) : data_(data) {}
    explicit ByteReader(ByteSource* source) : source_(source) {}

    // In memory: the bytes not read yet.
    size_t Left() const { return data_.size() - at_; }
    bool Byte(uint8_t& value) {
        if (!Ensure(1)) return false;
        value = static_cast<uint8_t>(data_[at_++]);
        return true;
    }
    bool U16(uint16_t& value) {
        if (!Ensure(2)) return false;
        value = static_cast<uint16_t>(At(0) | At(1) << 8);
        at_ += 2;
        return true;
    }
    bool U32(uint32_t& value) {
        if (!Ensure(4)) return false;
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
    // The view stays valid until the next read.
    bool Bytes(size_t size, std::string_view& out) {
        if (!Ensure(size)) return false;
        out = data_.substr(at_, size);
        at_ += size;
        return true;
    }
    bool Skip(size_t size) {
        if (!Ensure(size)) return false;
        at_ += size;
        return true;
    }
    // Skips size bytes while holding at most a window of them at a time.
    bool Discard(size_t size) {
        while (size > 0) {
            const size_t step = std::min(size, WINDOW);
            if (!Skip(step)) return false;
            size -= step;
        }
        return true;
    }
    template <typename Record>
    bool Raw(Record& record) {
        static_assert(std::is_trivially_copyable_v<Record>);
        if (!Ensure(sizeof record)) return false;
        std::memcpy(static_cast<void*>(&record), data_.data() + at_, sizeof record);
        at_ += sizeof record;
        return true;
    }
    // The next `size` bytes into `into`; false on a short read. Over a source,
    // what the window does not hold yet is read straight into `into`, so large
    // runs of records are not copied twice.
    bool RawInto(void* into, size_t size) {
        const size_t held = std::min(Left(), size);
        if (held > 0) std::memcpy(into, data_.data() + at_, held);
        at_ += held;
        if (held == size) return true;
        if (!source_) return false;
        char* to = static_cast<char*>(into) + held;
        for (size_t left = size - held; left > 0;) {
            const size_t got = source_->Read(to, left);
            if (got == 0) return false;
            to += got;
            left -= got;
        }
        return true;
    }
    // A new record holding the next bytes; null on a short read. Every byte of
    // it comes from the stream, so no defaults are set first.
    template <typename Record>
    std::unique_ptr<Record> NewRaw() {
        static_assert(std::is_trivially_copyable_v<Record> && std::is_trivially_destructible_v<Record>);
        if (!Ensure(sizeof(Record))) return nullptr;
        void* storage = ::operator new(sizeof(Record));
        std::memcpy(storage, data_.data() + at_, sizeof(Record));
        at_ += sizeof(Record);
        return std::unique_ptr<Record>(std::launder(static_cast<Record*>(storage)));
    }

  private:
    static constexpr size_t WINDOW = 1 << 20;

    uint32_t At(size_t offset) const { return static_cast<uint8_t>(data_[at_ + offset]); }
    bool Ensure(size_t size) { return Left() >= size || (source_ && Refill(size)); }

    bool Refill(size_t size) {
        const size_t kept = Left();
        if (!window_) {
            capacity_ = WINDOW;
            window_.reset(new char[capacity_]);
        }
        if (kept > 0) std::memmove(window_.get(), data_.data() + at_, kept);
        size_t filled = kept;
        while (filled < size) {
            if (filled == capacity_) {
                std::unique_ptr<char[]> larger(new char[capacity_ * 2]);
                std::memcpy(larger.get(), window_.get(), filled);
                window_ = std::move(larger);
                capacity_ *= 2;
            }
            const size_t got = source_->Read(window_.get() + filled, capacity_ - filled);
            if (got == 0) break;
            filled += got;
        }
        data_ = std::string_view(window_.get(), filled);
        at_ = 0;
        return filled >= size;
    }

    std::string_view data_;
    size_t at_ = 0;
    ByteSource* source_ = nullptr;
    std::unique_ptr<char[]> window_;
    size_t capacity_ = 0;
};

}  // namespace fighterdata
