// A FIFO where a picture or a glyph should be gives the usual load error at
// once instead of waiting for a writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/BmpFile.h"
#include "tests/compat_system/fifo_reader.h"
#include "tests/platform_display/display_fixture.h"

namespace {

using namespace display_test;

class PictureFifo : public Display {};

TEST_F(PictureFifo, LoadsAndBitmapReadsRefuseItWithoutBlocking) {
    testing_fifo::Fifo fifo(folder_ / "p.bmp");
    ASSERT_TRUE(fifo.Made());
    const auto loaded = testing_fifo::ReadWithoutWriter(fifo.Path(), [] { return LoadObject("p.bmp", 1); });
    ASSERT_TRUE(loaded) << "the picture load blocked in open";
    EXPECT_EQ(*loaded, 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"エラー発生|LoadObject : BMPファイルを読み込めません"});

    const auto read = testing_fifo::ReadWithoutWriter(
        fifo.Path(), [&] { return BmpFile(fifo.Path().string()).Bits() != nullptr; });
    ASSERT_TRUE(read) << "the bitmap reader blocked in open";
    EXPECT_FALSE(*read);
}

}  // namespace
