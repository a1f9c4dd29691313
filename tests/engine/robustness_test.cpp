// Fighters made of arbitrary numbers: every reference a file can hold is checked where it is used,
// so such fighters run without crashing or hanging.
#include <gtest/gtest.h>

#include <random>

#include "engine/Collisions.h"
#include "engine/EngineInput.h"
#include "engine_fixture.h"

namespace {

using namespace engine_test;

// Mixes edge values with ordinary small ones. There are 19 listed values and the pick runs from 0
// to 38, so 19 of 39 picks take one from the list and the other 20 a number from -50 to 50. A pick
// of 16 gives INT32_MAX.
int Wild(std::mt19937& rng) {
    static const int VALUES[] = {NONE, -1,  0,   1,    2,    3,     5,         7,         15,    99,
                                 100,  499, 500, 1023, 1024, 30000, INT32_MAX, INT32_MIN, -32001};
    std::uniform_int_distribution<int> pick(0, 2 * static_cast<int>(std::size(VALUES)));
    int i = pick(rng);
    if (i < static_cast<int>(std::size(VALUES))) return VALUES[i];
    return std::uniform_int_distribution<int>(-50, 50)(rng);
}

std::unique_ptr<Fighter> WildFighter(std::mt19937& rng, int slot) {
    auto f = std::make_unique<Fighter>();
    for (int c = 0; c < 2; ++c) {
        Actor character = EditorCharacter();
        // Only actions 0 to 7 are added below, so -1, 8 and 9 point at actions that don't exist.
        for (int* field :
             {&character.neutralAction, &character.walkAction, &character.upJumpAction, &character.fallAction,
              &character.airNeutralAction, &character.hitImageActions[0]}) {
            *field = std::uniform_int_distribution<int>(-1, 9)(rng);
        }
        f->AddCharacter(character);
    }
    // Value and limits are drawn independently, so a counter may start outside its limits or have
    // them the wrong way round.
    for (int c = 0; c < 3; ++c) f->AddCounter(Counter(Wild(rng), Wild(rng), Wild(rng)));
    for (int a = 0; a < 8; ++a) {
        ActionInts record = GameAction();
        for (int i = 0; i < 51; ++i) {
            // About a third of the integers change. The rest keep their defaults, so parts of the
            // action still work and lead the fighter deeper into the engine.
            if (rng() % 3 == 0) record[i] = Wild(rng);
        }
        f->AddAction(ToAction(record));
        // Between 0 and 5 frames, so an action may have none at all.
        int frames = static_cast<int>(rng() % 6);
        for (int k = 0; k < frames; ++k) {
            CActionFrame frame = GameDefaultFrame();
            frame.kind = static_cast<int>(rng() % 29);
            // Starts at 1 and leaves the first integer of the frame as it was.
            for (int i = 1; i < 160; ++i) {
                if (rng() % 2 == 0) frame.Ints()[i] = Wild(rng);
            }
            if (frame.kind == FRAME_MOVIE) frame.kind = FRAME_MOTION;  // a movie would open a player
            // Half of the motion frames get a wait of 1 to 4, so that actions move on within the
            // 200 steps instead of sitting in one huge wait.
            if (frame.kind == FRAME_MOTION && rng() % 2 == 0) frame.wait = 1 + static_cast<int>(rng() % 4);
            f->AddFrame(frame);
        }
    }
    f->AddCommandList();
    CCommand command;
    command.timeLimit = 5;
    command.facing = Wild(rng);
    command.movementState = Wild(rng);
    for (int& v : command.filter) v = Wild(rng);
    command.result.standAction = Wild(rng);
    command.result.airAction = Wild(rng);
    command.result.facing = Wild(rng);
    f->AddCommand(command);
    // One command with a single default step, while the conditions and results around it are wild.
    f->AddCommandStep(CCommandStep{});
    // Computer play: a block with wild rules and patterns of any kind and items of any action.
    CCpuSettings cpu;
    for (std::int32_t* v : {&cpu.targetRule, &cpu.distance, &cpu.lineMoveAction, &cpu.highGuardAction,
                            &cpu.lowGuardAction, &cpu.guardRate}) {
        *v = Wild(rng);
    }
    f->AddCpuSettings(cpu);
    for (int p = 0; p < 3; ++p) {
        CCpuPattern pattern;
        pattern.rectKind = Wild(rng);
        // The first pattern gets a kind from 0 to 3 and a fixed rate of 10000. The other two are
        // left to chance in both.
        if (p == 0) pattern.rectKind = static_cast<int>(rng() % 4);
        for (int& v : pattern.box) v = Wild(rng);
        pattern.rate = p == 0 ? 10000 : Wild(rng);
        f->AddCpuPattern(pattern);
        // Pattern p gets p items, so the first one has none, which tests a pattern that is chosen
        // with nothing to play.
        for (int i = 0; i < p; ++i) f->AddCpuItem(CCpuPatternItem{Wild(rng), Wild(rng)});
    }
    // Called last, once every action, command and pattern has been added.
    f->FinishLoading();
    (void)slot;
    return f;
}

TEST(EngineRobustness, FightersOfArbitraryNumbersRunWithoutCrashingOrHanging) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Each seed has its own generator, so a failing seed can be run alone with the same
        // fighters.
        std::mt19937 rng(seed);
        // The effects and the table are declared before the fighters that receive their addresses,
        // so they outlive them.
        BattleEffects effects;
        FighterTable table{};
        g_playerCount = 2;
        auto a = WildFighter(rng, 0);
        auto b = WildFighter(rng, 1);
        table[0] = a.get();
        table[1] = b.get();
        a->Place(0, 0, ComputerControlDevice() + 20, 80, 0, 0, nullptr, &effects, &table);
        b->Place(1, 1, ComputerControlDevice() + 20, 560, 0, 1, nullptr, &effects, &table);
        // The grab is set up by hand, since wild numbers would seldom produce one. The link then
        // has to survive whatever both fighters do.
        a->AddGrabbed(b.get());
        for (int step = 0; step < 200; ++step) {
            effects.CountDownScreenEffects();
            CInputState reading;
            // The button state cycles through 0, 1 and 2, and the hold count grows with every
            // step.
            reading.state[INPUT_BUTTON1] = step % 3;
            reading.holdCount[INPUT_RIGHT] = step;
            // Odd seeds fight by the computer, with collisions; even ones by a wild pad.
            if (seed % 2 == 1) {
                CheckCollisions(table);
                a->Control();
                b->Control();
            } else {
                for (Fighter* f : {a.get(), b.get()}) {
                    // A wild action can remove the main actor or take control away, so both are
                    // checked again at each step.
                    if (f->mainActor && f->controlEnabled) f->ControlHuman(reading);
                }
            }
            a->Tick();
            b->Tick();
            // Marks appear at steps 0, 17, 34 and so on, with action numbers up to 9, two of which
            // name no action.
            if (step % 17 == 0) a->SpawnMark(300, 300, static_cast<int>(rng() % 10));
            // This loop doesn't go through a battle step, so it counts the hit stop down itself.
            if (effects.stopTime > 0) --effects.stopTime;
        }
        // However many spawns the wild frames ask for, the count must stay within the table.
        EXPECT_LE(a->spawnedCount, MAX_SPAWNED) << seed;
        // Locals are destroyed in reverse order, b before a, so a lets go of b while both still
        // exist.
        a->ReleaseGrabbed();
    }
}

}  // namespace

