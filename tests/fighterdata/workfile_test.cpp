/*
 * Checks the work file format down to single bytes: what a save writes, what a read accepts, and
 * that a failed save or a refused file changes nothing. Two helpers build the source documents,
 * one as OnNewDocument leaves it and one with records in every list. Many tests turn a document
 * into bytes, damage those bytes at a computed offset or leave them whole, and read them into a
 * second document. Equality is usually judged by turning both documents back into bytes. Files go
 * to temporary paths that carry the process id, and the test that made a file removes it.
 */
#include "fighterdata/WorkFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fighterdata/NadriDoc.h"

using fighterdata::OpenWorkFile;
using fighterdata::ParseWorkFile;
using fighterdata::SaveWorkFile;
using fighterdata::WorkFileBytes;
using fighterdata::WorkFileStatus;

namespace {

// OnNewDocument gives the document one character, 通常, so the next AddCharacter fills slot 1. A
// bare CNadriDoc has no characters, and tests that need an empty start or an empty file use that
// instead.
std::unique_ptr<CNadriDoc> NewDocument() {
    auto doc = std::make_unique<CNadriDoc>();
    doc->OnNewDocument();
    return doc;
}

// A document that uses every list, with values that tell the records apart.
std::unique_ptr<CNadriDoc> FullDocument() {
    // Parents are added before their children: an action before its frames, a command before its
    // steps, a pattern before its items. The lines that set fields go straight to the slots, so
    // they work only after the matching Add call.
    auto doc = NewDocument();
    doc->m_strFolder = "fighter\\リュウ";
    doc->m_Basic = {12, 3, 1000, 200, 900, 0};
    doc->AddCharacter("空中形態");
    doc->AddCharacter("third");
    doc->m_pCharacter[1]->shadowPicture = 44;
    doc->AddCounter("ゲージ");
    doc->m_pCounter[0]->maximum = 9;
    for (int a = 0; a < 3; ++a) {
        doc->AddAction("技" + std::to_string(a));
        doc->m_pAction[a]->level = a + 1;
        // Action a gets a frames, so the three actions have 0, 1 and 2 and an action without
        // frames is covered too. The picture is 100 * a + f, which differs for each frame: frame 1
        // of action 2 holds 201, the value RoundTripOfEveryList looks for.
        for (int f = 0; f < a; ++f) {
            doc->AddFrame(a, -1, f % FRAME_KIND_COUNT);
            doc->m_pFrame[a][f]->picture = 100 * a + f;
        }
    }
    doc->AddCommand(0, -1, "波動拳");
    doc->AddStep(0, 0, -1);
    doc->m_pStep[0][0][0]->required.state[INPUT_DOWN] = BUTTON_PRESSED;
    // Character 1 has no commands while character 2 has one, so a reader that mixed up the
    // per-character counts would put this command in the wrong place.
    doc->AddCommand(2, -1, "third's");
    doc->AddStatusObject(-1, STATUS_HBAR);
    doc->m_pStatusObject[0]->x = 17;
    doc->m_CpuSettings[2].guardRate = 30;
    doc->AddCpuPattern(2, "遠距離");
    doc->m_pCpuPattern[2][0]->rate = 5000;
    doc->AddCpuItem(2, 0, 1);
    doc->m_pCpuItem[2][0][0]->frames = 30;
    // Pattern data lives in slot 4 too, although there are only 3 characters.
    doc->AddCpuPattern(4, "unused slot");
    return doc;
}

// The two documents hold the same records, names and counts.
void ExpectSameDocument(const CNadriDoc& a, const CNadriDoc& b) {
    // Comparing file bytes covers only what a save writes; a pattern's itemCount, for one, goes
    // out as zero and would not show a difference. Two documents that cannot be encoded would both
    // give nullopt and compare equal, so callers pass documents already saved or parsed. A failed
    // ASSERT_EQ leaves this helper, not the calling test, which is why the calls come last in
    // their tests.
    ASSERT_EQ(WorkFileBytes(a), WorkFileBytes(b));
}

// The process id keeps test processes that run side by side from writing to the same file. This
// only builds the path; the caller creates the file and removes it.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("kyv-wf-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// Binary mode and stream buffer iterators hand over each byte as it is, with no whitespace
// skipped. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(WorkFile, NewDocumentStartsWithHeaderThenEmptyFolder) {
    auto doc = NewDocument();
    std::string bytes = *WorkFileBytes(*doc);
    // More than 56 bytes must exist before the fixed offsets are read. Byte 0 is the header's
    // length, 54, the header fills bytes 1 to 54, and the folder string begins at byte 55.
    ASSERT_GT(bytes.size(), 56u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 54);
    EXPECT_EQ(bytes.substr(1, 10), "__________");
    EXPECT_EQ(bytes.substr(11, 2), "\x82\x6d");  // Ｎ
    EXPECT_EQ(bytes[55], '\0');                  // the empty folder name

