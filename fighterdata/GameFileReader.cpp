#include <utility>

#include "fighterdata/ByteIO.h"
#include "fighterdata/GameFile.h"
#include "fighterdata/ReplaceFile.h"

namespace fighterdata {

namespace {

// Walks the tag stream. Each `...Open` flag says whether the last record of
// its kind was kept, so that what attaches to a dropped record is dropped too.
class TagStreamReader {
  public:
    explicit TagStreamReader(std::string_view bytes) : in_(bytes) {}

    GameFileContents Read() {
        int32_t ignored;
        CBasicData basic;
        if (!in_.Int(ignored) || !in_.Raw(basic)) return std::move(contents_);
        contents_.basic = basic;
        // Guard: a short read anywhere ends the stream as the end tag would, and
        // the record it cut is dropped; read on, a cut record would have been
        // taken with bytes it never held.
        int32_t tag;
        while (in_.Int(tag) && tag != TAG_END) {
            if (!ReadRecord(tag)) break;
        }
        return std::move(contents_);
    }

  private:
    // False when the record was cut short: the stream ends there.
    bool ReadRecord(int32_t tag) {
        switch (tag) {
            case TAG_ACTION:
                return ReadAction();
            case TAG_FRAME:
                return ReadFrame();
            case TAG_CHARACTER:
                return ReadCharacter();
            case TAG_COUNTER:
                return ReadAppended(contents_.counters, MAX_COUNTERS);
            case TAG_COMMAND_LIST:
                StartCommandList();
                return true;
            case TAG_COMMAND:
                return ReadCommand();
            case TAG_STEP:
                return ReadStep();
            case TAG_OBJECT:
                return ReadAppended(contents_.statusObjects, MAX_STATUS_OBJECTS);
            case TAG_CPU_SETTINGS:
                return ReadCpuBlock();
            case TAG_CPU_PATTERN:
                return ReadCpuPattern();
            case TAG_CPU_ITEM:
                return ReadCpuItem();
            default:
                return true;  // an unknown tag is only its own four bytes
        }
    }

    template <typename Record>
    bool ReadAppended(std::vector<Record>& list, size_t limit) {
        Record record;
        if (!in_.Raw(record)) return false;
        if (list.size() < limit) list.push_back(record);
        return true;
    }

    bool ReadAction() {
        CAction action;
        action.ResetForGame();
        if (!in_.Raw(action)) return false;
        actionOpen_ = contents_.actions.size() < MAX_ACTIONS;
        if (actionOpen_) contents_.actions.push_back({action, {}});
        return true;
    }

    bool ReadFrame() {
        CActionFrame frame;
        frame.ResetForGame();
        if (!in_.Raw(frame)) return false;
        if (actionOpen_ && contents_.actions.back().frames.size() < MAX_FRAMES)
            contents_.actions.back().frames.push_back(frame);
        return true;
    }

    // The caller makes its actor from the record (CCharacter::CopyFrom).
    bool ReadCharacter() {
        CCharacter character;
        character.ResetForGame();
        if (!in_.Raw(character)) return false;
        if (character.kind == 0 && contents_.characters.size() < MAX_CHARACTERS)
            contents_.characters.push_back(character);
        return true;
    }

    void StartCommandList() {
        listOpen_ = contents_.commandLists.size() < MAX_COMMAND_LISTS;
        if (listOpen_) contents_.commandLists.emplace_back();
        commandOpen_ = false;
    }

    bool ReadCommand() {
        CCommand command;
        command.ResetForGame();
        if (!in_.Raw(command)) return false;
        commandOpen_ = listOpen_ && contents_.commandLists.back().size() < MAX_COMMANDS;
        if (commandOpen_) contents_.commandLists.back().push_back({command, {}});
        return true;
    }

    bool ReadStep() {
        CCommandStep step;
        if (!in_.Raw(step)) return false;
        if (commandOpen_) {
            std::vector<CCommandStep>& steps = contents_.commandLists.back().back().steps;
            if (steps.size() < MAX_STEPS) steps.push_back(step);
        }
        return true;
    }

    bool ReadCpuBlock() {
        GameFileCpuBlock block;
        if (!in_.Raw(block.settings)) return false;
        block.settings.ClearBookkeeping();
        blockOpen_ = contents_.cpuBlocks.size() < MAX_CPU_BLOCKS;
        if (blockOpen_) contents_.cpuBlocks.push_back(std::move(block));
        patternOpen_ = false;
        return true;
    }

    bool ReadCpuPattern() {
        CCpuPattern pattern;
        if (!in_.Raw(pattern)) return false;
        pattern.ClearBookkeeping();
        patternOpen_ = blockOpen_ && contents_.cpuBlocks.back().patterns.size() < MAX_CPU_PATTERNS;
        if (patternOpen_) contents_.cpuBlocks.back().patterns.push_back({pattern, {}});
        return true;
    }

    // Guard: items after a dropped pattern are dropped with it; attached to the
    // last kept pattern they would have changed a pattern the file never meant.
    bool ReadCpuItem() {
        CCpuPatternItem item;
        if (!in_.Raw(item)) return false;
        if (patternOpen_) {
            std::vector<CCpuPatternItem>& items = contents_.cpuBlocks.back().patterns.back().items;
            if (items.size() < MAX_CPU_ITEMS) items.push_back(item);
        }
        return true;
    }

    ByteReader in_;
    GameFileContents contents_;
    bool actionOpen_ = false;
    bool listOpen_ = false;
    bool commandOpen_ = false;
    bool blockOpen_ = false;
    bool patternOpen_ = false;
};

}  // namespace

GameFileContents ParseGameFile(std::string_view bytes) {
    return TagStreamReader(bytes).Read();
}

std::optional<GameFileContents> ReadGameFile(const std::string& path) {
    std::optional<FileBytes> bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return ParseGameFile(bytes->view());
}

}  // namespace fighterdata
