/*
 * Checks the clock, message boxes, program folder, key numbers and window without a display. The
 * window tests put SDL events or requests into the queue and read them back through Poll, where
 * they must arrive translated and in order. A new window reports its activation first, so those
 * tests take that event before anything else.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "compat/system/clock.h"
#include "compat/system/keys.h"
#include "compat/system/message_box.h"
#include "compat/system/program_folder.h"
#include "compat/system/window.h"

using namespace compat::system;

TEST(SystemClock, ManualClockDrivesAndWrapsLikeA32BitTimer) {
    {
        ManualClock clock(0xFFFFFFF0u);
        EXPECT_TRUE(ClockIsDriven());
        EXPECT_EQ(NowMs(), 0xFFFFFFF0u);
        // 0xFFFFFFF0 + 0x20 is 0x100000010, which leaves 0x10 in 32 bits.
        clock.Advance(0x20);
        EXPECT_EQ(NowMs(), 0x10u);
        // The step is added after a read: the first still gives 0x10, the next 0x13. With the two
        // reads before it, that makes four.
        clock.SetStepPerRead(3);
        EXPECT_EQ(NowMs(), 0x10u);
        EXPECT_EQ(NowMs(), 0x13u);
        EXPECT_EQ(clock.Reads(), 4);
    }
    // The manual clock drives the time only during its own lifetime; after the block the real
    // timer answers again.
    EXPECT_FALSE(ClockIsDriven());
    uint32_t a = NowMs();
    SDL_Delay(5);
    uint32_t b = NowMs();
    // The unsigned difference stays right when the timer wraps between the two reads. The bound is
    // one below the delay because both readings are whole milliseconds.
    EXPECT_GE(static_cast<uint32_t>(b - a), 4u);
    EXPECT_LT(static_cast<uint32_t>(b - a), 1000u);
}

TEST(SystemMessageBox, HeadlessBoxIsOneLineOnStandardErrorAndRecorded) {
    ClearShownBoxes();
    ::testing::internal::CaptureStderr();
    ShowWarningBox("メッセージ", "12\r\n");
    ShowWarningBox("エラー発生", "a\nb");
    std::string err = ::testing::internal::GetCapturedStderr();
    // On standard error the break at the end is dropped and the inner one becomes a space, so each
    // box takes one line. The recorded texts below keep their breaks.
    EXPECT_EQ(err, "メッセージ: 12\nエラー発生: a b\n");
    auto boxes = ShownBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "メッセージ");
    EXPECT_EQ(boxes[0].text, "12\r\n");
    EXPECT_EQ(boxes[1].text, "a\nb");
    EXPECT_FALSE(BoxIsUp());
    ClearShownBoxes();
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST(SystemProgramFolder, KeepsTheSeparatorAfterTheFolder) {
    EXPECT_EQ(FolderOfProgram("C:\\GAMES\\FIGHT\\GAME.EXE"), "C:\\GAMES\\FIGHT\\");
    EXPECT_EQ(FolderOfProgram("/usr/games/kyv/kyv"), "/usr/games/kyv/");
    EXPECT_EQ(FolderOfProgram("kyv"), "");
    std::string own = ProgramFolder();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.back(), '/');
    EXPECT_TRUE(SDL_strstr(own.c_str(), "compat_system") != nullptr) << own;
    SetProgramFolderForTest("/tmp/game");
    EXPECT_EQ(ProgramFolder(), "/tmp/game/");
    SetProgramFolderForTest("");
    EXPECT_EQ(ProgramFolder(), own);
}

TEST(SystemKeys, NumbersFollowTheKeyTable) {
    EXPECT_EQ(KeyNumberOfScancode(SDL_SCANCODE_E), KEY_E);
    EXPECT_EQ(KeyNumberOfScancode(SDL_SCANCODE_SEMICOLON), 0x27);
    EXPECT_EQ(KeyNumberOfScancode(SDL_SCANCODE_UP), 0xC8);
    EXPECT_EQ(KeyNumberOfScancode(SDL_SCANCODE_KP_1), 0x4F);
    EXPECT_EQ(KeyNumberOfScancode(SDL_SCANCODE_KP_PLUS), 0x4E);
    EXPECT_EQ(KeyNumberOfScancode(SDL_SCANCODE_KP_0), 0x52);
    EXPECT_EQ(KeyNumberOfScancode(SDL_SCANCODE_ESCAPE), KEY_ESCAPE);
    // Numbers outside the scancode range give 0; SDL_NUM_SCANCODES is the first one past its end.
    EXPECT_EQ(KeyNumberOfScancode(-1), 0);
    EXPECT_EQ(KeyNumberOfScancode(SDL_NUM_SCANCODES), 0);
}

namespace {
// A failed assertion here leaves only this function; the calling test goes on and is still marked
// as failed.
void PushKey(Uint32 type, SDL_Scancode code, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}
}  // namespace

TEST(SystemWindow, HeadlessWindowIsActiveFromTheStart) {
    Window window("K.Y.V", 640, 480, false);
    EXPECT_TRUE(window.IsHeadless());
    EXPECT_EQ(CurrentWindow(), &window);
    WindowEvent event;
    ASSERT_TRUE(window.Poll(event));
    EXPECT_EQ(event.kind, WindowEventKind::ACTIVATED);
    EXPECT_FALSE(window.Poll(event));
    window.WaitForEvent();  // returns: nothing can arrive headless
}

TEST(SystemWindow, TranslatesKeysAndRequestsInOrder) {
    Window window("K.Y.V", 640, 480, false);
    WindowEvent event;
    ASSERT_TRUE(window.Poll(event));  // activation
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    // The held Alt key is what makes this a system key press.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_X, KMOD_LALT);
    PushKey(SDL_KEYUP, SDL_SCANCODE_UP);
    ASSERT_TRUE(window.Poll(event));
    EXPECT_EQ(event.kind, WindowEventKind::KEY_DOWN);
    EXPECT_EQ(event.key, KEY_ESCAPE);
    EXPECT_FALSE(event.system);
    ASSERT_TRUE(window.Poll(event));
    EXPECT_EQ(event.key, 0x2D);
    EXPECT_TRUE(event.system);
    ASSERT_TRUE(window.Poll(event));
    EXPECT_EQ(event.kind, WindowEventKind::KEY_UP);
    EXPECT_EQ(event.key, KEY_UP);

    window.PostClose();
    window.Destroy();
    // Destroying twice must report DESTROYED once, and events remain readable after it.
    window.Destroy();
    window.PostQuit();
    std::vector<WindowEventKind> kinds;
    while (window.Poll(event)) kinds.push_back(event.kind);
    EXPECT_EQ(kinds, (std::vector<WindowEventKind>{WindowEventKind::CLOSE_REQUESTED,
                                                   WindowEventKind::DESTROYED, WindowEventKind::QUIT}));
    EXPECT_TRUE(window.IsDestroyed());
}

TEST(SystemWindow, QuitFromTheDesktopIsACloseRequest) {
    Window window("K.Y.V", 640, 480, false);
    WindowEvent event;
    ASSERT_TRUE(window.Poll(event));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    ASSERT_TRUE(window.Poll(event));
    // The program gets the same event as from PostClose, not the QUIT that PostQuit sends.
    EXPECT_EQ(event.kind, WindowEventKind::CLOSE_REQUESTED);
}
