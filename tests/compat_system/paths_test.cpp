/*
 * Checks how game paths, written with backslashes and in any letter case, are matched to entries
 * on a case-sensitive disk. The fixture gives each of its tests an empty scratch folder and makes
 * it current, so the relative paths handed to the helpers and to the code under test meet in one
 * tree. A test first creates entries, then asks for them under altered spellings and compares the
 * answer with the spelling on disk. The listing scope is checked against answers taken before it
 * opens. The SystemNames tests need no disk and check name comparison and wildcards alone.
 */
#include "compat/system/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace compat::system;

namespace {

// A scratch folder that is also the current folder, as in the game.
class SystemPaths : public ::testing::Test {
  protected:
    // The process number and the test's name go into the folder name, so tests running in parallel
    // processes do not share a tree.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kyv_paths_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers recur, so a run that was killed may have left this folder behind. The
        // searches compare whole listings and would fail on leftovers.
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Taken before the change of folder, because TearDown returns here.
        previous_ = fs::current_path();
        fs::current_path(root_);
    }
    // Leaves the scratch folder before deleting it; otherwise the process would stand in a folder
    // that no longer exists and the next SetUp could not read its current path.
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    // Makes a one-byte file together with its missing parent folders. The stream is a temporary,
    // so the file is written and closed before the function returns and a lookup can follow at
    // once.
    static void Touch(const fs::path& p) {
        // A bare name such as "SET.VRN" has an empty parent path; the current folder stands in for
        // it.
        fs::create_directories(p.parent_path().empty() ? fs::path(".") : p.parent_path());
        std::ofstream(p) << "x";
    }
    fs::path root_;
    fs::path previous_;
};

// Keeps the order of the entries, so comparing the result with a list also checks how the search
// sorts.
std::vector<std::string> Names(const std::vector<FoundEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
}

}  // namespace

// Each part of a path is matched on its own: in "fighter\ryu\bmp\gpc000.BMP", "ryu" finds "Ryu",
// "bmp" finds "Bmp" and the last part finds "GPC000.bmp". Doubled separators and "." parts add
// nothing to the result, and one part without a match fails the whole path.
TEST_F(SystemPaths, ResolvesEachComponentWithoutCase) {
    Touch("fighter/Ryu/Bmp/GPC000.bmp");
    Touch("data/wav/music01.wav");
    struct Case {
        const char* gamePath;
        const char* expected;  // empty: not found
    } cases[] = {
        {"fighter\\ryu\\bmp\\gpc000.BMP", "fighter/Ryu/Bmp/GPC000.bmp"},
        {"FIGHTER\\RYU\\BMP\\GPC000.BMP", "fighter/Ryu/Bmp/GPC000.bmp"},
        {"fighter/Ryu/Bmp/GPC000.bmp", "fighter/Ryu/Bmp/GPC000.bmp"},
        {"fighter\\\\ryu\\.\\bmp\\gpc000.bmp", "fighter/Ryu/Bmp/GPC000.bmp"},
        {"Data\\Wav\\MUSIC01.WAV", "data/wav/music01.wav"},
        {"fighter\\ryu\\bmp\\gpc001.bmp", ""},
        {"fighter\\ken\\bmp\\gpc000.bmp", ""},
        // A file cannot stand for a folder.
        {"data\\wav\\music01.wav\\x", ""},
    };
    for (const auto& c : cases) {
        auto found = ResolvePath(c.gamePath);
        if (*c.expected == '\0') {
            EXPECT_FALSE(found.has_value()) << c.gamePath;
        } else {
            // Stops the test here when nothing was found, since the next line dereferences the
            // optional.
            ASSERT_TRUE(found.has_value()) << c.gamePath;
            // Compared in normal form, so the test does not depend on redundant "." parts in the
            // result.
            EXPECT_EQ(found->lexically_normal(), fs::path(c.expected)) << c.gamePath;
        }
    }
}

TEST_F(SystemPaths, AbsolutePrefixAndFolderItself) {
    Touch("Stage/back.bmp");
    // The prefix uses the disk's own spelling and slashes while the rest mixes both separators;
    // the answer must stay absolute.
    auto found = ResolvePath(root_.string() + "/stage\\BACK.bmp");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, root_ / "Stage/back.bmp");
    // The trailing separator is dropped as well as the case corrected: "Stage/" and "Stage" are
    // different values when paths are compared.
    auto folder = ResolvePath("STAGE\\");
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, fs::path("Stage"));
    // The current folder, however it is written.
    for (const char* here : {"", ".", ".\\", "./", ".\\.", "Stage\\.."}) {
        const auto resolved = ResolvePath(here);
        ASSERT_TRUE(resolved) << here;
        EXPECT_FALSE(resolved->empty()) << here;
        // Only the identity of the folder is compared, because the result may be spelled in
        // several ways.
        EXPECT_TRUE(fs::equivalent(*resolved, root_)) << here;
    }
}

