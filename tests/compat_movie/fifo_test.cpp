// A FIFO where a movie should be is refused at once: FFmpeg's own open would
// wait on it for a writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include "compat/movie/decoder.h"
#include "tests/compat_system/fifo_reader.h"

namespace {

class AnySink : public compat::movie::FrameSink {
  public:
    bool CheckMediaType(const compat::movie::MediaType&) override { return true; }
    bool SetMediaType(const compat::movie::MediaType&) override { return true; }
    void RenderFrame(const compat::movie::Frame&) override {}
};

}  // namespace

TEST(MovieDecoderOpen, AFifoIsRefusedWithoutBlocking) {
    testing_fifo::Fifo fifo(std::filesystem::temp_directory_path() /
                            ("kyv_movie_fifo_" + std::to_string(getpid()) + ".mpg"));
    ASSERT_TRUE(fifo.Made());
    AnySink sink;
    compat::movie::MovieDecoder decoder(compat::movie::DecoderOptions{.paced = false, .sound = false});
    const auto opened = testing_fifo::ReadWithoutWriter(
        fifo.Path(), [&] { return decoder.Open(fifo.Path().string(), sink); });
    ASSERT_TRUE(opened) << "the decoder blocked in open";
    EXPECT_EQ(*opened, compat::movie::OpenResult::FILE_NOT_OPENED);
}
