#include "platform/BmpFile.h"

#include <optional>

#include "compat/system/paths.h"
#include "compat/system/regular_file.h"

namespace {

constexpr int INFO_SIZE = 40;
constexpr int INFO_BLOCK = INFO_SIZE + 256 * 4;
// No picture the game can hold needs more pixel data than this.
constexpr int64_t MAX_IMAGE_BYTES = int64_t{16384} * 16384 * 3;

}  // namespace

BmpFile::BmpFile(std::string_view path) {
    Open(path);
}

int32_t BmpFile::InfoField(int offset) const {
    if (!info_) return 0;
    const uint8_t* p = info_.get() + offset;
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                uint32_t{p[3]} << 24);
}

int BmpFile::Width() const {
    return InfoField(4);
}
int BmpFile::Height() const {
    return InfoField(8);
}

int BmpFile::PaletteSize() const {
    if (!info_) return 0;
    const int colorsUsed = InfoField(32);
    if (colorsUsed != 0) return colorsUsed;
    switch (info_[14] | info_[15] << 8) {
        case 1:
            return 2;
        case 4:
            return 16;
        case 8:
            return 256;
        default:
            return 0;
    }
}

int BmpFile::Open(std::string_view path) {
    bits_.reset();
    info_.reset();
    fileHeader_.fill(0);
    const auto file = compat::system::ResolvePath(path);
    if (!file) return 0;
    compat::system::RegularFile in(*file);
    if (!in.IsOpen()) return 0;
    auto readInto = [&in](uint8_t* to, int64_t count) {
        return in.ReadExactly(to, static_cast<size_t>(count));
    };
    if (!readInto(fileHeader_.data(), 14)) return 0;
    info_ = std::make_unique<uint8_t[]>(INFO_BLOCK);
    if (fileHeader_[0] != 'B' || fileHeader_[1] != 'M') return 0;
    if (!readInto(info_.get(), INFO_SIZE)) return 0;
    const int planes = info_[12] | info_[13] << 8;
    const int bitCount = info_[14] | info_[15] << 8;
    if (InfoField(0) != INFO_SIZE || planes != 1 || InfoField(16) != 0) return 0;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return 0;
    if (bitCount <= 8) {
        const int entries = PaletteSize();
        // Guard: a palette count beyond the 256 entries the block holds is refused
        // instead of being read past its end.
        if (entries < 0 || entries > 256) return 0;
        if (!readInto(info_.get() + INFO_SIZE, int64_t{entries} * 4)) return 0;
    }
    const int64_t imageBytes = static_cast<uint32_t>(InfoField(20));
    // Guard: the pixel data size comes from the file, so it is bounded (by the
    // largest picture and by what the file still holds) before it becomes an
    // allocation; a size the file cannot fill would fail the read anyway.
    if (imageBytes > MAX_IMAGE_BYTES) return 0;
    if (in.Size() < in.Position() || static_cast<uint64_t>(imageBytes) > in.Size() - in.Position()) return 0;
    bits_ = std::make_unique<uint8_t[]>(static_cast<size_t>(imageBytes) + 1);
    return readInto(bits_.get(), imageBytes) ? 1 : 0;
}
