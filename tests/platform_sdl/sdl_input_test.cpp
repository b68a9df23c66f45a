// Keyboard and pads of the SDL backend, fed through SDL's own event queue and virtual pads.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <vector>

#include "platform/platform.hpp"
#include "platform/sdl/testing.hpp"
#include "tests/platform_sdl/sdl_test_env.hpp"

namespace {

using platform::sdl::PushKeyEvent;
using platform::sdl::ScancodeFromName;

// Each test starts the backend from scratch on the test drivers; pads_ lists the virtual pads
// still plugged in, so that TearDown can unplug them before it shuts the backend down.
class SdlInput : public ::testing::Test {
  protected:
    void SetUp() override {
        // Shutdown comes before Init so that a backend left running by an earlier test cannot
        // carry its state over, and FlushKeys clears any keys still held or queued.
        sdl_test::UseTestDrivers();
        platform::Shutdown();
        ASSERT_TRUE(platform::Init());
        platform::FlushKeys();
    }
    void TearDown() override {
        // Every pad Attach made and Detach has not removed is unplugged here, so none is still
        // plugged in when the next test starts.
        for (int pad : pads_)
            platform::sdl::DetachVirtualPad(pad);
        platform::Shutdown();
    }
    // Starts the backend again with virtual pads plugged in before it (true: a game controller,
    // false: a plain joystick), which it counts and gives the ports 0, 1, ...; returns their ids.
    std::vector<int> StartWith(std::initializer_list<bool> controllers) {
        // The pads must be plugged in between Shutdown and Init, because the backend counts pads
        // only when it starts; a pad attached after Init is never read.
        platform::Shutdown();
        std::vector<int> ids;
        for (bool controller : controllers)
            ids.push_back(Attach(controller));
        // EXPECT rather than ASSERT, since googletest's ASSERT macros only compile in functions
        // returning void.
        EXPECT_TRUE(platform::Init());
        return ids;
    }
    // Attaches a virtual pad (after Init: plugged in while the game runs); the test detaches it.
    int Attach(bool controller) {
        const int pad = platform::sdl::AttachVirtualPad(controller);
        EXPECT_GE(pad, 0);
        pads_.push_back(pad);
        return pad;
    }
    // Unplugs a pad.
    void Detach(int pad) {
        platform::sdl::DetachVirtualPad(pad);
        // std::erase takes the id out of pads_, so TearDown does not unplug this pad a second
        // time.
        std::erase(pads_, pad);
    }
    // Port `port` reads as a pad at rest with no button: centred stick and hat, nothing held or
    // hit.
    static void ExpectNothingOn(int port) {
        // A hat of -1 means centred, as in the d-pad cases where nothing is held; only buttons 0
        // to 7 are checked.
        EXPECT_FLOAT_EQ(platform::JoyX(port), 0.0f) << port;
        EXPECT_FLOAT_EQ(platform::JoyY(port), 0.0f) << port;
        EXPECT_FLOAT_EQ(platform::JoyHat(port), -1.0f) << port;
        for (int b = 0; b < 8; ++b) {
            EXPECT_FALSE(platform::JoyDown(port, b)) << port << " " << b;
            EXPECT_EQ(platform::JoyHit(port, b), 0) << port << " " << b;
        }
    }
    static void Key(const char* name, bool down, bool repeat = false) {
        const int scancode = ScancodeFromName(name);
        // A scancode of 0 means SDL knows no key by that name. Events are pushed onto SDL's queue,
        // and the next key query reads them.
        ASSERT_NE(scancode, 0) << name;
        PushKeyEvent(scancode, down, repeat);
    }

