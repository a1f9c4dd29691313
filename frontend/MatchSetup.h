// The choices the menus carry into a battle. The player count, the battle mode and
// the stage picture live below, with the fight and the platform that read them
// (g_playerCount and g_battleMode in engine/Fighter.h, g_stageSprite in platform/Sprite.h).
#pragma once

#include <string>

#include "engine/EngineConstants.h"

// Each player's fighter folder ("fighter\" + name + "\").
extern std::string g_fighterFolder[MAX_FIGHTERS];
// Each player's team: 0 to 5 for teams A to F, TEAM_UNDECIDED while the team select runs.
extern int g_team[MAX_FIGHTERS];
inline constexpr int TEAM_UNDECIDED = 6;
