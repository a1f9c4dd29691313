// The game's computer-play blocks: a character's computer-play record with the patterns and items
// attached to it while the game file is read. The record keeps its child slots empty; the block
// owns the children beside it.
#pragma once

#include <memory>
#include <vector>

#include "engine/EngineConstants.h"

class GameCpuPattern {
  public:
    // Ignored when the pattern already holds 100 items.
    void AddItem(const CCpuPatternItem& item);

    CCpuPattern pattern;  // its item count is kept equal to the items held
    std::vector<CCpuPatternItem> items;
};

class GameCpuSettings {
  public:
    // Ints 1-103 of a computer-play record; the attached children stay as they are.
    void LoadSettings(const CCpuSettings& record);
    // Ignored when 1024 patterns exist; copies the rule, never the file's own child count.
    void AddPattern(const CCpuPattern& record);
    // To the last pattern added; ignored before any pattern.
    void AddItem(const CCpuPatternItem& item);
    void Clear();
    int PatternCount() const { return settings.patternCount; }

    CCpuSettings settings;  // its pattern count is kept equal to the patterns held
    std::vector<std::unique_ptr<GameCpuPattern>> patterns;
};
