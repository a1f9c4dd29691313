// The battle scene on the demo game folder: the fixed step, the opening, start positions,
// the stun release, victory actions, the zoom camera's view, flash frames, the winner and
// the after-battle menu, and the faults a battle must survive.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "compat/system/keys.h"
#include "frontend/BattleDraw.h"
#include "platform/Display.h"
#include "platform/Window.h"
#include "tests/engine/engine_fixture.h"
#include "tests/frontend/battle_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace battle_test;

// Matches any part of a recorded sound's name, so callers choose a part that cannot occur in
// another sound they care about.
bool Played(session::HeadlessSession& s, const std::string& part) {
    for (const session::SoundPlayed& p : s.Sounds())
        if (p.name.find(part) != std::string::npos) return true;
    return false;
}

// Copies the 640 visible pixels of each row, top to bottom, so pixel (x, y) lands at index y * 640
// + x. The comparisons with a session picture further down rely on that layout.
std::vector<uint16_t> BackBuffer() {
    std::vector<uint16_t> out;
    for (int y = 0; y < 480; ++y) {
        const compat::display::Pixel* row = g_backBuffer->Row(y);
        out.insert(out.end(), row, row + 640);
    }
    return out;
}

// A step is 0.015 s. The first 100 ms hold six steps (0.09 s) and leave 0.01 s; with the next 100
// ms that makes 0.11 s, seven steps and 0.005 s over. The counter rises by two a step: 12, then 12
// + 14 = 26.
TEST(BattleStep, AFrameRunsWholeStepsAndCarriesTheRestFromAFreshStart) {
    auto s = StartBattle({.frameMs = 100});
    // Time left over from an earlier battle does not carry into this one.
    g_battleStepTime = 0.012f;
    // The first frame takes no time: the activation of the window resets the frame clock.
    ASSERT_TRUE(s->RunFrame());
    // Had the stale 0.012 s stayed, the next frame would have 0.112 s to spend, run seven steps
    // and show 14 on the counter instead of 12.
    EXPECT_EQ(g_battleStepTime, 0.0f);
    EXPECT_EQ(g_battleCounter, 0);
    ASSERT_TRUE(s->RunFrame());
    EXPECT_EQ(g_battleState, 0);
    EXPECT_EQ(g_battleCounter, 12);  // six steps of the wipe
    EXPECT_NEAR(g_battleStepTime, 0.01f, 1e-5);
    ASSERT_TRUE(s->RunFrame());
    EXPECT_EQ(g_battleCounter, 26);  // 0.11 s: seven steps, 0.005 s left
    EXPECT_NEAR(g_battleStepTime, 0.005f, 1e-5);
}

TEST(BattleStep, LoadingPlacesEverySlotAtItsStartAndShowsTheProgress) {
    // Each row is x, ground line and facing for one slot. A match of two uses the first two rows,
    // a match of six all of them.
    const StartPosition expected[] = {{80, 0, 0},  {560, 0, 1}, {80, 1, 0},
                                      {560, 1, 1}, {320, 0, 0}, {320, 1, 1}};
    for (int players : {2, 6}) {
        SCOPED_TRACE(players);
        auto s = StartBattle({.players = players, .frameMs = 50});
        ASSERT_TRUE(RunToState(*s, 3, 200));
        // Runs over the whole table, not just the players, so that a fighter left in an unused
        // slot is caught.
        for (int i = 0; i < MAX_FIGHTERS; ++i) {
            if (i >= players) {
                EXPECT_EQ(At(i), nullptr);
                continue;
            }
            ASSERT_NE(At(i), nullptr);
            const Actor& m = *At(i)->mainActor;
            EXPECT_EQ(static_cast<int>(m.x), expected[i].x);
            EXPECT_EQ(m.groundLine, expected[i].groundLine);
            EXPECT_EQ(m.facing, expected[i].facing);
            EXPECT_EQ(At(i)->team, i);
        }
        // The progress row: one box per player, right-aligned at 610, every box green now.
        s->RunFrame();
        const session::Picture p = s->Screen();
        const uint16_t green = 0x07E0, white = 0xFFFF;
        for (int k = 0; k < players; ++k) {
            // With two players the boxes start at 560 and 585, with six the first starts at 460.
            // The border is sampled at the left edge and the fill 10 pixels further in and 5
            // lower.
            const int left = 610 - 25 * players + 25 * k;
            EXPECT_EQ(p.At(left, 460), white);
            EXPECT_EQ(p.At(left + 10, 465), green);
        }
        // Five pixels left of the first box must be black, which shows that the row has no box too
        // many.
        EXPECT_EQ(p.At(610 - 25 * players - 5, 465), 0);
        EXPECT_TRUE(s->Boxes().empty());
    }
}

