// Steps of a six-fighter battle: Control and Tick of every fighter, each with 100 spawned actors.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Fighter.h"

namespace {

constexpr double STEP_SECONDS = 0.015;

CActionFrame Frame(int kind) {
    CActionFrame r = GameDefaultFrame();
    r.kind = kind;
    return r;
}

CActionFrame Picture(int wait, int velocityX) {
    CActionFrame r = Frame(FRAME_MOTION);
    r.wait = wait;
    r.picture = 0;
    r.velocityX = velocityX;
    r.gravityY = 0;
    r.velocityY = 0;
    r.rects.attackRectOn[0] = 1;
    return r;
}

CAction PlainAction() {
    CAction a;
    a.ResetForGame();
    return a;
}

// A fighter whose main actor walks and whose 100 sprites loop for ever between the walls: a
// picture, a counter change and a jump back to the start.
std::unique_ptr<Fighter> MakeFighter(int slot, BattleEffects& effects, FighterTable& table) {
    auto f = std::make_unique<Fighter>();
    CCounter counter;
    counter.maximum = 1000;
    f->AddCounter(counter);
    f->AddAction(PlainAction());  // 0: walk
    f->AddFrame(Picture(3, 60));
    f->AddFrame(Picture(3, 60));
    CAction bouncing = PlainAction();
    bouncing.wallBounce = 1;  // the sprites bounce between the walls and stay on the stage
    f->AddAction(bouncing);   // 1: sprite loop
    f->AddFrame(Picture(1, 30));
    CActionFrame add = Frame(FRAME_COUNTER);
    add.counterOp = 1;
    add.counter = 0;
    add.operand = 1;
    f->AddFrame(add);
    CActionFrame back = Frame(FRAME_GOTO);
    back.gotoTarget.action = 1;
    back.gotoTarget.frame = 0;
    f->AddFrame(back);

    Actor character;
    character.kind = 0;
    character.neutralAction = 0;
    character.walkAction = 0;
    f->AddCharacter(character);
    f->AddCommandList();
    for (int c = 0; c < 20; ++c) {
        CCommand command;
        command.ResetForGame();
        command.timeLimit = 10;
        command.result.standAction = 0;
        f->AddCommand(command);
        for (int s = 0; s < 4; ++s) {
            CCommandStep step;
            step.mask.state[INPUT_BUTTON1 + (c + s) % 6] = 1;
            step.required.state[INPUT_BUTTON1 + (c + s) % 6] = 1;
            f->AddCommandStep(step);
        }
    }
    f->FinishLoading();
    f->Place(slot, slot, 0, 100 + 80 * slot, slot % 2, slot % 2, nullptr, &effects, &table);
    for (int i = 0; i < 100; ++i) {
        Actor sprite;
        sprite.kind = 2;
        sprite.coordMode = i % 3;
        sprite.keepOnScreen = 1;
        sprite.x = static_cast<float>(10 + 6 * i);
        sprite.y = 300;
        sprite.groundY = 460;
        sprite.action = 1;
        f->SpawnActor(sprite);
    }
    return f;
}

void BM_BattleStepSixFighters(benchmark::State& state) {
    BattleEffects effects;
    FighterTable table{};
    g_playerCount = 6;
    std::unique_ptr<Fighter> fighters[6];
    for (int i = 0; i < 6; ++i) {
        fighters[i] = MakeFighter(i, effects, table);
        table[i] = fighters[i].get();
    }
    for (auto _ : state) {
        for (auto& f : fighters) f->Control();
        for (auto& f : fighters) f->Tick();
    }
    for (auto& f : fighters) {
        if (f->spawnedCount != 100) state.SkipWithError("the sprites did not stay");
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Seconds per step divided by the 0.015 s of a battle step.
    state.counters["step_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * STEP_SECONDS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BattleStepSixFighters);

}  // namespace

BENCHMARK_MAIN();
