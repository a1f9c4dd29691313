#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine_fixture.h"

namespace {

using namespace engine_test;

constexpr int STEPS = 600;
const char* const REFERENCE_PATH = KYV_ENGINE_TEST_DATA "/replay_checksums.txt";

struct Fnv1a {
    template <typename T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof value; ++i) {
            hash ^= bytes[i];
            hash *= 0x100000001B3ull;
        }
    }
    std::uint64_t hash = 0xCBF29CE484222325ull;
};

void AddGauge(Fnv1a& h, const Gauge& g) {
    h.Add(g.value);
    h.Add(g.minimum);
    h.Add(g.maximum);
}

// Every actor record, gauge and play counter of the fighter.
void AddFighter(Fnv1a& h, const Fighter& f) {
    h.Add(f.mainActor != nullptr);
    if (f.mainActor) h.Add(static_cast<const CCharacter&>(*f.mainActor));
    h.Add(f.spawnedCount);
    for (int i = 0; i < f.spawnedCount; ++i) h.Add(static_cast<const CCharacter&>(*f.SpawnedAt(i)));
    AddGauge(h, f.hp);
    AddGauge(h, f.mp);
    AddGauge(h, f.timer);
    for (int i = 0; i < f.counterCount; ++i) AddGauge(h, *f.counters[i]);
    for (int v : {f.movementState, f.prevMovementState, f.controlEnabled, f.timerOn, f.currentCharacter,
                  f.grabbedCount, f.cpuTarget, f.mainBlink, f.shadowBlink})
        h.Add(v);
}

// Actions: 0 stand (counts to 6, then 7), 1 walk, 2 up jump, 3 forward jump, 4 back jump, 5 crouch,
// 6 fall, 7 a random choice of 8 or 9, 8 a throw that spawns sprite 10, 9 a pause, 10 the sprite,
// 11 landing.
void Build(TestFighter& t, int speed) {
    Fighter& f = *t.f;
    f.AddCounter(Counter(0, 100, 0));
    f.hp.Set(1000, 1000, 0);
    f.mp.Set(0, 500, 0);
    auto landing = [](int action) {
        ActionInts a = GameAction();
        a[ai::onLanding] = action;
        a[ai::onLanding + 1] = 0;
        return a;
    };
    // Actions say themselves when their actor leaves or reaches the ground.
    auto airborne = [](int state) {
        return FrameBuilder(FRAME_POINT_MOVE)
            .Set(fi::pointRelative, 1)
            .Set(fi::pointX, 0)
            .Set(fi::pointY, 0)
            .Set(fi::pointFacing, 3)
            .Set(fi::pointAirborne, state)
            .Set(fi::keepOnScreen, 1);
    };
    auto jump = [&](int vx) {
        return Motion(40, 4).Set(fi::velocityX, vx).Set(fi::velocityY, -720).Set(fi::gravityY, 36);
    };
    t.AddPlainAction(Motion(5, 0),
                     FrameBuilder(FRAME_COUNTER)
                         .Set(fi::counterOp, 1)
                         .Set(fi::counter, 0)
                         .Set(fi::operand, 1)
                         .Set(fi::branchCompare, 1)
                         .Set(fi::branchValue, 5)
                         .Target(fi::counterTarget, 7, 0),
                     Motion(5, 1));
    t.AddPlainAction(Motion(4, 2).Set(fi::velocityX, speed), Motion(4, 3).Set(fi::velocityX, speed));
    t.AddAction(landing(11), airborne(1), jump(0));
    t.AddAction(landing(11), airborne(1), jump(speed));
    t.AddAction(landing(11), airborne(1), jump(-speed));
    t.AddPlainAction(Motion(6, 5).Set(fi::velocityX, 0));
    t.AddAction(landing(11), airborne(1), Motion(30, 6).Set(fi::gravityY, 30));
    FrameBuilder random(FRAME_RANDOM);
    for (int i = 0; i < 10; ++i) random.Set(fi::randomAction[i], i % 3 == 0 ? 9 : (i % 3 == 1 ? 8 : NONE));
    t.AddPlainAction(
        FrameBuilder(FRAME_COUNTER).Set(fi::counterOp, 0).Set(fi::counter, 0).Set(fi::operand, 0), random);
    t.AddPlainAction(FrameBuilder(FRAME_ADD_SPRITE)
                         .Set(fi::spawnCoordMode, 0)
                         .Set(fi::spawnX, 20)
                         .Set(fi::spawnY, -40)
                         .Target(fi::spawnTarget, 10, 0),
                     FrameBuilder(FRAME_GAUGE).Set(fi::mpDelta, 25), Motion(12, 7));
    t.AddPlainAction(Motion(9, 8), FrameBuilder(FRAME_GAUGE).Set(fi::hpDelta, -3));
    t.AddPlainAction(
        Motion(1, 9).Set(fi::velocityX, 2 * speed).Set(fi::velocityY, -300).Set(fi::gravityY, 12),
        Motion(80, 9));
    t.AddPlainAction(airborne(0),
                     Motion(6, 10).Set(fi::velocityX, 0).Set(fi::velocityY, 0).Set(fi::gravityY, 0));

    Actor& m = t.main();
    int n = 0;
    for (int* field : {&m.neutralAction, &m.walkAction, &m.upJumpAction, &m.forwardJumpAction,
                       &m.backJumpAction, &m.crouchMoveAction, &m.fallAction}) {
        *field = n++;
    }
    m.airNeutralAction = 6;
}