TEST(BattleStep, ReadyScrollsInFromTheRightEdgeFifteenPixelsAStep) {
    auto s = StartBattle({.frameMs = 16});
    ASSERT_TRUE(RunToState(*s, 10, 2000));
    // The counter runs from 0 down to this negative limit, twice the width of the text, and the
    // state changes when it gets there.
    const int limit = -2 * g_fontAz3.TextWidth("READY?");
    ASSERT_LT(limit, 0);
    std::vector<int> seen;
    // The value is read after each frame, so the last entry comes from the frame that left state
    // 10 and shows where the counter stopped.
    while (g_battleState == 10) {
        ASSERT_TRUE(s->RunFrame());
        seen.push_back(g_battleCounter);
    }
    ASSERT_GE(seen.size(), 2u);
    int before = 0;
    for (int c : seen) {
        EXPECT_LE(c, before);
        // The last move is cut short at the limit, which need not be a multiple of 15; every other
        // value must be one.
        if (c != limit) {
            EXPECT_EQ(c % 15, 0);
        }
        EXPECT_GE(c, limit);
        before = c;
    }
    EXPECT_EQ(seen.back(), limit);
    EXPECT_EQ(g_battleState, 11);
    EXPECT_TRUE(Played(*s, "se_ready"));
    EXPECT_TRUE(Played(*s, "se_fight"));
}

// Three fighters, each its own team, stopped at state 3 with everyone loaded and the fight not
// begun. The tests then call the battle's functions directly on that state instead of running
// frames up to it.
class LoadedBattle : public ::testing::Test {
  protected:
    void SetUp() override {
        s_ = StartBattle({.players = 3, .frameMs = 50});
        ASSERT_TRUE(RunToState(*s_, 3, 200));
    }
    std::unique_ptr<session::HeadlessSession> s_;
};

// A stun lasts only while the slot it names holds a fighter whose main actor is in play and has
// hitConfirmed set. Slot 5 is within the table but empty in a match of three; -7 and 900 must be
// rejected before the table is indexed.
TEST_F(LoadedBattle, AStunEndsWhenItsAttackerIsNoLongerHitting) {
    struct Case {
        const char* name;
        int attacker;         // the slot the stun names
        int attackerHitting;  // the attacker's hitConfirmed
        bool attackerInPlay;
        bool stunKept;
    };
    const Case cases[] = {
        {"attacker still in its hitting action", 1, 1, true, true},
        {"attacker's action no longer hitting", 1, 0, true, false},
        {"attacker out of play", 1, 1, false, false},
        {"a slot without a fighter", 5, 1, true, false},
        {"a slot below the table", -7, 1, true, false},
        {"a slot beyond the table", 900, 1, true, false},
    };
    // Kept aside because the loop takes the attacker out of play by clearing this pointer. The
    // actor itself stays alive, so its hitConfirmed can still be set and the pointer put back.
    Actor* attackerMain = At(1)->mainActor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(1)->mainActor = c.attackerInPlay ? attackerMain : nullptr;
        attackerMain->hitConfirmed = c.attackerHitting;
        Actor& defender = *At(0)->mainActor;
        defender.stunTime = 25;
        defender.lastAttackerSlot = c.attacker;
        ReleaseStun();
        EXPECT_EQ(defender.stunTime, c.stunKept ? 25 : 0);
        // Time and attacker are cleared together; a stun that is kept must leave both untouched.
        EXPECT_EQ(defender.lastAttackerSlot, c.stunKept ? c.attacker : NONE);
    }
    At(1)->mainActor = attackerMain;
    // An empty slot in the table is passed over.
    Fighter* third = At(2);
    g_fighters[2] = nullptr;
    ReleaseStun();
    g_fighters[2] = third;
}