    // A bare document has no characters, so the count of 1 and the name 通常 checked below can only
    // have come from the bytes.
    auto back = std::make_unique<CNadriDoc>();
    ASSERT_EQ(ParseWorkFile(bytes, *back), WorkFileStatus::OK);
    EXPECT_EQ(back->m_nCharacterCount, 1);
    EXPECT_EQ(back->m_strCharacterName[0], "通常");
    ExpectSameDocument(*doc, *back);
}

TEST(WorkFile, RoundTripOfEveryList) {
    auto doc = FullDocument();
    const std::string path = TempPath("full.nrd");
    ASSERT_EQ(SaveWorkFile(*doc, path), WorkFileStatus::OK);

    auto back = NewDocument();
    // The path is not part of the file's content: opening replaces the records and names but must
    // leave m_strFilePath as the caller set it.
    back->m_strFilePath = "kept";
    ASSERT_EQ(OpenWorkFile(*back, path), WorkFileStatus::OK);
    std::filesystem::remove(path);
    EXPECT_EQ(back->m_strFilePath, "kept");
    EXPECT_EQ(back->m_strFolder, "fighter\\リュウ");
    EXPECT_EQ(back->m_Basic.maxHp, 1000);
    EXPECT_EQ(back->m_nCharacterCount, 3);
    EXPECT_EQ(back->m_pCharacter[1]->shadowPicture, 44);
    EXPECT_EQ(back->m_strActionName[2], "技2");
    EXPECT_EQ(back->m_nFrameCount[2], 2);
    EXPECT_EQ(back->m_pFrame[2][1]->picture, 201);
    EXPECT_EQ(back->m_strCommandName[0][0], "波動拳");
    EXPECT_EQ(back->m_pStep[0][0][0]->required.state[INPUT_DOWN], BUTTON_PRESSED);
    EXPECT_EQ(back->m_nCommandCount[2], 1);
    EXPECT_EQ(back->m_pStatusObject[0]->x, 17);
    EXPECT_EQ(back->m_CpuSettings[2].guardRate, 30);
    EXPECT_EQ(back->m_pCpuItem[2][0][0]->frames, 30);
    // Slot 4 lies above the character count of 3. Its patterns must survive all the same, since
    // they are stored by slot and not by character in use.
    EXPECT_EQ(back->m_strCpuPatternName[4][0], "unused slot");
    ExpectSameDocument(*doc, *back);
}

// A string's length takes one of three forms, low byte first. Up to 254 it is a single byte; from
// 255 to 0xFFFD it is ff and two bytes; from 0xFFFE it is ff ff ff and four bytes. So 70000, which
// is 0x11170, is written as ff ff ff 70 11 01 00. The lengths sit on both sides of each change of
// form.
TEST(WorkFile, StringLengthForms) {
    struct Case {
        size_t length;
        std::string prefix;
    } cases[] = {
        {0, "\x00"},
        {254, "\xfe"},
        {255, std::string("\xff\xff\x00", 3)},
        {0xFFFD, "\xff\xfd\xff"},
        {0xFFFE, std::string("\xff\xff\xff\xfe\xff\x00\x00", 7)},
        {70000, std::string("\xff\xff\xff\x70\x11\x01\x00", 7)},
    };
    for (const Case& c : cases) {
        auto doc = NewDocument();
        doc->m_strFolder = std::string(c.length, 'f');
        std::string bytes = *WorkFileBytes(*doc);
        // The folder is the first string after the header, so its length always starts at byte 55,
        // whatever form it takes.
        EXPECT_EQ(bytes.substr(55, c.prefix.size()), c.prefix) << c.length;
        auto back = std::make_unique<CNadriDoc>();
        ASSERT_EQ(ParseWorkFile(bytes, *back), WorkFileStatus::OK) << c.length;
        EXPECT_EQ(back->m_strFolder.size(), c.length);
    }
}

