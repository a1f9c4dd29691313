/*
 * Resets the menu scenes' state, then ties each scene id to its function; ReturnToTitleScene needs
 * no reset because it keeps no state.
 */
#include "frontend/MenuScenes.h"

#include "frontend/Scenes.h"

void RegisterMenuScenes() {
    ResetLogoScene();
    ResetTitleScene();
    ResetPlayersScenes();
    ResetOptionScene();
    SetSceneFunction(SCENE_LOGO, LogoScene);
    SetSceneFunction(SCENE_RETURN_TO_TITLE, ReturnToTitleScene);
    SetSceneFunction(SCENE_TITLE, TitleScene);
    SetSceneFunction(SCENE_PLAYERS_SELECT, PlayersSelectScene);
    SetSceneFunction(SCENE_BATTLE_MODE, BattleModeScene);
    SetSceneFunction(SCENE_OPTION, OptionScene);
}
