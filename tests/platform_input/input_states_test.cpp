// The input state machine as tables of readings, each reading made by the
// keyboard (injected SDL key events) and again by a virtual joystick.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compat/input/input_system.h"
#include "compat/input/virtual_joystick.h"
#include "compat/system/message_box.h"
#include "platform/Input.h"

namespace {

constexpr int U = INPUT_UP, D = INPUT_DOWN, L = INPUT_LEFT, R = INPUT_RIGHT;
constexpr int UR = INPUT_UP_RIGHT, DR = INPUT_DOWN_RIGHT, UL = INPUT_UP_LEFT;
constexpr int B1 = INPUT_BUTTON1, B2 = INPUT_BUTTON1 + 1;

// Puts a device into a reading written as the inputs that are on: U D L R and
// digits 1-8 for buttons.
class Driver {
  public:
    virtual ~Driver() = default;
    // `on` is the whole reading, not a change: an input it leaves out is let go, and "" puts the
    // device at rest.
    virtual void Set(const std::string& on) = 0;
    virtual int slot() const = 0;
    virtual const char* name() const = 0;
};

// Key set 1: E D S F for the directions, J K L U I O P ; for the buttons.
class KeyboardDriver : public Driver {
  public:
    // The letters name directions, not keys: 'L' is third in NAMES and so presses S, while '3'
    // presses the L key. Just the differences from down_ are sent: going from "U" to "UR" pushes a
    // single key-down, for F.
    void Set(const std::string& on) override {
        static const SDL_Scancode KEYS[12] = {SDL_SCANCODE_E, SDL_SCANCODE_D, SDL_SCANCODE_S,
                                               SDL_SCANCODE_F, SDL_SCANCODE_J, SDL_SCANCODE_K,
                                               SDL_SCANCODE_L, SDL_SCANCODE_U, SDL_SCANCODE_I,
                                               SDL_SCANCODE_O, SDL_SCANCODE_P, SDL_SCANCODE_SEMICOLON};
        // Has to stay in the order of KEYS, since one index picks from both.
        static const char NAMES[] = "UDLR12345678";
        for (int i = 0; i < 12; ++i) {
            bool want = on.find(NAMES[i]) != std::string::npos;
            if (want == down_[i]) continue;
            SDL_Event e{};
            e.type = want ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = want ? SDL_PRESSED : SDL_RELEASED;
            // The key symbol stays zero in this event, so the tests rely on keys being told apart
            // by scancode.
            e.key.keysym.scancode = KEYS[i];
            SDL_PushEvent(&e);
            down_[i] = want;
        }
    }
    int slot() const override { return 0; }
    const char* name() const override { return "keyboard"; }

  private:
    // What this driver has pushed so far, starting with all keys up. A new driver knows nothing of
    // an earlier one's keys, so each use ends with Set(""); a key left down would not be let go by
    // the next driver.
    bool down_[12] = {};
};

// A virtual joystick centred at start-up: a direction is the axis at its end.
class JoystickDriver : public Driver {
  public:
    // The stick is borrowed, and has to outlive the driver.
    explicit JoystickDriver(compat::input::VirtualJoystick& stick) : stick_(stick) {}
    void Set(const std::string& on) override {
        auto has = [&](char c) { return on.find(c) != std::string::npos; };
        // Left is tested before right and up before down, so "LR" gives plain left. One axis
        // cannot show both ends, which is why opposite directions are tried on the keyboard alone.
        uint32_t x = has('L') ? 0 : has('R') ? 65535 : 32768;
        uint32_t y = has('U') ? 0 : has('D') ? 65535 : 32768;
        stick_.SetPosition(x, y);
        // Digits 7 and 8 are ignored here without any failure, so readings that use them suit just
        // the keyboard driver.
        for (int b = 0; b < 6; ++b) stick_.SetButton(b, has(static_cast<char>('1' + b)));
    }
    int slot() const override { return 2 + stick_.DeviceIndex(); }
    const char* name() const override { return "joystick"; }