// Stances 1 and 2 take winAction, stance 0 takes airWinAction, and any other stance, or a chosen
// action of NONE, starts nothing. A missing action is not replaced by the other one: stance 1 with
// only an air action stays as it was.
TEST_F(LoadedBattle, VictoryActionsByStance) {
    struct Case {
        int stance, win, airWin;
        bool starts;
        int action;
    };
    const Case cases[] = {
        {1, 40, 41, true, 40},   {2, 40, 41, true, 40},   {0, 40, 41, true, 41},
        {1, NONE, 41, false, 0}, {0, 40, NONE, false, 0}, {3, 40, 41, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stance " << c.stance << " win " << c.win << " air " << c.airWin);
        Actor& m = *At(0)->mainActor;
        m.stance = c.stance;
        m.winAction = c.win;
        m.airWinAction = c.airWin;
        // The values 7, 3, 9 and 0 differ from what a started action leaves behind, so both a
        // missing reset and an unwanted one show up.
        m.action = 7;
        m.frame = 3;
        m.wait = 9;
        m.controlMode = 0;
        StartVictoryActions();
        EXPECT_EQ(m.action, c.starts ? c.action : 7);
        EXPECT_EQ(m.frame, c.starts ? 0 : 3);
        EXPECT_EQ(m.wait, c.starts ? 0 : 9);
        EXPECT_EQ(m.controlMode, c.starts ? 1 : 0);
    }
}

// What counts is the number of different teams among fighters with a main actor, not the number of
// fighters: slots 1 and 2 on one team end the fight, on two teams they do not. Nobody left also
// counts as over.
TEST_F(LoadedBattle, TheFightIsOverWhenOneTeamOrNoneIsLeft) {
    Actor* mains[3] = {At(0)->mainActor, At(1)->mainActor, At(2)->mainActor};
    EXPECT_FALSE(FightIsOver());
    At(0)->mainActor = nullptr;
    EXPECT_FALSE(FightIsOver());
    At(2)->team = 1;  // the two left share a team
    EXPECT_TRUE(FightIsOver());
    At(2)->team = 2;
    At(1)->mainActor = nullptr;
    EXPECT_TRUE(FightIsOver());
    At(2)->mainActor = nullptr;
    EXPECT_TRUE(FightIsOver());
    // Puts the actors back, so that the session is torn down with the fighters as they were
    // loaded.
    for (int i = 0; i < 3; ++i) At(i)->mainActor = mains[i];
}

TEST_F(LoadedBattle, AFlashFrameShowsOnlyItsColour) {
    g_battleEffects.flashOn = 1;
    // The colour has red in its low byte while a 16-bit pixel has red in its top five bits, so
    // 0x0000FF must come out as 0xF800.
    g_battleEffects.flashColor = 0x0000FF;  // red, red lowest
    g_screenStretch = 1;
    DrawBattlePicture();
    const std::vector<uint16_t> pixels = BackBuffer();
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint16_t p) { return p == 0xF800; }));
    g_battleEffects.flashOn = 0;
    DrawBattlePicture();
    const std::vector<uint16_t> normal = BackBuffer();
    // Any second colour will do: the same scene without the flash must not be one flat colour, or
    // the check above would prove nothing.
    EXPECT_FALSE(std::all_of(normal.begin(), normal.end(), [&](uint16_t p) { return p == normal[0]; }));
}

