// The menu scenes before a battle: the logo, the return to the title, the title, the
// choice of the number of players and of the battle mode, and the option screen.
#pragma once

void LogoScene();
void ReturnToTitleScene();
void TitleScene();
void PlayersSelectScene();
void BattleModeScene();
void OptionScene();

// Puts the menu scenes in the scene table and sets their state to that of the program's
// start (the logo starts afresh; the pictures, sounds, fonts and music they hold are let go).
void RegisterMenuScenes();

// Each scene's own part of RegisterMenuScenes: lets go of what it holds and starts afresh.
void ResetLogoScene();
void ResetTitleScene();
void ResetPlayersScenes();
void ResetOptionScene();
