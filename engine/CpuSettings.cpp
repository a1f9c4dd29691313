/*
 * Builds a character's computer-play block as its records arrive: each pattern is appended with no
 * items, and every later item goes to the newest pattern, so a pattern must come before its items.
 */
#include "engine/CpuSettings.h"

#include <cstring>

void GameCpuPattern::AddItem(const CCpuPatternItem& item) {
    if (pattern.itemCount >= MAX_CPU_ITEMS) return;
    items.push_back(item);
    ++pattern.itemCount;
}

// Copied field by field because assigning the whole record would also overwrite patternCount,
// which has to match the patterns held here.
void GameCpuSettings::LoadSettings(const CCpuSettings& record) {
    settings.targetRule = record.targetRule;
    settings.distance = record.distance;
    settings.reserved3 = record.reserved3;
    settings.lineMoveAction = record.lineMoveAction;
    settings.highGuardAction = record.highGuardAction;
    settings.lowGuardAction = record.lowGuardAction;
    settings.guardRate = record.guardRate;
    std::memcpy(settings.reserved, record.reserved, sizeof settings.reserved);
}

void GameCpuSettings::AddPattern(const CCpuPattern& record) {
    if (settings.patternCount >= MAX_CPU_PATTERNS) return;
    auto added = std::make_unique<GameCpuPattern>();
    // The record's itemCount is left out: AddItem counts the items as they are attached.
    added->pattern.rectKind = record.rectKind;
    for (int i = 0; i < 4; ++i) added->pattern.box[i] = record.box[i];
    added->pattern.rate = record.rate;
    patterns.push_back(std::move(added));
    ++settings.patternCount;
}

void GameCpuSettings::AddItem(const CCpuPatternItem& item) {
    if (patterns.empty()) return;
    patterns.back()->AddItem(item);
}

void GameCpuSettings::Clear() {
    patterns.clear();
    settings.Clear();
}