TEST(WorkFile, BadFilesLeaveTheDocumentUnchanged) {
    const std::string good = *WorkFileBytes(*FullDocument());
    // Offsets into the good file: after the header (55), the folder string, the basic data.
    const size_t folderLength = static_cast<unsigned char>(good[55]);
    // One byte of folder length, the folder itself, then six four-byte basic values, 24 bytes. The
    // folder of FullDocument takes 14 bytes in CP932, 8 for the ASCII part and 2 for each of the
    // three kana, so the character count is at 55 + 1 + 14 + 24 = 94.
    const size_t characterCountAt = 55 + 1 + folderLength + 24;

    // The offset need not be a multiple of four, so the value is copied bytewise and not stored
    // through an int pointer.
    auto setInt = [](std::string& bytes, size_t at, int32_t v) { std::memcpy(&bytes[at], &v, 4); };
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        WorkFileStatus expected;
    } cases[] = {
        {"header byte", [](std::string& b) { b[20] ^= 1; }, WorkFileStatus::NOT_NADRI_FILE},
        {"header length", [](std::string& b) { b[0] = 53; }, WorkFileStatus::NOT_NADRI_FILE},
        {"longer first string",
         [](std::string& b) {
             // ff announces a two-byte length, and 2c 01 read low byte first is 0x012c, or 300.
             // The string is complete but is not the header, so the expected answer is another
             // kind of file and not a failed read.
             b[0] = '\xff';
             b[1] = 0x2c;  // 300 bytes, which the file holds
             b[2] = 0x01;
         },
         WorkFileStatus::NOT_NADRI_FILE},
        // A file too short for its first string fails as a read.
        {"empty file", [](std::string& b) { b.clear(); }, WorkFileStatus::READ_ERROR},
        {"header cut short", [](std::string& b) { b.resize(30); }, WorkFileStatus::READ_ERROR},
        {"six characters", [&](std::string& b) { setInt(b, characterCountAt, 6); },
         WorkFileStatus::READ_ERROR},
        {"negative characters", [&](std::string& b) { setInt(b, characterCountAt, -1); },
         WorkFileStatus::READ_ERROR},
        {"folder longer than the file",
         [](std::string& b) {
             // fe is still a one-byte length and claims 254 bytes, but after the cut to 100 only
             // 44 follow it.
             b[55] = '\xfe';
             b.resize(100);
         },
         WorkFileStatus::READ_ERROR},
        {"unknown length form", [](std::string& b) { b.replace(55, 1, "\xff\xfe\xff"); },
         WorkFileStatus::READ_ERROR},
        {"cut in the characters", [&](std::string& b) { b.resize(characterCountAt + 100); },
         WorkFileStatus::READ_ERROR},
        {"cut in the middle", [](std::string& b) { b.resize(b.size() / 2); }, WorkFileStatus::READ_ERROR},
        {"cut before the last item", [](std::string& b) { b.resize(b.size() - 1); },
         WorkFileStatus::READ_ERROR},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so no damage carries over into the next one.
        std::string bytes = good;
        c.damage(bytes);
        const std::string path = TempPath("bad.nrd");
        { std::ofstream(path, std::ios::binary) << bytes; }
        auto doc = NewDocument();
        // The extra action makes the open document differ from a plain new one. A reader that
        // reset the document before it refused the file would be caught by the comparison with the
        // bytes taken here.
        doc->AddAction("mine");
        const std::string before = *WorkFileBytes(*doc);
        EXPECT_EQ(OpenWorkFile(*doc, path), c.expected) << c.what;
        EXPECT_EQ(*WorkFileBytes(*doc), before) << c.what;
        std::filesystem::remove(path);
    }
}

