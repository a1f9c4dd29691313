/*
 * Checks that only regular files open, directly or through a symbolic link, and that a folder, a
 * device, a FIFO or a missing path is refused without waiting. The fixture's scratch tree holds
 * the samples, and each open runs through ReadWithoutWriter, so one that blocks fails the test.
 */
#include "compat/system/regular_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/compat_system/fifo_reader.h"

namespace fs = std::filesystem;
using namespace compat::system;

namespace {

class RegularFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kyv_regular_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "folder");
        std::ofstream(root_ / "file") << "abc";
        // The relative target is looked up from the link's own folder, so the link works from any
        // current folder.
        fs::create_symlink("file", root_ / "link");
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

}  // namespace

TEST_F(RegularFiles, OnlyRegularFilesOpenAndNothingBlocks) {
    testing_fifo::Fifo fifo(root_ / "fifo");
    ASSERT_TRUE(fifo.Made());
    struct Case {
        fs::path path;
        bool opens;
    } cases[] = {
        {root_ / "file", true}, {root_ / "link", true}, {root_ / "folder", false},
        {fifo.Path(), false},   {"/dev/null", false},   {root_ / "missing", false},
    };
    for (const Case& c : cases) {
        const auto fd =
            testing_fifo::ReadWithoutWriter(fifo.Path(), [&] { return OpenRegularFile(c.path.c_str()); });
        // Two results are nested here: an empty optional means the call blocked, a negative
        // descriptor inside it means the path was refused.
        ASSERT_TRUE(fd) << c.path << " blocked";
        EXPECT_EQ(*fd >= 0, c.opens) << c.path;
        if (*fd >= 0) {
            // Reads block again once open, as every reader expects.
            EXPECT_EQ(::fcntl(*fd, F_GETFL) & O_NONBLOCK, 0) << c.path;
            ::close(*fd);
        }
        EXPECT_EQ(IsRegularFile(c.path.c_str()), c.opens) << c.path;
    }
}

TEST_F(RegularFiles, ReadsExactlyWhatIsAskedAndStopsAtTheEnd) {
    RegularFile file(root_ / "link");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Size(), 3u);
    char bytes[4] = {};
    EXPECT_TRUE(file.ReadExactly(bytes, 2));
    EXPECT_EQ(std::string(bytes, 2), "ab");
    EXPECT_EQ(file.Position(), 2u);
    EXPECT_FALSE(file.ReadExactly(bytes, 2));  // one byte is left
    EXPECT_FALSE(RegularFile(root_ / "folder").IsOpen());
}
