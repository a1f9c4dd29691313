/*
 * Sets up a battle royal of computer players directly, before the frame loop runs its first scene.
 * It leaves without changing anything when there is no fighter folder.
 */
#include "frontend/MatchWithoutMenus.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Fighter.h"
#include "frontend/MatchSetup.h"
#include "frontend/Scenes.h"
#include "frontend/Settings.h"
#include "platform/BitmapFont.h"
#include "platform/FileSearch.h"
#include "platform/Input.h"
#include "platform/Sprite.h"

void StartMatchWithoutMenus() {
    const std::vector<std::string> fighters = FindFolders("fighter\\*");
    if (fighters.empty()) return;
    g_fontAz1.Load("data\\bmp\\a-z1", 2);
    g_fontAz2.Load("data\\bmp\\a-z2", 1);
    g_fontSelect.Load("data\\bmp\\select", 0);
    g_fontAz3.Load("data\\bmp\\a-z3", 1);
    g_fontAz4.Load("data\\bmp\\a-z4", 2);
    g_snapshotSprite.Create(640, 480);

    int players = 4;
    if (const char* value = std::getenv(MATCH_PLAYERS_VARIABLE)) players = std::atoi(value);
    // Text that is no number gives 0 from atoi, so it falls back to 4, as does a count out of
    // range.
    if (players < 2 || players > MAX_FIGHTERS) players = 4;
    g_playerCount = players;
    g_battleMode = BATTLE_ROYAL;
    for (int i = 0; i < players; ++i) {
        // Folders repeat when there are fewer than players: three folders and four players give 0,
        // 1, 2, 0.
        g_fighterFolder[i] = "fighter\\" + fighters[static_cast<size_t>(i) % fighters.size()] + "\\";
        g_team[i] = i;
        // Only for this run: the settings file is not written.
        g_control[i] = g_joystickCount + 2;
    }
    const std::vector<std::string> stages = FindFiles("stage\\*.bmp");
    if (!stages.empty()) g_stageSprite.Load("stage\\" + stages.front(), 1);

    g_sceneId = SCENE_BATTLE;
    // With both ids equal, RunFrame clears g_sceneEntered after the first battle frame; a
    // different previous id would make the battle enter twice.
    g_prevSceneId = SCENE_BATTLE;
    g_sceneEntered = 1;
}
