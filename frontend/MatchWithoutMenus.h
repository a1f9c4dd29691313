// TEMPORARY, until the menu scenes exist: a battle of computer players set up in code,
// so that the program shows a fight at all. Remove this file and its one call in
// WinMain once the logo, title and select scenes are registered.
#pragma once

// Name of the environment variable with the number of players (2 to 6, default 4).
inline constexpr char MATCH_PLAYERS_VARIABLE[] = "KYV_PLAYERS";

// What the logo scene and the menus would have done for a battle royal of computer
// players: the fonts and the snapshot, the fighters of "fighter\" in turn, the first
// stage, and the switch to the battle scene. Nothing when no fighter folder exists.
void StartMatchWithoutMenus();