    std::vector<int> pads_;  // attached and not yet detached
};

// Letters and digits give their ASCII codes, as Windows key codes do; Return and Keypad Enter both
// give 13.
TEST(SdlKeyTable, ScancodesGiveWindowsKeyCodes) {
    const struct {
        const char* name;  // SDL's name of the key
        int code;
    } cases[] = {
        {"Backspace", 8},
        {"Tab", 9},
        {"Return", 13},
        {"Keypad Enter", 13},
        {"Pause", 19},
        {"CapsLock", 20},
        {"Escape", 27},
        {"Space", 32},
        {"PageUp", 33},
        {"PageDown", 34},
        {"End", 35},
        {"Home", 36},
        {"Left", 37},
        {"Up", 38},
        {"Right", 39},
        {"Down", 40},
        {"PrintScreen", 44},
        {"Insert", 45},
        {"Delete", 46},
        {"0", 48},
        {"5", 53},
        {"9", 57},
        {"A", 65},
        {"Q", 81},
        {"Z", 90},
        {"Left GUI", 91},
        {"Right GUI", 92},
        {"Application", 93},
        {"Keypad 0", 96},
        {"Keypad 5", 101},
        {"Keypad 9", 105},
        {"Keypad *", 106},
        {"Keypad +", 107},
        {"Keypad -", 109},
        {"Keypad .", 110},
        {"Keypad /", 111},
        {"F1", 112},
        {"F11", 122},
        {"F12", 123},
        {"Numlock", 144},
        {"ScrollLock", 145},
        {"Left Shift", 160},
        {"Right Shift", 161},
        {"Left Ctrl", 162},
        {"Right Ctrl", 163},
        {"Left Alt", 164},
        {"Right Alt", 165},
        {";", 186},
        {"=", 187},
        {",", 188},
        {"-", 189},
        {".", 190},
        {"/", 191},
        {"`", 192},
        {"[", 219},
        {"\\", 220},
        {"]", 221},
        {"'", 222},
    };
    for (const auto& c : cases) {
        const int scancode = ScancodeFromName(c.name);
        ASSERT_NE(scancode, 0) << c.name;
        EXPECT_EQ(platform::sdl::KeyCodeOfScancode(scancode), c.code) << c.name;
    }
}

// Scancodes from -1 to 600 include ones SDL does not use; every result must be 0 or a code from 5
// to 255, so none lands on 1 to 4.
TEST(SdlKeyTable, EveryCodeFitsAndNoKeyActsAsAMouseButton) {
    for (int scancode = -1; scancode <= 600; ++scancode) {
        const int code = platform::sdl::KeyCodeOfScancode(scancode);
        EXPECT_TRUE(code == 0 || (code > 4 && code < 256)) << scancode << " -> " << code;
    }
}

// Two presses of Z give 2 hits, and the query sets them back to 0 while Z stays held; X (88) keeps
// its own hit.
TEST_F(SdlInput, HitsCountPressesPerCodeAndTheQueryResetsThem) {
    Key("Z", true);
    Key("Z", false);
    Key("Z", true);
    Key("X", true);
    EXPECT_EQ(platform::KeyHit(90), 2);
    EXPECT_EQ(platform::KeyHit(90), 0);
    EXPECT_TRUE(platform::KeyDown(90));
    EXPECT_EQ(platform::KeyHit(88), 1);  // untouched by the query of another code
    Key("Z", false);
    EXPECT_FALSE(platform::KeyDown(90));
    EXPECT_TRUE(platform::KeyDown(88));
}

// Repeat events come down while the key is already down, so Return counts one press, not three.
TEST_F(SdlInput, RepeatEventsAreNoNewPresses) {
    Key("Return", true);
    Key("Return", true, true);
    Key("Return", true, true);
    EXPECT_EQ(platform::KeyHit(13), 1);
    EXPECT_TRUE(platform::KeyDown(13));
}

TEST_F(SdlInput, FlushClearsHitsAndHeldKeysIncludingQueuedEvents) {
    Key("Escape", true);
    Key("Left", true);
    platform::FlushKeys();
    EXPECT_EQ(platform::KeyHit(27), 0);
    EXPECT_FALSE(platform::KeyDown(37));
}

// polls stays 0: the very first KeyHit reads the queued event, so the query pumps SDL's queue
// itself, with no Flip.
TEST_F(SdlInput, APollingLoopSeesAKeyWithoutPresenting) {
    Key("Escape", true);
    int polls = 0;
    while (platform::KeyHit(27) == 0 && polls < 1000)
        ++polls;
    EXPECT_EQ(polls, 0);
}

TEST_F(SdlInput, WaitingForInputEndsOnAnEventOrAfterTheTime) {
    using Clock = std::chrono::steady_clock;
    Key("Q", true);
    // 600000 ms is ten minutes, so a test that passes shows the queued Q ended the wait.
    platform::WaitInput(600000);  // a queued event ends the wait at once
    EXPECT_EQ(platform::KeyHit(81), 1);
    // Nothing queued: the wait lasts its time (a busy machine may make it longer, never shorter).
    const Clock::time_point start = Clock::now();
    platform::WaitInput(20);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(19));
}

// -1, 256 and 1000 lie outside the codes; 2 and 3 lie inside, but no scancode gives them, as the
// table test checks.
TEST_F(SdlInput, CodesOutsideTheRangeReadAsNothing) {
    EXPECT_EQ(platform::KeyHit(-1), 0);
    EXPECT_EQ(platform::KeyHit(256), 0);
    EXPECT_FALSE(platform::KeyDown(1000));
    EXPECT_EQ(platform::KeyHit(2), 0);
    EXPECT_EQ(platform::KeyHit(3), 0);
}

TEST_F(SdlInput, ClosingTheWindowEndsTheProgramWithStatusZero) {
    // The threadsafe style runs the test again in the child process, and the quit event is then
    // seen during the KeyHit query.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::sdl::PushQuitEvent();
            platform::KeyHit(13);
        },
        ::testing::ExitedWithCode(0), "");
}

