#pragma once
// Movies made by the tests themselves: MPEG-1 video in an MPEG program stream,
// optionally with MP2 sound. Each picture is four flat quadrants so that
// orientation and scaling survive the lossy coding and can be read back; faint noise
// that changes every picture gives the frames a real movie's size unless asked for
// still pictures.

#include <cstdint>
#include <string>

namespace movie_fixture {

struct Rgb {
    int r, g, b;
};

// Top left, top right, bottom left, bottom right.
inline constexpr Rgb QUADRANTS[4] = {{230, 30, 30}, {30, 200, 30}, {30, 30, 230}, {235, 235, 235}};

struct MovieRecipe {
    int width = 320;
    int height = 240;
    int frames = 25;
    int framesPerSecond = 25;
    bool sound = false;
    // Seconds of sound; 0: as long as the pictures.
    double soundSeconds = 0.0;
    // The same picture every frame: after the first, frames are tiny and several share one
    // packet of the program stream, as in most real movies.
    bool still = false;
    int bFrames = 0;
};

// Writes the movie; false (with a reason) when the encoder or the muxer fails.
bool WriteMovie(const std::string& path, const MovieRecipe& recipe, std::string* reason = nullptr);

// The movie described by `recipe` in the current folder, written once and kept for later
// runs (written under a temporary name and renamed, so parallel runs agree).
// Empty when it cannot be written.
std::string CachedMovie(const MovieRecipe& recipe);

// A unique path in the temporary folder, removed by the caller.
std::string TempPath(const std::string& name);

// RGB565 to 8-bit channels.
Rgb FromRgb565(uint16_t pixel);
// Each channel within the tolerance.
bool Near(Rgb a, Rgb b, int tolerance = 40);

}  // namespace movie_fixture
