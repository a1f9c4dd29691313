// The game's computer-play blocks: the settings of a character's computer-play record with the
// patterns and items attached to it while the game file is read.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/EngineConstants.h"

using CpuSettingsInts = std::array<std::int32_t, 1128>;
using CpuPatternInts = std::array<std::int32_t, 107>;

struct GameCpuPatternItem {
    int action = kNone;
    int frames = 0;
};

class GameCpuPattern {
  public:
    static constexpr int kMaxItems = 100;

    // Ignored when the pattern already holds 100 items.
    void AddItem(const GameCpuPatternItem& item);

    int rectKind = 0;
    int box[4] = {0, 0, 0, 0};
    int itemCount = 0;
    int rate = 0;
    std::array<std::unique_ptr<GameCpuPatternItem>, kMaxItems> items;
};

class GameCpuSettings {
  public:
    static constexpr int kMaxPatterns = 1024;

    GameCpuSettings();
    // Ints 1-103 of a computer-play record; the attached children stay as they are.
    void LoadSettings(const CpuSettingsInts& record);
    // Ignored when 1024 patterns exist; copies the rule, never the file's own child count.
    void AddPattern(const CpuPatternInts& record);
    // To the last pattern added; ignored before any pattern.
    void AddItem(const GameCpuPatternItem& item);
    void Clear();

    int patternCount = 0;
    int targetRule = 0;
    int distance = 0;
    int reserved3 = 0;
    int lineMoveAction = kNone;
    int highGuardAction = kNone;
    int lowGuardAction = kNone;
    int guardRate = kNone;
    std::array<int, 96> reserved;
    std::vector<std::unique_ptr<GameCpuPattern>> patterns;
};
