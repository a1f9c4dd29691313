/*
 * Advances one shared 32-bit state per draw and returns its bits 16 to 30.
 */
#include "engine/Random.h"

namespace {
std::uint32_t g_seed = 1;
}

void SeedRandom(std::uint32_t seed) {
    g_seed = seed;
}

int Rand() {
    g_seed = g_seed * 214013u + 2531011u;
    return static_cast<int>((g_seed >> 16) & 0x7FFF);
}