// SDL's buttons A, B, X, Y (0 to 3), the shoulders (9, 10), back (4) and start (6) become 0 to 7.
// A hit still reads 1 after the release, until it is queried.
TEST_F(SdlInput, GameControllerButtonsComeInXInputOrder) {
    const int pad = StartWith({true})[0];
    ASSERT_EQ(platform::JoyCount(), 1);
    const struct {
        int sdl_button;  // SDL's game-controller button (the virtual pad's raw button)
        int number;      // the game's number
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {9, 4}, {10, 5}, {4, 6}, {6, 7}};
    for (const auto& c : cases) {
        platform::sdl::SetVirtualPadButton(pad, c.sdl_button, true);
        EXPECT_TRUE(platform::JoyDown(0, c.number)) << c.sdl_button;
        platform::sdl::SetVirtualPadButton(pad, c.sdl_button, false);
        EXPECT_FALSE(platform::JoyDown(0, c.number)) << c.sdl_button;
        EXPECT_EQ(platform::JoyHit(0, c.number), 1) << c.sdl_button;
        EXPECT_EQ(platform::JoyHit(0, c.number), 0) << c.sdl_button;
    }
}

TEST_F(SdlInput, AControllerPressCountsOnceNotAlsoAsItsRawButton) {
    const int pad = StartWith({true})[0];
    // Left shoulder shows as number 4; raw number 9 must not count as well.
    platform::sdl::SetVirtualPadButton(pad, 9, true);  // left shoulder: raw button 9
    EXPECT_EQ(platform::JoyHit(0, 4), 1);
    EXPECT_EQ(platform::JoyHit(0, 9), 0);
}

TEST_F(SdlInput, FlushJoyDropsPendingButtonHits) {
    const int pad = StartWith({true})[0];
    platform::sdl::SetVirtualPadButton(pad, 0, true);
    // FlushJoy drops the pending hit, but the button still reads as held.
    platform::FlushJoy();
    EXPECT_EQ(platform::JoyHit(0, 0), 0);
    EXPECT_TRUE(platform::JoyDown(0, 0));
}

// -32768 reads exactly -1.0, so the axis is clamped. 16384 must read within 0.001 of 0.5, about
// 16384/32767, so a value past the dead zone is not rescaled from the zone's edge.
TEST_F(SdlInput, ControllerSticksRunFromMinusOneToOneDownPositive) {
    const int pad = StartWith({true})[0];
    const struct {
        int x, y;
        float jx, jy;
    } cases[] = {
        {32767, -32768, 1.0f, -1.0f},  // right and up
        {-32768, 32767, -1.0f, 1.0f},  // left and down
        {0, 0, 0.0f, 0.0f},
        {3000, -3000, 0.0f, 0.0f},  // inside the dead zone: at rest
    };
    for (const auto& c : cases) {
        platform::sdl::SetVirtualPadAxis(pad, 0, c.x);
        platform::sdl::SetVirtualPadAxis(pad, 1, c.y);
        EXPECT_FLOAT_EQ(platform::JoyX(0), c.jx) << c.x;
        EXPECT_FLOAT_EQ(platform::JoyY(0), c.jy) << c.y;
    }
    platform::sdl::SetVirtualPadAxis(pad, 0, 16384);
    EXPECT_NEAR(platform::JoyX(0), 0.5f, 0.001f);
}

// The hat is a fraction of a turn clockwise from up: up 0, right 0.25, down 0.5, left 0.75, with
// diagonals in eighths, e.g. down+right 0.375.
TEST_F(SdlInput, ControllerDpadIsTheHat) {
    const int pad = StartWith({true})[0];
    enum { kUp = 11, kDown = 12, kLeft = 13, kRight = 14 };  // SDL's d-pad buttons
    const struct {
        std::vector<int> held;
        float hat;
    } cases[] = {
        {{}, -1.0f},
        {{kUp}, 0.0f},
        {{kUp, kRight}, 0.125f},
        {{kRight}, 0.25f},
        {{kDown, kRight}, 0.375f},
        {{kDown}, 0.5f},
        {{kDown, kLeft}, 0.625f},
        {{kLeft}, 0.75f},
        {{kUp, kLeft}, 0.875f},
    };
    for (const auto& c : cases) {
        // All four d-pad buttons are released first, so no button from the previous case is still
        // held.
        for (int b : {kUp, kDown, kLeft, kRight})
            platform::sdl::SetVirtualPadButton(pad, b, false);
        for (int b : c.held)
            platform::sdl::SetVirtualPadButton(pad, b, true);
        EXPECT_FLOAT_EQ(platform::JoyHat(0), c.hat) << c.held.size();
    }
}