namespace {

using namespace engine_test;

// Frame and wait numbers at the ends of the int range, as a file can hold them: stepping back,
// advancing and counting down stop at the ends instead of overflowing.
TEST(EngineRobustness, FrameAndWaitNumbersAtTheEndsOfTheRangeDoNotOverflow) {
    {
        TestFighter t;
        int jump = t.AddPlainAction(FrameBuilder(FRAME_GOTO).Target(fi::gotoTarget, 0, INT32_MIN));
        Actor& m = t.main();
        m.action = jump;
        m.controlMode = 1;
        t.f->Tick();
        // The branch lands below every frame; the rest of the step's frames run nothing.
        EXPECT_EQ(m.action, 0);
        // The number ends exactly MAX_FRAMES_PER_STEP above the target. The step's limit on frames
        // ends the walk, which would otherwise need over two thousand million advances to reach
        // frame 0.
        EXPECT_EQ(m.frame, INT32_MIN + Fighter::MAX_FRAMES_PER_STEP);
        EXPECT_EQ(m.wait, -1);
    }
    {
        TestFighter t;
        int forever = t.AddPlainAction(Motion(INT32_MIN, 1));
        Actor& m = t.main();
        m.action = forever;
        // Equal states keep the tick from seeing a change of movement, which could replace the
        // action under test.
        t.f->movementState = t.f->prevMovementState = 0;
        t.f->Tick();
        EXPECT_EQ(m.picture, 1);
        // The picture shows that the frame ran. Its wait is already the lowest int, and one more
        // count down would overflow, so it must stay.
        EXPECT_EQ(m.wait, INT32_MIN);
        // A sprite whose frames loop through a counter branch, which keeps the wait.
        t.f->AddCounter(Counter(0, 10, 0));
        // The action branches to itself, so its number is needed before it exists. The assertion
        // below confirms the guess.
        const int next = t.f->actionCount;
        // The counter is set to 0 and compared with 0, so the branch is taken on each pass and the
        // loop never ends by itself.
        int spriteLoop = t.AddPlainAction(Motion(INT32_MIN, 1), FrameBuilder(FRAME_COUNTER)
                                                                    .Set(fi::counterOp, 0)
                                                                    .Set(fi::counter, 0)
                                                                    .Set(fi::operand, 0)
                                                                    .Set(fi::branchCompare, 0)
                                                                    .Set(fi::branchValue, 0)
                                                                    .Target(fi::counterTarget, next, 0));
        ASSERT_EQ(spriteLoop, next);
        Actor sprite;
        sprite.kind = 2;
        sprite.action = spriteLoop;
        sprite.wait = INT32_MIN;
        t.f->SpawnActor(sprite);
        t.f->Tick();
        // Must hold before spawned[0] is read in the next check.
        ASSERT_EQ(t.f->spawnedCount, 1);
        EXPECT_EQ(t.f->spawned[0]->wait, INT32_MIN);
    }
    {
        TestFighter t;
        Actor second = EditorCharacter();
        // The highest int, so one plain advance after the change would overflow.
        second.frame = INT32_MAX;
        t.f->AddCharacter(second);
        int change =
            t.AddPlainAction(FrameBuilder(FRAME_CHARACTER_CHANGE).Set(fi::character, 1), Motion(3, 1));
        Actor& m = t.main();
        m.action = change;
        m.controlMode = 1;
        t.f->Tick();
        // From here on the checks go through mainActor, because m still refers to the character
        // that was replaced.
        ASSERT_EQ(t.f->mainActor, t.f->characters[1].get());
        // The new character's frame is past every action's end: its action ends.
        EXPECT_EQ(t.f->mainActor->frame, INT32_MAX);
        EXPECT_EQ(t.f->mainActor->controlMode, 0);
    }
}

}  // namespace
