/*
 * Two replay tests drive seeded fights through the engine and reduce the state after each step to
 * a 64-bit checksum. Replay feeds two fighters from scripted pad readings, while ReplayFight lets
 * four computer-played fighters run through FightStep and also checksums the drawn screen at
 * intervals. Each run is made twice and must agree with itself before it is compared with a
 * reference file, or written to that file when KYV_RENEW_REPLAY is 1. The seed, the build order of
 * actions and the order of hashing all feed the checksums, so a change to one of them calls for
 * renewed references.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Collisions.h"
#include "engine/EngineInput.h"
#include "engine/Random.h"
#include "draw_fixture.h"
#include "engine_fixture.h"

namespace {

using namespace engine_test;

constexpr int STEPS = 600;
const char* const REFERENCE_PATH = KYV_ENGINE_TEST_DATA "/replay_checksums.txt";
constexpr int FIGHT_STEPS = 3000;
const char* const FIGHT_REFERENCE_PATH = KYV_ENGINE_TEST_DATA "/replay_fight_checksums.txt";
const char* const FIGHT_FRAMES_PATH = KYV_ENGINE_TEST_DATA "/replay_fight_frames.txt";

struct Fnv1a {
    // Hashes the object's bytes as they lie in memory, so the type's width counts as well as its
    // value: a bool feeds sizeof(bool) bytes and an int sizeof(int). Pass values or plain records,
    // since a pointer would hash its address, which differs between runs.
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
    // The presence flag goes in first, so a fighter without a main actor still leaves a mark in
    // the hash.
    h.Add(f.mainActor != nullptr);
    // The cast makes Add take sizeof(CCharacter), so only that part of the actor is hashed.
    if (f.mainActor) h.Add(static_cast<const CCharacter&>(*f.mainActor));
    h.Add(f.spawnedCount);
    // The count is hashed before the actors, which keeps runs with different numbers of spawned
    // actors apart.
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
    // Starts from the default action record and sets the landing target as a pair, the action and
    // then the frame 0 within it.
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
    // Upward is negative y. The starting speed is 20 times the gravity (720 / 36), and the wait of
    // 40 is twice that.
    auto jump = [&](int vx) {
        return Motion(40, 4).Set(fi::velocityX, vx).Set(fi::velocityY, -720).Set(fi::gravityY, 36);
    };
    // Actions are numbered by the order in which they are added, and the targets below are plain
    // numbers, so inserting one in the middle would redirect every later target. Here each pass
    // adds 1 to counter 0, and the sixth pass exceeds 5 and branches to action 7.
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
    // Of the ten entries, 0, 3, 6 and 9 name action 9, entries 1, 4 and 7 name action 8, and 2, 5
    // and 8 hold NONE. The counter frame added before this one sets counter 0 back to 0, so
    // standing can count up afresh.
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
    // The spawned sprite moves at twice its fighter's speed: 480 for the fighter built with 240,
    // 360 for the one with 180.
    t.AddPlainAction(
        Motion(1, 9).Set(fi::velocityX, 2 * speed).Set(fi::velocityY, -300).Set(fi::gravityY, 12),
        Motion(80, 9));
    t.AddPlainAction(airborne(0),
                     Motion(6, 10).Set(fi::velocityX, 0).Set(fi::velocityY, 0).Set(fi::gravityY, 0));

    Actor& m = t.main();
    int n = 0;
    // The fields are listed in the order of actions 0 to 6, so n hands each its own number.
    // Reordering the list would bind a movement to the wrong action.
    for (int* field : {&m.neutralAction, &m.walkAction, &m.upJumpAction, &m.forwardJumpAction,
                       &m.backJumpAction, &m.crouchMoveAction, &m.fallAction}) {
        *field = n++;
    }
    m.airNeutralAction = 6;
}

// The scripted pad: which directions are down at a step, and each a run of steps long.
struct Hold {
    // A direction is down from step from up to, but not including, step to. The step to itself
    // gives the release.
    int from, to, input;
};
// Ranges of different inputs may overlap: at steps 150 to 161 left and up are both down. Ranges of
// the same input stay apart, because ReadingAt lets a later entry overwrite an earlier one.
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
    // For {20, 90, INPUT_RIGHT}, step 20 gives count 0 and pressed, step 21 gives count 1 and
    // held, step 89 gives count 69, and step 90 gives released. Outside these steps the input
    // keeps its default reading.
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
    // One checksum per step. The flags beside it record what the fighters went through, so the
    // test can tell that the script exercised them.
    std::vector<std::uint64_t> checksums;
    bool spawned = false, landed = false, chose8 = false, chose9 = false;
    bool jumped[2] = {};
};

ReplayRun Replay() {
    // The seed and the player count are global, so they are set at the start of each run. Without
    // the new seed a second call would continue the first run's random sequence.
    SeedRandom(20260);
    g_playerCount = 2;
    TestFighter a, b;
    Build(a, 240);
    Build(b, 180);
    FighterTable table{a.f.get(), b.f.get()};
    BattleEffects effects;
    // Slot, team and control device come first, then the x position, the line and the facing. Both
    // fighters share one effects record and one table, through which each can find the other.
    a.f->Place(0, 0, 0, 200, 0, 0, nullptr, &effects, &table);
    b.f->Place(1, 1, 1, 440, 1, 1, nullptr, &effects, &table);
    ReplayRun run;
    for (int step = 0; step < STEPS; ++step) {
        effects.CountDownScreenEffects();
        // The battle step's control reads each player's slot; here the slot is the script.
        a.f->ControlHuman(ReadingAt(SCRIPT_A, step));
        b.f->ControlHuman(ReadingAt(SCRIPT_B, step));
        // Both fighters take their input before either ticks, and a goes before b. The recorded
        // states depend on this order.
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
            // Being on the ground counts as a landing only after the same fighter has been seen in
            // the air, since both begin on the ground.
            if (run.jumped[k] && !f->mainActor->airborne) run.landed = true;
            run.chose8 = run.chose8 || f->mainActor->action == 8;
            run.chose9 = run.chose9 || f->mainActor->action == 9;
        }
    }
    return run;
}

// A file that can't be opened gives an empty list, which the size check in CompareWithReference
// then reports. Blank lines are skipped and don't count as steps.
std::vector<std::uint64_t> ReadReference(const char* path) {
    std::vector<std::uint64_t> values;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) values.push_back(std::strtoull(line.c_str(), nullptr, 16));
    }
    return values;
}

void WriteReference(const char* path, const std::vector<std::uint64_t>& values) {
    std::ofstream out(path);
    // Sixteen zero-padded digits, the newline and the closing zero need 18 characters.
    char text[24];
    for (std::uint64_t v : values) {
        std::snprintf(text, sizeof text, "%016llx\n", static_cast<unsigned long long>(v));
        out << text;
    }
}

// Only the exact value 1 renews. An unset variable or any other text leaves the references alone.
bool Renewing() {
    const char* renew = std::getenv("KYV_RENEW_REPLAY");
    return renew && std::string(renew) == "1";
}

void CompareWithReference(const char* path, const std::vector<std::uint64_t>& checksums) {
    // The skip returns from this function only, so a test that calls it twice still renews its
    // second file.
    if (Renewing()) {
        WriteReference(path, checksums);
        GTEST_SKIP() << "reference renewed: " << path;
    }
    const std::vector<std::uint64_t> reference = ReadReference(path);
    // The sizes must match before the loop, which indexes the reference by the run's steps.
    ASSERT_EQ(reference.size(), checksums.size()) << "no reference of " << checksums.size() << " steps in "
                                                  << path << " (KYV_RENEW_REPLAY=1 writes it)";
    for (std::size_t step = 0; step < checksums.size(); ++step) {
        // Stops at the first difference, the step where the behaviour changed. Later states build
        // on that one and would mostly add noise.
        ASSERT_EQ(checksums[step], reference[step]) << "first differing step: " << step;
    }
}

TEST(EngineReplay, TwoScriptedFightersRepeatTheRecordedStatesStepByStep) {
    const ReplayRun run = Replay();
    // The script reaches every part of the fighters, or the checksums would prove little.
    EXPECT_TRUE(run.spawned);
    EXPECT_TRUE(run.jumped[0] && run.jumped[1]);
    EXPECT_TRUE(run.landed);
    EXPECT_TRUE(run.chose8 && run.chose9);
    // A second run in the same process separates chance from change: if it differs, something
    // outside the seed and the script steers the fight, and the reference file can't settle
    // anything.
    EXPECT_EQ(Replay().checksums, run.checksums) << "the same seed and script gave another run";

    CompareWithReference(REFERENCE_PATH, run.checksums);
}

// The fight replay: four computer-played fighters of three teams, with hits, guards, clashes,
// throws, projectiles, line moves and a death.

// Actions of a brawler.
enum : int {
    // The values serve as action numbers, so they must follow the order of the AddAction and
    // AddPlainAction calls in BuildBrawler.
    STAND,
    WALK,
    PUNCH,
    KICK,
    SHOOT,
    GRAB,
    GUARD_UP,
    HURT,
    MARK_ACTION,
    SHOT,
    LINE_MOVE,
    FALL_DOWN,
    DEATH
};
// The rectangles are relative to the actor, with y 0 at the feet and negative values above. Upper
// and lower meet at -45, and the push rectangle is 28 wide against the 36 of the other two.
constexpr CRect4 UPPER{-18, -90, 18, -45};
constexpr CRect4 LOWER{-18, -45, 18, 0};
constexpr CRect4 BODY_PUSH{-14, -90, 14, 0};

// A picture frame with the body's hurt and push rectangles.
FrameBuilder Body(int wait, int picture) {
    FrameBuilder f = Motion(wait, picture);
    auto rect = [&f](int first, const CRect4& r) {
        f.Set(first, r.left).Set(first + 1, r.top).Set(first + 2, r.right).Set(first + 3, r.bottom);
    };
    // CHitRects by integer: attack on 22-23, rects 24-31, guard on 32, rect 33-36, upper on 37-38,
    // rects 39-46, lower on 47-48, rects 49-56, push on 57, rect 58-61.
    f.Set(37, 1).Set(38, 0).Set(47, 1).Set(48, 0).Set(57, 1);
    rect(39, UPPER);
    rect(49, LOWER);
    rect(58, BODY_PUSH);
    return f;
}

// Works on its own copy of the frame, so an attack can be laid over any base: over Body the
// attacker keeps its hurt rectangles, over a bare Motion none are added.
FrameBuilder Attack(FrameBuilder f, int attribute, const CRect4& reach, int level, int power) {
    f.Set(fi::attackAttribute, attribute).Set(fi::attackLevel, level).Set(fi::power, power);
    f.Set(fi::powerX, 160).Set(fi::powerY, -360).Set(22, 1).Set(24, reach.left).Set(25, reach.top);
    f.Set(26, reach.right).Set(27, reach.bottom);
    f.Set(fi::clashMarkAction, MARK_ACTION)
        .Set(fi::guardMarkAction, MARK_ACTION)
        .Set(fi::hitMarkAction, MARK_ACTION);
    return f;
}

// The guard rectangle runs from x -10 to 30 and up to -95, so it reaches 12 beyond the body's edge
// at 18 and 5 above its top. The hurt rectangles of Body remain beneath it.
FrameBuilder Guarding(int wait) {
    FrameBuilder f = Body(wait, 4);
    return f.Set(32, 1).Set(33, -10).Set(34, -95).Set(35, 30).Set(36, 0);
}

void BuildBrawler(TestFighter& t, int speed, int targetRule, int colours) {
    Fighter& f = *t.f;
    f.hp.Set(1500, 1500, 0);
    f.mp.Set(0, 300, 0);
    // Ten pictures, 36 to 54 wide, shaded from the colours argument so that the brawlers can be
    // told apart in the frame checksums.
    for (int n = 0; n < 10; ++n) Fill(f.sprites[n], 36 + 2 * n, 90, Shade(colours + n), Shade(colours + n + 1));
    ActionInts stand = GameAction();
    // The HP check is the first frame of standing, so a beaten fighter dies when it next starts to
    // stand, not at the moment of the blow.
    t.AddAction(stand,
                FrameBuilder(FRAME_HP_CHECK)
                    .Set(fi::hpCompare, COMPARE_LESS)
                    .Set(fi::hpValue, 1)
                    .Target(fi::hpTarget, DEATH, 0),
                Body(6, 0).Set(fi::velocityX, 0));
    t.AddPlainAction(Body(4, 1).Set(fi::velocityX, speed), Body(4, 2).Set(fi::velocityX, speed));
    // The punch may be cancelled into any action, but only after it has hit. The kick below may be
    // cancelled at any time, but only into a higher level, which lets it (1) lead into the punch
    // (2).
    ActionInts punch = GameAction();
    punch[ai::level] = 2;
    punch[ai::cancelState] = CANCEL_AFTER_HIT;
    punch[ai::cancelRule] = CANCEL_INTO_ANY;
    punch[ai::onClashLose] = HURT;
    t.AddAction(punch, Body(3, 3).Set(fi::velocityX, 0),
                Attack(Body(4, 3), ATTACK_STRONG, CRect4{0, -80, 50, -55}, 3, 60), Body(6, 3));
    ActionInts kick = GameAction();
    kick[ai::level] = 1;
    kick[ai::cancelState] = CANCEL_ANY_TIME;
    kick[ai::cancelRule] = CANCEL_INTO_HIGHER;
    t.AddAction(kick, Body(2, 5).Set(fi::velocityX, 0),
                Attack(Body(4, 5), ATTACK_WEAK, CRect4{0, -30, 55, -5}, 2, 30), Body(5, 5));
    // The shot is an actor of its own, spawned 30 ahead and 60 up. The MP cost follows the spawn,
    // and the long last frame holds the shooter in place afterwards.
    t.AddPlainAction(Body(4, 6).Set(fi::velocityX, 0),
                     FrameBuilder(FRAME_ADD_SPRITE)
                         .Set(fi::spawnCoordMode, COORD_RELATIVE)
                         .Set(fi::spawnX, 30)
                         .Set(fi::spawnY, -60)
                         .Set(fi::spawnInFront, 1)
                         .Target(fi::spawnTarget, SHOT, 0),
                     FrameBuilder(FRAME_GAUGE).Set(fi::mpDelta, -20), Body(16, 6));
    // The catching frame must come before the enemy-action frame, which acts on the fighter that
    // was caught.
    t.AddPlainAction(Body(2, 7).Set(fi::velocityX, 0),
                     Attack(Body(3, 7), ATTACK_THROW, CRect4{0, -70, 45, -20}, 0, 20), Body(6, 7),
                     FrameBuilder(FRAME_ENEMY_ACTION)
                         .Set(fi::enemyX, 20)
                         .Set(fi::enemyY, 0)
                         .Set(fi::enemyFacing, 1)
                         .Set(fi::enemyVelocityX, -200)
                         .Set(fi::enemyReaction, 5),
                     Body(8, 7));
    // A guarded blow sends the action back to its own frame 0, so each further blow starts the
    // guard again.
    ActionInts guard = GameAction();
    guard[ai::onGuard] = GUARD_UP;
    guard[ai::onGuard + 1] = 0;
    t.AddAction(guard, Guarding(10).Set(fi::velocityX, 0));
    ActionInts hurt = GameAction();
    hurt[ai::onLanding] = STAND;
    t.AddAction(hurt, Body(3, 8).Set(fi::gravityY, 40), Body(8, 8).Set(fi::velocityX, 0));
    t.AddPlainAction(Motion(3, 9), Motion(3, 9));
    // The projectile is built on Motion, not Body, so no hurt or push rectangle is set for it. Its
    // attack covers 24 by 24 around its centre.
    t.AddPlainAction(
        Attack(Motion(45, 9).Set(fi::velocityX, 330), ATTACK_STRONG, CRect4{-12, -12, 12, 12}, 1, 40));
    // Moving to the other line, the fighter drops onto it or is held at it.
    ActionInts landing = GameAction();
    landing[ai::onLanding] = STAND;
    t.AddAction(landing, FrameBuilder(FRAME_LINE_MOVE),
                Body(10, 1).Set(fi::velocityY, 0).Set(fi::gravityY, 60));
    t.AddAction(landing, Body(20, 8).Set(fi::gravityY, 50));
    t.AddPlainAction(FrameBuilder(FRAME_DEATH), Motion(100, 8));

    Actor& m = t.main();
    m.neutralAction = STAND;
    m.walkAction = WALK;
    m.fallAction = FALL_DOWN;
    m.airNeutralAction = STAND;
    // Every reaction is set to HURT first and the launch is replaced after that, so the order of
    // these lines matters.
    for (int& a : m.hitActions) a = HURT;
    m.hitActions[HIT_LAUNCH] = FALL_DOWN;
    m.hitImageActions[0] = FALL_DOWN;

    f.AddCommandList();
    CCpuSettings s;
    s.targetRule = targetRule;
    s.distance = 45;
    s.lineMoveAction = LINE_MOVE;
    s.highGuardAction = GUARD_UP;
    s.lowGuardAction = GUARD_UP;
    s.guardRate = 35;
    f.AddCpuSettings(s);
    struct Pattern {
        int kind, rate;
        CRect4 box;
        std::vector<CCpuPatternItem> items;
    };
    // The two RANGE_HURT boxes keep distances apart: 0 to 70 ahead leads to punch and kick, 90 to
    // 400 to a shot.
    const Pattern patterns[] = {
        {RANGE_ATTACK, 2500, {-20, -100, 110, 0}, {{GUARD_UP, 10}}},
        {RANGE_HURT, 2200, {0, -90, 70, 0}, {{PUNCH, 6}, {KICK, 8}}},
        {RANGE_PICTURE, 900, {0, -90, 50, 0}, {{GRAB, 24}}},
        {RANGE_GUARD, 3000, {0, -90, 80, 0}, {{KICK, 4}, {PUNCH, 12}}},
        {RANGE_HURT, 350, {90, -90, 400, 0}, {{SHOOT, 22}, {NONE, 10}}},
    };
    for (const Pattern& p : patterns) {
        CCpuPattern record;
        record.rectKind = p.kind;
        record.box[0] = p.box.left, record.box[1] = p.box.top, record.box[2] = p.box.right;
        record.box[3] = p.box.bottom;
        record.rate = p.rate;
        // AddCpuItem takes no pattern number and adds to the pattern added last, so each pattern
        // must be followed directly by its items.
        f.AddCpuPattern(record);
        for (const CCpuPatternItem& item : p.items) f.AddCpuItem(item);
    }
}

// Kept apart from AddFighter so that the scripted replay, which has no computer play, doesn't hash
// these fields.
void AddComputerPlay(Fnv1a& h, const Fighter& f) {
    for (int v : {f.cpuPatternRunning, f.cpuPatternIndex, f.cpuItemIndex, f.cpuItemSteps, f.cpuItemPending})
        h.Add(v);
}

// The battle's fight step: the hit stop decides which of collisions, stun release, control and
// tick run.
void FightStep(FighterTable& table, int players, BattleEffects& effects) {
    effects.CountDownScreenEffects();
    // Both flags are taken before the collisions, so a stop that a blow starts in this step takes
    // effect from the next one. With stopTime 40 and stopDelay 2, two more steps run in full while
    // the delay falls to 0, and then the pause counts 40 down.
    const bool stopping = effects.stopTime > 0;
    const bool paused = stopping && effects.stopDelay <= 0;
    // A leftover delay is cleared before the collisions. Clearing it after them would wipe the
    // delay of a blow just struck.
    if (!stopping) effects.stopDelay = 0;
    if (!paused) {
        CheckCollisions(table);
        // A stun lasts no longer than the attacker's hitting action.
        for (int i = 0; i < players; ++i) {
            Actor* m = table[i]->mainActor;
            if (!m || m->lastAttackerSlot == NONE) continue;
            const int s = m->lastAttackerSlot;
            const Actor* attacker = s >= 0 && s < players ? table[s]->mainActor : nullptr;
            // The stun ends when the attacker's slot is out of range, its actor is gone or its
            // action no longer has a confirmed hit.
            if (!attacker || attacker->hitConfirmed == 0) {
                m->stunTime = 0;
                m->lastAttackerSlot = NONE;
            }
        }
    }
    // All fighters decide before any of them moves. Both calls are made during a pause too, while
    // the collisions and the stun release above are left out.
    for (int i = 0; i < players; ++i) table[i]->Control();
    for (int i = 0; i < players; ++i) table[i]->Tick();
    if (stopping && effects.stopDelay > 0) --effects.stopDelay;
    if (paused) --effects.stopTime;
}

// The back buffer's pixels, in rows.
std::uint64_t BackBufferChecksum() {
    Fnv1a h;
    // Each pixel is widened to int, so the checksum doesn't depend on the width of the pixel type.
    for (int y = 0; y < g_backBuffer->Height(); ++y)
        for (int x = 0; x < g_backBuffer->Width(); ++x) h.Add(static_cast<int>(g_backBuffer->GetPixel(x, y)));
    return h.hash;
}

// The headless screen for as long as the fighters of the replay hold pictures.
struct ReplayScreen {
    ReplayScreen() { EXPECT_EQ(InitScreen(640, 480, 2), 1); }
    ~ReplayScreen() {
        ShutdownScreen();
        ShutdownSound();
    }
};

// With 3000 steps this gives 60 pictures, taken at steps 49, 99 and so on up to 2999.
constexpr int FRAME_INTERVAL = 50;

struct FightRun {
    std::vector<std::uint64_t> checksums;
    std::vector<std::uint64_t> frames;  // the drawn back buffer every FRAME_INTERVAL steps
    // These are tallies for the test's coverage checks, not part of the checksums. A shot is
    // counted once for every step it is alive, so the number exceeds the shots fired.
    int hits = 0, guards = 0, clashes = 0, throws = 0, shots = 0, lineMoves = 0, deaths = 0;
};

FightRun ReplayFight() {
    SeedRandom(31337);
    constexpr int PLAYERS = 4;
    g_playerCount = PLAYERS;
    g_hitStop = 1;
    // Declared before the fighters and therefore destroyed after them, so their pictures are gone
    // when the screen shuts down.
    ReplayScreen screen;
    TestFighter fighters[PLAYERS];
    FighterTable table{};
    BattleEffects effects;
    // Fighters 1 and 3 share a team, and fighter 2 starts alone on the back line, so others have
    // to change lines to reach it.
    const int teams[PLAYERS] = {0, 1, 2, 1};
    const int x[PLAYERS] = {120, 260, 400, 540};
    const int lines[PLAYERS] = {LINE_FRONT, LINE_FRONT, LINE_BACK, LINE_FRONT};
    // The table is filled completely before the first fighter is placed, because Place and Tick
    // are handed or use the whole table. Speeds come out as 150, 180, 210 and 240.
    for (int i = 0; i < PLAYERS; ++i) {
        BuildBrawler(fighters[i], 150 + 30 * i, i % 2, 7 * i);
        table[i] = fighters[i].f.get();
    }
    for (int i = 0; i < PLAYERS; ++i) {
        fighters[i].f->Place(i, teams[i], ComputerControlDevice(), x[i], lines[i],
                             i < 2 ? FACING_RIGHT : FACING_LEFT, nullptr, &effects, &table);
        // This first tick is not hashed, but it shapes the state from which step 0 starts.
        fighters[i].f->Tick();
    }
    FightRun run;
    int lastStop = 0;
    for (int step = 0; step < FIGHT_STEPS; ++step) {
        // Snapshots from before the step. The counts below come from comparing them with the state
        // after it.
        int linesBefore[PLAYERS], hpBefore[PLAYERS], heldBefore[PLAYERS], inPlayBefore = 0;
        for (int i = 0; i < PLAYERS; ++i) {
            const Actor* m = table[i]->mainActor;
            linesBefore[i] = m ? m->groundLine : -1;
            hpBefore[i] = table[i]->hp.value;
            heldBefore[i] = table[i]->controlEnabled == 0;
            inPlayBefore += m != nullptr;
        }
        FightStep(table, PLAYERS, effects);
        Fnv1a h;
        for (int i = 0; i < PLAYERS; ++i) {
            AddFighter(h, *table[i]);
            AddComputerPlay(h, *table[i]);
        }
        h.Add(effects);
        run.checksums.push_back(h.hash);
        if (step % FRAME_INTERVAL == FRAME_INTERVAL - 1) {
            ClearScreen();
            DrawFighterPasses(table);
            DrawFighterStatus(table);
            run.frames.push_back(BackBufferChecksum());
        }

        // A stop time of 40 is read as the sign of a clash. It stays at 40 while the delay runs,
        // so only the change to 40 is counted.
        if (effects.stopTime == 40 && lastStop != 40) ++run.clashes;
        lastStop = effects.stopTime;
        int inPlay = 0;
        for (int i = 0; i < PLAYERS; ++i) {
            const Fighter& f = *table[i];
            const Actor* m = f.mainActor;
            if (!m) continue;
            ++inPlay;
            if (m->groundLine != linesBefore[i]) ++run.lineMoves;
            // A guard takes a tenth of an attack's power (at most 6 here), a hit all of it.
            const int lost = hpBefore[i] - f.hp.value;
            // The attacks have powers from 20 to 60, so a guard costs 2 to 6, below even the
            // weakest full hit.
            if (lost > 0 && lost <= 6) ++run.guards;
            if (lost > 6) ++run.hits;
            // Losing control is taken as being thrown and is counted once, on the step where it
            // begins.
            if (f.controlEnabled == 0 && !heldBefore[i]) ++run.throws;
            for (int s = 0; s < f.spawnedCount; ++s) run.shots += f.SpawnedAt(s)->action == SHOT;
        }
        // A death shows as a main actor that was there before the step and is gone after it.
        run.deaths += inPlayBefore - inPlay;
    }
    g_hitStop = 0;
    return run;
}

TEST(EngineReplay, FourComputerFightersRepeatTheRecordedFightStepByStep) {
    const FightRun run = ReplayFight();
    // The fight reaches every kind of contact, or the checksums would prove little.
    EXPECT_GT(run.hits, 10);
    EXPECT_GT(run.guards, 3);
    EXPECT_GT(run.clashes, 0);
    EXPECT_GT(run.throws, 0);
    EXPECT_GT(run.shots, 0);
    EXPECT_GT(run.lineMoves, 0);
    EXPECT_GT(run.deaths, 0);
    const FightRun again = ReplayFight();
    // States are compared before pictures: equal states with unequal pictures point at the drawing
    // code rather than the fight.
    EXPECT_EQ(again.checksums, run.checksums) << "the same seed gave another fight";
    EXPECT_EQ(again.frames, run.frames) << "the same fight was drawn otherwise";
    CompareWithReference(FIGHT_REFERENCE_PATH, run.checksums);
    CompareWithReference(FIGHT_FRAMES_PATH, run.frames);
}

}  // namespace
