/*
 * Tests keyboard and joystick input by putting known states in and reading them back. Key presses
 * and focus loss go through SDL's event queue to an opened and acquired keyboard; stick positions
 * come from a virtual joystick. Faults set with SetFault are shared by the whole program and stay
 * on until ClearFaults, so each test begins by clearing them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "compat/input/input_system.h"
#include "compat/input/joystick.h"
#include "compat/input/keyboard.h"
#include "compat/input/virtual_joystick.h"
#include "compat/system/keys.h"
#include "tests/support/sdl_events.h"

using namespace compat::input;
namespace keys = compat::system;

namespace {

using test_support::PushKey;

void PushFocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // SDL returns 1 only for an event that was queued; 0 means a filter dropped it.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

class InputKeyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearFaults();
        ASSERT_TRUE(keyboard_.Open());
        keyboard_.Acquire();
        // Flushed last, so events left by an earlier test or by opening do not count as key
        // presses.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        keyboard_.Close();
        ClearFaults();
    }
    KeyArray Read() {
        KeyArray k{};
        EXPECT_EQ(keyboard_.Read(k), Keyboard::ReadResult::READ);
        return k;
    }
    Keyboard keyboard_;
};

}  // namespace

TEST_F(InputKeyboard, KeepsKeysFromQueuedEventsInGameNumbers) {
    EXPECT_EQ(Read(), KeyArray{});
    PushKey(SDL_SCANCODE_E, true);
    PushKey(SDL_SCANCODE_KP_1, true);
    PushKey(SDL_SCANCODE_UP, true);
    KeyArray k = Read();
    EXPECT_EQ(k[keys::KEY_E], 0x80);
    EXPECT_EQ(k[keys::KEY_NUMPAD1], 0x80);
    EXPECT_EQ(k[keys::KEY_UP], 0x80);
    EXPECT_EQ(k[keys::KEY_D], 0);
    PushKey(SDL_SCANCODE_E, false);
    k = Read();
    EXPECT_EQ(k[keys::KEY_E], 0);
    // UP got no new event, so its state is carried over from the read before.
    EXPECT_EQ(k[keys::KEY_UP], 0x80);
}

TEST_F(InputKeyboard, FocusLossLetsEveryKeyGoUntilAcquiredAgain) {
    PushKey(SDL_SCANCODE_J, true);
    EXPECT_EQ(Read()[keys::KEY_J], 0x80);
    PushFocusLost();
    KeyArray k;
    // 7 is neither the 0 nor the 0x80 seen in other reads, so a write to the first key would show.
    k.fill(7);
    EXPECT_EQ(keyboard_.Read(k), Keyboard::ReadResult::LOST);
    EXPECT_EQ(k[0], 7);  // untouched
    keyboard_.Acquire();
    // J had no release event, yet it is up after the new Acquire.
    EXPECT_EQ(Read(), KeyArray{});
}

TEST_F(InputKeyboard, ClosedOrUnacquiredKeyboardSeesNothing) {
    keyboard_.Unacquire();
    PushKey(SDL_SCANCODE_K, true);
    keyboard_.Acquire();
    // The press came while unacquired, so acquiring later must not bring it in.
    EXPECT_EQ(Read()[keys::KEY_K], 0);
    keyboard_.Close();
    KeyArray k{};
    EXPECT_EQ(keyboard_.Read(k), Keyboard::ReadResult::NOT_OPEN);
}

TEST(InputFaults, EachOpeningStepCanBeMadeToFail) {
    ClearFaults();
    InputSystem system;
    SetFault(InputFault::START, true);
    EXPECT_FALSE(system.Start());
    ClearFaults();
    EXPECT_TRUE(system.Start());

    Keyboard keyboard;
    SetFault(InputFault::KEYBOARD_OPEN, true);
    EXPECT_FALSE(keyboard.Open());
    ClearFaults();
    ASSERT_TRUE(keyboard.Open());
    SetFault(InputFault::KEYBOARD_KEY_NUMBERS, true);
    EXPECT_FALSE(keyboard.UseGameKeyNumbers());
    EXPECT_TRUE(keyboard.FollowWindowFocus());
    SetFault(InputFault::KEYBOARD_FOCUS, true);
    EXPECT_FALSE(keyboard.FollowWindowFocus());
    ClearFaults();
}

TEST(InputJoystick, VirtualJoystickReadsOnTheGameScale) {
    ClearFaults();
    InputSystem system;
    ASSERT_TRUE(system.Start());
    VirtualJoystick stick;
    ASSERT_TRUE(stick.IsAttached());
    const int number = stick.DeviceIndex();
    EXPECT_GE(AttachedJoystickCount(), 1);

    JoystickPosition p;
    ASSERT_TRUE(ReadJoystickPosition(number, p));
    // The rest position is the middle of the range 0 to 65535.
    EXPECT_EQ(p.x, 32768u);
    EXPECT_EQ(p.y, 32768u);
    EXPECT_EQ(p.buttons, 0u);

    stick.SetPosition(0, 65535);
    stick.SetButton(0, true);
    stick.SetButton(5, true);
    ASSERT_TRUE(ReadJoystickPosition(number, p));
    EXPECT_EQ(p.x, 0u);
    EXPECT_EQ(p.y, 65535u);
    // One bit per button: 1 << 0 and 1 << 5 together give 0x21.
    EXPECT_EQ(p.buttons, 0x21u);

    JoystickDevice device;
    ASSERT_TRUE(device.Open(number));
    EXPECT_TRUE(device.UsePositionFormat());
    SetFault(InputFault::JOYSTICK_FORMAT, true);
    EXPECT_FALSE(device.UsePositionFormat());
    SetFault(InputFault::POSITION_READ, true);
    EXPECT_FALSE(ReadJoystickPosition(number, p));
    ClearFaults();
    // Numbers start at 0, so the count itself is the first one out of range.
    EXPECT_FALSE(ReadJoystickPosition(AttachedJoystickCount(), p));
    EXPECT_FALSE(ReadJoystickPosition(-1, p));
    CloseJoystickReaders();
}
