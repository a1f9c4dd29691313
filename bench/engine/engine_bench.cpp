// Steps of a six-fighter battle: Control and Tick of every fighter, each with 100 spawned actors;
// and the fight step of six computer-played fighters (collisions, control, tick) with 10 and 100
// spawned actors each.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Collisions.h"
#include "engine/EngineInput.h"
#include "engine/Fighter.h"

namespace {

// The length of one battle step in seconds, the measure for the step_fraction counters.
constexpr double STEP_SECONDS = 0.015;

CActionFrame Frame(int kind) {
    CActionFrame r = GameDefaultFrame();
    r.kind = kind;
    return r;
}

// With no gravity and no vertical speed an actor showing this frame keeps its height. Only the
// switch of attack rectangle 0 is set here; Armed also fills in its corners.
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
    // AddFrame and AddCommandStep take no index: they extend the action or command added last, so
    // the order of these calls is what builds the structure.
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
    // Action 1 is the second one added above. Another action put in before it would make this
    // jump, and the sprites' action below, point at the wrong place.
    back.gotoTarget.action = 1;
    back.gotoTarget.frame = 0;
    f->AddFrame(back);

    Actor character;
    character.kind = 0;
    character.neutralAction = 0;
    character.walkAction = 0;
    f->AddCharacter(character);
    f->AddCommandList();
    // Each command wants four buttons in a row out of six: command 4 takes offsets 4, 5, 0 and 1
    // from INPUT_BUTTON1. The sequences repeat after six commands, and each leads back to the
    // walk.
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
    // The data must be complete at this point; placing and spawning come only after it.
    f->FinishLoading();
    f->Place(slot, slot, 0, 100 + 80 * slot, slot % 2, slot % 2, nullptr, &effects, &table);
    // The sprites start 6 apart, from x = 10 to x = 604, at one height and with the three
    // coordinate modes in turn.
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
    // The fighters are given the addresses of the effects and the table, so both are declared
    // first and outlive them. The table starts out empty and is filled as the fighters are made.
    BattleEffects effects;
    FighterTable table{};
    g_playerCount = 6;
    std::unique_ptr<Fighter> fighters[6];
    for (int i = 0; i < 6; ++i) {
        fighters[i] = MakeFighter(i, effects, table);
        table[i] = fighters[i].get();
    }
    for (auto _ : state) {
        // Every fighter is controlled before the first one ticks, so none decides after another
        // has already ticked in the same step.
        for (auto& f : fighters) f->Control();
        for (auto& f : fighters) f->Tick();
    }
    // Losing sprites would make the steps cheaper and the time meaningless, so the run only counts
    // if each fighter still has exactly its 100.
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

// The computer-played fighters of a fight: a body that walks, stands, punches and guards, and
// spawned actors that fly between the walls with live attack rectangles.
constexpr CRect4 UPPER_BODY{-18, -90, 18, -45};
// Heights are negative upwards from the feet: the two hurt halves meet at -45 and together cover a
// body 90 high and 36 wide. The push rectangle is just as high but only 28 wide.
constexpr CRect4 LOWER_BODY{-18, -45, 18, 0};
constexpr CRect4 BODY_PUSH{-14, -90, 14, 0};

// A standing or walking body that can be hit in both halves and pushed. Unlike Picture it leaves
// gravity and vertical speed at the game's defaults.
CActionFrame BodyFrame(int wait, int velocityX) {
    CActionFrame r = Frame(FRAME_MOTION);
    r.wait = wait;
    r.picture = 0;
    r.velocityX = velocityX;
    r.rects.upperHurtRectOn[0] = 1;
    r.rects.upperHurtRect[0] = UPPER_BODY;
    r.rects.lowerHurtRectOn[0] = 1;
    r.rects.lowerHurtRect[0] = LOWER_BODY;
    r.rects.pushRectOn = 1;
    r.rects.pushRect = BODY_PUSH;
    return r;
}

// Works on its own copy of the frame, so any frame can be passed in and comes back with a live
// attack.
CActionFrame Armed(CActionFrame r, int attribute, const CRect4& reach) {
    r.attackAttribute = attribute;
    r.attackLevel = 2;
    r.power = 1;
    r.powerX = 60;
    r.rects.attackRectOn[0] = 1;
    r.rects.attackRect[0] = reach;
    return r;
}

// These are the action numbers, so they must follow the order of the AddAction calls in
// MakeComputerFighter. Moving one without the other would send fighters into the wrong action.
enum : int { STAND, WALK, PUNCH, GUARD, HURT, SPRITE, MARK };

std::unique_ptr<Fighter> MakeComputerFighter(int slot, int sprites, BattleEffects& effects,
                                             FighterTable& table) {
    auto f = std::make_unique<Fighter>();
    f->AddAction(PlainAction());  // stand
    f->AddFrame(BodyFrame(6, 0));
    f->AddAction(PlainAction());  // walk
    f->AddFrame(BodyFrame(4, 120));
    f->AddFrame(BodyFrame(4, 120));
    f->AddAction(PlainAction());  // punch
    f->AddFrame(BodyFrame(3, 0));
    // The middle of three frames, so the attack is live only between a wind-up and a recovery. It
    // reaches 50 forward at heights -80 to -55, inside the upper hurt rectangle of a standing
    // fighter.
    CActionFrame punch = Armed(BodyFrame(4, 0), ATTACK_STRONG, CRect4{0, -80, 50, -55});
    punch.hitMarkAction = punch.guardMarkAction = punch.clashMarkAction = MARK;
    f->AddFrame(punch);
    f->AddFrame(BodyFrame(6, 0));
    CAction guard = PlainAction();
    // A guarded hit starts the guard again from its first frame.
    guard.onGuard.action = GUARD;
    guard.onGuard.frame = 0;
    f->AddAction(guard);
    CActionFrame guarding = BodyFrame(10, 0);
    guarding.rects.guardRectOn = 1;
    guarding.rects.guardRect = CRect4{-10, -95, 30, 0};
    f->AddFrame(guarding);
    f->AddAction(PlainAction());  // hurt
    f->AddFrame(BodyFrame(10, 0));
    CAction bouncing = PlainAction();
    bouncing.wallBounce = 1;
    f->AddAction(bouncing);  // sprite: flies between the walls, its attack live in every step
    // A 16 by 16 attack on a single moving frame; the jump after it returns to the same frame, so
    // the sprite never runs out of action.
    f->AddFrame(Armed(Picture(1, 90), ATTACK_WEAK, CRect4{-8, -8, 8, 8}));
    CActionFrame back = Frame(FRAME_GOTO);
    back.gotoTarget.action = SPRITE;
    back.gotoTarget.frame = 0;
    f->AddFrame(back);
    f->AddAction(PlainAction());  // mark
    f->AddFrame(Picture(2, 0));

    Actor character;
    character.kind = ACTOR_CHARACTER;
    character.neutralAction = STAND;
    character.walkAction = WALK;
    character.airNeutralAction = STAND;
    // Whatever reaction a hit asks for, the fighter plays the one hurt action.
    for (int& a : character.hitActions) a = HURT;
    f->AddCharacter(character);
    f->AddCommandList();
    CCpuSettings s;
    s.targetRule = slot % 2;
    s.distance = 50;
    s.guardRate = 30;
    s.highGuardAction = s.lowGuardAction = GUARD;
    f->AddCpuSettings(s);
    // One pattern for each kind of rectangle, all watching the same box 70 ahead and 90 high: an
    // attack in it is answered with GUARD, anything else with PUNCH.
    const int kinds[] = {RANGE_ATTACK, RANGE_HURT, RANGE_PICTURE, RANGE_GUARD};
    for (int kind : kinds) {
        CCpuPattern p;
        p.rectKind = kind;
        p.box[0] = 0, p.box[1] = -90, p.box[2] = 70, p.box[3] = 0;
        p.rate = 2000;
        f->AddCpuPattern(p);
        f->AddCpuItem(CCpuPatternItem{kind == RANGE_ATTACK ? GUARD : PUNCH, 8});
    }
    f->FinishLoading();
    // Set after loading, and far larger than hits of power 1 call for, so that the fight can go on
    // through a long run.
    f->hp.Set(1000000, 1000000, 0);
    f->Place(slot, slot, ComputerControlDevice(), 60 + 100 * slot, slot % 2, slot % 2, nullptr, &effects,
             &table);
    for (int i = 0; i < sprites; ++i) {
        Actor sprite;
        sprite.kind = ACTOR_SPAWNED;
        sprite.coordMode = i % 2;
        sprite.keepOnScreen = 1;
        // Whole-number spacing over 620 pixels: 10 sprites stand 62 apart from 10 to 568, and 100
        // sprites reach from 10 to 623. With none the loop does not run, so nothing is divided by
        // zero.
        sprite.x = static_cast<float>(10 + (620 * i) / sprites);
        sprite.y = static_cast<float>(300 + i % 7 * 20);
        sprite.groundY = 460;
        sprite.action = SPRITE;
        f->spawned[f->SpawnActor(sprite)]->groundLine = slot % 2;
    }
    return f;
}

// One fight step: the collision pass, then control and tick of every fighter.
void BM_FightStepSixComputerFighters(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    BattleEffects effects;
    FighterTable table{};
    g_playerCount = 6;
    std::unique_ptr<Fighter> fighters[6];
    for (int i = 0; i < 6; ++i) {
        fighters[i] = MakeComputerFighter(i, sprites, effects, table);
        table[i] = fighters[i].get();
    }
    for (auto _ : state) {
        // The order within a step matters: collisions are judged on the positions left by the step
        // before, and control and tick then work with their outcome.
        effects.CountDownScreenEffects();
        CheckCollisions(table);
        for (auto& f : fighters) f->Control();
        for (auto& f : fighters) f->Tick();
    }
    double hpLost = 0;
    for (auto& f : fighters) {
        // More actors than at the start are allowed here, since hits, guards and clashes name a
        // mark action; only a loss of sprites spoils the measurement.
        if (f->spawnedCount < sprites) state.SkipWithError("the sprites did not stay");
        hpLost += f->hp.maximum - f->hp.value;
    }
    // How much of the fight lands: the HP taken per step.
    state.counters["hp_lost_per_step"] = hpLost / static_cast<double>(state.iterations());
    // The rate is steps times 0.015 per second, and kInvert turns it over. 1000 steps in 0.3 s
    // give 15 / 0.3 = 50, shown as 0.02: a step takes 2% of the time it has.
    state.counters["step_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * STEP_SECONDS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Ten and a hundred sprites for each fighter, that is 60 and 600 on the stage, show how the step's
// cost grows with the actors.
BENCHMARK(BM_FightStepSixComputerFighters)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
