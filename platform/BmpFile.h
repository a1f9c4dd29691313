// The headers, palette and pixel data of an uncompressed bitmap file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class BmpFile {
  public:
    explicit BmpFile(std::string_view path);
    // 1 read, 0 refused.
    int Open(std::string_view path);
    // As stored in the info header.
    int Width() const;
    int Height() const;
    int PaletteSize() const;

    const std::array<uint8_t, 14>& FileHeader() const { return fileHeader_; }
    // The 40-byte info header followed by room for 256 palette entries.
    const uint8_t* Info() const { return info_.get(); }
    const uint8_t* Bits() const { return bits_.get(); }

  private:
    int32_t InfoField(int offset) const;

    std::unique_ptr<uint8_t[]> bits_;
    std::array<uint8_t, 14> fileHeader_{};
    std::unique_ptr<uint8_t[]> info_;
};