// A fighter's own screen-effect frame may put a stop counter at the smallest int, in a step
// that then counts that counter down: the stop still ends, in the opening and in the fight.
TEST_F(LoadedBattle, AStopCounterSetToTheSmallestIntStillEnds) {
    // Subtracting one from this value overflows a signed int, which is undefined in C++, so the
    // countdown has to stop at it instead of wrapping to a huge positive stop.
    constexpr int LOWEST = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        int state;
        // While the stop runs, only an actor that ignores it can reach its effect frame, so those
        // cases use a sprite. During the delay the main actor can do it.
        bool bySprite;  // run by a sprite that ignores the stop, else by the main actor
        int delay, time;
        int setDelay, setTime;
    };
    const Case cases[] = {
        {"opening, during the delay", 11, false, 3, 10, LOWEST, 10},
        {"fight, during the delay", 12, false, 3, 10, LOWEST, 10},
        {"opening, during the stop", 11, true, 0, 10, 0, LOWEST},
        {"fight, during the stop", 12, true, 0, 10, 0, LOWEST},
    };
    Fighter& f = *At(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine_test::FrameBuilder effect(FRAME_SCREEN_EFFECT);
        effect.Set(fi::stopDelay, c.setDelay).Set(fi::stopTime, c.setTime);
        // Flash and shake are switched off so that the frame changes nothing but the two stop
        // counters.
        effect.Set(fi::flashTime, 0).Set(fi::shakeTime, 0);
        f.AddAction(engine_test::ToAction(engine_test::GameAction()));
        f.AddFrame(effect);
        f.AddFrame(engine_test::Motion(100));
        // The sprite is a copy of the main actor placed in the next free spawned slot. The main
        // actor is left as it is in that case.
        Actor& runner = c.bySprite ? *(f.spawned[static_cast<size_t>(f.spawnedCount++)] =
                                           std::make_unique<Actor>(*f.mainActor))
                                   : *f.mainActor;
        runner.ignoresTimeStop = 1;
        // The action just added is the last one, and its frame 0 is the screen effect, so the very
        // next step runs it.
        runner.action = f.actionCount - 1;
        runner.frame = 0;
        runner.wait = 0;
        runner.controlMode = 1;
        g_battleState = c.state;
        g_battleEffects.stopDelay = c.delay;
        g_battleEffects.stopTime = c.time;
        BattleStep();
        // The counter the frame wrote must still hold the lowest value after the step that also
        // counts it down.
        EXPECT_EQ(c.bySprite ? g_battleEffects.stopTime : g_battleEffects.stopDelay, LOWEST);
        int steps = 0;
        // The bound of 100 keeps a stop that never ends from hanging the test; the real limit is
        // checked below.
        while (g_battleEffects.stopTime > 0 && steps < 100) {
            BattleStep();
            ++steps;
        }
        // A stop of 10 may take at most 10 more steps. Where the stop time itself was set to the
        // lowest int, the loop must not run at all.
        EXPECT_LE(steps, c.setTime > 0 ? c.setTime : 0);
        BattleStep();
        EXPECT_EQ(g_battleEffects.stopDelay, 0);
        EXPECT_FALSE(g_battleEffects.IsFrozen());
    }
}

