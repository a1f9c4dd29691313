/*
 * Checks how a movie frame travels from the decoder to the back buffer: which media types the
 * renderer takes, how rows are copied, when the picture is stretched, and when the result is
 * presented. Some tests hand DoRenderSample a numbered frame directly; others run real movie files
 * through a decoder. SetMediaType has to succeed before a frame can be shown, since it makes the
 * shared g_movieSurface that the frame passes through. Presents and restores are counted in
 * globals through plain function hooks, so each test, or each pass of a loop, starts by setting
 * them to zero.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "compat/display/color.h"
#include "platform/Movie.h"
#include "platform/MovieRenderer.h"
#include "tests/compat_movie/movie_fixture.h"

namespace {

using compat::display::Surface;
using compat::movie::Frame;
using compat::movie::MediaType;
using compat::movie::MovieDecoder;
using compat::movie::PixelFormat;
using compat::movie::StreamKind;
using namespace std::chrono_literals;

// Runs during static initialization, before main, so the drivers are chosen before a test can
// touch SDL. The overwrite argument 0 keeps a driver already set in the environment.
const bool HEADLESS = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return true;
}();

// Each entry is the depth followed by the red, green and blue masks. The first two share the depth
// 16, so the masks alone tell 565 from 555.
constexpr MovieDisplayFormat FORMAT_RGB565{16, 0xF800, 0x07E0, 0x001F};
constexpr MovieDisplayFormat FORMAT_RGB555{16, 0x7C00, 0x03E0, 0x001F};
constexpr MovieDisplayFormat FORMAT_RGB24{24, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr MovieDisplayFormat FORMAT_RGB32{32, 0xFF0000, 0x00FF00, 0x0000FF};

// An offer as a decoder would make it, 320 x 240 unless the caller changes the size afterwards.
MediaType Offer(PixelFormat format, int bits, StreamKind kind = StreamKind::VIDEO) {
    MediaType type;
    type.kind = kind;
    type.format = format;
    type.bitsPerPixel = bits;
    type.width = 320;
    type.height = 240;
    return type;
}

// Atomic because a running decoder can present while the test thread waits for the end of the
// movie.
std::atomic<int> g_presents{0};
void CountPresent() {
    ++g_presents;
}

// The destination matches the 640 x 480 of back_, so a 640 x 480 movie is copied as it is and a
// 320 x 240 one is doubled in both directions. Faults are global to the display layer and are
// cleared in TearDown, or a refused surface would carry over into the next test.
class MovieRendering : public ::testing::Test {
  protected:
    void SetUp() override {
        InitMovie();
        g_movieDestination = {0, 0, 640, 480};
        g_presents = 0;
    }
    void TearDown() override { compat::display::SetDisplayFaults({}); }

    Surface back_{640, 480};
};

// The expected shift is the distance between the lowest bits of the red and green masks: for 565
// these are bits 11 and 5, giving 6; for 555 bits 10 and 5, giving 5; for the 24 and 32 bit masks
// bits 16 and 8, giving 8.
TEST_F(MovieRendering, AcceptsOnlyTheDisplaysOwnFormat) {
    struct Case {
        MovieDisplayFormat display;
        int shift;
        PixelFormat accepted;
    };
    const Case cases[] = {{FORMAT_RGB565, 6, PixelFormat::RGB565},
                          {FORMAT_RGB555, 5, PixelFormat::RGB555},
                          {FORMAT_RGB24, 8, PixelFormat::RGB24},
                          {FORMAT_RGB32, 8, PixelFormat::RGB32}};
    for (const Case& c : cases) {
        auto renderer = MovieRenderer::Create(MovieDisplay{&back_, c.display});
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->redGreenShift, c.shift);
        for (PixelFormat f :
             {PixelFormat::RGB565, PixelFormat::RGB555, PixelFormat::RGB24, PixelFormat::RGB32}) {
            SCOPED_TRACE(static_cast<int>(f));
            EXPECT_EQ(renderer->CheckMediaType(Offer(f, compat::movie::BitsPerPixel(f))), f == c.accepted);
        }
        // The bit count must match the display's depth whatever the format says.
        EXPECT_FALSE(renderer->CheckMediaType(Offer(c.accepted, c.display.depth == 16 ? 32 : 16)));
        // Format and bit count both fit here, so the stream kind alone must cause the refusal.
        EXPECT_FALSE(renderer->CheckMediaType(
            Offer(c.accepted, compat::movie::BitsPerPixel(c.accepted), StreamKind::AUDIO)));
    }
}

TEST_F(MovieRendering, NeedsADisplay) {
    EXPECT_EQ(MovieRenderer::Create(MovieDisplay{}), nullptr);
}

// Create leaves g_movieSurface null; SetMediaType makes it with the size of the offered type, and
// destroying the renderer releases it.
TEST_F(MovieRendering, TheMovieSurfaceLivesWithTheConnection) {
    auto renderer = MovieRenderer::Create(MovieDisplay{&back_, FORMAT_RGB565});
    EXPECT_EQ(g_movieSurface, nullptr);
    ASSERT_TRUE(renderer->SetMediaType(Offer(PixelFormat::RGB565, 16)));
    ASSERT_NE(g_movieSurface, nullptr);
    EXPECT_EQ(g_movieSurface->Width(), 320);
    EXPECT_EQ(g_movieSurface->Height(), 240);
    EXPECT_EQ(renderer->inputType.width, 320);
    // The movie's green, like a picture's, is its transparent colour.
    EXPECT_EQ(g_movieSurface->ColorKey(), compat::display::ToPixel(0, 135, 0));
    // A key of 0 would make black transparent, and would also let the comparison above pass if
    // ToPixel gave 0.
    EXPECT_NE(g_movieSurface->ColorKey(), 0);
    renderer.reset();
    EXPECT_EQ(g_movieSurface, nullptr);

    compat::display::DisplayFaults faults;
    faults.refuseAllSurfaces = true;
    compat::display::SetDisplayFaults(faults);
    renderer = MovieRenderer::Create(MovieDisplay{&back_, FORMAT_RGB565});
    EXPECT_FALSE(renderer->SetMediaType(Offer(PixelFormat::RGB565, 16)));
    EXPECT_EQ(g_movieSurface, nullptr);
    // Without a surface a frame is only counted by the callback.
    std::vector<uint8_t> data(static_cast<size_t>(640) * 240);
    // The data is one whole 320 x 240 frame (640 bytes per row, 240 rows), so the missing surface
    // and not a short frame keeps the present from happening. The hook is set here because this
    // renderer was created without one.
    renderer->display.present = CountPresent;
    renderer->DoRenderSample(Frame{data.data(), data.size(), 0.0});
    EXPECT_EQ(g_presents.load(), 0);
}

// A frame of width x height RGB565 pixels, bottom-up, rows padded to 4 bytes,
// each pixel holding its picture row * 100 + column.
std::vector<uint8_t> NumberedFrame(int width, int height) {
    MediaType type = Offer(PixelFormat::RGB565, 16);
    type.width = width;
    type.height = height;
    // The 0xEE filler stays in the padding bytes, so a copy that ignores the row padding yields
    // values that no picture position has.
    std::vector<uint8_t> data(static_cast<size_t>(type.RowBytes()) * height, 0xEE);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            // The top picture row is stored last. For 3 x 2 a row takes 6 bytes padded to 8:
            // picture row 0 starts at byte 8, row 1 at byte 0, and the pixel at row 1, column 2
            // holds 102 in bytes 4 and 5, low byte first.
            size_t at = static_cast<size_t>(height - 1 - row) * type.RowBytes() + 2 * x;
            uint16_t v = static_cast<uint16_t>(row * 100 + x);
            data[at] = v & 0xFF;
            data[at + 1] = v >> 8;
        }
    return data;
}

// Rows are matched from the bottom up and columns from the left, so a larger frame loses its top
// rows and right columns. With 5 x 4 into 3 x 2, the surface's bottom row gets 300 to 302 (picture
// row 3) and its top row 200 to 202.
TEST_F(MovieRendering, CopiesBottomUpRowsWithinTheSmallerOfFrameAndSurface) {
    struct Case {
        int frameWidth, frameHeight, surfaceWidth, surfaceHeight;
        size_t keepBytes;  // 0: the whole frame
    };
    const Case cases[] = {
        {3, 2, 3, 2, 0},  // odd width: rows padded to 8 bytes
        {5, 4, 3, 2, 0},  // a frame larger than the surface
        {2, 2, 4, 3, 0},  // a frame smaller than the surface
        {4, 4, 4, 4, 8},  // a frame that holds only its first stored row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight << " into " << c.surfaceWidth
                                        << "x" << c.surfaceHeight);
        std::vector<uint8_t> data = NumberedFrame(c.frameWidth, c.frameHeight);
        // Eight bytes are one row of four RGB565 pixels, so the copy must stop after one row
        // instead of reading past the data.
        if (c.keepBytes) data.resize(c.keepBytes);
        MediaType type = Offer(PixelFormat::RGB565, 16);
        type.width = c.frameWidth;
        type.height = c.frameHeight;
        Surface surface(c.surfaceWidth, c.surfaceHeight);
        // Marks untouched pixels; the numbers in these cases stay far below 0xFFFF.
        surface.Fill(0xFFFF);
        CopyMovieFrame(Frame{data.data(), data.size(), 0.0}, type, surface);
        int rows = std::min(c.frameHeight, c.surfaceHeight);
        int storedRows = static_cast<int>(data.size() / type.RowBytes());
        for (int y = 0; y < c.surfaceHeight; ++y)
            for (int x = 0; x < c.surfaceWidth; ++x) {
                // Surface row y holds stored row (surface height - 1 - y).
                int stored = c.surfaceHeight - 1 - y;
                // For 2 x 2 into 4 x 3, surface row 0 stands for stored row 2, which the frame
                // lacks, so it keeps the filler; surface row 2 gets 100 and 101 and then two
                // filler pixels.
                bool copied = stored < rows && stored < storedRows && x < c.frameWidth;
                int pictureRow = c.frameHeight - 1 - stored;
                uint16_t expected = copied ? static_cast<uint16_t>(pictureRow * 100 + x) : 0xFFFF;
                EXPECT_EQ(surface.GetPixel(x, y), expected) << x << "," << y;
            }
    }
}

// The movie files are prepared once for the suite and shared, while the renderer, decoder and back
// buffer are new for each test.
class MovieRenderingFromFile : public MovieRendering {
  protected:
    static void SetUpTestSuite() {
        large_ = movie_fixture::CachedMovie({640, 480, 5, 25, false});
        small_ = movie_fixture::CachedMovie({320, 240, 5, 25, false});
    }
    // Plays the movie through a renderer into the back buffer until its end.
    void PlayInto(const std::string& path) {
        // A failed ASSERT leaves just this helper; the calling test goes on to its pixel checks.
        ASSERT_FALSE(path.empty());
        // Declared before the decoder so that it is destroyed after it: the decoder delivers
        // frames to this renderer and must be gone first.
        auto renderer = MovieRenderer::Create(MovieDisplay{&back_, FORMAT_RGB565, 640, 480, CountPresent, nullptr});
        MovieDecoder decoder(compat::movie::DecoderOptions{.paced = false, .sound = false});
        ASSERT_EQ(decoder.Open(path, *renderer), compat::movie::OpenResult::OK);
        decoder.Run();
        auto until = std::chrono::steady_clock::now() + 10s;
        while (!decoder.AtEnd() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(2ms);
        ASSERT_TRUE(decoder.AtEnd());
        // Both movies have five pictures, and each must be presented once.
        EXPECT_EQ(g_presents.load(), 5);
    }
    movie_fixture::Rgb At(int x, int y) { return movie_fixture::FromRgb565(back_.GetPixel(x, y)); }

    static std::string large_, small_;
};
std::string MovieRenderingFromFile::large_, MovieRenderingFromFile::small_;

TEST_F(MovieRenderingFromFile, AFullScreenMovieIsCopiedUnscaled) {
    back_.Fill(0);
    PlayInto(large_);
    using movie_fixture::QUADRANTS;
    using movie_fixture::Near;
    EXPECT_TRUE(Near(At(10, 10), QUADRANTS[0]));
    EXPECT_TRUE(Near(At(630, 10), QUADRANTS[1]));
    EXPECT_TRUE(Near(At(10, 470), QUADRANTS[2]));
    EXPECT_TRUE(Near(At(630, 470), QUADRANTS[3]));
    // These two points lie 5 pixels either side of the centre at 320 x 240, so even a small offset
    // or scaling of the copy would put one of them in the wrong quadrant.
    EXPECT_TRUE(Near(At(315, 235), QUADRANTS[0]));
    EXPECT_TRUE(Near(At(325, 245), QUADRANTS[3]));
}

TEST_F(MovieRenderingFromFile, ASmallerMovieIsStretchedOverTheScreen) {
    back_.Fill(0);
    PlayInto(small_);
    using movie_fixture::QUADRANTS;
    using movie_fixture::Near;
    EXPECT_TRUE(Near(At(10, 10), QUADRANTS[0]));
    EXPECT_TRUE(Near(At(630, 10), QUADRANTS[1]));
    EXPECT_TRUE(Near(At(10, 470), QUADRANTS[2]));
    EXPECT_TRUE(Near(At(630, 470), QUADRANTS[3]));
    // Unscaled, the bottom-right quadrant would end at 320 x 240 and black would follow.
    EXPECT_TRUE(Near(At(400, 300), QUADRANTS[3]));
    // Stretched, this point comes from 150 x 110 in the movie, inside the top-left quadrant that
    // ends at 160 x 120. Unscaled it would show the bottom-right quadrant.
    EXPECT_TRUE(Near(At(300, 220), QUADRANTS[0]));
}

// With no restore hook the renderer cannot bring the buffer back itself, so the frame is dropped
// until the test restores it; the same frame then goes through.
TEST_F(MovieRenderingFromFile, ALostBackBufferSkipsThePresent) {
    auto renderer = MovieRenderer::Create(MovieDisplay{&back_, FORMAT_RGB565, 640, 480, CountPresent, nullptr});
    ASSERT_TRUE(renderer->SetMediaType(Offer(PixelFormat::RGB565, 16)));
    std::vector<uint8_t> data = NumberedFrame(320, 240);
    back_.MarkLost();
    renderer->DoRenderSample(Frame{data.data(), data.size(), 0.0});
    EXPECT_EQ(g_presents.load(), 0);
    back_.Restore();
    renderer->DoRenderSample(Frame{data.data(), data.size(), 0.0});
    EXPECT_EQ(g_presents.load(), 1);
}

// The restore hook is a plain function without arguments, so the surface it acts on is passed
// through this global.
Surface* g_restoredBack = nullptr;
int g_restores = 0;
void RestoreBack() {
    ++g_restores;
    if (g_restoredBack != nullptr) g_restoredBack->Restore();
}

// Both sizes call the restore hook once, but the unscaled copy gives up on that frame while the
// stretch tries again and presents it.
TEST_F(MovieRendering, ALostBackBufferIsRestored) {
    struct Case {
        int width, height;
        int presents;  // only the stretch asks once more after the restore
    };
    for (const Case& c : {Case{640, 480, 0}, Case{320, 240, 1}}) {
        SCOPED_TRACE(c.width);
        g_presents = 0;
        g_restores = 0;
        g_restoredBack = &back_;
        auto renderer =
            MovieRenderer::Create(MovieDisplay{&back_, FORMAT_RGB565, 640, 480, CountPresent, RestoreBack});
        MediaType type = Offer(PixelFormat::RGB565, 16);
        type.width = c.width;
        type.height = c.height;
        ASSERT_TRUE(renderer->SetMediaType(type));
        std::vector<uint8_t> data = NumberedFrame(c.width, c.height);
        back_.Fill(0xFFFF);
        back_.MarkLost();
        renderer->DoRenderSample(Frame{data.data(), data.size(), 0.0});
        EXPECT_EQ(g_restores, 1);
        EXPECT_FALSE(back_.IsLost());
        EXPECT_EQ(g_presents.load(), c.presents);
        if (c.presents == 1) {
            EXPECT_EQ(back_.GetPixel(0, 0), 0);
            // The stretch brings the movie's last pixel, row 239 and column 319, to the screen
            // corner: 23900 + 319 = 24219, which still fits 16 bits.
            EXPECT_EQ(back_.GetPixel(639, 479), 239 * 100 + 319);
        }
        // The next frame finds the back buffer whole and is shown.
        renderer->DoRenderSample(Frame{data.data(), data.size(), 0.0});
        EXPECT_EQ(g_presents.load(), c.presents + 1);
        // For 640 x 480 the corner is 47900 + 639 = 48539; for the smaller movie it is 24219
        // again.
        EXPECT_EQ(back_.GetPixel(639, 479), (c.height - 1) * 100 + c.width - 1);
        g_restoredBack = nullptr;
    }
}

}  // namespace
