#pragma once
// Windows bitmap files: a validating reader and a 24-bit writer.
//
// The reader takes what the game's pictures may be saved as: 1, 4, 8, 16, 24
// and 32 bits per pixel; uncompressed, RLE8, RLE4 and bit fields; info headers
// of 40, 108 and 124 bytes, and the 12-byte core header of older tools (1, 4, 8
// and 24 bits, three-byte palette entries); rows bottom-up or top-down. Every
// size, offset, count and run is checked against the file, and anything that
// does not fit is refused as a whole. Colours become pixels by ToPixel, the
// display's one rule.
//
// A picture is refused, too, when it claims more pixels than the game can use
// (MAX_BMP_PIXELS) or than its data can fill: the rows of an uncompressed one
// must lie in the file, and a run-length one beyond its first RLE_FREE_PIXELS
// pixels needs a byte of run data per RLE_PIXELS_PER_BYTE pixels.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "compat/display/color.h"
#include "compat/display/surface.h"

namespace compat::display {

// 4096 x 4096 (or 16384 x 1024): over fifty screens of 640 x 480.
inline constexpr uint64_t MAX_BMP_PIXELS = uint64_t{1} << 24;
// 1024 x 1024: any picture of a few screens, however its runs are written.
inline constexpr uint64_t RLE_FREE_PIXELS = uint64_t{1} << 20;
// Twice what full runs of 255 pixels in two bytes reach.
inline constexpr uint64_t RLE_PIXELS_PER_BYTE = 256;

// A decoded picture, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Pixel At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

std::optional<Image> DecodeBmp(std::span<const uint8_t> file);
std::optional<Image> ReadBmpFile(const std::filesystem::path& path);

// The same picture in the file's own colours (0x00BBGGRR), for programs that
// show pictures in full colour; read and refused exactly as above.
struct ColorImage {
    int width = 0;
    int height = 0;
    std::vector<ColorRef> pixels;

    ColorRef At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

std::optional<ColorImage> DecodeBmpColors(std::span<const uint8_t> file);
std::optional<ColorImage> ReadBmpFileColors(const std::filesystem::path& path);

// The surface as an uncompressed 24-bit bottom-up bitmap.
std::vector<uint8_t> EncodeBmp24(const Surface& surface);
bool WriteBmpFile(const Surface& surface, const std::filesystem::path& path);

// Copies an image onto a surface of the same size, or stretched to the
// surface's size when they differ (nearest pixel, the surface's stretch rule).
void CopyImageToSurface(const Image& image, Surface& surface);

}  // namespace compat::display