TEST(WorkFile, ChildCountsUnderUnusedParentsRefuseTheFile) {
    // A frame count for an action that does not exist: the frames would be stored nowhere.
    auto doc = NewDocument();
    // With one action named "a", the count, the name's length and the name form the six bytes 01
    // 00 00 00 01 61, which the search below uses to find the action count.
    doc->AddAction("a");
    std::string bytes = *WorkFileBytes(*doc);
    auto frameCountOf = [&](int action) {
        // Action count, 1024 names (the first "a", the rest empty), then the frame counts.
        const size_t actionCountAt =
            bytes.find(std::string("\x01\x00\x00\x00\x01"
                                   "a",
                                   6));
        // Four bytes for the count, two for the name "a", and one zero length byte for each of the
        // 1023 empty names. For action 5 this gives 4 + 2 + 1023 + 20 = 1049 bytes past the action
        // count.
        return actionCountAt + 4 + 2 + 1023 + 4 * action;
    };
    int32_t one = 1;
    std::memcpy(&bytes[frameCountOf(5)], &one, 4);
    auto fresh = std::make_unique<CNadriDoc>();
    EXPECT_EQ(ParseWorkFile(bytes, *fresh), WorkFileStatus::READ_ERROR);
}

TEST(WorkFile, ZeroCharactersAreAccepted) {
    auto doc = std::make_unique<CNadriDoc>();
    std::string bytes = *WorkFileBytes(*doc);
    // The target starts with one character, so a count of 0 afterwards shows that the parse really
    // replaced it.
    auto back = NewDocument();
    EXPECT_EQ(ParseWorkFile(bytes, *back), WorkFileStatus::OK);
    EXPECT_EQ(back->m_nCharacterCount, 0);
}

TEST(WorkFile, SaveFailuresAreReportedAndKeepTheOldFile) {
    auto doc = NewDocument();
    // The name is written straight into the array, past AddCharacter, so the save itself has to
    // find the character it cannot encode.
    doc->m_strCharacterName[0] = "café";  // é has no CP932 code
    const std::string path = TempPath("keep.nrd");
    { std::ofstream(path, std::ios::binary) << "previous"; }
    EXPECT_EQ(SaveWorkFile(*doc, path), WorkFileStatus::UNENCODABLE_TEXT);
    EXPECT_EQ(ReadFile(path), "previous");
    std::filesystem::remove(path);

    // A fresh document is used here because doc still holds the name that cannot be encoded, and
    // that would be a second reason for the save to fail.
    EXPECT_EQ(SaveWorkFile(*NewDocument(), "/nonexistent-folder/x.nrd"), WorkFileStatus::CANNOT_WRITE);
    EXPECT_EQ(OpenWorkFile(*doc, "/nonexistent-folder/x.nrd"), WorkFileStatus::CANNOT_OPEN);
}

// Every way a name enters the document takes look-alikes as the file holds
// them, so a save and a read-back give the same names; what cannot come back
// the same is refused by the save.
TEST(WorkFile, EnteredNamesReadBackExactlyOrAreRefused) {
    auto doc = NewDocument();
    const std::string typed = "技〜−‖—¥¢£¬‾";
    const std::string held = "技～－∥―\\￠￡￢~";
    doc->AddCharacter(typed);
    doc->AddAction(typed);
    doc->AddAction("x");
    // The copy goes to the end as action 2, after the two already added. Actions 0, 1 and 2 thus
    // get their names by adding, renaming and copying, and the list below checks each of them.
    doc->CopyAction(0, typed);
    doc->RenameAction(1, typed);
    doc->AddCounter(typed);
    doc->AddCounter("x");
    doc->RenameCounter(1, typed);
    doc->AddCommand(0, -1, typed);
    doc->AddCommand(0, -1, "x");
    doc->RenameCommand(0, 1, typed);
    doc->AddCpuPattern(0, typed);
    const std::vector<const std::string*> names = {
        &doc->m_strCharacterName[1],  &doc->m_strActionName[0],     &doc->m_strActionName[1],
        &doc->m_strActionName[2],     &doc->m_strCounterName[0],    &doc->m_strCounterName[1],
        &doc->m_strCommandName[0][0], &doc->m_strCommandName[0][1], &doc->m_strCpuPatternName[0][0],
    };
    for (const std::string* name : names) EXPECT_EQ(*name, held);

    const std::string bytes = *WorkFileBytes(*doc);
    auto back = std::make_unique<CNadriDoc>();
    ASSERT_EQ(ParseWorkFile(bytes, *back), WorkFileStatus::OK);
    EXPECT_EQ(back->m_strCharacterName[1], held);
    EXPECT_EQ(back->m_strCpuPatternName[0][0], held);
    // Writing the parsed document again must give the same bytes, which also covers the names not
    // compared one by one.
    EXPECT_EQ(*WorkFileBytes(*back), bytes);

    // A tag character used to vanish on the save; now the save is refused.
    doc->RenameAction(0, "flag\xf3\xa0\x81\x81");
    // No bytes come back at all, rather than bytes with the character dropped or replaced.
    EXPECT_EQ(WorkFileBytes(*doc), std::nullopt);
    const std::string path = TempPath("tag.nrd");
    { std::ofstream(path, std::ios::binary) << "previous"; }
    EXPECT_EQ(SaveWorkFile(*doc, path), WorkFileStatus::UNENCODABLE_TEXT);
    EXPECT_EQ(ReadFile(path), "previous");
    std::filesystem::remove(path);
}

