// A FIFO where a wave should be is refused at once, not waited on.
#include <gtest/gtest.h>
#include <unistd.h>

#include "compat/audio/wave_file.h"
#include "tests/compat_system/fifo_reader.h"

TEST(WaveFile, AFifoIsRefusedWithoutBlocking) {
    testing_fifo::Fifo fifo(std::filesystem::temp_directory_path() /
                            ("kyv_wave_fifo_" + std::to_string(getpid())));
    ASSERT_TRUE(fifo.Made());
    const auto read =
        testing_fifo::ReadWithoutWriter(fifo.Path(), [&] { return audio::ReadWaveFile(fifo.Path()); });
    ASSERT_TRUE(read) << "the reader blocked in open";
    EXPECT_FALSE(*read);
}
