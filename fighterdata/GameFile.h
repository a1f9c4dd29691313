// The game file ("*.kyv"): a fighter as a stream of tagged raw records.
//
//   int32 TAG_BASIC, CBasicData, then { int32 tag, the record's bytes } ...
//   up to the end tag 0.
//
// Reading (both programs may link it; the game builds its fighter from it; the
// writer, which only the editor uses, is in GameFileWriter.h):
//
//   std::optional<GameFileContents> contents = fighterdata::ReadGameFile(path);
//
// gives the records already sorted to what they attach to, in file order, with
// every limit and attachment rule applied, so the caller only turns them into
// its own objects:
//   - characters: the accepted character records (`kind` 0), character k is
//     entry k; the first one is the main actor. Records of another kind are
//     skipped without taking a number.
//   - actions[a].frames: the frames that followed action a.
//   - commandLists[k]: the k-th command list (character k's), its commands and
//     each command's steps.
//   - cpuBlocks[k]: the k-th computer-play block (character k's) with its
//     patterns and their items; the block's and patterns' child counts and
//     slots are 0, whatever the file held there.
//   - counters and statusObjects in file order.
// A record beyond a limit, or with nothing to attach to, is dropped together
// with everything that would attach to it. A short read ends the stream as if
// the end tag stood there, dropping the record it cut; an unknown tag is
// skipped as its four bytes. A file that cannot be opened gives nullopt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fighterdata/Records.h"

enum GameFileTag : int32_t {
    TAG_BASIC = 0,
    TAG_END = 0,
    TAG_ACTION = 1,
    TAG_FRAME = 2,
    TAG_CHARACTER = 3,
    TAG_COUNTER = 4,
    TAG_COMMAND_LIST = 5,
    TAG_COMMAND = 6,
    TAG_STEP = 7,
    TAG_OBJECT = 8,
    TAG_CPU_SETTINGS = 9,
    TAG_CPU_PATTERN = 10,
    TAG_CPU_ITEM = 11,
};

// Command lists and computer-play blocks, one per character.
inline constexpr int MAX_COMMAND_LISTS = MAX_CHARACTERS;
inline constexpr int MAX_CPU_BLOCKS = MAX_CHARACTERS;

namespace fighterdata {

struct GameFileAction {
    CAction action;
    std::vector<CActionFrame> frames;
};

struct GameFileCommand {
    CCommand command;
    std::vector<CCommandStep> steps;
};

struct GameFileCpuPattern {
    CCpuPattern pattern;
    std::vector<CCpuPatternItem> items;
};

struct GameFileCpuBlock {
    CCpuSettings settings;
    std::vector<GameFileCpuPattern> patterns;
};

struct GameFileContents {
    CBasicData basic;  // all 0 when the file is too short to hold it
    std::vector<CCharacter> characters;
    std::vector<CCounter> counters;
    std::vector<GameFileAction> actions;
    std::vector<std::vector<GameFileCommand>> commandLists;
    std::vector<CStatusObject> statusObjects;
    std::vector<GameFileCpuBlock> cpuBlocks;
};

// The bytes of a game file, as read from disk.
GameFileContents ParseGameFile(std::string_view bytes);
// The file at a local path (already resolved); nullopt when it cannot be read.
std::optional<GameFileContents> ReadGameFile(const std::string& path);

}  // namespace fighterdata
