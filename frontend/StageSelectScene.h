// The choice of the stage picture the battle is fought on.
#pragma once

void StageSelectScene();
// The stage cursor kept from one visit to the next: an index into the list of stages,
// the count standing for "RANDOM".
extern int g_stageCursor;
// Lets go of every picture and sound the scene holds (its exits do this themselves).
void ReleaseStageSelect();
