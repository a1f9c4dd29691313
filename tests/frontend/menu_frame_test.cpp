// The frame the menu scenes share, run by a scene of the test's own: the wipe's bands,
// its end by a press or by the counter, the hold, the hold repeat, and the switch that
// stops the handling of later slots.

#include <gtest/gtest.h>

#include <vector>

#include "compat/input/virtual_joystick.h"
#include "frontend/MenuFrame.h"
#include "platform/Display.h"
#include "platform/Sprite.h"
#include "platform/Timing.h"
#include "tests/frontend/menu_fixture.h"

namespace {

using namespace menu_test;

constexpr ColorRef UNDER = Rgb(255, 0, 0);
constexpr ColorRef PICTURE = Rgb(0, 0, 255);

struct FrameSeen {
    int phase = 0;
    int counter = 0;
    bool menu = false;
};

MenuFrame g_frame;
Sprite g_picture;
std::vector<FrameSeen> g_seen;

void FillSprite(Sprite& sprite, ColorRef colour) {
    FillScreen(colour);
    sprite.Grab(0, 0, 640, 480);
}

// Entered on the first frame: the snapshot red, the wipe picture blue.
void WipeScene() {
    if (g_seen.empty()) {
        FillSprite(g_snapshotSprite, UNDER);
        FillSprite(g_picture, PICTURE);
        g_frame.Enter(MENU_PHASE_WIPE);
    }
    const bool menu = g_frame.RunIntro(g_picture);
    g_seen.push_back({g_frame.phase, g_frame.wipeCounter, menu});
    PresentScreen();
}

class MenuFrameTest : public MenuScenes {
  protected:
    void SetUp() override {
        MenuScenes::SetUp();
        g_seen.clear();
        g_frame = MenuFrame();
        SetSceneFunction(SCENE_TITLE, WipeScene);
        g_sceneId = SCENE_TITLE;
    }
    void TearDown() override {
        ReleasePictures();
        MenuScenes::TearDown();
    }
    // While the session's surfaces exist, so that no handle outlives its entry.
    static void ReleasePictures() {
        g_picture.Release();
        g_snapshotSprite.Release();
    }
    session::HeadlessSession& StartWipe(uint32_t frameMs, int joysticks = 0) {
        session::SessionOptions options;
        options.frameMs = frameMs;
        options.joysticks = joysticks;
        session::HeadlessSession& game = Start(options);
        g_sceneId = SCENE_TITLE;
        return game;
    }
};

uint16_t Pixel565(ColorRef c) {
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

}  // namespace

TEST_F(MenuFrameTest, TheWipeShowsTheCountersTenthOfEachOfTheFortyEightBands) {
    session::HeadlessSession& game = StartWipe(100);
    // Each frame takes six or seven steps; look at the picture at several counters.
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_TRUE(game.RunFrame());
        const FrameSeen seen = g_seen.back();
        if (seen.phase != MENU_PHASE_WIPE) break;
        const session::Picture screen = game.Screen();
        const int band = seen.counter / 10;
        for (int y = 0; y < 480; ++y) {
            const bool picture = y % 10 < band;
            ASSERT_EQ(screen.At(y % 7 * 90, y), Pixel565(picture ? PICTURE : UNDER))
                << "row " << y << " at counter " << seen.counter;
        }
    }
    EXPECT_EQ(g_seen.back().phase, MENU_PHASE_HOLD);
    EXPECT_EQ(g_seen.back().counter, WIPE_STEPS);
}

TEST_F(MenuFrameTest, TheWipeEndsByAPressOrByTheCounterAndMovesOnePhaseAFrame) {
    struct Case {
        const char* name;
        uint32_t lastFrameMs;  // the frame of the press (or none)
        int pressingSlots;     // 0: no press
        int counterAtEnd;      // the counter in the frame the wipe ended
    };
    const Case cases[] = {
        {"the counter alone", 1600, 0, WIPE_STEPS},
        {"a press as the counter reaches 100", 1600, 1, WIPE_STEPS},
        {"a press half way", 16, 1, -1},
        {"three slots at once", 16, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        g_frame = MenuFrame();
        session::HeadlessSession& game = StartWipe(16, 1);
        game.SetFrameMs(700);
        game.RunFrames(2);  // some 90 steps
        const int counterBefore = g_seen.back().counter;
        ASSERT_EQ(g_seen.back().phase, MENU_PHASE_WIPE);
        ASSERT_LT(counterBefore, WIPE_STEPS);

        game.SetFrameMs(c.lastFrameMs);
        if (c.pressingSlots >= 1) game.Tap(SET1.button1);
        if (c.pressingSlots >= 2) game.Tap(SET2.button1);
        if (c.pressingSlots >= 3) game.Joystick(0).SetButton(2, true);
        ASSERT_TRUE(game.RunFrame());
        game.Joystick(0).SetButton(2, false);
        EXPECT_EQ(g_seen.back().phase, MENU_PHASE_HOLD);
        EXPECT_FALSE(g_seen.back().menu);
        if (c.counterAtEnd < 0) {
            EXPECT_GT(g_seen.back().counter, counterBefore);
            EXPECT_LT(g_seen.back().counter, WIPE_STEPS);
        } else {
            EXPECT_EQ(g_seen.back().counter, c.counterAtEnd);
        }

        // The hold: the picture whole for half a second, then the menu.
        game.SetFrameMs(90);
        game.RunFrames(5);
        EXPECT_EQ(g_seen.back().phase, MENU_PHASE_HOLD);
        EXPECT_EQ(game.Screen().At(320, 5), Pixel565(PICTURE));
        game.SetFrameMs(100);
        game.RunFrame();
        EXPECT_EQ(g_seen.back().phase, MENU_PHASE_MENU);
        game.RunFrame();
        EXPECT_TRUE(g_seen.back().menu);
        ReleasePictures();
        game_.reset();
    }
}

TEST(HoldRepeat, OneStepAtThePressThenOneEveryTenthAfterHalfASecond) {
    InputState pressed, held, free;
    pressed.state[INPUT_LEFT] = BUTTON_PRESSED;
    held.state[INPUT_LEFT] = BUTTON_HELD;
    held.holdCount[INPUT_LEFT] = 1;
    float timer = 0.0f;
    g_frameTime = 0.01f;
    EXPECT_EQ(RepeatSteps(timer, pressed, INPUT_LEFT), 1);
    std::vector<int> stepFrames;
    for (int frame = 1; frame <= 75; ++frame)
        if (RepeatSteps(timer, held, INPUT_LEFT) == 1) stepFrames.push_back(frame);
    // The first repeat once more than 0.5 s has gathered (50 or 51 frames of 10 ms by
    // the float sum), then every ten frames.
    ASSERT_EQ(stepFrames.size(), 3u);
    EXPECT_GE(stepFrames[0], 50);
    EXPECT_LE(stepFrames[0], 51);
    EXPECT_NEAR(stepFrames[1] - stepFrames[0], 10, 1);
    EXPECT_NEAR(stepFrames[2] - stepFrames[1], 10, 1);
    // A long frame takes all the steps it holds.
    g_frameTime = 0.30f;
    EXPECT_EQ(RepeatSteps(timer, held, INPUT_LEFT), 3);
    EXPECT_EQ(RepeatSteps(timer, free, INPUT_LEFT), 0);
    EXPECT_EQ(timer, 0.0f);
    g_frameTime = 0.0f;
}