// The three folders differ only in case, which needs a case-sensitive file system.
TEST_F(SystemPaths, ExactNameWinsThenFirstInSortedOrder) {
    fs::create_directories("f/bmp");
    fs::create_directories("f/Bmp");
    fs::create_directories("f/BMP");
    EXPECT_EQ(ResolvePath("f\\Bmp"), fs::path("f/Bmp"));
    EXPECT_EQ(ResolvePath("f\\bmp"), fs::path("f/bmp"));
    // No folder is spelled "bMp", so the first in byte order wins: capitals have the smaller
    // codes, which puts "BMP" before "Bmp" and "bmp".
    EXPECT_EQ(ResolvePath("f\\bMp"), fs::path("f/BMP"));
}

TEST_F(SystemPaths, Cp932PathsDecodeBeforeSeparatorsAreMapped) {
    // "ソ" is 0x83 0x5C in code page 932: its trail byte is no separator.
    Touch("fighter/ソ/bmp/face.bmp");
    // The bytes 0x83 0x5C are followed by a real separator. Replacing each 0x5C byte before
    // decoding would cut the character in two and look for a folder that does not exist.
    auto found = ResolvePath("fighter\\\x83\x5c\\bmp\\face.bmp");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, fs::path("fighter/ソ/bmp/face.bmp"));
    // The same folder asked for in UTF-8 gives the same entry, so a path may come in either
    // encoding.
    EXPECT_EQ(ResolvePath("fighter\\ソ\\BMP\\face.bmp"), fs::path("fighter/ソ/bmp/face.bmp"));
    EXPECT_EQ(DecodeGamePath("a\\\x83\x5c\\b"), std::optional<std::string>("a/ソ/b"));
    // Neither UTF-8 nor code page 932.
    EXPECT_FALSE(DecodeGamePath("a\\\x80"));
    // A path that cannot be decoded gives no result.
    EXPECT_FALSE(ResolvePath("a\\\x80"));
}

TEST_F(SystemPaths, FolderNamesInCp932OnDiskAreFound) {
    // Folders unpacked from Windows archives can keep code page 932 names.
    fs::create_directories("fighter/\x92\xca\x8f\xed");  // "通常"
    Touch("fighter/\x92\xca\x8f\xed/a.bmp");
    // The request is UTF-8 and the folder's name is not, so names are compared after decoding. The
    // result keeps the raw bytes of the disk, without which the file could not be opened.
    EXPECT_EQ(ResolvePath("fighter\\通常\\A.BMP"), fs::path("fighter/\x92\xca\x8f\xed/a.bmp"));
    // A search reports the decoded name, unlike ResolvePath, which returns the bytes on disk.
    EXPECT_EQ(Names(FindEntries("fighter\\*")), std::vector<std::string>{"通常"});
}

TEST_F(SystemPaths, WildcardSearchIsSortedAndCaseless) {
    for (const char* name : {"c.KYV", "b.kyv", "A.kyv", "a.txt", "noext", "B.kyvx"})
        Touch(fs::path("x") / name);
    fs::create_directories("x/Sub.kyv");
    // The order ignores case: plain byte order would put "Sub.kyv" before "b.kyv". "B.kyvx" is
    // left out because the pattern must cover the whole name.
    EXPECT_EQ(Names(FindEntries("X\\*.kyv")),
              (std::vector<std::string>{"A.kyv", "b.kyv", "c.KYV", "Sub.kyv"}));
    // A question mark takes exactly one character, so "Sub.kyv" drops out.
    EXPECT_EQ(Names(FindEntries("x\\?.kyv")), (std::vector<std::string>{"A.kyv", "b.kyv", "c.KYV"}));
    // As on Windows, "*.*" also matches names without a dot, here "noext".
    auto all = FindEntries("x\\*.*");
    EXPECT_EQ(Names(all),
              (std::vector<std::string>{"A.kyv", "a.txt", "b.kyv", "B.kyvx", "c.KYV", "noext", "Sub.kyv"}));
    for (const auto& e : all) EXPECT_EQ(e.isFolder, e.name == "Sub.kyv") << e.name;
    // A pattern without wildcards finds the one entry of that name, still ignoring case.
    EXPECT_EQ(Names(FindEntries("x\\NOEXT")), std::vector<std::string>{"noext"});
    EXPECT_TRUE(FindEntries("missing\\*").empty());
    EXPECT_TRUE(FindEntries("x\\*.wav").empty());
}

