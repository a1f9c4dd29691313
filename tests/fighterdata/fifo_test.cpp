// A FIFO where a work file or a game file should be is refused at once with the
// reader's usual result, not waited on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "fighterdata/GameFile.h"
#include "fighterdata/NadriDoc.h"
#include "fighterdata/WorkFile.h"
#include "tests/compat_system/fifo_reader.h"

TEST(FighterFiles, AFifoIsRefusedWithoutBlocking) {
    testing_fifo::Fifo fifo(std::filesystem::temp_directory_path() /
                            ("kyv_fighter_fifo_" + std::to_string(getpid())));
    ASSERT_TRUE(fifo.Made());
    const std::string path = fifo.Path().string();

    auto doc = std::make_unique<CNadriDoc>();
    doc->OnNewDocument();
    const auto opened =
        testing_fifo::ReadWithoutWriter(fifo.Path(), [&] { return fighterdata::OpenWorkFile(*doc, path); });
    ASSERT_TRUE(opened) << "the work file blocked in open";
    EXPECT_EQ(*opened, fighterdata::WorkFileStatus::CANNOT_OPEN);
    EXPECT_EQ(doc->m_nCharacterCount, 1);

    const auto read =
        testing_fifo::ReadWithoutWriter(fifo.Path(), [&] { return fighterdata::ReadGameFile(path); });
    ASSERT_TRUE(read) << "the game file blocked in open";
    EXPECT_FALSE(*read);
}