// The scripted pad: which directions are down at a step, and each a run of steps long.
struct Hold {
    int from, to, input;
};
const Hold SCRIPT_A[] = {
    {20, 90, INPUT_RIGHT},  {100, 112, INPUT_UP},       {130, 200, INPUT_LEFT},  {150, 162, INPUT_UP},
    {220, 260, INPUT_DOWN}, {270, 330, INPUT_RIGHT},    {280, 292, INPUT_UP},    {340, 352, INPUT_UP_LEFT},
    {360, 420, INPUT_LEFT}, {430, 442, INPUT_UP_RIGHT}, {450, 520, INPUT_RIGHT}, {530, 560, INPUT_DOWN},
};
const Hold SCRIPT_B[] = {
    {10, 70, INPUT_LEFT},       {80, 92, INPUT_UP_LEFT}, {120, 180, INPUT_RIGHT}, {190, 230, INPUT_DOWN},
    {240, 252, INPUT_UP},       {260, 330, INPUT_LEFT},  {340, 400, INPUT_RIGHT}, {350, 362, INPUT_UP},
    {410, 422, INPUT_UP_RIGHT}, {440, 500, INPUT_LEFT},  {520, 580, INPUT_DOWN},
};

// The reading of a step, in the input block's counting: a hold count from 0 on the pressing
// reading, pressed, then held, then released once.
template <std::size_t N>
CInputState ReadingAt(const Hold (&script)[N], int step) {
    CInputState s;
    for (const Hold& h : script) {
        if (step >= h.from && step < h.to) {
            s.holdCount[h.input] = step - h.from;
            s.state[h.input] = step == h.from ? BUTTON_PRESSED : BUTTON_HELD;
        } else if (step == h.to) {
            s.state[h.input] = BUTTON_RELEASED;
        }
    }
    return s;
}

struct ReplayRun {
    std::vector<std::uint64_t> checksums;
    bool spawned = false, landed = false, chose8 = false, chose9 = false;
    bool jumped[2] = {};
};

ReplayRun Replay() {
    SeedRandom(20260);
    g_playerCount = 2;
    TestFighter a, b;
    Build(a, 240);
    Build(b, 180);
    FighterTable table{a.f.get(), b.f.get()};
    BattleEffects effects;
    a.f->Place(0, 0, 0, 200, 0, 0, nullptr, &effects, &table);
    b.f->Place(1, 1, 1, 440, 1, 1, nullptr, &effects, &table);
    ReplayRun run;
    for (int step = 0; step < STEPS; ++step) {
        effects.CountDownScreenEffects();
        // The battle step's control reads each player's slot; here the slot is the script.
        a.f->ControlHuman(ReadingAt(SCRIPT_A, step));
        b.f->ControlHuman(ReadingAt(SCRIPT_B, step));
        a.f->Tick();
        b.f->Tick();
        Fnv1a h;
        AddFighter(h, *a.f);
        AddFighter(h, *b.f);
        h.Add(effects);
        run.checksums.push_back(h.hash);
        for (int k = 0; k < 2; ++k) {
            const Fighter* f = table[k];
            if (!f->mainActor) continue;
            run.spawned = run.spawned || f->spawnedCount > 0;
            if (f->mainActor->airborne) run.jumped[k] = true;
            if (run.jumped[k] && !f->mainActor->airborne) run.landed = true;
            run.chose8 = run.chose8 || f->mainActor->action == 8;
            run.chose9 = run.chose9 || f->mainActor->action == 9;
        }
    }
    return run;
}

std::vector<std::uint64_t> ReadReference() {
    std::vector<std::uint64_t> values;
    std::ifstream in(REFERENCE_PATH);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) values.push_back(std::strtoull(line.c_str(), nullptr, 16));
    }
    return values;
}

void WriteReference(const std::vector<std::uint64_t>& values) {
    std::ofstream out(REFERENCE_PATH);
    char text[24];
    for (std::uint64_t v : values) {
        std::snprintf(text, sizeof text, "%016llx\n", static_cast<unsigned long long>(v));
        out << text;
    }
}

TEST(EngineReplay, TwoScriptedFightersRepeatTheRecordedStatesStepByStep) {
    const ReplayRun run = Replay();
    // The script reaches every part of the fighters, or the checksums would prove little.
    EXPECT_TRUE(run.spawned);
    EXPECT_TRUE(run.jumped[0] && run.jumped[1]);
    EXPECT_TRUE(run.landed);
    EXPECT_TRUE(run.chose8 && run.chose9);
    EXPECT_EQ(Replay().checksums, run.checksums) << "the same seed and script gave another run";

    const char* renew = std::getenv("KYV_RENEW_REPLAY");
    if (renew && std::string(renew) == "1") {
        WriteReference(run.checksums);
        GTEST_SKIP() << "reference renewed: " << REFERENCE_PATH;
    }
    const std::vector<std::uint64_t> reference = ReadReference();
    ASSERT_EQ(reference.size(), run.checksums.size()) << "no reference of " << STEPS << " steps in "
                                                      << REFERENCE_PATH << " (KYV_RENEW_REPLAY=1 writes it)";
    for (int step = 0; step < STEPS; ++step) {
        ASSERT_EQ(run.checksums[step], reference[step]) << "first differing step: " << step;
    }
}

}  // namespace
