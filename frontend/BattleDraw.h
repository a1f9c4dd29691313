// What the battle scene draws: the wipe, the loading screen, the battle picture with
// the zoom camera, the opening texts, the winner screen and the after-battle menu.
#pragma once

void DrawWipe();
// "PLEASE WAIT..." and one box per player, the first `loaded` of them green.
void DrawLoadingScreen(int loaded);
void DrawBattlePicture();
void DrawReady();
void DrawFight();
void DrawWinnerScreen();
void DrawAfterBattleMenu();
