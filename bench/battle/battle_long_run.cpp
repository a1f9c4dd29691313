// Six computer fighters on the demo folder, battle after battle, for a number of fight steps
// (200,000 unless given): the resident memory after the first 10,000 steps and the most seen
// afterwards. Fails when it grew by more than the allowance (1 MiB unless given).
//
//   battle_long_run [steps] [allowance-kb]
#include <cstdio>
#include <cstdlib>

#include "platform/SoundTable.h"
#include "tests/frontend/long_run.h"

int main(int argc, char** argv) {
    using namespace battle_test;
    const long steps = argc > 1 ? std::atol(argv[1]) : 200000;
    const long allowanceKb = argc > 2 ? std::atol(argv[2]) : 1024;
    LongRun r;
    size_t boxes = 0;
    {
        auto s = StartBattle({.players = 6, .stretch = 1, .frameMs = 150, .seed = 6});
        // The session's own record of every sound played would grow with the run.
        RecordSoundPlays(false);
        r = RunLongBattle(*s, steps, 10000);
        boxes = s->Boxes().size();
    }
    const long growth = r.residentKbMax - r.residentKbAtWarm;
    std::printf(
        "steps %ld, battles %ld, resident after 10,000 steps %ld KiB, most afterwards %ld KiB, growth %ld "
        "KiB, messages %zu\n",
        r.steps, r.battles, r.residentKbAtWarm, r.residentKbMax, growth, boxes);
    return r.steps >= steps && growth <= allowanceKb && boxes == 0 ? 0 : 1;
}