TEST_F(SystemPaths, SearchSkipsDotsAndNamesWithBackslashes) {
    Touch("d/ok.bmp");
    // On Linux a backslash is an ordinary character in a name, so this is a single file inside
    // "d". A game path would read the backslash as a separator, and the search leaves the name
    // out.
    Touch("d/bad\\name.bmp");
    EXPECT_EQ(Names(FindEntries("d\\*")), std::vector<std::string>{"ok.bmp"});
}

TEST_F(SystemPaths, FileExistsInsideFolder) {
    Touch("fighter/Ryu/BMP/Face.bmp");
    // Makes a folder whose name looks like a file's, for the check of the entry's kind below.
    fs::create_directories("fighter/Ryu/bmp2/name.bmp");
    // The folder may be given with or without its closing separator.
    EXPECT_TRUE(FileExistsIn("fighter\\ryu\\", "bmp\\face.bmp"));
    EXPECT_TRUE(FileExistsIn("fighter\\RYU", "Bmp\\FACE.BMP"));
    EXPECT_FALSE(FileExistsIn("fighter\\ryu", "bmp\\name.bmp"));
    EXPECT_FALSE(FileExistsIn("fighter\\ryu", "bmp2\\name.bmp"));  // a folder is no file
    EXPECT_FALSE(FileExistsIn("fighter\\ken", "bmp\\face.bmp"));
}

TEST_F(SystemPaths, PathForWritingKeepsAnExistingEntryOrTheNewName) {
    Touch("SET.VRN");
    fs::create_directories("Save");
    EXPECT_EQ(ResolvePathForWriting("set.vrn"), fs::path("SET.VRN"));
    // The existing folder takes its spelling from the disk, while the new file keeps the name it
    // was given.
    EXPECT_EQ(ResolvePathForWriting("save\\new.dat"), fs::path("Save/new.dat"));
    // Only the last part may be missing; a missing folder gives no path.
    EXPECT_FALSE(ResolvePathForWriting("nofolder\\new.dat"));
}

TEST(SystemNames, FoldCaseOfLettersOnly) {
    EXPECT_TRUE(NamesEqualIgnoringCase("Bmp", "bMP"));
    EXPECT_TRUE(NamesEqualIgnoringCase("ＡＢＣ", "ａｂｃ"));
    // Folding reaches beyond ASCII, to full-width and accented letters.
    EXPECT_TRUE(NamesEqualIgnoringCase("Été", "éTÉ"));
    EXPECT_FALSE(NamesEqualIgnoringCase("a", "b"));
    // Katakana and hiragana for the same sound are different letters, not two cases of one.
    EXPECT_FALSE(NamesEqualIgnoringCase("ア", "あ"));
    EXPECT_FALSE(NamesEqualIgnoringCase("a_", "a"));
}

