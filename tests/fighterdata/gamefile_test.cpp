/*
 * Checks the game file format from both ends: what the writer emits for an editor document, and
 * what the parser keeps from bytes that may be cut short, out of order or over a limit. A file is
 * a run of 4-byte tags, most of them followed by a raw record, and a record belongs to the latest
 * parent before it. Writer tests build a CNadriDoc and turn it into bytes with GameFileBytes;
 * parser tests compose bytes by hand with FileBuilder, which can produce orders that the document
 * helpers here do not. The fixture at the end repeats the work on real files, where replacing a
 * target and cleaning up also matter.
 */
#include "fighterdata/GameFile.h"
#include "fighterdata/GameFileWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fighterdata/ByteIO.h"
#include "fighterdata/NadriDoc.h"

namespace {

using fighterdata::ByteReader;
using fighterdata::ByteWriter;
using fighterdata::GameFileContents;
using fighterdata::ParseGameFile;

// Bytes that follow each tag. A command list is a bare tag, so its size is 0. The header and the
// end tag have no entry because TagsOf handles them itself.
const std::map<int32_t, size_t> RECORD_SIZE = {{TAG_ACTION, sizeof(CAction)},
                                               {TAG_FRAME, sizeof(CActionFrame)},
                                               {TAG_CHARACTER, sizeof(CCharacter)},
                                               {TAG_COUNTER, sizeof(CCounter)},
                                               {TAG_COMMAND_LIST, 0},
                                               {TAG_COMMAND, sizeof(CCommand)},
                                               {TAG_STEP, sizeof(CCommandStep)},
                                               {TAG_OBJECT, sizeof(CStatusObject)},
                                               {TAG_CPU_SETTINGS, sizeof(CCpuSettings)},
                                               {TAG_CPU_PATTERN, sizeof(CCpuPattern)},
                                               {TAG_CPU_ITEM, sizeof(CCpuPatternItem)}};

// The tags of a well-formed file, header first, end tag last.
std::vector<int32_t> TagsOf(const std::string& bytes) {
    // The header is read before the loop because its tag has the same value as the end tag, 0;
    // only its place at the front tells them apart. Read inside the loop, it would stop the walk
    // at once.
    ByteReader in(bytes);
    std::vector<int32_t> tags;
    int32_t tag;
    EXPECT_TRUE(in.Int(tag));
    tags.push_back(tag);
    EXPECT_TRUE(in.Skip(sizeof(CBasicData)));
    while (in.Int(tag)) {
        tags.push_back(tag);
        if (tag == TAG_END) break;
        EXPECT_TRUE(RECORD_SIZE.count(tag)) << "tag " << tag;
        // Skipping the exact record size lands on the next tag. An unlisted tag is first reported
        // by the check above, then at() throws, so the walk does not go on from a wrong position.
        EXPECT_TRUE(in.Skip(RECORD_SIZE.at(tag)));
    }
    // Holds only when the end tag was the last thing in the file; a wrong size in the table or
    // trailing data shows up here.
    EXPECT_EQ(in.Left(), 0u) << "bytes after the end tag";
    return tags;
}

// OnNewDocument has to run before anything is added. It leaves the document with one character, so
// the first AddCharacter in a test creates index 1.
std::unique_ptr<CNadriDoc> NewDocument() {
    auto doc = std::make_unique<CNadriDoc>();
    doc->OnNewDocument();
    return doc;
}

// The expected order is header, characters, counters, actions with their frames, one command list
// per character, then one CPU block per character.
TEST(GameFileWriter, TwoCharacterFighterInTheEditorsOrder) {
    auto doc = NewDocument();
    doc->AddCharacter("second");
    for (const char* name : {"a", "b", "c"}) doc->AddCounter(name);
    doc->AddAction("walk");
    for (int f = 0; f < 4; ++f) doc->AddFrame(0, -1, FRAME_MOTION);
    doc->AddCommand(0, -1, "fireball");
    doc->AddStep(0, 0, -1);
    doc->AddStep(0, 0, -1);

    // Read in groups: 0 header; 3 3 characters; 4 4 4 counters; 1 action with its four 2 frames; 5
    // list, 6 command, 7 7 steps; 5 the second character's empty list; 9 9 CPU blocks; 0 end. The
    // empty list still gets its tag, since the position of a list says whose it is.
    const std::vector<int32_t> expected = {0, 3, 3, 4, 4, 4, 1, 2, 2, 2, 2, 5, 6, 7, 7, 5, 9, 9, 0};
    EXPECT_EQ(TagsOf(fighterdata::GameFileBytes(*doc)), expected);
}

// Builds a document with a recognisable value in every list.
std::unique_ptr<CNadriDoc> RichDocument() {
    // Nested items hang under index 1 of their parent list while index 0 stays empty, so a child
    // attached to the wrong action, list or block is noticed when read back.
    auto doc = NewDocument();
    doc->AddCharacter("two");
    doc->m_pCharacter[1]->neutralAction = 7;
    doc->m_Basic.maxHp = 900;
    doc->AddCounter("gauge");
    doc->m_pCounter[0]->maximum = 50;
    doc->AddAction("a0");
    doc->AddAction("a1");
    doc->AddFrame(1, -1, FRAME_GOTO);
    doc->m_pFrame[1][0]->gotoTarget.action = 0;
    doc->AddCommand(1, -1, "c");
    doc->m_pCommand[1][0]->timeLimit = 12;
    doc->AddStep(1, 0, -1);
    doc->m_pStep[1][0][0]->required.state[INPUT_BUTTON1] = BUTTON_PRESSED;
    doc->AddStatusObject(-1, STATUS_HBAR);
    doc->AddCpuPattern(1, "p");
    doc->m_pCpuPattern[1][0]->rate = 5000;
    doc->AddCpuItem(1, 0, 1);
    doc->m_CpuSettings[1].distance = 300;
    return doc;
}

// A round trip in memory: each value set in RichDocument must come back at the same index, and the
// parents left empty must come back empty rather than vanish.
TEST(GameFileReader, ReadsBackWhatTheEditorWrites) {
    auto doc = RichDocument();
    const GameFileContents file = ParseGameFile(fighterdata::GameFileBytes(*doc));

    EXPECT_EQ(file.basic.maxHp, 900);
    ASSERT_EQ(file.characters.size(), 2u);
    // Compares the whole record, so a field that no other check names is covered too.
    EXPECT_EQ(std::memcmp(&file.characters[1], doc->m_pCharacter[1].get(), sizeof(CCharacter)), 0);
    ASSERT_EQ(file.counters.size(), 1u);
    EXPECT_EQ(file.counters[0].maximum, 50);
    ASSERT_EQ(file.actions.size(), 2u);
    EXPECT_TRUE(file.actions[0].frames.empty());
    ASSERT_EQ(file.actions[1].frames.size(), 1u);
    EXPECT_EQ(std::memcmp(&file.actions[1].frames[0], doc->m_pFrame[1][0].get(), sizeof(CActionFrame)), 0)
        << "all 160 integers of a frame reach the game";
    ASSERT_EQ(file.commandLists.size(), 2u);
    // The first character's empty list must keep its place; if it were left out, the second
    // character's commands would move to index 0.
    EXPECT_TRUE(file.commandLists[0].empty());
    ASSERT_EQ(file.commandLists[1].size(), 1u);
    EXPECT_EQ(file.commandLists[1][0].command.timeLimit, 12);
    ASSERT_EQ(file.commandLists[1][0].steps.size(), 1u);
    EXPECT_EQ(file.commandLists[1][0].steps[0].required.state[INPUT_BUTTON1], BUTTON_PRESSED);
    ASSERT_EQ(file.statusObjects.size(), 1u);
    EXPECT_EQ(file.statusObjects[0].kind, STATUS_HBAR);
    ASSERT_EQ(file.cpuBlocks.size(), 2u);
    EXPECT_EQ(file.cpuBlocks[1].settings.distance, 300);
    // Block 0 was never edited, so this shows that a default of NONE survives the trip and is not
    // turned into 0.
    EXPECT_EQ(file.cpuBlocks[0].settings.lineMoveAction, NONE);
    ASSERT_EQ(file.cpuBlocks[1].patterns.size(), 1u);
    EXPECT_EQ(file.cpuBlocks[1].patterns[0].pattern.rate, 5000);
    ASSERT_EQ(file.cpuBlocks[1].patterns[0].items.size(), 1u);
    EXPECT_EQ(file.cpuBlocks[1].patterns[0].items[0].action, 1);
}

// A hand-made game file.
class FileBuilder {
  public:
    // Each built file starts with a complete header. The picture count of 3 lets a test tell a
    // header that was read from one left at its default of 0.
    FileBuilder() {
        out_.Int(TAG_BASIC);
        CBasicData basic;
        basic.pictureCount = 3;
        out_.Raw(basic);
    }
    // Writes the tag and then the record's bytes as they lie in memory. Nothing checks that the
    // tag suits the record or that a parent came before; the caller must pair them correctly.
    template <typename Record>
    FileBuilder& Add(int32_t tag, const Record& record) {
        out_.Int(tag);
        out_.Raw(record);
        return *this;
    }
    FileBuilder& Tag(int32_t tag) {
        out_.Int(tag);
        return *this;
    }
    // For tags without a record, such as a run of empty command lists.
    FileBuilder& Repeat(int times, int32_t tag) {
        for (int i = 0; i < times; ++i) Tag(tag);
        return *this;
    }
    // Writes the same record again and again, which is how the limit cases go one past a maximum.
    template <typename Record>
    FileBuilder& Repeat(int times, int32_t tag, Record record) {
        for (int i = 0; i < times; ++i) Add(tag, record);
        return *this;
    }
    // The four zero bytes are the end tag as an integer. The length is given because a string made
    // from the literal alone would stop at its first zero byte and come out empty.
    std::string End() { return out_.bytes() + std::string("\0\0\0\0", 4); }
    // Gives the file without an end tag, less the last bytes. Cut(0) therefore keeps every record
    // whole and only lacks the end. The number dropped must not exceed the size, or the unsigned
    // subtraction wraps and nothing is cut.
    std::string Cut(size_t dropped) { return out_.bytes().substr(0, out_.bytes().size() - dropped); }

