// The scenes that complete the match setup: fighters, teams and the stage.
#pragma once

// Puts the character, team and stage select into the scene table.
void RegisterSelectScenes();