// A pattern must use up the whole name. For "*a*b" and "xaxxb" the first star takes "x" and the
// second "xx"; with "xaxxbc" the last "c" is left over, so there is no match. A question mark
// counts characters, not bytes: "ソ" is three bytes in UTF-8.
TEST(SystemNames, WildcardRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*", "anything", true},          {"*.wav", "MUSIC.WAV", true},   {"*.wav", "music.wave", false},
        {"s_??.bmp", "s_05.bmp", true},   {"s_??.bmp", "s_5.bmp", false}, {"*a*b", "xaxxb", true},
        {"*a*b", "xaxxbc", false},        {"*.*", "noext", true},         {"?", "ソ", true},
        {"gpc*.bmp", "GPC000.BMP", true},
        // Names on Linux can hold the wildcard characters themselves; a star still matches any run.
        {"*", "*x", true},                {"a*", "a*b", true},            {"*.kyv", "*.kyv.bak", false},
        {"?*", "?ab", true},              {"a?", "a*", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatches(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// Lookups follow changes to the same folder without a pause, so an answer kept from an earlier
// listing would show up as wrong.
TEST_F(SystemPaths, QuickChangesInAFolderAreSeen) {
    Touch("f/A.bmp");
    EXPECT_EQ(ResolvePath("f\\a.bmp"), fs::path("f/A.bmp"));
    // This failure must not be remembered, since the file appears on the next line.
    EXPECT_FALSE(ResolvePath("f\\b.bmp"));
    Touch("f/B.bmp");
    EXPECT_EQ(ResolvePath("f\\b.bmp"), fs::path("f/B.bmp"));
    fs::remove("f/A.bmp");
    Touch("f/a2.BMP");
    // The new file has the old one's name except for case, so an outdated listing would return the
    // old spelling.
    fs::rename("f/a2.BMP", "f/A.BMP");
    EXPECT_EQ(ResolvePath("f\\a.bmp"), fs::path("f/A.BMP"));
    fs::remove("f/B.bmp");
    EXPECT_FALSE(ResolvePath("f\\b.bmp"));
}

// Within a listing scope every path resolves, and every search finds, exactly
// what it does without one, asked once or again.
TEST_F(SystemPaths, AScopeResolvesAsTheDiskDoes) {
    Touch("fighter/Ryu/Bmp/GPC000.bmp");
    Touch("fighter/Ryu/Bmp/gpc001.BMP");
    Touch("fighter/Ryu/Wav/snd000.wav");
    fs::create_directories("f/bmp");
    fs::create_directories("f/Bmp");
    fs::create_directories("f/BMP");
    // Only "BMP" holds this file, so paths through the three folders show whether the scope picks
    // the same one as a lookup outside it.
    Touch("f/BMP/x.bmp");
    Touch("f/FILE");
    fs::create_directories("f/file.d");
    fs::create_directories("fighter/\x92\xca\x8f\xed");  // "通常" in code page 932
    Touch("fighter/\x92\xca\x8f\xed/a.bmp");
    Touch("fighter/ソ/bmp/face.bmp");
    Touch("d/bad\\name.bmp");
    const std::string paths[] = {
        "fighter\\ryu\\bmp\\gpc000.BMP",
        "fighter\\Ryu\\Bmp\\GPC000.bmp",
        "FIGHTER\\RYU\\BMP\\GPC001.bmp",
        "fighter\\ryu\\bmp\\gpc002.bmp",
        "fighter\\ryu\\wav\\SND000.WAV",
        "fighter\\ken\\bmp\\gpc000.bmp",
        "fighter\\\\ryu\\.\\bmp\\gpc000.bmp",
        "fighter\\ryu\\..\\Ryu\\bmp\\gpc001.bmp",
        "f\\Bmp",
        "f\\bmp",
        "f\\bMp",
        "f\\bMp\\X.BMP",
        "f\\bmp\\x.bmp",
        "f\\file",
        "f\\file\\x",
        "f\\FILE.D",
        "fighter\\通常\\A.BMP",
        "fighter\\\x83\x5c\\bmp\\face.bmp",
        "fighter\\ソ\\BMP\\face.bmp",
        "d\\bad\\name.bmp",
        root_.string() + "/fighter\\RYU\\bmp\\gpc000.bmp",
        "STAGE\\",
        "",
        "a\\\x80",
    };
    const std::string patterns[] = {"fighter\\ryu\\bmp\\gpc*.bmp", "FIGHTER\\*", "f\\*", "d\\*"};
    // The expected answers are gathered before any scope is open, failures included, so the
    // comparison needs no hand-written results.
    std::vector<std::optional<fs::path>> found, forWriting;
    std::vector<std::vector<std::string>> searched;
    for (const std::string& p : paths) {
        found.push_back(ResolvePath(p));
        forWriting.push_back(ResolvePathForWriting(p + "\\new.dat"));
    }
    for (const std::string& p : patterns) searched.push_back(Names(FindEntries(p)));
    // If every lookup failed, the comparisons below would agree and prove nothing.
    ASSERT_TRUE(found[0]);
    {
        const ListingScope scope;
        for (int round = 0; round < 2; ++round) {
            // The inner scope ends with each round while the outer one lives on, so the second
            // round also runs after a nested scope has closed.
            const ListingScope nested;
            for (size_t i = 0; i < std::size(paths); ++i) {
                EXPECT_EQ(ResolvePath(paths[i]), found[i]) << paths[i] << " round " << round;
                EXPECT_EQ(ResolvePathForWriting(paths[i] + "\\new.dat"), forWriting[i]) << paths[i];
            }
            for (size_t i = 0; i < std::size(patterns); ++i)
                EXPECT_EQ(Names(FindEntries(patterns[i])), searched[i]) << patterns[i];
            EXPECT_TRUE(FileExistsIn("fighter\\ryu\\", "bmp\\gpc000.bmp"));
        }
    }
    // Once the scope is gone, the disk is asked again.
    fs::remove("fighter/Ryu/Bmp/GPC000.bmp");
    EXPECT_FALSE(ResolvePath(paths[0]));
}