TEST(WorkFile, BookkeepingOfComputerPlayBlocksIsIgnoredOnReading) {
    auto doc = NewDocument();
    std::string bytes = *WorkFileBytes(*doc);
    // The five blocks sit right after the status object count (0) at the end of
    // the command data; find the first block by its NONE-filled ints 4-7.
    CCpuSettings block;
    // The search works because an untouched block is stored just as it lies in memory. The first
    // match is the block of slot 0, so the checks at the end look at m_CpuSettings[0].
    const std::string blockBytes(reinterpret_cast<const char*>(&block), sizeof block);
    const size_t at = bytes.find(blockBytes);
    ASSERT_NE(at, std::string::npos);
    int32_t junk = 55;
    std::memcpy(&bytes[at], &junk, 4);            // patternCount
    std::memcpy(&bytes[at + 104 * 4], &junk, 4);  // a pattern slot
    auto back = std::make_unique<CNadriDoc>();
    ASSERT_EQ(ParseWorkFile(bytes, *back), WorkFileStatus::OK);
    EXPECT_EQ(back->m_CpuSettings[0].patternCount, 0);
    EXPECT_EQ(back->m_CpuSettings[0].patterns[0], 0);
}

TEST(WorkFile, PatternBookkeepingIsWrittenAsZeroAndIgnoredOnReading) {
    auto doc = NewDocument();
    doc->AddCpuPattern(0, "p");
    // The rate serves as a landmark: finding 1234 at int 6 of the last record proves that the
    // computed offset is right, so the zero at int 5 really is the item count.
    doc->m_pCpuPattern[0][0]->rate = 1234;
    doc->m_pCpuPattern[0][0]->itemCount = 9;  // never set by the editor; must not reach the file
    std::string bytes = *WorkFileBytes(*doc);
    // The only pattern, without items, is the file's last record.
    const size_t at = bytes.size() - sizeof(CCpuPattern);
    int32_t stored;
    std::memcpy(&stored, &bytes[at + 5 * 4], 4);
    EXPECT_EQ(stored, 0);
    std::memcpy(&stored, &bytes[at + 6 * 4], 4);
    ASSERT_EQ(stored, 1234);

    const int32_t junk = 66;
    // Both values are damaged in the file, the item count at int 5 and an item slot at int 7,
    // while the rate between them stays and must still be read.
    std::memcpy(&bytes[at + 5 * 4], &junk, 4);
    std::memcpy(&bytes[at + 7 * 4], &junk, 4);
    auto back = std::make_unique<CNadriDoc>();
    ASSERT_EQ(ParseWorkFile(bytes, *back), WorkFileStatus::OK);
    EXPECT_EQ(back->m_pCpuPattern[0][0]->itemCount, 0);
    EXPECT_EQ(back->m_pCpuPattern[0][0]->items[0], 0);
    EXPECT_EQ(back->m_pCpuPattern[0][0]->rate, 1234);
}

