/*
 * Drives the shared g_input with injected SDL key events and virtual joysticks, and checks the
 * state and hold count it gives for the inputs. The fixture empties the devices, states, faults
 * and shown boxes; a test then arranges any sticks and faults before calling Init, because Init
 * opens the devices, takes the joystick centres and shows a box when a set-up step fails. After
 * that, input goes in through PushKey or the stick and comes out through the fixture's Read, which
 * begins a new reading on each call. Slots 0 and 1 are the two key sets; a joystick has slot 2
 * plus its device index.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "compat/input/input_system.h"
#include "compat/input/virtual_joystick.h"
#include "compat/system/message_box.h"
#include "platform/Input.h"
#include "tests/support/sdl_events.h"

using compat::input::InputFault;
using compat::input::SetFault;
using compat::input::VirtualJoystick;

namespace {

using test_support::PushKey;

// Joins title and text with "|" so that one comparison covers both. With no box shown the result
// is an empty string, since back() on an empty list is undefined.
std::string LastMessage() {
    auto boxes = compat::system::ShownBoxes();
    return boxes.empty() ? std::string() : boxes.back().title + "|" + boxes.back().text;
}

// The program's one input manager, opened fresh for each test.
class PlatformInputManager : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's own hold on SDL's queue, for keys pushed while no keyboard is open.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        compat::input::ClearFaults();
        compat::system::ClearShownBoxes();
        // g_input outlives each test, so devices opened by an earlier one are let go here and Init
        // starts from none.
        g_input.devices().Release();
        g_input.ClearStates();
    }
    // Events left unread are dropped before the test gives up its hold on the queue. SDL counts
    // these holds, so the quit matches the one init in SetUp.
    void TearDown() override {
        g_input.devices().Release();
        compat::input::ClearFaults();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // The slot's reading in a reading of its own, as the next frame takes it.
    InputState Read(int slot) {
        InputState s;
        // A slot is sampled once per reading. Without this step a second Read of the same slot
        // would return the same press again instead of moving on to held or released.
        g_input.NextReading();
        g_input.Read(s, slot);
        return s;
    }
};

}  // namespace

TEST_F(PlatformInputManager, KeySetsReadTheirOwnKeys) {
    g_input.Init();
    EXPECT_TRUE(compat::system::ShownBoxes().empty()) << LastMessage();
    struct Case {
        SDL_Scancode key;
        int slot;
        int id;
    } cases[] = {
        {SDL_SCANCODE_E, 0, INPUT_UP},
        {SDL_SCANCODE_D, 0, INPUT_DOWN},
        {SDL_SCANCODE_S, 0, INPUT_LEFT},
        {SDL_SCANCODE_F, 0, INPUT_RIGHT},
        {SDL_SCANCODE_J, 0, INPUT_BUTTON1},
        {SDL_SCANCODE_SEMICOLON, 0, INPUT_BUTTON1 + 7},
        {SDL_SCANCODE_UP, 1, INPUT_UP},
        {SDL_SCANCODE_DOWN, 1, INPUT_DOWN},
        {SDL_SCANCODE_LEFT, 1, INPUT_LEFT},
        {SDL_SCANCODE_RIGHT, 1, INPUT_RIGHT},
        {SDL_SCANCODE_KP_1, 1, INPUT_BUTTON1},
        {SDL_SCANCODE_KP_6, 1, INPUT_BUTTON1 + 5},
        {SDL_SCANCODE_KP_PLUS, 1, INPUT_BUTTON1 + 6},
        {SDL_SCANCODE_KP_0, 1, INPUT_BUTTON1 + 7},
    };
    // Each key is followed through pressed, released and none, and the other key set is read too,
    // to show that the key belongs to one slot. The key-up at the end leaves the slot at rest for
    // the next case.
    for (const auto& c : cases) {
        PushKey(c.key, true);
        InputState mine = Read(c.slot);
        InputState other = Read(1 - c.slot);
        EXPECT_EQ(mine.state[c.id], BUTTON_PRESSED) << SDL_GetScancodeName(c.key);
        for (int i = 0; i < INPUT_COUNT; ++i) {
            if (i != c.id) {
                EXPECT_EQ(mine.state[i], BUTTON_NONE) << SDL_GetScancodeName(c.key) << " " << i;
            }
            EXPECT_EQ(other.state[i], BUTTON_NONE) << SDL_GetScancodeName(c.key) << " " << i;
        }
        PushKey(c.key, false);
        EXPECT_EQ(Read(c.slot).state[c.id], BUTTON_RELEASED);
        EXPECT_EQ(Read(c.slot).state[c.id], BUTTON_NONE);
    }
}

// E and D are up and down, and cancel each other while both are down. Letting D go and adding F
// (right) leaves up plus right, which reads as the diagonal alone. The two hidden directions still
// count: 0 on the first diagonal reading, 1 on the second.
TEST_F(PlatformInputManager, OppositeKeysGiveNeitherAndDiagonalsComeFromTwoKeys) {
    g_input.Init();
    PushKey(SDL_SCANCODE_E, true);
    PushKey(SDL_SCANCODE_D, true);
    InputState s = Read(0);
    EXPECT_EQ(s.state[INPUT_UP], BUTTON_NONE);
    EXPECT_EQ(s.state[INPUT_DOWN], BUTTON_NONE);
    PushKey(SDL_SCANCODE_D, false);
    PushKey(SDL_SCANCODE_F, true);
    s = Read(0);
    EXPECT_EQ(s.state[INPUT_UP_RIGHT], BUTTON_PRESSED);
    EXPECT_EQ(s.state[INPUT_UP], BUTTON_NONE);
    EXPECT_EQ(s.state[INPUT_RIGHT], BUTTON_NONE);
    s = Read(0);
    EXPECT_EQ(s.state[INPUT_UP_RIGHT], BUTTON_HELD);
    EXPECT_EQ(s.holdCount[INPUT_UP], 1);
    EXPECT_EQ(s.holdCount[INPUT_RIGHT], 1);
}

TEST_F(PlatformInputManager, EveryReadingAdvancesTheSlotAndClearStartsOver) {
    g_input.Init();
    PushKey(SDL_SCANCODE_K, true);
    EXPECT_EQ(Read(0).state[INPUT_BUTTON1 + 1], BUTTON_PRESSED);
    EXPECT_EQ(Read(0).holdCount[INPUT_BUTTON1 + 1], 1);
    EXPECT_EQ(Read(0).holdCount[INPUT_BUTTON1 + 1], 2);
    // K is still down and no new key event follows. Just the slot's history is dropped, so the
    // next reading is a fresh press with count 0 rather than held with count 3.
    g_input.ClearStates();
    InputState s = Read(0);
    EXPECT_EQ(s.state[INPUT_BUTTON1 + 1], BUTTON_PRESSED);
    EXPECT_EQ(s.holdCount[INPUT_BUTTON1 + 1], 0);
}

TEST_F(PlatformInputManager, FocusLossReleasesHeldKeys) {
    g_input.Init();
    PushKey(SDL_SCANCODE_L, true);
    EXPECT_EQ(Read(0).state[INPUT_BUTTON1 + 2], BUTTON_PRESSED);
    // No key-up is sent for L: the focus-loss event alone has to make it read as released. A new
    // key-down then reads as pressed in the very next reading, with no empty one between.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    EXPECT_EQ(Read(0).state[INPUT_BUTTON1 + 2], BUTTON_RELEASED);
    PushKey(SDL_SCANCODE_L, true);
    EXPECT_EQ(Read(0).state[INPUT_BUTTON1 + 2], BUTTON_PRESSED);
}

TEST_F(PlatformInputManager, SlotsOutsideTheEightAreIgnored) {
    g_input.Init();
    InputState s;
    // A marker that survives when Read leaves the caller's state alone for -1 and 8, the numbers
    // just outside the valid 0 to 7.
    s.state[0] = 42;
    g_input.Read(s, -1);
    g_input.Read(s, 8);
    EXPECT_EQ(s.state[0], 42);
}

TEST_F(PlatformInputManager, StartUpFailuresShowTheirCodesAndReadAsNothingPressed) {
    struct Case {
        InputFault fault;
        const char* code;
    } cases[] = {
        {InputFault::START, "0"},
        {InputFault::KEYBOARD_OPEN, "1"},
        {InputFault::KEYBOARD_KEY_NUMBERS, "2"},
        {InputFault::KEYBOARD_FOCUS, "3"},
    };
    // Each pass starts from released devices and an empty box list; otherwise the previous case's
    // message could be the one compared.
    for (const auto& c : cases) {
        g_input.devices().Release();
        g_input.ClearStates();
        compat::input::ClearFaults();
        compat::system::ClearShownBoxes();
        SetFault(c.fault, true);
        g_input.Init();
        EXPECT_EQ(LastMessage(), std::string("メッセージ|") + c.code + "\r\n");
        // The fault is lifted before the keys are pushed, which shows that a failed start lasts:
        // reading does not open the keyboard afterwards, and both key sets stay at none.
        compat::input::ClearFaults();
        PushKey(SDL_SCANCODE_E, true);
        PushKey(SDL_SCANCODE_UP, true);
        EXPECT_EQ(Read(0).state[INPUT_UP], BUTTON_NONE) << c.code;
        EXPECT_EQ(Read(1).state[INPUT_UP], BUTTON_NONE) << c.code;
        PushKey(SDL_SCANCODE_E, false);
        PushKey(SDL_SCANCODE_UP, false);
    }
}

TEST_F(PlatformInputManager, JoysticksReadAroundTheirStartUpCentre) {
    VirtualJoystick stick;
    ASSERT_TRUE(stick.IsAttached());
    ASSERT_LT(stick.DeviceIndex(), MAX_JOYSTICKS);
    // Set before Init, which takes the present position as the centre (cx, cy). With cx = 32768,
    // left begins at 32768 / 2 = 16384 and right at 32768 + 16384 = 49152, both inclusive, so
    // 16385 and 49151 read as nothing.
    stick.SetPosition(32768, 32768);
    g_input.Init();
    EXPECT_GE(g_joystickCount, 1);
    const int slot = 2 + stick.DeviceIndex();
    struct Case {
        uint32_t x, y;
        int on;  // the one direction or diagonal that reads pressed, -1 none
    } cases[] = {
        {32768, 32768, -1},
        {16384, 32768, INPUT_LEFT},  // x <= cx / 2
        {16385, 32768, -1},
        {49152, 32768, INPUT_RIGHT},  // x >= cx + cx / 2
        {49151, 32768, -1},
        {32768, 0, INPUT_UP},
        {32768, 65535, INPUT_DOWN},
        {0, 0, INPUT_UP_LEFT},
        {65535, 65535, INPUT_DOWN_RIGHT},
    };
    for (const auto& c : cases) {
        stick.SetPosition(c.x, c.y);
        InputState s = Read(slot);
        // Checks the four directions and the four diagonals together: at 0,0 up-left is pressed
        // while up and left themselves must read none.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(s.state[i], i == c.on ? BUTTON_PRESSED : BUTTON_NONE)
                << c.x << "," << c.y << " input " << i;
        stick.SetPosition(32768, 32768);
        // The first reading at the centre gives released and the second none, so the next case
        // starts with the slot at rest.
        Read(slot);
        Read(slot);
    }
    // Stick buttons 0 to 5 reach INPUT_BUTTON1 to INPUT_BUTTON1 + 5; buttons 6 and 7 leave their
    // inputs at none.
    for (int b = 0; b < 8; ++b) {
        stick.SetButton(b, true);
        InputState s = Read(slot);
        EXPECT_EQ(s.state[INPUT_BUTTON1 + b], b < 6 ? BUTTON_PRESSED : BUTTON_NONE) << "button " << b;
        stick.SetButton(b, false);
        Read(slot);
        Read(slot);
    }
}

TEST_F(PlatformInputManager, JoystickThatCannotBeReadReleasesItsInputs) {
    VirtualJoystick stick;
    ASSERT_TRUE(stick.IsAttached());
    g_input.Init();
    stick.SetButton(0, true);
    EXPECT_EQ(Read(2).state[INPUT_BUTTON1], BUTTON_PRESSED);
    // The button is still down. A failed read counts as nothing pressed, so the input goes through
    // a normal release instead of staying held.
    SetFault(InputFault::POSITION_READ, true);
    EXPECT_EQ(Read(2).state[INPUT_BUTTON1], BUTTON_RELEASED);
    EXPECT_EQ(Read(2).state[INPUT_BUTTON1], BUTTON_NONE);
    // A slot with no joystick behind it reads as nothing.
    compat::input::ClearFaults();
    EXPECT_EQ(Read(5).state[INPUT_BUTTON1], BUTTON_NONE);
}

TEST_F(PlatformInputManager, CentreThatFailedToReadIsZero) {
    VirtualJoystick stick;
    ASSERT_TRUE(stick.IsAttached());
    // With this fault during Init the centre stays 0, and so do both limits. At x = 0 the left
    // test (x <= 0) and the right test (x >= 0) are both met and left wins; at x = 1 just right is
    // met. LEFT itself reads none below because the diagonal replaces it.
    SetFault(InputFault::POSITION_READ, true);
    g_input.Init();
    compat::input::ClearFaults();
    EXPECT_EQ(g_joystickCount, 1);
    stick.SetPosition(0, 32768);
    InputState s = Read(2);
    EXPECT_EQ(s.state[INPUT_LEFT], BUTTON_NONE);
    EXPECT_EQ(s.state[INPUT_DOWN_LEFT], BUTTON_PRESSED);  // y above 0 reads down
    stick.SetPosition(1, 1);
    s = Read(2);
    EXPECT_EQ(s.state[INPUT_DOWN_RIGHT], BUTTON_PRESSED);
}

TEST_F(PlatformInputManager, JoystickSetUpFailureShowsTwelveAndKeepsTheCount) {
    VirtualJoystick first;
    VirtualJoystick second;
    ASSERT_TRUE(first.IsAttached() && second.IsAttached());
    for (InputFault fault : {InputFault::JOYSTICK_FORMAT, InputFault::JOYSTICK_FOCUS}) {
        g_input.devices().Release();
        compat::input::ClearFaults();
        compat::system::ClearShownBoxes();
        SetFault(fault, true);
        g_input.Init();
        compat::input::ClearFaults();
        EXPECT_EQ(LastMessage(), "メッセージ|12\r\n");
        EXPECT_EQ(g_joystickCount, 2);
        // Positions are still read, and the keyboard was opened before.
        second.SetButton(1, true);
        EXPECT_EQ(Read(3).state[INPUT_BUTTON1 + 1], BUTTON_PRESSED);
        second.SetButton(1, false);
        // Takes the release, as the Read(0) below does for the key. The loop does not clear the
        // states, so the second fault would otherwise start with these inputs still pressed.
        Read(3);
        PushKey(SDL_SCANCODE_J, true);
        EXPECT_EQ(Read(0).state[INPUT_BUTTON1], BUTTON_PRESSED);
        PushKey(SDL_SCANCODE_J, false);
        Read(0);
    }
}

TEST_F(PlatformInputManager, JoystickThatCannotBeOpenedIsNotCounted) {
    VirtualJoystick stick;
    ASSERT_TRUE(stick.IsAttached());
    // Unlike a failed set-up step, a stick that does not open is dropped silently: no box is
    // shown.
    SetFault(InputFault::JOYSTICK_OPEN, true);
    g_input.Init();
    EXPECT_EQ(g_joystickCount, 0);
    EXPECT_TRUE(compat::system::ShownBoxes().empty());
}
