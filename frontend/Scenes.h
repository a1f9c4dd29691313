// The scene machine: which scene runs each frame, how a switch is noticed, and the
// table from scene id to scene function.
#pragma once

enum SceneId : int {
    SCENE_LOGO = 0,
    SCENE_RETURN_TO_TITLE = 1,
    SCENE_TITLE = 2,
    SCENE_PLAYERS_SELECT = 3,
    SCENE_BATTLE_MODE = 4,
    SCENE_CHARACTER_SELECT = 5,
    // 6 has no scene.
    SCENE_TEAM_SELECT = 7,
    SCENE_STAGE_SELECT = 8,
    SCENE_BATTLE = 9,
    SCENE_OPTION = 10,
};
inline constexpr int SCENE_TABLE_SIZE = 11;

// The scene that runs in the next frame; scenes write it to switch.
extern int g_sceneId;
// The scene id as it stood at the end of the previous frame; a switching scene writes 0 here.
extern int g_prevSceneId;
// 1 during a scene's first frame after a switch: the scene loads what it needs.
extern int g_sceneEntered;
// 1 while the next menu scene starts its music and its wipe afresh (after the title or a battle).
extern int g_freshMusic;

// A scene draws its frame, presents it itself and may switch to another scene.
using SceneFunction = void (*)();

// Puts `scene` in the table for `sceneId`; null empties the entry. Ids without a
// scene (6, and those outside the table) are refused.
bool SetSceneFunction(int sceneId, SceneFunction scene);
SceneFunction GetSceneFunction(int sceneId);
// Runs the scene of `sceneId` once; an id without a scene runs nothing.
void RunScene(int sceneId);