  private:
    compat::input::VirtualJoystick& stick_;
};

// The tables write states as numbers: 0 none, 1 pressed, 2 held, 3 released. `hold` is the count
// expected in that same reading.
struct Expect {
    int id;
    int state;
    int hold;
};

// One step of a table: the inputs that are on, and what to expect of some of them. Inputs that are
// not listed go unchecked.
struct Reading {
    const char* on;
    std::vector<Expect> expect;
};

// One reading of the slot, as a new frame takes it.
void ReadNext(InputState& out, int slot) {
    g_input.NextReading();
    g_input.Read(out, slot);
}

class PlatformInputStates : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        compat::input::ClearFaults();
        g_input.devices().Release();
        // Attached before Init, which opens the joysticks it finds and takes their centres. Boxes
        // are cleared between the two so that the check after Init sees just the messages of Init.
        stick_ = std::make_unique<compat::input::VirtualJoystick>();
        ASSERT_TRUE(stick_->IsAttached());
        ASSERT_LT(stick_->DeviceIndex(), MAX_JOYSTICKS);
        compat::system::ClearShownBoxes();
        g_input.Init();
        ASSERT_TRUE(compat::system::ShownBoxes().empty());
        g_input.ClearStates();
    }
    void TearDown() override {
        // The manager lets go of its devices before the stick behind one of them is destroyed.
        g_input.devices().Release();
        stick_.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // Runs the readings on one device from a cleared state and back to rest.
    void Run(Driver& driver, const char* table, const std::vector<Reading>& readings) {
        // A run ends with Set("") but takes no reading afterwards, so the slot can still remember
        // its last inputs. Clearing makes the first input of the table read as pressed with count
        // 0.
        g_input.ClearStates();
        InputState out;
        int n = 0;
        for (const Reading& r : readings) {
            driver.Set(r.on);
            ReadNext(out, driver.slot());
            for (const Expect& e : r.expect) {
                EXPECT_EQ(out.state[e.id], e.state)
                    << driver.name() << ", " << table << ", reading " << n << ", input " << e.id;
                EXPECT_EQ(out.holdCount[e.id], e.hold)
                    << driver.name() << ", " << table << ", reading " << n << ", input " << e.id;
            }
            ++n;
        }
        driver.Set("");
    }
    // The same table has to hold for both devices, so it may not use opposite directions or
    // buttons 7 and 8, which the joystick driver cannot produce.
    void RunOnBoth(const char* table, const std::vector<Reading>& readings) {
        KeyboardDriver keyboard;
        Run(keyboard, table, readings);
        JoystickDriver joystick(*stick_);
        Run(joystick, table, readings);
    }

    std::unique_ptr<compat::input::VirtualJoystick> stick_;
};

}  // namespace

TEST_F(PlatformInputStates, PressHoldRelease) {
    // The reading that presses has count 0 and each held one adds 1, so five readings end at 4.
    // The release sets the count back to 0 at once and lasts one reading.
    RunOnBoth("one reading", {{"U", {{U, 1, 0}}}, {"", {{U, 3, 0}}}, {"", {{U, 0, 0}}}});
    RunOnBoth("five readings", {{"2", {{B2, 1, 0}}},
                                {"2", {{B2, 2, 1}}},
                                {"2", {{B2, 2, 2}}},
                                {"2", {{B2, 2, 3}}},
                                {"2", {{B2, 2, 4}}},
                                {"", {{B2, 3, 0}}},
                                {"", {{B2, 0, 0}}}});
    // A press straight after the released reading starts again at 1 with count 0; no reading of
    // none is needed between.
    RunOnBoth("again after release",
              {{"L", {{L, 1, 0}}}, {"", {{L, 3, 0}}}, {"L", {{L, 1, 0}}}, {"L", {{L, 2, 1}}}});
}