// A plain joystick passes its raw button numbers through. Its hat bits are SDL's: 1 up, 2 right, 4
// down, 8 left. So 12 (down+left) reads 0.625 and 9 (up+left) reads 0.875.
TEST_F(SdlInput, UnknownPadsFallBackToTheRawJoystick) {
    const int pad = StartWith({false})[0];
    ASSERT_EQ(platform::JoyCount(), 1);
    platform::sdl::SetVirtualPadButton(pad, 5, true);
    EXPECT_TRUE(platform::JoyDown(0, 5));
    EXPECT_EQ(platform::JoyHit(0, 5), 1);
    platform::sdl::SetVirtualPadAxis(pad, 0, -32768);
    platform::sdl::SetVirtualPadAxis(pad, 1, 32767);
    EXPECT_FLOAT_EQ(platform::JoyX(0), -1.0f);
    EXPECT_FLOAT_EQ(platform::JoyY(0), 1.0f);
    const struct {
        int bits;
        float hat;
    } hats[] = {{0, -1.0f}, {1, 0.0f},    {3, 0.125f}, {2, 0.25f},
                {4, 0.5f},  {12, 0.625f}, {9, 0.875f}};
    for (const auto& h : hats) {
        platform::sdl::SetVirtualPadHat(pad, h.bits);
        EXPECT_FLOAT_EQ(platform::JoyHat(0), h.hat) << h.bits;
    }
}

TEST_F(SdlInput, PadsAreCountedAtStartAndKeepTheirPortsWhenOneIsUnplugged) {
    const std::vector<int> pads = StartWith({true, true});
    ASSERT_EQ(platform::JoyCount(), 2);
    platform::sdl::SetVirtualPadButton(pads[1], 0, true);
    platform::sdl::SetVirtualPadAxis(pads[1], 0, 32767);
    platform::sdl::SetVirtualPadButton(pads[0], 1, true);
    platform::sdl::SetVirtualPadAxis(pads[0], 1, -32768);
    // After the unplug the count stays 2, and port 0 reads as at rest although its button 1 and Y
    // axis were set just before.
    Detach(pads[0]);
    // The first pad's port stays, reading as nothing; the second pad stays on port 1.
    EXPECT_EQ(platform::JoyCount(), 2);
    ExpectNothingOn(0);
    EXPECT_TRUE(platform::JoyDown(1, 0));
    EXPECT_EQ(platform::JoyHit(1, 0), 1);
    EXPECT_FLOAT_EQ(platform::JoyX(1), 1.0f);
}

TEST_F(SdlInput, APadPluggedInAfterTheStartIsNeverRead) {
    const struct {
        const char* what;
        std::initializer_list<bool> at_start;
        bool later;  // the kind plugged in later
    } cases[] = {
        {"no pad at the start", {}, true},
        {"a second controller", {true}, true},
        {"a joystick of another kind", {true}, false},
    };
    for (const auto& c : cases) {
        // Each case restarts the backend, so it begins with only its own pads at the start.
        StartWith(c.at_start);
        const int count = static_cast<int>(c.at_start.size());
        const int later = Attach(c.later);
        platform::sdl::SetVirtualPadButton(later, 0, true);
        platform::sdl::SetVirtualPadAxis(later, 0, 32767);
        EXPECT_EQ(platform::JoyCount(), count) << c.what;
        // The loop also checks port count, one past the last counted pad, where the late pad would
        // have appeared.
        for (int port = 0; port <= count; ++port)
            ExpectNothingOn(port);
        Detach(later);
        // Iterates over a copy, because Detach erases from pads_.
        for (int pad : std::vector<int>(pads_))
            Detach(pad);
    }
}

TEST_F(SdlInput, AnUnpluggedPadPluggedInAgainTakesItsPortBack) {
    const std::vector<int> pads = StartWith({true, false});
    Detach(pads[1]);
    ExpectNothingOn(1);
    // A controller is not the joystick that was unplugged: it stays unread.
    const int other = Attach(true);
    platform::sdl::SetVirtualPadButton(other, 0, true);
    ExpectNothingOn(1);
    // Port 0 holds the first controller, which was never pressed, so the new controller's button 0
    // did not land there either.
    EXPECT_FALSE(platform::JoyDown(0, 0));
    // The joystick comes back to port 1, with no press from before.
    const int back = Attach(false);
    // The returning joystick starts with no hit left over from before it was unplugged; it takes
    // port 1 back, and the count stays 2.
    EXPECT_EQ(platform::JoyHit(1, 3), 0);
    platform::sdl::SetVirtualPadButton(back, 3, true);
    EXPECT_TRUE(platform::JoyDown(1, 3));
    EXPECT_EQ(platform::JoyHit(1, 3), 1);
    EXPECT_EQ(platform::JoyCount(), 2);
}

}  // namespace
