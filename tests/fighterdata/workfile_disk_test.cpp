// The work file on disk, large enough that saving and opening go through
// several chunks and a string longer than the reader's window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "fighterdata/NadriDoc.h"
#include "fighterdata/WorkFile.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WorkFileDisk, LargeFileSavesAndOpensAsInMemory) {
    auto doc = std::make_unique<CNadriDoc>();
    doc->OnNewDocument();
    doc->m_strFolder = std::string(1500000, 'f') + "フォルダ";  // longer than one read window
    for (int a = 0; a < 300; ++a) {
        doc->AddAction("アクション" + std::to_string(a));
        for (int f = 0; f < 12; ++f) {
            doc->AddFrame(a, -1, (a + f) % FRAME_KIND_COUNT);
            doc->m_pFrame[a][f]->Ints()[1 + f] = a * 100 + f;
        }
    }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("workfile_disk_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".nrd");
    ASSERT_EQ(fighterdata::SaveWorkFile(*doc, path.string()), fighterdata::WorkFileStatus::OK);
    const std::string saved = ReadFile(path);
    ASSERT_GT(saved.size(), 3u << 20);
    EXPECT_TRUE(saved == *fighterdata::WorkFileBytes(*doc))
        << "the streamed file differs from the bytes in memory";

    auto back = std::make_unique<CNadriDoc>();
    ASSERT_EQ(fighterdata::OpenWorkFile(*back, path.string()), fighterdata::WorkFileStatus::OK);
    EXPECT_EQ(back->m_strFolder, doc->m_strFolder);
    EXPECT_EQ(back->m_nActionCount, 300);
    EXPECT_EQ(back->m_pFrame[299][11]->Ints()[12], 299 * 100 + 11);
    EXPECT_TRUE(*fighterdata::WorkFileBytes(*back) == saved) << "the opened document differs";

    // Cut at the end, the same file is refused and the open document stays.
    std::filesystem::resize_file(path, saved.size() - 3);
    EXPECT_NE(fighterdata::OpenWorkFile(*back, path.string()), fighterdata::WorkFileStatus::OK);
    EXPECT_EQ(back->m_nActionCount, 300);
    EXPECT_EQ(back->m_strFolder, doc->m_strFolder);
    std::filesystem::remove(path);
}

// The first string decides: a whole string that is not the header is another
// kind of file, one the file is too short for a failed read. Neither is held
// in memory whole.
TEST(WorkFileDisk, TheFirstStringRefusesTheFileOrFailsAsARead) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("workfile_other_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".nrd");
    const std::string twoMegabytes = std::string("\xff\xff\xff\x00\x00\x20\x00", 7);
    const struct {
        const char* what;
        std::string bytes;
        fighterdata::WorkFileStatus expected;
    } cases[] = {
        {"a string of four gigabytes claimed", std::string("\xff\xff\xff\xff\xff\xff\xff", 7) + "rest",
         fighterdata::WorkFileStatus::READ_ERROR},
        {"a string of two megabytes held", twoMegabytes + std::string(2 << 20, 'x') + "rest",
         fighterdata::WorkFileStatus::NOT_NADRI_FILE},
        {"a string of two megabytes cut short", twoMegabytes + std::string(1 << 20, 'x'),
         fighterdata::WorkFileStatus::READ_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary) << c.bytes;
        auto doc = std::make_unique<CNadriDoc>();
        doc->OnNewDocument();
        EXPECT_EQ(fighterdata::OpenWorkFile(*doc, path.string()), c.expected);
        EXPECT_EQ(doc->m_nCharacterCount, 1);
    }
    std::filesystem::remove(path);
}

}  // namespace