TEST(StretchView, TheViewKeepsTheScreensShapeAndReachesItsBottom) {
    const CRect4 none{NONE, NONE, NONE, NONE};
    {
        const CRect4 rects[] = {{250, 300, 300, 460}, none, {330, 310, 390, 440}};
        // The outer edges are 250 and 390, so the view is centred on 320: 134 and 506 both lie 186
        // away. Its 372 by 280 is as near to 4:3 as whole pixels allow here, and the NONE entry
        // has no influence.
        EXPECT_EQ(StretchView(rects, 3), (ViewRect{134, 200, 506, 480}));
    }
    {
        const CRect4 rects[] = {none, none};
        EXPECT_EQ(StretchView(rects, 2), (ViewRect{0, 0, 640, 480}));
    }
    {
        // Fighters at both walls: the whole screen, unscaled.
        const CRect4 rects[] = {{0, 250, 80, 400}, {560, 250, 640, 400}};
        EXPECT_EQ(StretchView(rects, 2), (ViewRect{0, 0, 640, 480}));
    }
    for (int x = -100; x <= 700; x += 37) {
        for (int y = -100; y <= 500; y += 41) {
            for (int size : {10, 90, 300}) {
                const CRect4 rects[] = {{x, y, x + size, y + size}};
                const ViewRect v = StretchView(rects, 1);
                SCOPED_TRACE(testing::Message() << x << "," << y << " size " << size);
                EXPECT_GE(v.bottom, 479);  // an odd height loses a pixel to the halving
                EXPECT_GE(v.left, 0);
                EXPECT_LE(v.right, 640);
                EXPECT_GE(v.top, 0);
                // The smallest view is about half the screen each way, 320 by 240, with two pixels
                // allowed for rounding.
                EXPECT_GE(v.right - v.left, 318);
                EXPECT_GE(v.bottom - v.top, 238);
                // Compares 3 * width with 4 * height to stay clear of division. The 372 by 280
                // view above gives 1116 against 1120, well inside the tolerance.
                EXPECT_NEAR((v.right - v.left) * 3.0, (v.bottom - v.top) * 4.0, 8.0);
            }
        }
    }
}

// A fighter's own point-move frame may put it at the ends of the int range; the view is the
// one its place gives, worked out without the sums wrapping.
TEST(StretchView, FightersAtTheEndsOfTheIntRange) {
    constexpr int LOW = std::numeric_limits<int>::min();
    constexpr int HIGH = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        std::vector<CRect4> rects;
        ViewRect view;
    };
    // In the last case the distance between the outer edges does not fit an int, so a plain right
    // minus left would overflow. Far to one side, the view stops at that edge of the screen at its
    // smallest size.
    const Case cases[] = {
        {"far below", {{300, HIGH - 150, 340, HIGH}}, {140, 210, 500, 480}},
        {"far above, with one on the screen",
         {{100, LOW, 140, LOW + 100}, {500, 300, 540, 400}},
         {0, 0, 640, 480}},
        {"far to the left", {{LOW, 300, LOW + 40, 400}}, {0, 240, 320, 480}},
        {"far to the right", {{HIGH - 40, 300, HIGH, 400}}, {320, 240, 640, 480}},
        {"at both ends sideways", {{LOW, 300, LOW + 40, 400}, {HIGH - 40, 300, HIGH, 400}}, {0, 0, 640, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StretchView(c.rects.data(), static_cast<int>(c.rects.size())), c.view);
    }
}

// A battle from the scene's entry to the after-battle menu, its confirm reaching the target.
struct Outcome {
    std::set<int> states;
    std::vector<int> survivors;  // slots in play when the fight was over
};

// States are noted once a frame, and a 60 ms frame holds four steps, so a state that came and went
// within one frame would not be recorded.
Outcome FightToTheMenu(session::HeadlessSession& s) {
    Outcome o;
    o.states.insert(g_battleState);
    for (int frame = 0; frame < 20000 && g_battleState < 16; ++frame) {
        if (!s.RunFrame()) break;
        // Survivors are taken only in the first frame that shows state 13, before that state is
        // added to the set. Later is too late: the fighters are gone by the time the winner screen
        // is up.
        if (g_battleState == 13 && !o.states.count(13))
            for (int i = 0; i < g_playerCount; ++i)
                if (At(i) && At(i)->mainActor) o.survivors.push_back(i);
        o.states.insert(g_battleState);
    }
    return o;
}