// Files opened one after another into the same document, larger and smaller in
// every list, each come back exactly and leave no record above a count.
TEST(WorkFile, OpeningOneFileAfterAnotherGivesEachExactly) {
    auto small = NewDocument();
    small->AddAction("only");
    small->AddFrame(0, -1, FRAME_SOUND);
    small->m_pFrame[0][0]->sound = 5;
    auto large = FullDocument();
    // Action 0 has four frames here and one in the small file. Opening small after large must
    // therefore empty frame slots 1 to 3, not just lower the count.
    for (int f = 0; f < 4; ++f) large->AddFrame(0, -1, FRAME_GOTO);
    for (int s = 0; s < 3; ++s) large->AddStep(2, 0, -1);
    for (int i = 0; i < 3; ++i) large->AddCpuItem(4, 0, i);

    const std::string smallPath = TempPath("small.nrd");
    const std::string largePath = TempPath("large.nrd");
    ASSERT_EQ(SaveWorkFile(*small, smallPath), WorkFileStatus::OK);
    ASSERT_EQ(SaveWorkFile(*large, largePath), WorkFileStatus::OK);

    auto doc = NewDocument();
    // The order covers growing, shrinking and opening the same file twice in a row, always into
    // the same document.
    for (const auto& [path, expected] : {std::pair{largePath, large.get()},
                                         {smallPath, small.get()},
                                         {largePath, large.get()},
                                         {largePath, large.get()},
                                         {smallPath, small.get()}}) {
        ASSERT_EQ(OpenWorkFile(*doc, path), WorkFileStatus::OK) << path;
        EXPECT_EQ(*WorkFileBytes(*doc), *WorkFileBytes(*expected)) << path;
        // The byte comparison sees only records below the counts, so leftovers above them have to
        // be looked for slot by slot.
        for (int a = doc->m_nActionCount; a < MAX_ACTIONS; ++a) ASSERT_FALSE(doc->m_pAction[a]) << a;
        for (int a = 0; a < MAX_ACTIONS; ++a)
            for (int f = doc->m_nFrameCount[a]; f < MAX_FRAMES; ++f) ASSERT_FALSE(doc->m_pFrame[a][f]) << a;
        for (int c = 0; c < MAX_CHARACTERS; ++c) {
            for (int k = 0; k < MAX_COMMANDS; ++k) {
                // This checks both directions at once: a record in each slot below the count and
                // none from the count on. It runs over all character slots, not just those in use.
                ASSERT_EQ(k < doc->m_nCommandCount[c], doc->m_pCommand[c][k] != nullptr) << c << " " << k;
                for (int s = doc->m_nStepCount[c][k]; s < MAX_STEPS; ++s) ASSERT_FALSE(doc->m_pStep[c][k][s]);
            }
            for (int p = 0; p < MAX_CPU_PATTERNS; ++p) {
                ASSERT_EQ(p < doc->m_nCpuPatternCount[c], doc->m_pCpuPattern[c][p] != nullptr)
                    << c << " " << p;
                for (int i = doc->m_nCpuItemCount[c][p]; i < MAX_CPU_ITEMS; ++i)
                    ASSERT_FALSE(doc->m_pCpuItem[c][p][i]);
            }
        }
        for (int c = doc->m_nCharacterCount; c < MAX_CHARACTERS; ++c) ASSERT_FALSE(doc->m_pCharacter[c]);
        for (int i = doc->m_nCounterCount; i < MAX_COUNTERS; ++i) ASSERT_FALSE(doc->m_pCounter[i]);
        for (int i = doc->m_nStatusObjectCount; i < MAX_STATUS_OBJECTS; ++i)
            ASSERT_FALSE(doc->m_pStatusObject[i]);
    }

    // A bad file between two good ones changes nothing and spoils nothing.
    const std::string badPath = TempPath("cut.nrd");
    const std::string largeBytes = ReadFile(largePath);
    { std::ofstream(badPath, std::ios::binary) << largeBytes.substr(0, largeBytes.size() - 8); }
    EXPECT_EQ(OpenWorkFile(*doc, badPath), WorkFileStatus::READ_ERROR);
    // The last good file opened in the loop was the small one, so that is what the document must
    // still hold after the refusal.
    EXPECT_EQ(*WorkFileBytes(*doc), *WorkFileBytes(*small));
    ASSERT_EQ(OpenWorkFile(*doc, largePath), WorkFileStatus::OK);
    EXPECT_EQ(*WorkFileBytes(*doc), *WorkFileBytes(*large));
    for (const std::string& path : {smallPath, largePath, badPath}) std::filesystem::remove(path);
}

