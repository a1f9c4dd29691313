// Reading a fighter's game file into its run-time objects. The tag stream itself, with its
// limits and attachment rules, is read by the records library.
#include <cstring>

#include "compat/system/paths.h"
#include "engine/Fighter.h"
#include "fighterdata/GameFile.h"
#include "fighterdata/ReplaceFile.h"
#include "platform/Messages.h"
#include "platform/Shutdown.h"

namespace {

// The header tag and the six integers of the basic data.
constexpr std::size_t HEADER_BYTES = 4 + sizeof(CBasicData);

std::optional<fighterdata::FileBytes> ReadWholeFile(const std::string& gamePath) {
    auto path = compat::system::ResolvePath(gamePath);
    if (!path) return std::nullopt;
    return fighterdata::ReadWholeFile(path->string());
}

}  // namespace

bool Fighter::LoadGameFile(const std::string& folderPath) {
    folder = folderPath;
    auto missing = [this]() {
        ShowMessage("%s*.kyvﾌｧｲﾙが見つかりません", folder.c_str());
        QuitGame();
        return false;
    };

    std::string found;
    for (const compat::system::FoundEntry& entry : compat::system::FindEntries(folder + "*.kyv")) {
        // Guard: a folder whose name matches the pattern is passed over; reading it as the game
        // file would fail and end the game although a real game file may follow.
        if (!entry.isFolder) {
            found = entry.name;
            break;
        }
    }
    if (found.empty()) return missing();
    std::optional<fighterdata::FileBytes> bytes = ReadWholeFile(folder + found);
    // Guard: a file that cannot be read, or is too short for its basic data, would leave the
    // fighter half made; it is treated like a missing one.
    if (!bytes || bytes->view().size() < HEADER_BYTES) return missing();
    const fighterdata::GameFileContents file = fighterdata::ParseGameFile(bytes->view());

    pictureCount = file.basic.pictureCount;
    soundCount = file.basic.soundCount;
    hp.Set(file.basic.initialHp, file.basic.maxHp, 0);
    mp.Set(file.basic.initialMp, file.basic.maxMp, 0);
    timer.Set(0, 30000, 0);

    for (const CCharacter& record : file.characters) AddCharacter(record);
    for (const CCounter& counter : file.counters) AddCounter(counter);
    for (const fighterdata::GameFileAction& action : file.actions) {
        AddAction(action.action);
        for (const CActionFrame& frame : action.frames) AddFrame(frame);
    }
    for (std::size_t k = 0; k < file.commandLists.size() && k < commandLists.size(); ++k) {
        auto list = std::make_unique<CommandList>();
        for (const fighterdata::GameFileCommand& command : file.commandLists[k]) {
            list->Add(command.command);
            for (const CCommandStep& step : command.steps) list->AddStep(step);
        }
        commandLists[k] = std::move(list);
    }
    for (const CStatusObject& object : file.statusObjects) AddStatusObject(object);
    for (const fighterdata::GameFileCpuBlock& block : file.cpuBlocks) {
        AddCpuSettings(block.settings);
        for (const fighterdata::GameFileCpuPattern& pattern : block.patterns) {
            AddCpuPattern(pattern.pattern);
            for (const CCpuPatternItem& item : pattern.items) AddCpuItem(item);
        }
    }

    // Guard: a file without a character leaves nothing to place or tick; the game stops
    // loading this fighter like one without a game file.
    if (!FinishLoading()) return missing();
    return true;
}