// Draws the winner screen again directly and expects the very pixels the game showed, then draws
// it for a different winner and team and expects a difference. Without the second half, a screen
// that ignored the winner would pass.
void CheckWinnerScreen(session::HeadlessSession& s, int winner, int team) {
    EXPECT_EQ(g_winnerPlayer, winner);
    EXPECT_EQ(g_winnerTeam, team);
    for (int i = 0; i < MAX_FIGHTERS; ++i) EXPECT_EQ(At(i), nullptr);
    ASSERT_TRUE(s.RunFrame());
    const session::Picture shown = s.Screen();
    // The screen names this winner, and would look different for any other.
    DrawWinnerScreen();
    EXPECT_EQ(BackBuffer(), shown.pixels);
    g_winnerPlayer = winner == 0 ? 1 : 0;
    g_winnerTeam = team == 0 ? 1 : 0;
    DrawWinnerScreen();
    EXPECT_NE(BackBuffer(), shown.pixels);
    // The caller goes on to run the menu, so the real result is put back.
    g_winnerPlayer = winner;
    g_winnerTeam = team;
}

// A press read as new: a frame with the key up first, so that the slot sees it come down.
void PressAndRun(session::HeadlessSession& s, int key) {
    ASSERT_TRUE(s.RunFrame());
    s.Tap(key);
    ASSERT_TRUE(s.RunFrame());
}

TEST(BattleEndToEnd, ComputerPlayersFromEntryToTheMenusTarget) {
    struct Case {
        int players, mode;
        std::vector<int> teams;
        int stretch;
        int moves;  // down presses in the menu
        int target;
    };
    // The last two columns trace the menu: with two players one press down reaches character
    // select, with more it reaches battle mode, and character select takes two.
    const Case cases[] = {
        {2, BATTLE_ROYAL, {}, 1, 0, SCENE_PLAYERS_SELECT},
        {2, BATTLE_ROYAL, {}, 0, 1, SCENE_CHARACTER_SELECT},
        {3, BATTLE_ROYAL, {}, 1, 1, SCENE_BATTLE_MODE},
        {4, TEAM_BATTLE, {0, 1, 0, 1}, 0, 2, SCENE_CHARACTER_SELECT},
        {5, BATTLE_ROYAL, {}, 0, 3, SCENE_TITLE},
        {6, TEAM_BATTLE, {2, 3, 2, 3, 2, 3}, 1, 0, SCENE_PLAYERS_SELECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.players << " players, mode " << c.mode << ", stretch " << c.stretch);
        auto s = StartBattle({.players = c.players,
                              .mode = c.mode,
                              .teams = c.teams,
                              .stretch = c.stretch,
                              .frameMs = 60,
                              .seed = static_cast<uint32_t>(c.players)});
        const Outcome o = FightToTheMenu(*s);
        ASSERT_EQ(g_battleState, 16);
        ASSERT_FALSE(o.survivors.empty());
        // Slots were collected in rising order, so this is the highest one. If slots 1 and 3
        // survive a team battle, 3 is named as the winner.
        const int winner = o.survivors.back();
        // Without a team list each player's team is its own slot number, as the match setup
        // assigns it.
        const int team = c.teams.empty() ? winner : c.teams[static_cast<size_t>(winner)];
        if (c.mode == BATTLE_ROYAL) {
            EXPECT_EQ(o.survivors.size(), 1u);
        }
        for (int slot : o.survivors)
            EXPECT_EQ(c.teams.empty() ? slot : c.teams[static_cast<size_t>(slot)], team);
        CheckWinnerScreen(*s, winner, team);
        EXPECT_TRUE(Played(*s, "se_win"));
        // The leading backslash matters: without it the common "se_win" sound could match and hide
        // a missing voice of the fighter.
        EXPECT_TRUE(Played(*s, c.mode == TEAM_BATTLE ? "se_con" : "\\win.wav"));

        // The first press leaves the winner screen for the menu, state 18; the second one, after
        // the moves, confirms the entry.
        PressAndRun(*s, KeyButton1());
        ASSERT_TRUE(RunToState(*s, 18, 100));
        for (int k = 0; k < c.moves; ++k) PressAndRun(*s, KeyDown());
        EXPECT_EQ(g_battleMenuIndex, c.moves);
        PressAndRun(*s, KeyButton1());
        EXPECT_EQ(g_sceneId, c.target);
        EXPECT_TRUE(Played(*s, "se_select"));
        // Nothing may be skipped on the way: each state from 0 to 16 must have been seen at the
        // end of some frame.
        for (int state = 0; state <= 16; ++state) EXPECT_TRUE(o.states.count(state)) << "state " << state;
        EXPECT_TRUE(s->Boxes().empty());
    }
}

