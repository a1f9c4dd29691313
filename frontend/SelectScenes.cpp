/*
 * Enters the functions that choose fighters, teams and stage under their scene ids, where RunScene
 * then finds them.
 */
#include "frontend/SelectScenes.h"

#include "frontend/CharacterSelectScene.h"
#include "frontend/Scenes.h"
#include "frontend/StageSelectScene.h"
#include "frontend/TeamSelectScene.h"

void RegisterSelectScenes() {
    SetSceneFunction(SCENE_CHARACTER_SELECT, CharacterSelectScene);
    SetSceneFunction(SCENE_TEAM_SELECT, TeamSelectScene);
    SetSceneFunction(SCENE_STAGE_SELECT, StageSelectScene);
}
