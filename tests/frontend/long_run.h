// Long battles of computer fighters: a new battle is entered each time one reaches the
// winner screen, until the fight steps add up to the count asked for.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Timing.h"
#include "tests/frontend/battle_fixture.h"

namespace battle_test {

struct LongRun {
    long steps = 0;
    long battles = 0;
    long residentKbAtWarm = 0;  // after the warm-up steps
    long residentKbMax = 0;     // the most seen after the warm-up
};

inline long ResidentKb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Runs the session's battle scene (already set up) for `steps` fight steps.
inline LongRun RunLongBattle(session::HeadlessSession& s, long steps, long warmSteps) {
    LongRun r;
    while (r.steps < steps) {
        const int state = g_battleState;
        const float before = g_battleStepTime;
        if (!s.RunFrame()) break;
        if (state >= 12 && state <= 14 && g_battleState >= 12) {
            r.steps += std::lround((before + g_frameTime - g_battleStepTime) / BATTLE_STEP_TIME);
            if (r.residentKbAtWarm == 0 && r.steps >= warmSteps) r.residentKbAtWarm = ResidentKb();
            if (r.residentKbAtWarm != 0) r.residentKbMax = std::max(r.residentKbMax, ResidentKb());
        }
        if (g_battleState == 15) {
            ++r.battles;
            // As the menus would after the after-battle menu: the battle scene anew.
            g_sceneEntered = 1;
        }
    }
    return r;
}

}  // namespace battle_test
