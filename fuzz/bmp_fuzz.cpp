// The BMP decoder: a picture it accepts has a size within the surface and picture
// limits and one pixel per position; written out as a 24-bit file by the project's own
// writer it decodes to the same pixels; the file read from disk decodes the same.
#include "compat/display/bmp.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace compat::display;

// Pictures above this are checked for size only: the round trip would only be slow.
constexpr int64_t ROUND_TRIP_PIXELS = int64_t{1} << 20;

bool SameImage(const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<Image> image = DecodeBmp({data, size});

    const std::filesystem::path path = fuzz::ScratchFolder() / "picture.bmp";
    fuzz::WriteFile(path, fuzz::AsText(data, size));
    const std::optional<Image> fromDisk = ReadBmpFile(path);
    FUZZ_CHECK(image.has_value() == fromDisk.has_value());
    if (!image) return 0;
    FUZZ_CHECK(SameImage(*image, *fromDisk));

    FUZZ_CHECK(image->width > 0 && image->width <= MAX_SURFACE_SIDE);
    FUZZ_CHECK(image->height > 0 && image->height <= MAX_SURFACE_SIDE);
    FUZZ_CHECK(image->pixels.size() ==
               static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
    FUZZ_CHECK(uint64_t(image->width) * uint64_t(image->height) <= MAX_BMP_PIXELS);
    if (int64_t{image->width} * image->height > ROUND_TRIP_PIXELS) return 0;

    Surface surface(image->width, image->height);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) surface.Row(y)[x] = image->At(x, y);
    const std::vector<uint8_t> written = EncodeBmp24(surface);
    const std::optional<Image> again = DecodeBmp(written);
    FUZZ_CHECK(again && SameImage(*image, *again));
    return 0;
}
