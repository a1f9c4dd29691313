// Computer fighters on the demo folder (six unless given), battle after battle, for a number of
// fight steps (200,000 unless given): the resident memory after the first 10,000 steps and the
// most seen afterwards, the longest battle and the longest hold. Fails when the memory grew by
// more than the allowance (2 MiB unless given), a battle lasted more than 20,000 fight steps or
// a fighter stayed held for more than 600.
//
//   battle_long_run [steps] [allowance-kb] [fighters] [seed]
#include <cstdio>
#include <cstdlib>

#include "platform/SoundTable.h"
#include "tests/frontend/long_run.h"

int main(int argc, char** argv) {
    using namespace battle_test;
    const long steps = argc > 1 ? std::atol(argv[1]) : 200000;
    // Six fighters level off about 1.3 MiB above the first reading over millions of steps.
    const long allowanceKb = argc > 2 ? std::atol(argv[2]) : 2048;
    const int fighters = argc > 3 ? std::atoi(argv[3]) : 6;
    const auto seed = static_cast<uint32_t>(argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 6);
    if (fighters < 2 || fighters > MAX_FIGHTERS) {
        std::fprintf(stderr, "fighters: 2 to %d\n", MAX_FIGHTERS);
        return 2;
    }
    const LongRunLimits limits;
    LongRun r;
    size_t boxes = 0;
    {
        auto s = StartBattle({.players = fighters, .stretch = 1, .frameMs = 150, .seed = seed});
        // The session's own record of every sound played would grow with the run.
        RecordSoundPlays(false);
        r = RunLongBattle(*s, steps, 10000, limits);
        boxes = s->Boxes().size();
    }
    const long growth = r.residentKbMax - r.residentKbAtWarm;
    std::printf("fighters %d, seed %u, steps %ld, battles %ld\n", fighters, seed, r.steps, r.battles);
    std::printf("longest battle %ld steps, battles over %ld steps: %ld\n", r.longestBattle,
                limits.battleSteps, r.longBattles);
    std::printf("longest hold %ld steps, holds over %ld steps: %ld\n", r.longestHold, limits.holdSteps,
                r.longHolds);
    std::printf(
        "resident after 10,000 steps %ld KiB, most afterwards %ld KiB, growth %ld KiB, messages %zu\n",
        r.residentKbAtWarm, r.residentKbMax, growth, boxes);
    const bool finished = r.steps >= steps && r.longBattles == 0 && r.longHolds == 0;
    return finished && growth <= allowanceKb && boxes == 0 ? 0 : 1;
}
