#include "engine/CpuSettings.h"

void GameCpuPattern::AddItem(const GameCpuPatternItem& item) {
    if (itemCount >= kMaxItems) return;
    items[itemCount] = std::make_unique<GameCpuPatternItem>(item);
    ++itemCount;
}

GameCpuSettings::GameCpuSettings() {
    reserved.fill(kNone);
}

void GameCpuSettings::LoadSettings(const CpuSettingsInts& r) {
    targetRule = r[1];
    distance = r[2];
    reserved3 = r[3];
    lineMoveAction = r[4];
    highGuardAction = r[5];
    lowGuardAction = r[6];
    guardRate = r[7];
    for (int i = 0; i < 96; ++i) reserved[i] = r[8 + i];
}

void GameCpuSettings::AddPattern(const CpuPatternInts& r) {
    if (patternCount >= kMaxPatterns) return;
    auto pattern = std::make_unique<GameCpuPattern>();
    pattern->rectKind = r[0];
    for (int i = 0; i < 4; ++i) pattern->box[i] = r[1 + i];
    pattern->rate = r[6];
    patterns.push_back(std::move(pattern));
    ++patternCount;
}

void GameCpuSettings::AddItem(const GameCpuPatternItem& item) {
    if (patternCount == 0) return;
    patterns[patternCount - 1]->AddItem(item);
}

void GameCpuSettings::Clear() {
    targetRule = distance = reserved3 = 0;
    lineMoveAction = highGuardAction = lowGuardAction = guardRate = kNone;
    reserved.fill(kNone);
    patterns.clear();
    patternCount = 0;
}