// Over the same four readings button 1 counts 0, 2, 4, 6 while button 2 counts 0, 1, 2, 3.
TEST_F(PlatformInputStates, ButtonOneCountsByTwo) {
    RunOnBoth("button 1 and 2 together", {{"12", {{B1, 1, 0}, {B2, 1, 0}}},
                                          {"12", {{B1, 2, 2}, {B2, 2, 1}}},
                                          {"12", {{B1, 2, 4}, {B2, 2, 2}}},
                                          {"12", {{B1, 2, 6}, {B2, 2, 3}}}});
}

// Up and right read 0 while the diagonal is on, yet all three read released when it ends, although
// neither direction ever read as pressed.
TEST_F(PlatformInputStates, DiagonalHidesItsDirectionsButTheyKeepCounting) {
    RunOnBoth("up and right", {{"UR", {{UR, 1, 0}, {U, 0, 0}, {R, 0, 0}}},
                               {"UR", {{UR, 2, 1}, {U, 0, 1}, {R, 0, 1}}},
                               {"UR", {{UR, 2, 2}, {U, 0, 2}, {R, 0, 2}}},
                               {"", {{UR, 3, 0}, {U, 3, 0}, {R, 3, 0}}},
                               {"", {{UR, 0, 0}, {U, 0, 0}, {R, 0, 0}}}});
}

TEST_F(PlatformInputStates, LeavingADiagonalPressesTheRemainingDirectionAgain) {
    // Right is pressed anew when down is let go, but its count goes on from the hidden readings:
    // 0, 1, then 2. A pressed state therefore does not imply a count of 0.
    RunOnBoth("down-right to right", {{"DR", {{DR, 1, 0}, {R, 0, 0}, {D, 0, 0}}},
                                      {"DR", {{DR, 2, 1}, {R, 0, 1}}},
                                      {"R", {{R, 1, 2}, {D, 3, 0}, {DR, 3, 0}}},
                                      {"R", {{R, 2, 3}, {DR, 0, 0}}}});
    // Up is down throughout, so its hidden count runs on (0, 1, 2) while the diagonal changes.
    // Left starts hidden at 0, and right and up-right are released.
    RunOnBoth("up-right to up-left", {{"UR", {{UR, 1, 0}}},
                                      {"UL", {{UL, 1, 0}, {UR, 3, 0}, {U, 0, 1}, {L, 0, 0}, {R, 3, 0}}},
                                      {"UL", {{UL, 2, 1}, {U, 0, 2}}}});
}

// While both keys are down neither direction counts, so letting D go presses up with count 0.
// Pushing D again releases up although its key is still down. With left and right cancelled, up
// stays a plain direction and makes no diagonal.
TEST_F(PlatformInputStates, OppositeKeysGiveNeither) {
    KeyboardDriver keyboard;
    Run(keyboard, "up and down",
        {{"UD", {{U, 0, 0}, {D, 0, 0}}}, {"U", {{U, 1, 0}, {D, 0, 0}}}, {"UD", {{U, 3, 0}, {D, 0, 0}}}});
    Run(keyboard, "left and right with up",
        {{"LRU", {{L, 0, 0}, {R, 0, 0}, {U, 1, 0}, {UL, 0, 0}, {UR, 0, 0}}}});
}

TEST_F(PlatformInputStates, HoldCountsStopAt30000) {
    KeyboardDriver keyboard;
    keyboard.Set("U12");
    InputState out;
    // This takes 30002 readings. Without the stop, up and button 2 would be at 30001 and button 1,
    // counting by two, at 60002.
    for (int i = 0; i <= 30001; ++i) ReadNext(out, 0);
    EXPECT_EQ(out.state[U], BUTTON_HELD);
    EXPECT_EQ(out.holdCount[U], 30000);
    EXPECT_EQ(out.holdCount[B1], 30000);
    EXPECT_EQ(out.holdCount[B2], 30000);
    keyboard.Set("");
    ReadNext(out, 0);
    EXPECT_EQ(out.state[U], BUTTON_RELEASED);
    EXPECT_EQ(out.holdCount[U], 0);
}