  private:
    ByteWriter out_;
};

// The marker goes into walkAction so that a test can tell which of several characters were kept.
CCharacter Character(int32_t kind, int32_t marker) {
    CCharacter c;
    c.kind = kind;
    c.walkAction = marker;
    return c;
}

// Every other field keeps the value the constructor gives it.
CAction Action(int32_t level) {
    CAction a;
    a.level = level;
    return a;
}

// The limit cases count frames and do not look at their kind.
CActionFrame Frame(int32_t kind) {
    CActionFrame f;
    f.kind = kind;
    return f;
}

// Data may stop after a whole record, inside a record, inside a tag or inside the header. Each
// time the parser returns what was complete by then and reports no error.
TEST(GameFileReader, EndsAtAShortReadAsAtTheEndTag) {
    const std::string noEnd =
        FileBuilder().Add(TAG_CHARACTER, Character(0, 1)).Add(TAG_ACTION, Action(4)).Cut(0);
    GameFileContents file = ParseGameFile(noEnd);
    EXPECT_EQ(file.basic.pictureCount, 3);
    EXPECT_EQ(file.characters.size(), 1u);
    EXPECT_EQ(file.actions.size(), 1u);

    // The cut frame is dropped; what came before stays.
    const std::string cutFrame =
        FileBuilder().Add(TAG_ACTION, Action(4)).Add(TAG_FRAME, Frame(FRAME_MOTION)).Cut(100);
    // A frame is 160 integers, or 640 bytes, so cutting 100 leaves its tag and 540 bytes. The
    // action before it must stay, without a half-filled frame.
    file = ParseGameFile(cutFrame);
    ASSERT_EQ(file.actions.size(), 1u);
    EXPECT_TRUE(file.actions[0].frames.empty());

    // Half a tag: two of its four bytes. The length is explicit again because the second byte is
    // zero.
    const std::string cutTag = FileBuilder().Add(TAG_COUNTER, CCounter()).Cut(0) + std::string("\1\0", 2);
    EXPECT_EQ(ParseGameFile(cutTag).counters.size(), 1u);

    // The header record is six integers, 24 bytes, of which 14 remain. None of them may reach the
    // result, so the picture count is 0 and not the 3 that was written.
    file = ParseGameFile(FileBuilder().Cut(10));
    EXPECT_EQ(file.basic.pictureCount, 0) << "a cut header reads as nothing";
    EXPECT_TRUE(ParseGameFile(std::string()).characters.empty());
}

// The parser cannot know the size of a record it has no tag for, so it steps over the tag alone.
// Here 12 is ignored and the next integer is already the counter's tag; -5 shows that negative
// values are treated the same way.
TEST(GameFileReader, SkipsAnUnknownTagAsFourBytes) {
    const std::string bytes =
        FileBuilder().Tag(12).Add(TAG_COUNTER, CCounter{1, 2, 3}).Tag(-5).Tag(TAG_COMMAND_LIST).End();
    const GameFileContents file = ParseGameFile(bytes);
    ASSERT_EQ(file.counters.size(), 1u);
    EXPECT_EQ(file.counters[0].minimum, 3);
    EXPECT_EQ(file.commandLists.size(), 1u);
}

// Characters of another kind are dropped without using up an index. Of the markers 10, 11, 12 and
// 13 only 11 and 13 remain, and they become characters 0 and 1.
TEST(GameFileReader, NumbersOnlyCharactersOfKindZero) {
    const std::string bytes = FileBuilder()
                                  .Add(TAG_CHARACTER, Character(2, 10))
                                  .Add(TAG_CHARACTER, Character(0, 11))
                                  .Add(TAG_CHARACTER, Character(NONE, 12))
                                  .Add(TAG_CHARACTER, Character(0, 13))
                                  .End();
    const GameFileContents file = ParseGameFile(bytes);
    ASSERT_EQ(file.characters.size(), 2u);
    EXPECT_EQ(file.characters[0].walkAction, 11);
    EXPECT_EQ(file.characters[1].walkAction, 13);
}

// Each case ends the file with a record that must attach to something kept.
struct DroppedCase {
    const char* name;
    std::string bytes;
    // Measures what the parser kept. A plain function pointer is enough because the lambdas
    // capture nothing. Many use at(), which throws if the parent itself was lost.
    size_t (*kept)(const GameFileContents&);
    // Some cases pack two counts into one number as parents * 1000 + children. With 1024 actions
    // and no frame on the last one that is 1024000; a frame attached there by mistake would give
    // 1024001.
    size_t expected;
};

std::vector<DroppedCase> DroppedCases() {
    // Default records will do, since the cases compare counts and not contents.
    CCpuSettings block;
    CCpuPattern pattern;
    CCpuPatternItem item;
    CCommandStep step;
    // Four situations recur: a child before any parent, one record past a limit, a child of a
    // parent that was itself dropped, and a child after a new parent of a higher level. In the
    // last two the child must be dropped as well, not given to the last parent that was kept.
    return {
        {"frame before any action", FileBuilder().Add(TAG_FRAME, Frame(0)).Add(TAG_ACTION, Action(0)).End(),
         [](const GameFileContents& f) { return f.actions.at(0).frames.size(); }, 0},
        {"frames of a 1025th action",
         FileBuilder()
             .Repeat(MAX_ACTIONS, TAG_ACTION, Action(1))
             .Add(TAG_ACTION, Action(2))
             .Add(TAG_FRAME, Frame(0))
             .End(),
         [](const GameFileContents& f) { return f.actions.size() * 1000 + f.actions.back().frames.size(); },
         MAX_ACTIONS * 1000},
        {"a 501st frame",
         FileBuilder().Add(TAG_ACTION, Action(0)).Repeat(MAX_FRAMES + 1, TAG_FRAME, Frame(0)).End(),
         [](const GameFileContents& f) { return f.actions.at(0).frames.size(); }, MAX_FRAMES},
        {"a 6th character", FileBuilder().Repeat(MAX_CHARACTERS + 1, TAG_CHARACTER, Character(0, 0)).End(),
         [](const GameFileContents& f) { return f.characters.size(); }, MAX_CHARACTERS},
        {"a 101st counter", FileBuilder().Repeat(MAX_COUNTERS + 1, TAG_COUNTER, CCounter()).End(),
         [](const GameFileContents& f) { return f.counters.size(); }, MAX_COUNTERS},
        {"an 11th status object",
         FileBuilder().Repeat(MAX_STATUS_OBJECTS + 1, TAG_OBJECT, CStatusObject()).End(),
         [](const GameFileContents& f) { return f.statusObjects.size(); }, MAX_STATUS_OBJECTS},
        {"command before any list", FileBuilder().Add(TAG_COMMAND, CCommand()).Tag(TAG_COMMAND_LIST).End(),
         [](const GameFileContents& f) { return f.commandLists.at(0).size(); }, 0},
        {"commands of a 6th list",
         FileBuilder().Repeat(6, TAG_COMMAND_LIST).Add(TAG_COMMAND, CCommand()).End(),
         [](const GameFileContents& f) {
             // back() is the fifth list. The command follows the sixth, which was dropped, so the
             // result is 5 * 1000 + 0.
             return f.commandLists.size() * 1000 + f.commandLists.back().size();
         },
         MAX_COMMAND_LISTS * 1000},
        {"a 501st command",
         FileBuilder().Tag(TAG_COMMAND_LIST).Repeat(MAX_COMMANDS + 1, TAG_COMMAND, CCommand()).End(),
         [](const GameFileContents& f) { return f.commandLists.at(0).size(); }, MAX_COMMANDS},
        {"steps of a 501st command",
         FileBuilder()
             .Tag(TAG_COMMAND_LIST)
             .Repeat(MAX_COMMANDS + 1, TAG_COMMAND, CCommand())
             .Add(TAG_STEP, step)
             .End(),
         [](const GameFileContents& f) { return f.commandLists.at(0).back().steps.size(); }, 0},
        {"step of a new list before its first command",
         FileBuilder()
             .Tag(TAG_COMMAND_LIST)
             .Add(TAG_COMMAND, CCommand())
             .Tag(TAG_COMMAND_LIST)
             .Add(TAG_STEP, step)
             .End(),
         [](const GameFileContents& f) { return f.commandLists.at(0).at(0).steps.size(); }, 0},
        {"a 101st step",
         FileBuilder()
             .Tag(TAG_COMMAND_LIST)
             .Add(TAG_COMMAND, CCommand())
             .Repeat(MAX_STEPS + 1, TAG_STEP, step)
             .End(),
         [](const GameFileContents& f) { return f.commandLists.at(0).at(0).steps.size(); }, MAX_STEPS},
        {"pattern before any block",
         FileBuilder().Add(TAG_CPU_PATTERN, pattern).Add(TAG_CPU_SETTINGS, block).End(),
         [](const GameFileContents& f) { return f.cpuBlocks.at(0).patterns.size(); }, 0},
        {"patterns of a 6th block",
         FileBuilder().Repeat(6, TAG_CPU_SETTINGS, block).Add(TAG_CPU_PATTERN, pattern).End(),
         [](const GameFileContents& f) {
             // The same rule for CPU blocks: the pattern after the dropped sixth block must not
             // land in the fifth, which gives 5000.
             return f.cpuBlocks.size() * 1000 + f.cpuBlocks.back().patterns.size();
         },
         MAX_CPU_BLOCKS * 1000},
        {"items of a 1025th pattern",
         FileBuilder()
             .Add(TAG_CPU_SETTINGS, block)
             .Repeat(MAX_CPU_PATTERNS + 1, TAG_CPU_PATTERN, pattern)
             .Add(TAG_CPU_ITEM, item)
             .End(),
         [](const GameFileContents& f) {
             // The item follows pattern 1025, which was dropped, so pattern 1024 must stay empty:
             // 1024 * 1000 + 0.
             return f.cpuBlocks.at(0).patterns.size() * 1000 + f.cpuBlocks.at(0).patterns.back().items.size();
         },
         MAX_CPU_PATTERNS * 1000},
        {"item of a new block before its first pattern",
         FileBuilder()
             .Add(TAG_CPU_SETTINGS, block)
             .Add(TAG_CPU_PATTERN, pattern)
             .Add(TAG_CPU_SETTINGS, block)
             .Add(TAG_CPU_ITEM, item)
             .End(),
         [](const GameFileContents& f) { return f.cpuBlocks.at(0).patterns.at(0).items.size(); }, 0},
        {"a 101st item",
         FileBuilder()
             .Add(TAG_CPU_SETTINGS, block)
             .Add(TAG_CPU_PATTERN, pattern)
             .Repeat(MAX_CPU_ITEMS + 1, TAG_CPU_ITEM, item)
             .End(),
         [](const GameFileContents& f) { return f.cpuBlocks.at(0).patterns.at(0).items.size(); },
         MAX_CPU_ITEMS},
    };
}

TEST(GameFileReader, DropsRecordsPastALimitOrWithNothingToAttachTo) {
    for (const DroppedCase& c : DroppedCases()) {
        // Adds the case name to a failure, as all cases share the one check below.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kept(ParseGameFile(c.bytes)), c.expected);
    }
}

// The stored child counts and slots must be cleared on reading, whatever the file holds, because
// the children are collected from the records that follow. All other fields must keep the file's
// values.
TEST(GameFileReader, StartsBlocksAndPatternsWithNoChildren) {
    // Fills every integer with 77, so a cleared field and a kept one cannot be confused. The cast
    // to void* states that overwriting an object with a constructor byte by byte is intended.
    std::vector<int32_t> ints(sizeof(CCpuSettings) / 4, 77);
    CCpuSettings block;
    std::memcpy(static_cast<void*>(&block), ints.data(), sizeof block);
    CCpuPattern pattern;
    std::vector<int32_t> patternInts(sizeof(CCpuPattern) / 4, 55);
    std::memcpy(static_cast<void*>(&pattern), patternInts.data(), sizeof pattern);

    const GameFileContents file =
        ParseGameFile(FileBuilder().Add(TAG_CPU_SETTINGS, block).Add(TAG_CPU_PATTERN, pattern).End());
    const CCpuSettings& read = file.cpuBlocks.at(0).settings;
    EXPECT_EQ(read.patternCount, 0);
    EXPECT_EQ(read.patterns[0], 0);
    EXPECT_EQ(read.patterns[MAX_CPU_PATTERNS - 1], 0);
    EXPECT_EQ(read.targetRule, 77);
    EXPECT_EQ(read.reserved[95], 77);
    const CCpuPattern& readPattern = file.cpuBlocks.at(0).patterns.at(0).pattern;
    EXPECT_EQ(readPattern.itemCount, 0);
    EXPECT_EQ(readPattern.items[99], 0);
    // The rate lies between the item count and the item slots, so clearing from the count to the
    // end of the record in one go would lose it.
    EXPECT_EQ(readPattern.rate, 55);
    EXPECT_EQ(readPattern.box[3], 55);
}

// Gives each test an empty directory of its own, so tests can count the entries to find stray
// files.
class GameFileOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("gamefile_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed and test name can repeat from one run to the next, so leftovers are removed
        // first; they would upset the entry counts.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    // Runs after a failed ASSERT too, so the directory does not outlive the test.
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(GameFileOnDisk, WritesAndReadsAFile) {
    auto doc = RichDocument();
    const std::string path = (dir_ / "SetUp.kyv").string();
    // An existing file has to be replaced. The stream is a temporary and closes at the end of this
    // statement, before the writer starts.
    std::ofstream(path) << "old";
    ASSERT_TRUE(fighterdata::WriteGameFile(*doc, path));
    const std::optional<GameFileContents> file = fighterdata::ReadGameFile(path);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->characters.size(), 2u);
    // Counts the directory's entries; {} stands for the end iterator. Only SetUp.kyv may be there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary left";
}

TEST_F(GameFileOnDisk, ReportsAFailedWriteAndKeepsWhatWasThere) {
    auto doc = NewDocument();
    EXPECT_FALSE(fighterdata::WriteGameFile(*doc, (dir_ / "missing" / "SetUp.kyv").string()));

    // A target that cannot be replaced stays as it was, with nothing left beside it.
    const std::filesystem::path target = dir_ / "SetUp.kyv";
    // A directory with something in it cannot be replaced by a file, which makes the write fail at
    // its target although the parent directory exists.
    std::filesystem::create_directory(target);
    std::ofstream(target / "inside") << "kept";
    EXPECT_FALSE(fighterdata::WriteGameFile(*doc, target.string()));
    EXPECT_TRUE(std::filesystem::exists(target / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);

    // A file that cannot be opened gives no value at all, unlike an empty input to ParseGameFile,
    // which gives empty contents.
    EXPECT_FALSE(fighterdata::ReadGameFile((dir_ / "none.kyv").string()).has_value());
}

}  // namespace