TEST(BattleMenu, UpAndDownWrapForTwoAndForMorePlayers) {
    for (int players : {2, 4}) {
        SCOPED_TRACE(players);
        auto s = StartBattle({.players = players, .frameMs = 16});
        ASSERT_TRUE(s->RunFrame());
        // Jumps straight to the menu, after one frame in which the scene does its entry work, so
        // that no fight has to be played.
        g_battleState = 18;
        const int last = players == 2 ? 2 : 3;
        EXPECT_EQ(AfterBattleMenuSize(), last + 1);
        EXPECT_STREQ(AfterBattleMenuEntry(last).text, "TITLE");
        EXPECT_STREQ(AfterBattleMenuEntry(1).text, players == 2 ? "CHARACTER SELECT" : "BATTLE MODE");
        ASSERT_TRUE(s->RunFrame());
        // Up from entry 0 wraps to the last entry, and the press down that follows wraps back to
        // 0.
        PressAndRun(*s, KeyUp());
        EXPECT_EQ(g_battleMenuIndex, last);
        PressAndRun(*s, KeyDown());
        EXPECT_EQ(g_battleMenuIndex, 0);
        // Held keys do not repeat.
        ASSERT_TRUE(s->RunFrame());
        // Held over five frames, the key moves the choice once, from 0 to 1.
        s->Key(KeyDown(), true);
        s->RunFrames(5);
        s->Key(KeyDown(), false);
        EXPECT_EQ(g_battleMenuIndex, 1);
        EXPECT_EQ(g_sceneId, SCENE_BATTLE);
    }
}

TEST(BattleFaults, NobodyLeftIsADrawWithTheCommonVoice) {
    auto s = StartBattle({.players = 3, .frameMs = 60});
    ASSERT_TRUE(RunToState(*s, 12, 2000));
    // Takes all three out of play between two frames, as if the last of them had fallen in the
    // same step.
    for (int i = 0; i < 3; ++i) At(i)->mainActor = nullptr;
    ASSERT_TRUE(RunToState(*s, 16, 2000));
    EXPECT_EQ(g_winnerPlayer, NONE);
    EXPECT_TRUE(Played(*s, "se_con"));
    EXPECT_FALSE(Played(*s, "\\win.wav"));
    ASSERT_TRUE(s->RunFrame());
    const session::Picture shown = s->Screen();
    // "DRAW" above the middle, and nothing below it where the player would be named.
    g_snapshotSprite.Draw(0, 0, 0, 0, -1, -1);
    // The snapshot drawn alone is the winner screen without its text, so the pixels that differ
    // from the shown picture are the text.
    const std::vector<uint16_t> back = BackBuffer();
    bool above = false, below = false;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const size_t i = static_cast<size_t>(y) * 640 + x;
            // The conditional picks which of the two flags is set, split at the middle row of the
            // screen.
            if (shown.pixels[i] != back[i]) (y < 240 ? above : below) = true;
        }
    EXPECT_TRUE(above);
    EXPECT_FALSE(below);
}