TEST_F(PlatformInputStates, ButtonsSevenAndEightKeepTheCallersHoldCounts) {
    KeyboardDriver keyboard;
    keyboard.Set("78");
    InputState out;
    // Markers in the caller's own state: Read updates the states of these two buttons but does not
    // write their hold counts. The slot's own count still runs, and is 2 after three readings.
    out.holdCount[INPUT_BUTTON1 + 6] = 77;
    out.holdCount[INPUT_BUTTON1 + 7] = 88;
    for (int i = 0; i < 3; ++i) ReadNext(out, 0);
    EXPECT_EQ(out.state[INPUT_BUTTON1 + 6], BUTTON_HELD);
    EXPECT_EQ(out.state[INPUT_BUTTON1 + 7], BUTTON_HELD);
    EXPECT_EQ(out.holdCount[INPUT_BUTTON1 + 6], 77);
    EXPECT_EQ(out.holdCount[INPUT_BUTTON1 + 7], 88);
    EXPECT_EQ(g_input.devices().slotState[0].holdCount[INPUT_BUTTON1 + 6], 2);
    keyboard.Set("");
}

TEST_F(PlatformInputStates, AfterClearAHeldInputReadsPressed) {
    for (bool onJoystick : {false, true}) {
        KeyboardDriver keyboard;
        JoystickDriver joystick(*stick_);
        // The cast gives both branches the common type Driver&; the two sibling classes have none
        // of their own, and as references neither driver is copied.
        Driver& driver = onJoystick ? static_cast<Driver&>(joystick) : keyboard;
        driver.Set("D");
        InputState out;
        ReadNext(out, driver.slot());
        ReadNext(out, driver.slot());
        EXPECT_EQ(out.state[D], BUTTON_HELD) << driver.name();
        // The device still holds down, and nothing new is sent to it. Clearing forgets the history
        // and not the input, so held turns back into pressed.
        g_input.ClearStates();
        ReadNext(out, driver.slot());
        EXPECT_EQ(out.state[D], BUTTON_PRESSED) << driver.name();
        EXPECT_EQ(out.holdCount[D], 0) << driver.name();
        driver.Set("");
    }
}

// Players who share a device each read its slot in the same frame: every one of them sees
// each press, and the slot still advances once per reading.
TEST_F(PlatformInputStates, EveryReadOfASlotInOneReadingSeesTheSameReading) {
    for (bool onJoystick : {false, true}) {
        KeyboardDriver keyboard;
        JoystickDriver joystick(*stick_);
        Driver& driver = onJoystick ? static_cast<Driver&>(joystick) : keyboard;
        g_input.ClearStates();
        driver.Set("1");
        g_input.NextReading();
        InputState players[3];
        // The first of these reads samples the slot and the others get the same result. If each
        // one advanced it, the second player would see held and miss the press.
        for (InputState& p : players) g_input.Read(p, driver.slot());
        for (const InputState& p : players) {
            EXPECT_EQ(p.state[B1], BUTTON_PRESSED) << driver.name();
            EXPECT_EQ(p.holdCount[B1], 0) << driver.name();
        }
        g_input.NextReading();
        // Button 1 now counts 2, one step of two for the new reading, however many players read
        // it.
        for (InputState& p : players) g_input.Read(p, driver.slot());
        for (const InputState& p : players) {
            EXPECT_EQ(p.state[B1], BUTTON_HELD) << driver.name();
            EXPECT_EQ(p.holdCount[B1], 2) << driver.name();
        }
        // After the clear the next read samples again, in the same frame too.
        g_input.ClearStates();
        g_input.Read(players[0], driver.slot());
        EXPECT_EQ(players[0].state[B1], BUTTON_PRESSED) << driver.name();
        driver.Set("");
    }
}
