/*
 * Tests waiting and the frame clock on a hand-driven clock, then message boxes, the base path and
 * the window flags. The clock moves a fixed step per reading, so tests can count readings exactly;
 * shown boxes are recorded, so each message test clears the record first.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "compat/system/clock.h"
#include "compat/system/message_box.h"
#include "compat/system/program_folder.h"
#include "platform/BasePath.h"
#include "platform/Messages.h"
#include "platform/Timing.h"
#include "platform/Window.h"

using compat::system::ManualClock;

namespace {
// Fails the test unless one box was shown, yet returns an empty box rather than reading from an
// empty list.
compat::system::ShownBox OnlyBox() {
    auto boxes = compat::system::ShownBoxes();
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.empty() ? compat::system::ShownBox{} : boxes.back();
}
}  // namespace

TEST(PlatformTiming, WaitZeroEndsAtTheFirstReadingPastNow) {
    // Starts at 1000 and moves 1 per reading: 1000 starts the wait, 1001 ends it and 1002 becomes
    // the frame tick.
    ManualClock clock(1000, 1);
    g_frameTime = 0.5f;
    WaitMs(0);
    // One reading to start, one past it, one for the frame clock.
    EXPECT_EQ(clock.Reads(), 3);
    EXPECT_EQ(g_lastFrameTick, 1002u);
    EXPECT_EQ(g_frameTime, 0.0f);
}

TEST(PlatformTiming, WaitEndsAcrossTheClockWrap) {
    for (uint32_t start : {0xFFFFFFFFu - 50, 0xFFFFFFFFu, 0u}) {
        ManualClock clock(start, 1);
        WaitMs(100);
        // The wait ends once more than 100 have passed: one reading to start, 101 to reach start +
        // 101, and one for the frame clock. Unsigned subtraction keeps this true when the count
        // wraps to 0.
        EXPECT_EQ(clock.Reads(), 103) << start;
        EXPECT_EQ(g_lastFrameTick, start + 102) << start;
    }
}

TEST(PlatformTiming, ResetFrameClock) {
    ManualClock clock(0xFFFFFFF0u);
    g_frameTime = 1.0f;
    ResetFrameClock();
    EXPECT_EQ(g_frameTime, 0.0f);
    EXPECT_EQ(g_lastFrameTick, 0xFFFFFFF0u);
}

TEST(PlatformMessages, ErrorJoinsCaptionAndMessage) {
    compat::system::ClearShownBoxes();
    EXPECT_EQ(ShowError("LoadObject", "BMPファイルを読み込めません", 0), 0);
    auto box = OnlyBox();
    EXPECT_EQ(box.title, "エラー発生");
    EXPECT_EQ(box.text, "LoadObject : BMPファイルを読み込めません");
}

TEST(PlatformMessages, MessageIsFormattedWithALineBreak) {
    compat::system::ClearShownBoxes();
    ShowMessage("%d", 12);
    auto box = OnlyBox();
    EXPECT_EQ(box.title, "メッセージ");
    EXPECT_EQ(box.text, "12\r\n");
    EXPECT_EQ(g_messageBoxUp, 0);
}

TEST(PlatformMessages, OutsideTextIsOnlyEverAnArgumentAndIsNeverCut) {
    static_assert(!std::is_constructible_v<MessageFormat, const char*>, "a format must be fixed text");
    compat::system::ClearShownBoxes();
    // Conversion signs inside an argument must come out as plain text, and the length shows that
    // no fixed buffer cuts it.
    std::string folder = "fighter\\%s%n%x\\" + std::string(400, 'a') + "\\";
    ShowMessage("%s*.kyvﾌｧｲﾙが見つかりません", folder.c_str());
    EXPECT_EQ(OnlyBox().text, folder + "*.kyvﾌｧｲﾙが見つかりません\r\n");
    compat::system::ClearShownBoxes();
    std::string caption(300, 'c');
    ShowError(caption, std::string(300, 'm'), 0);
    // 300 + 3 for the " : " between them + 300.
    EXPECT_EQ(OnlyBox().text.size(), 603u);
}

TEST(PlatformMessages, MessageShowsAHiddenCursor) {
    compat::system::ClearShownBoxes();
    // Starts hidden, because the message has to bring the cursor back for the user to answer the
    // box.
    g_cursorShown = 0;
    ShowMessage("x");
    EXPECT_EQ(g_cursorShown, 1);
}

TEST(PlatformBasePath, IsTheProgramFolder) {
    std::string base = GetBasePath();
    ASSERT_FALSE(base.empty());
    EXPECT_EQ(base.back(), '/');
    EXPECT_EQ(base, compat::system::ProgramFolder());
    compat::system::SetProgramFolderForTest("/games/fight");
    // The folder was set without a final slash; GetBasePath adds it, so file names can be appended
    // directly.
    EXPECT_EQ(GetBasePath(), "/games/fight/");
    compat::system::SetProgramFolderForTest("");
}

TEST(PlatformWindowHelpers, FlagsWithoutAWindow) {
    SetAppActive(1);
    EXPECT_EQ(g_appActive, 1);
    SetAppActive(0);
    EXPECT_EQ(g_appActive, 0);
    ClipCursorToScreen();
    // The flag follows the calls even though no window exists to confine the cursor to.
    EXPECT_EQ(IsCursorClipped(), 1);
    UnclipCursor();
    EXPECT_EQ(IsCursorClipped(), 0);
    EnableIme(0);  // nothing to switch without a window
}