TEST(BattleFaults, AFighterWithoutAGameFileEndsTheGameBeforeAnyBattleFrame) {
    // The process id in the name keeps test runs going on side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("kyv_battle_broken_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::copy(KYV_DEMO_FOLDER, folder, fs::copy_options::recursive);
    // The folder exists but is empty, so it is the loading of this fighter that fails, in slot 1,
    // after a good one in slot 0.
    fs::create_directories(folder / "fighter" / "Broken");
    {
        auto s = StartBattle({.players = 4, .fighters = {"Aoi", "Broken", "Bram", "Chika"}, .frameMs = 50},
                             folder);
        s->RunUntil([] { return g_battleState == 2; }, 200);
        ASSERT_EQ(g_battleState, 2);
        // Far more frames than loading needs: the state must stay at 2, and the error must be
        // reported in one box, not once a frame.
        s->RunFrames(50);
        EXPECT_TRUE(s->Ended());
        EXPECT_EQ(g_battleState, 2);
        EXPECT_EQ(g_quitState, 2);
        for (int i = 0; i < MAX_FIGHTERS; ++i) EXPECT_EQ(At(i), nullptr);
        ASSERT_EQ(s->Boxes().size(), 1u);
        EXPECT_NE(s->Boxes()[0].text.find("Broken"), std::string::npos);
    }
    fs::remove_all(folder);
}

TEST(BattleFaults, EscapeOrClosingInTheFightDeletesTheFightersAndNothingRunsAfter) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "closing");
        auto s = StartBattle({.players = 4, .frameMs = 60});
        ASSERT_TRUE(RunToState(*s, 12, 2000));
        if (escape)
            s->Tap(compat::system::KEY_ESCAPE);
        else
            s->Post({compat::system::WindowEventKind::CLOSE_REQUESTED});
        s->RunFrames(3);
        EXPECT_TRUE(s->Ended());
        for (int i = 0; i < MAX_FIGHTERS; ++i) EXPECT_EQ(At(i), nullptr);
        // The state is still that of the fight, so no later battle state ran once the fighters
        // were deleted.
        EXPECT_EQ(g_battleState, 12);
    }
}

TEST(BattleFaults, EveryBattleStartsOnTheStagePicture) {
    auto s = StartBattle({.frameMs = 16});
    // Set before the first frame, like a value left by an earlier battle; entering the scene must
    // reset it.
    g_backdropMode = 2;
    ASSERT_TRUE(s->RunFrame());
    EXPECT_EQ(g_backdropMode, 0);
}

}  // namespace

namespace {

// Two human fighters on key set 1, as with no settings file: a tap of button 1 in one step
// starts the same attack for both, not only for the first one to read the keys.
TEST(BattleControl, FightersOnOneDeviceBothSeeItsPress) {
    auto s = StartBattle({.fighters = {"Aoi", "Aoi"}, .frameMs = 15, .seed = 3});
    // Overrides the computer control that the match setup gave both slots, before the first frame
    // runs.
    g_control[0] = 0;
    g_control[1] = 0;
    ASSERT_TRUE(RunToState(*s, 12, 1000));
    s->RunFrames(20);
    ASSERT_TRUE(At(0) && At(0)->mainActor && At(1) && At(1)->mainActor);
    const int before[2] = {At(0)->mainActor->action, At(1)->mainActor->action};
    // Both must start from the same action, or the final comparison could not tell a shared press
    // from two unrelated actions.
    ASSERT_EQ(before[0], before[1]);
    s->Tap(KeyButton1());
    s->RunFrames(3);
    EXPECT_NE(At(0)->mainActor->action, before[0]) << "button 1 starts no attack";
    // If reading the press used it up, the second fighter would still be in its old action here.
    EXPECT_EQ(At(1)->mainActor->action, At(0)->mainActor->action);
}

}  // namespace
