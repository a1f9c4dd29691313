// The choice of each player's fighter from the faces of the installed fighters.
#pragma once

void CharacterSelectScene();
// Lets go of every picture and sound the scene holds (its exits do this themselves).
void ReleaseCharacterSelect();