// The file of a document without any character or record has a fixed layout,
// so each count can be damaged at its own place.
TEST(WorkFile, CountsOutOfRangeOrCutFilesAreRefused) {
    // With every string empty and every count zero, each name takes one byte and each count four,
    // so the offsets are plain sums: CHARACTERS is 80, COUNTERS 89, ACTIONS 193 and FRAME_COUNTS
    // 1221. The name and count tables are written at full size whatever is in use, for example 5 *
    // 500 = 2500 command names.
    constexpr size_t CHARACTERS = 55 + 1 + 24;           // header, empty folder, basic data
    constexpr size_t COUNTERS = CHARACTERS + 4 + 5;      // + 5 empty names
    constexpr size_t ACTIONS = COUNTERS + 4 + 100;       // + 100 empty names
    constexpr size_t FRAME_COUNTS = ACTIONS + 4 + 1024;  // + 1024 empty names
    constexpr size_t COMMAND_COUNTS = FRAME_COUNTS + 4 * 1024;
    constexpr size_t STEP_COUNTS = COMMAND_COUNTS + 4 * 5 + 2500;
    constexpr size_t STATUS_OBJECTS = STEP_COUNTS + 4 * 2500;
    constexpr size_t PATTERN_COUNTS = STATUS_OBJECTS + 4 + 5 * sizeof(CCpuSettings);
    constexpr size_t ITEM_COUNTS = PATTERN_COUNTS + 4 * 5;
    constexpr size_t END = ITEM_COUNTS + 4 * 5120 + 5120;
    const std::string empty = *WorkFileBytes(*std::make_unique<CNadriDoc>());
    // This ties the offsets to the real writer. If a table or a record changes size, the test
    // stops here instead of damaging the wrong places below.
    ASSERT_EQ(empty.size(), END);

    struct Change {
        size_t at;
        int32_t value;
    };
    // Some cases set a parent count as well, so that the child count has an owner: 501 frames are
    // given to action 0 only after the action count is raised to 1. A single pattern in slot 4 is
    // within range even without characters, and that file is refused because the pattern's record
    // is not there.
    struct Case {
        const char* what;
        std::vector<Change> changes;
        size_t cutTo;  // 0: not cut
        WorkFileStatus expected;
    } cases[] = {
        {"the file as written", {}, 0, WorkFileStatus::OK},
        {"a 101st counter", {{COUNTERS, 101}}, 0, WorkFileStatus::READ_ERROR},
        {"a negative counter count", {{COUNTERS, -1}}, 0, WorkFileStatus::READ_ERROR},
        {"a 1025th action", {{ACTIONS, 1025}}, 0, WorkFileStatus::READ_ERROR},
        {"a 501st frame", {{ACTIONS, 1}, {FRAME_COUNTS, 501}}, 0, WorkFileStatus::READ_ERROR},
        {"frames of no action", {{FRAME_COUNTS + 4 * 7, 1}}, 0, WorkFileStatus::READ_ERROR},
        {"commands of no character", {{COMMAND_COUNTS + 4 * 2, 1}}, 0, WorkFileStatus::READ_ERROR},
        {"a 501st command", {{CHARACTERS, 1}, {COMMAND_COUNTS, 501}}, 0, WorkFileStatus::READ_ERROR},
        {"steps of no command", {{STEP_COUNTS + 4 * 3, 1}}, 0, WorkFileStatus::READ_ERROR},
        {"an 11th status object", {{STATUS_OBJECTS, 11}}, 0, WorkFileStatus::READ_ERROR},
        {"a 1025th pattern", {{PATTERN_COUNTS + 4, 1025}}, 0, WorkFileStatus::READ_ERROR},
        {"a 101st item", {{PATTERN_COUNTS, 1}, {ITEM_COUNTS, 101}}, 0, WorkFileStatus::READ_ERROR},
        {"items of no pattern", {{ITEM_COUNTS + 4 * 1024 * 4 + 4 * 9, 1}}, 0, WorkFileStatus::READ_ERROR},
        {"a pattern the file does not hold", {{PATTERN_COUNTS + 4 * 4, 1}}, 0, WorkFileStatus::READ_ERROR},
        {"cut in the header", {}, 30, WorkFileStatus::READ_ERROR},
        {"cut in the basic data", {}, CHARACTERS - 3, WorkFileStatus::READ_ERROR},
        {"cut in the action names", {}, ACTIONS + 500, WorkFileStatus::READ_ERROR},
        {"cut in the computer-play blocks", {}, PATTERN_COUNTS - 100, WorkFileStatus::READ_ERROR},
        {"cut before the last name", {}, END - 1, WorkFileStatus::READ_ERROR},
    };
    const std::string path = TempPath("counts.nrd");
    for (const Case& c : cases) {
        std::string bytes = empty;
        for (const Change& change : c.changes) std::memcpy(&bytes[change.at], &change.value, 4);
        if (c.cutTo) bytes.resize(c.cutTo);
        { std::ofstream(path, std::ios::binary) << bytes; }
        // The target is full while the file is empty. After a refusal its bytes must match the
        // earlier ones, and after the one accepted file its three characters must be gone.
        auto doc = FullDocument();
        const std::string before = *WorkFileBytes(*doc);
        EXPECT_EQ(OpenWorkFile(*doc, path), c.expected) << c.what;
        if (c.expected != WorkFileStatus::OK)
            EXPECT_EQ(*WorkFileBytes(*doc), before) << c.what;
        else
            EXPECT_EQ(doc->m_nCharacterCount, 0) << c.what;
    }
    std::filesystem::remove(path);
}

