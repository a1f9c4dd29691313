// The game file's reader: any bytes give contents within every limit, the file
// read from disk gives the same, and the contents written out again as a game
// file read back to exactly the same records.
#include <cstring>

#include "fighterdata/GameFile.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace fighterdata;

// Turns input bytes into game file contents, checks their counts, and compares contents by writing
// them back to a tag stream. Write is the measure of equality here: two results count as the same
// when their streams match byte for byte, so a field left out of Write would go unchecked. The
// parse of the raw input, of the written stream and of the disk copy must all end in one stream.
void PutInt(std::string& out, int32_t v) {
    // Lowest byte first: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
}

// Copies the record's memory as it stands, so Record must be trivially copyable. No length is
// written; the tag alone tells which record follows.
template <typename Record>
void PutRecord(std::string& out, int32_t tag, const Record& record) {
    PutInt(out, tag);
    out.append(reinterpret_cast<const char*>(&record), sizeof record);
}

// The contents as the tag stream they came from, in the order they attach.
std::string Write(const GameFileContents& c) {
    std::string out;
    PutRecord(out, TAG_BASIC, c.basic);
    for (const CCharacter& character : c.characters) PutRecord(out, TAG_CHARACTER, character);
    for (const CCounter& counter : c.counters) PutRecord(out, TAG_COUNTER, counter);
    for (const GameFileAction& action : c.actions) {
        // Frames carry no action number: each belongs to the action written before it, so the
        // nesting order must stay.
        PutRecord(out, TAG_ACTION, action.action);
        for (const CActionFrame& frame : action.frames) PutRecord(out, TAG_FRAME, frame);
    }
    for (const std::vector<GameFileCommand>& list : c.commandLists) {
        // A bare tag without a record, which keeps an empty list in the stream.
        PutInt(out, TAG_COMMAND_LIST);
        for (const GameFileCommand& command : list) {
            PutRecord(out, TAG_COMMAND, command.command);
            for (const CCommandStep& step : command.steps) PutRecord(out, TAG_STEP, step);
        }
    }
    for (const CStatusObject& object : c.statusObjects) PutRecord(out, TAG_OBJECT, object);
    for (const GameFileCpuBlock& block : c.cpuBlocks) {
        PutRecord(out, TAG_CPU_SETTINGS, block.settings);
        for (const GameFileCpuPattern& pattern : block.patterns) {
            PutRecord(out, TAG_CPU_PATTERN, pattern.pattern);
            for (const CCpuPatternItem& item : pattern.items) PutRecord(out, TAG_CPU_ITEM, item);
        }
    }
    PutInt(out, TAG_END);
    return out;
}

void CheckLimits(const GameFileContents& c) {
    FUZZ_CHECK(c.characters.size() <= MAX_CHARACTERS);
    for (const CCharacter& character : c.characters) FUZZ_CHECK(character.kind == 0);
    FUZZ_CHECK(c.counters.size() <= MAX_COUNTERS);
    FUZZ_CHECK(c.actions.size() <= MAX_ACTIONS);
    for (const GameFileAction& action : c.actions) FUZZ_CHECK(action.frames.size() <= MAX_FRAMES);
    FUZZ_CHECK(c.commandLists.size() <= MAX_COMMAND_LISTS);
    for (const std::vector<GameFileCommand>& list : c.commandLists) {
        FUZZ_CHECK(list.size() <= MAX_COMMANDS);
        for (const GameFileCommand& command : list) FUZZ_CHECK(command.steps.size() <= MAX_STEPS);
    }
    FUZZ_CHECK(c.statusObjects.size() <= MAX_STATUS_OBJECTS);
    FUZZ_CHECK(c.cpuBlocks.size() <= MAX_CPU_BLOCKS);
    for (const GameFileCpuBlock& block : c.cpuBlocks) {
        // The count inside the record must be 0 after parsing; the vector's size is the real
        // number.
        FUZZ_CHECK(block.settings.patternCount == 0);
        FUZZ_CHECK(block.patterns.size() <= MAX_CPU_PATTERNS);
        for (const GameFileCpuPattern& pattern : block.patterns) {
            FUZZ_CHECK(pattern.pattern.itemCount == 0);
            FUZZ_CHECK(pattern.items.size() <= MAX_CPU_ITEMS);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    const GameFileContents contents = ParseGameFile(bytes);
    CheckLimits(contents);

    // Every record is compared byte for byte through the written stream.
    const std::string written = Write(contents);
    // Compared with written and not with the input, since arbitrary bytes need not form a
    // well-made stream.
    FUZZ_CHECK(Write(ParseGameFile(written)) == written);

    const std::filesystem::path path = fuzz::ScratchFolder() / "fighter.kyv";
    fuzz::WriteFile(path, bytes);
    const std::optional<GameFileContents> fromDisk = ReadGameFile(path.string());
    // The file was just written, so a missing result fails too, even for empty input.
    FUZZ_CHECK(fromDisk && Write(*fromDisk) == written);
    return 0;
}
