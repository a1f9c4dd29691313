// Computer play of a fighter: the patterns of its characters' computer-play blocks.
#include "engine/Fighter.h"

// Computer play is not built yet: a computer-played fighter stands where its actions take it.
void Fighter::ControlByComputer(bool /*opponentsLeft*/) {}
