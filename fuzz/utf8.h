// A strict UTF-8 check of the fuzz targets' own, so the code under test is not
// its own judge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// Walks the bytes one code point at a time: the lead byte gives the length, each trailing byte
// adds six bits, and the finished value is checked against its range. An empty string is valid.
inline bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const uint8_t lead = static_cast<uint8_t>(s[i]);
        const size_t length = lead < 0x80                    ? 1
                              : lead >= 0xC2 && lead <= 0xDF ? 2
                              : lead >= 0xE0 && lead <= 0xEF ? 3
                              : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                             : 0;
        if (length == 0 || i + length > s.size()) return false;
        // For length 3 the mask is 0x7F >> 3 = 0x0F, so lead 0xE3 leaves 3.
        uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const uint8_t trail = static_cast<uint8_t>(s[i + k]);
            if ((trail & 0xC0) != 0x80) return false;
            cp = cp << 6 | (trail & 0x3F);
        }
        // Indexed by length to refuse overlong forms: E0 80 80 gives 0, below 0x800.
        static constexpr uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < SMALLEST[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace fuzz
