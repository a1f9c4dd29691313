// The choice of each player's team for a team battle.
#pragma once

void TeamSelectScene();
// Lets go of every picture and sound the scene holds (its exit does this itself).
void ReleaseTeamSelect();
