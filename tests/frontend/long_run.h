// Long battles of computer fighters: a new battle is entered each time one reaches the
// winner screen, until the fight steps add up to the count asked for. A battle that goes on
// past its limit, or a fighter held past its limit, is counted and reported.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "frontend/WindowProc.h"
#include "platform/Timing.h"
#include "tests/frontend/battle_fixture.h"

namespace battle_test {

struct LongRunLimits {
    long battleSteps = 20000;  // fight steps of one battle
    long holdSteps = 600;      // fight steps a fighter stays held
};

struct LongRun {
    long steps = 0;
    long battles = 0;           // battles that reached the winner screen
    long residentKbAtWarm = 0;  // after the warm-up steps
    long residentKbMax = 0;     // the most seen after the warm-up
    long longestBattle = 0;     // fight steps, a battle cut off at its limit included
    long longBattles = 0;       // battles cut off at the limit
    long longestHold = 0;       // fight steps one fighter stayed held
    long longHolds = 0;         // holds that went past the limit
};

inline long ResidentKb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Held: in control mode 2, or in an opponent's held list.
inline bool IsHeld(const Fighter& f) {
    if (f.mainActor && f.mainActor->controlMode == CONTROL_HELD) return true;
    for (int slot = 0; slot < PlayerSlots(); ++slot) {
        const Fighter* holder = g_fighters[static_cast<size_t>(slot)];
        for (int i = 0; holder && i < holder->grabbedCount; ++i) {
            if (holder->grabbed[i] == &f) return true;
        }
    }
    return false;
}

// Runs the session's battle scene (already set up) for `steps` fight steps.
inline LongRun RunLongBattle(session::HeadlessSession& s, long steps, long warmSteps,
                             LongRunLimits limits = {}) {
    LongRun r;
    long battleSteps = 0;
    std::array<long, MAX_FIGHTERS> heldSteps{};
    auto newBattle = [&] {
        battleSteps = 0;
        heldSteps.fill(0);
        // As the menus would after the after-battle menu: the battle scene anew.
        g_sceneEntered = 1;
    };
    while (r.steps < steps) {
        const int state = g_battleState;
        const float before = g_battleStepTime;
        if (!s.RunFrame()) break;
        if (state >= 12 && state <= 14 && g_battleState >= 12) {
            const long taken = std::lround((before + g_frameTime - g_battleStepTime) / BATTLE_STEP_TIME);
            r.steps += taken;
            battleSteps += taken;
            r.longestBattle = std::max(r.longestBattle, battleSteps);
            for (int i = 0; i < PlayerSlots(); ++i) {
                const Fighter* f = g_fighters[static_cast<size_t>(i)];
                long& held = heldSteps[static_cast<size_t>(i)];
                const long was = held;
                held = f && IsHeld(*f) ? held + taken : 0;
                r.longestHold = std::max(r.longestHold, held);
                if (was <= limits.holdSteps && held > limits.holdSteps) ++r.longHolds;
            }
            if (r.residentKbAtWarm == 0 && r.steps >= warmSteps) r.residentKbAtWarm = ResidentKb();
            if (r.residentKbAtWarm != 0) r.residentKbMax = std::max(r.residentKbMax, ResidentKb());
        }
        if (g_battleState == 15) {
            ++r.battles;
            newBattle();
        } else if (battleSteps > limits.battleSteps) {
            // A battle that would never end is cut off, so the run goes on with fresh ones.
            ++r.longBattles;
            DeleteFighters();
            newBattle();
        }
    }
    return r;
}

}  // namespace battle_test
