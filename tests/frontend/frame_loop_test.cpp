// The frame loop through headless sessions: the first frame, scene entry, the active
// flag and the frame clock, the movie skip, and quitting by Escape and by closing.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "compat/input/virtual_joystick.h"
#include "compat/system/keys.h"
#include "compat/system/window.h"
#include "engine/Fighter.h"
#include "frontend/FrameLoop.h"
#include "frontend/Scenes.h"
#include "frontend/WindowProc.h"
#include "platform/BasePath.h"
#include "platform/Display.h"
#include "platform/Globals.h"
#include "platform/Messages.h"
#include "platform/Movie.h"
#include "platform/Sound.h"
#include "platform/Timing.h"
#include "platform/Window.h"
#include "tests/compat_audio/wave_builder.h"
#include "tests/compat_movie/movie_fixture.h"
#include "tests/frontend/session.h"

namespace {

namespace fs = std::filesystem;
namespace keys = compat::system;
using compat::system::WindowEvent;
using compat::system::WindowEventKind;
using session::HeadlessSession;
using session::SessionOptions;

SessionOptions Options(uint32_t frameMs, int joysticks = 0) {
    SessionOptions options;
    options.frameMs = frameMs;
    options.joysticks = joysticks;
    return options;
}

// What a scene saw when it ran.
struct Visit {
    int scene = 0;
    int entered = 0;
    float frameTime = 0.0f;
    int movieEnded = 0;
    int skipCount = 0;
    bool operator==(const Visit& o) const { return scene == o.scene && entered == o.entered; }
};

std::vector<Visit> g_visits;
// Run by the next scene calls, one each.
std::deque<std::function<void()>> g_nextActions;

template <int ID>
void RecordingScene() {
    g_visits.push_back({ID, g_sceneEntered, g_frameTime, g_movieEnded.load(), g_movieSkipCount});
    if (!g_nextActions.empty()) {
        auto action = std::move(g_nextActions.front());
        g_nextActions.pop_front();
        action();
    }
}

class FrameLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        g_visits.clear();
        g_nextActions.clear();
        SetSceneFunction(SCENE_LOGO, RecordingScene<SCENE_LOGO>);
        SetSceneFunction(SCENE_TITLE, RecordingScene<SCENE_TITLE>);
        SetSceneFunction(SCENE_PLAYERS_SELECT, RecordingScene<SCENE_PLAYERS_SELECT>);
    }
    void TearDown() override {
        session::ClearSceneTable();
        g_nextActions.clear();
    }
};

}  // namespace

TEST_F(FrameLoop, TheFirstFrameEndsTheAbsentMovieOnceBeforeTheLogoRuns) {
    HeadlessSession game;
    EXPECT_EQ(g_movieEnded.load(), 1);
    g_movieSkipCount = 7;
    ASSERT_TRUE(game.RunFrame());
    ASSERT_EQ(g_visits.size(), 1u);
    // The movie hook with mode 1 ran before the scene: the flag is down, the count reset.
    EXPECT_EQ(g_visits[0].movieEnded, 0);
    EXPECT_EQ(g_visits[0].skipCount, 0);
    g_movieSkipCount = 5;
    ASSERT_TRUE(game.RunFrame());
    EXPECT_EQ(g_visits[1].skipCount, 5);
    EXPECT_EQ(g_movieSkipCount, 5);
    EXPECT_TRUE(game.Boxes().empty());
}

