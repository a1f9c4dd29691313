// The program's own random generator: the same sequence on every machine and run.
#pragma once

#include <cstdint>

// Sets the seed (the game seeds once from the time at start-up; tests seed fixed values).
void SeedRandom(std::uint32_t seed);
// The next number, 0 to 32767.
int Rand();