namespace {

// A document of more records than one block of the document's record memory
// holds comes back exactly, and edits after the open behave as on the original.
TEST(WorkFile, ADocumentLargerThanOneBlockComesBackAndStaysEditable) {
    auto source = NewDocument();
    constexpr int ACTIONS = 30;
    // The 30 actions with 500 frames each make 15000 frame records. Frame numbers stay below 1000,
    // so a * 1000 + f is unique, up to 29499 for the last frame, and a record read into the wrong
    // slot shows at once.
    for (int a = 0; a < ACTIONS; ++a) {
        source->AddAction("a" + std::to_string(a));
        for (int f = 0; f < MAX_FRAMES; ++f) {
            source->AddFrame(a, -1, f % FRAME_KIND_COUNT);
            source->m_pFrame[a][f]->picture = a * 1000 + f;
        }
    }
    for (int k = 0; k < 40; ++k) {
        source->AddCommand(0, -1, "k" + std::to_string(k));
        for (int s = 0; s < 30; ++s) source->AddStep(0, k, -1);
    }
    // Guards the premise of the test: if the block size grew past these frames, the document would
    // fit in one block and the rest would pass without testing anything.
    ASSERT_GT(sizeof(CActionFrame) * ACTIONS * MAX_FRAMES, fighterdata::RecordArena::BLOCK);
    const std::string path = TempPath("blocks.nrd");
    ASSERT_EQ(SaveWorkFile(*source, path), WorkFileStatus::OK);

    auto doc = NewDocument();
    ASSERT_EQ(OpenWorkFile(*doc, path), WorkFileStatus::OK);
    EXPECT_EQ(*WorkFileBytes(*doc), *WorkFileBytes(*source));
    for (int a = 0; a < ACTIONS; ++a)
        for (int f = 0; f < MAX_FRAMES; ++f)
            ASSERT_EQ(doc->m_pFrame[a][f]->picture, a * 1000 + f) << a << " " << f;

    // The same edits run on the opened document and on the one built by hand, so any difference
    // afterwards comes from how the opened records are held. Action 3 already has MAX_FRAMES
    // frames, so one is deleted before another is added.
    for (CNadriDoc* d : {doc.get(), source.get()}) {
        d->DeleteFrame(3, 10);
        d->AddFrame(3, 0, FRAME_GOTO);
        d->CopyAction(7, "copy");
        d->DeleteAction(0);
        d->DeleteStep(0, 5, 2);
        d->AddStep(0, 5, 1);
    }
    EXPECT_EQ(*WorkFileBytes(*doc), *WorkFileBytes(*source));
    // CopyAction put the copy of action 7 at index 30, and deleting action 0 moved everything down
    // by one. Index 29 is now the copy and index 6 its source, and the two must own separate frame
    // records.
    EXPECT_NE(doc->m_pFrame[ACTIONS - 1][0].get(), doc->m_pFrame[6][0].get());

    // Emptied, the document takes new records again.
    ASSERT_TRUE(doc->OnNewDocument());
    // Adding after the reset shows that the document's record memory can be used again once all
    // its earlier records are gone.
    doc->AddAction("fresh");
    doc->AddFrame(0, -1, FRAME_SOUND);
    EXPECT_EQ(doc->m_nCharacterCount, 1);
    EXPECT_EQ(doc->m_pFrame[0][0]->kind, FRAME_SOUND);
    std::filesystem::remove(path);
}

}  // namespace