TEST_F(FrameLoop, SceneEntryFollowsTheIdAsTheFrameEnds) {
    const auto toTitle = [] { g_sceneId = SCENE_TITLE, g_prevSceneId = 0; };
    struct Case {
        const char* name;
        std::vector<std::function<void()>> actions;  // of the scene calls from frame 2 on
        std::vector<Visit> frames3to5;
    } cases[] = {
        {"a switch with the previous id cleared",
         {toTitle},
         {{SCENE_TITLE, 1}, {SCENE_TITLE, 0}, {SCENE_TITLE, 0}}},
        {"a switch that writes only the id",
         {[] { g_sceneId = SCENE_PLAYERS_SELECT; }},
         {{SCENE_PLAYERS_SELECT, 1}, {SCENE_PLAYERS_SELECT, 0}, {SCENE_PLAYERS_SELECT, 0}}},
        {"the scene's own id with the previous id cleared",
         {toTitle, [] { g_prevSceneId = 0; }},
         {{SCENE_TITLE, 1}, {SCENE_TITLE, 1}, {SCENE_TITLE, 0}}},
        {"no switch", {}, {{SCENE_LOGO, 0}, {SCENE_LOGO, 0}, {SCENE_LOGO, 0}}},
        {"id 6 runs nothing", {[] { g_sceneId = 6, g_prevSceneId = 0; }}, {}},
        {"an id above 10 runs nothing", {[] { g_sceneId = 11, g_prevSceneId = 0; }}, {}},
        {"a negative id runs nothing", {[] { g_sceneId = -1, g_prevSceneId = 0; }}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_visits.clear();
        HeadlessSession game;
        ASSERT_TRUE(game.RunFrame());
        for (const auto& action : c.actions) g_nextActions.push_back(action);
        EXPECT_EQ(game.RunFrames(4), 4);
        // The logo is never entered through a switch.
        ASSERT_GE(g_visits.size(), 2u);
        EXPECT_EQ(g_visits[0], (Visit{SCENE_LOGO, 0}));
        EXPECT_EQ(g_visits[1], (Visit{SCENE_LOGO, 0}));
        EXPECT_EQ(std::vector<Visit>(g_visits.begin() + 2, g_visits.end()), c.frames3to5);
        g_nextActions.clear();
    }
}

TEST_F(FrameLoop, AnInactiveGameRunsNoFramesAndMeasuresTimeFromItsReactivation) {
    HeadlessSession game(Options(16));
    ASSERT_EQ(game.RunFrames(3), 3);
    EXPECT_FLOAT_EQ(g_visits.back().frameTime, 0.016f);

    game.Post({WindowEventKind::DEACTIVATED});
    EXPECT_FALSE(game.RunFrame());
    EXPECT_EQ(g_appActive, 0);
    game.AdvanceClock(5000);
    EXPECT_EQ(game.RunFrames(4), 0);
    EXPECT_EQ(g_visits.size(), 3u);
    EXPECT_FALSE(game.Ended());

    game.Post({WindowEventKind::ACTIVATED});
    ASSERT_TRUE(game.RunFrame());
    // Reactivated in this frame: none of the inactive time counts.
    EXPECT_EQ(g_visits.back().frameTime, 0.0f);
    ASSERT_TRUE(game.RunFrame());
    EXPECT_FLOAT_EQ(g_visits.back().frameTime, 0.016f);
}

TEST_F(FrameLoop, TheFrameTimeIsTheClocksDifferenceAcrossItsWrap) {
    HeadlessSession game(Options(100));
    ASSERT_EQ(game.RunFrames(2), 2);
    EXPECT_EQ(g_visits.back().frameTime, 0.1f);
    // The clock's next reading lies past 2^32.
    game.AdvanceClock(static_cast<uint32_t>(0u - game.ClockMs() - 30u));
    g_lastFrameTick = game.ClockMs();
    game.SetFrameMs(50);
    ASSERT_TRUE(game.RunFrame());
    EXPECT_LT(game.ClockMs(), 1000u);
    EXPECT_EQ(g_visits.back().frameTime, 0.05f);
}

// A scene that starts a movie, as a fighter's movie frame does; the players then press
// buttons until the movie is skipped.
class MovieSkip : public FrameLoop {
  protected:
    static void StartingScene() {
        RecordingScene<SCENE_LOGO>();
        if (g_visits.size() == 1) PlayMovie("mpg\\long.mpg");
    }
    void SetUp() override {
        FrameLoop::SetUp();
        SetSceneFunction(SCENE_LOGO, StartingScene);
        const std::string cached = movie_fixture::CachedMovie({160, 120, 250, 25, false});
        ASSERT_FALSE(cached.empty());
        movie_ = fs::absolute(cached);
    }
    fs::path movie_;
};

TEST_F(MovieSkip, The21stCountedPressSkipsAndEscapeAndClosingWaitForIt) {
    HeadlessSession game(Options(16, 1));
    fs::create_directories(game.GameFolder() / "mpg");
    fs::copy_file(movie_, game.GameFolder() / "mpg" / "long.mpg");
    ASSERT_TRUE(game.RunFrame());
    ASSERT_EQ(g_moviePlaying, 1);
    ASSERT_EQ(g_movieLoaded, 1);

    // A press: key set 1's button 1, released after the frame.
    auto press = [&] {
        game.Tap(keys::KEY_J);
        ASSERT_TRUE(game.RunFrame());
        ASSERT_TRUE(game.RunFrame());
    };
    // Two buttons of one slot in one frame count once; two slots count twice.
    game.Key(keys::KEY_J, true);
    game.Key(keys::KEY_K, true);
    ASSERT_TRUE(game.RunFrame());
    EXPECT_EQ(g_movieSkipCount, 1);
    game.Key(keys::KEY_J, false);
    game.Key(keys::KEY_K, false);
    ASSERT_TRUE(game.RunFrame());
    game.Tap(keys::KEY_J);
    game.Joystick(0).SetButton(0, true);
    ASSERT_TRUE(game.RunFrame());
    EXPECT_EQ(g_movieSkipCount, 3);
    game.Joystick(0).SetButton(0, false);
    ASSERT_TRUE(game.RunFrame());

    // Escape and closing are refused while the movie is loaded.
    game.Tap(keys::KEY_ESCAPE);
    game.Post({WindowEventKind::CLOSE_REQUESTED});
    ASSERT_TRUE(game.RunFrame());
    EXPECT_EQ(g_quitState, 0);
    EXPECT_EQ(ScreenIsReady(), 1);
    EXPECT_FALSE(g_hWnd->IsDestroyed());

    for (int i = 0; i < 40 && g_movieSkipCount < 20; ++i) press();
    ASSERT_EQ(g_movieSkipCount, 20);
    EXPECT_EQ(g_moviePlaying, 1);
    EXPECT_EQ(g_visits.size(), 1u);
    press();
    EXPECT_EQ(g_movieSkipCount, 0);
    EXPECT_EQ(g_moviePlaying, 0);
    EXPECT_EQ(g_movieLoaded, 0);
    // The scene runs again from the frame after the skip.
    EXPECT_EQ(g_visits.size(), 2u);
}

namespace {

enum class QuitBy { ESCAPE, CLOSE };

struct QuitCase {
    const char* name;
    QuitBy by;
    int quitState;
    bool shutDown;  // the orderly shutdown ran (the screen is gone)
    bool ended;     // the window was destroyed and the loop ended
};

}  // namespace

TEST_F(FrameLoop, EscapeAndClosingInEveryQuitState) {
    const QuitCase cases[] = {
        {"escape while running", QuitBy::ESCAPE, 0, true, true},
        // Shut down, but only a close that was not under way asks the window to close.
        {"escape while closing", QuitBy::ESCAPE, 1, true, false},
        {"escape after the shutdown", QuitBy::ESCAPE, 2, true, false},
        {"close while running", QuitBy::CLOSE, 0, true, true},
        {"close while closing", QuitBy::CLOSE, 1, true, true},
        // Already shut down: only the window goes.
        {"close after the shutdown", QuitBy::CLOSE, 2, false, true},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_visits.clear();
        HeadlessSession game;
        ASSERT_TRUE(game.RunFrame());
        g_fighters[0] = new Fighter();
        g_fighters[3] = new Fighter();
        g_quitState = c.quitState;
        if (c.by == QuitBy::ESCAPE)
            game.Tap(keys::KEY_ESCAPE);
        else
            game.Post({WindowEventKind::CLOSE_REQUESTED});
        const bool ran = game.RunFrame();

        EXPECT_EQ(g_quitState, 2);
        EXPECT_EQ(ScreenIsReady(), c.shutDown ? 0 : 1);
        EXPECT_EQ(game.Ended(), c.ended);
        EXPECT_EQ(ran, !c.ended);
        EXPECT_EQ(g_visits.size(), c.ended ? 1u : 2u);
        // Escape and closing both delete the fighters.
        EXPECT_EQ(g_fighters[0], nullptr);
        EXPECT_EQ(g_fighters[3], nullptr);
        DeleteFighters();
    }
}

TEST(WindowProcedure, MovesKeepThePictureInTheWindowAndSystemKeysAreSwallowed) {
    HeadlessSession game;
    const compat::display::Rect whole{0, 0, 640, 480};
    EXPECT_EQ(WndProc({GameMessageKind::MOVE, 0, 0x8000, 0xFFFF}), DEFAULT_RESULT);
    EXPECT_EQ(g_windowX, -32768);
    EXPECT_EQ(g_windowY, -1);
    EXPECT_EQ(g_presentRect, whole);
    game.Post({WindowEventKind::MOVED, 200, 120});
    ASSERT_TRUE(game.RunFrame());
    EXPECT_EQ(g_windowX, 200);
    EXPECT_EQ(g_presentRect, whole);

    // The pointer is hidden over the game, except while a message box is up.
    EXPECT_EQ(WndProc({GameMessageKind::SET_CURSOR}), 1);
    g_messageBoxUp = 1;
    EXPECT_EQ(WndProc({GameMessageKind::SET_CURSOR}), DEFAULT_RESULT);
    g_messageBoxUp = 0;

    // Escape with Alt held is a system key: it does not quit.
    game.Post({WindowEventKind::KEY_DOWN, 0, 0, keys::KEY_ESCAPE, true});
    ASSERT_TRUE(game.RunFrame());
    EXPECT_EQ(g_quitState, 0);
    EXPECT_FALSE(game.Ended());
}

namespace {

void WriteWave(const fs::path& path) {
    wave_builder::Bytes samples;
    for (int i = 0; i < 2205; ++i) wave_builder::Put16(samples, static_cast<uint16_t>((i % 50) * 400));
    wave_builder::WriteFile(path, wave_builder::Wave({}, samples));
}

Sound g_testSound;

// Frame 2: red and a sound; frame 3: blue and a message; no present otherwise.
void PaintingScene() {
    RecordingScene<SCENE_LOGO>();
    const size_t frame = g_visits.size();
    if (frame == 2) {
        g_testSound.Load("wav\\beep.wav", 1);
        g_testSound.Play();
        FillScreen(Rgb(255, 0, 0));
        PresentScreen();
    } else if (frame == 3) {
        FillScreen(Rgb(0, 0, 255));
        PresentScreen();
        ShowMessage("%d", 12);
    }
}

}  // namespace

TEST_F(FrameLoop, SessionsKeepPicturesSoundsAndMessagesByFrameFromTheStartFolder) {
    SetSceneFunction(SCENE_LOGO, PaintingScene);
    SessionOptions options;
    options.captureFrames = {2, 3, 4};
    HeadlessSession game(options);
    // Pictures and sounds load from the folder the game started in.
    EXPECT_EQ(GetBasePath(), fs::current_path().string() + "/");
    EXPECT_EQ(fs::current_path(), fs::canonical(game.GameFolder()));
    fs::create_directories(game.GameFolder() / "wav");
    WriteWave(game.GameFolder() / "wav" / "beep.wav");

    ASSERT_EQ(game.RunFrames(4), 4);
    const auto& captures = game.Captures();
    ASSERT_EQ(captures.size(), 3u);
    EXPECT_EQ(captures.at(2).At(0, 0), 0xF800);
    EXPECT_EQ(captures.at(2).At(639, 479), 0xF800);
    EXPECT_EQ(captures.at(3).At(320, 240), 0x001F);
    // Frame 4 presented nothing: the picture stays.
    EXPECT_EQ(captures.at(4).pixels, captures.at(3).pixels);

    ASSERT_EQ(game.Sounds().size(), 1u);
    EXPECT_EQ(game.Sounds()[0].frame, 2);
    EXPECT_EQ(game.Sounds()[0].name, "wav\\beep.wav");
    ASSERT_EQ(game.Boxes().size(), 1u);
    EXPECT_EQ(game.Boxes()[0].frame, 3);
    EXPECT_EQ(game.Boxes()[0].title, "メッセージ");
    EXPECT_EQ(game.Boxes()[0].text, "12\r\n");
    g_testSound.Release();
}
