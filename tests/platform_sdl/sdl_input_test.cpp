// Keyboard and pads of the SDL backend, fed through SDL's own event queue and virtual pads.
#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "platform/sdl/testing.hpp"
#include "tests/platform_sdl/sdl_test_env.hpp"

namespace {

using platform::sdl::PushKeyEvent;
using platform::sdl::ScancodeFromName;

class SdlInput : public ::testing::Test {
  protected:
    void SetUp() override {
        sdl_test::UseTestDrivers();
        platform::Shutdown();
        ASSERT_TRUE(platform::Init());
        platform::FlushKeys();
    }
    void TearDown() override {
        for (int pad : pads_)
            platform::sdl::DetachVirtualPad(pad);
        platform::Shutdown();
    }
    // Attaches a virtual pad that the test detaches again.
    int Pad(bool controller) {
        const int pad = platform::sdl::AttachVirtualPad(controller);
        EXPECT_GE(pad, 0);
        pads_.push_back(pad);
        return pad;
    }
    static void Key(const char* name, bool down, bool repeat = false) {
        const int scancode = ScancodeFromName(name);
        ASSERT_NE(scancode, 0) << name;
        PushKeyEvent(scancode, down, repeat);
    }

  private:
    std::vector<int> pads_;
};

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

TEST(SdlKeyTable, EveryCodeFitsAndNoKeyActsAsAMouseButton) {
    for (int scancode = -1; scancode <= 600; ++scancode) {
        const int code = platform::sdl::KeyCodeOfScancode(scancode);
        EXPECT_TRUE(code == 0 || (code > 4 && code < 256)) << scancode << " -> " << code;
    }
}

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

TEST_F(SdlInput, APollingLoopSeesAKeyWithoutPresenting) {
    Key("Escape", true);
    int polls = 0;
    while (platform::KeyHit(27) == 0 && polls < 1000)
        ++polls;
    EXPECT_EQ(polls, 0);
}

TEST_F(SdlInput, CodesOutsideTheRangeReadAsNothing) {
    EXPECT_EQ(platform::KeyHit(-1), 0);
    EXPECT_EQ(platform::KeyHit(256), 0);
    EXPECT_FALSE(platform::KeyDown(1000));
    EXPECT_EQ(platform::KeyHit(2), 0);
    EXPECT_EQ(platform::KeyHit(3), 0);
}

TEST_F(SdlInput, ClosingTheWindowEndsTheProgramWithStatusZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::sdl::PushQuitEvent();
            platform::KeyHit(13);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SdlInput, GameControllerButtonsComeInXInputOrder) {
    const int pad = Pad(true);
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
    const int pad = Pad(true);
    platform::sdl::SetVirtualPadButton(pad, 9, true);  // left shoulder: raw button 9
    EXPECT_EQ(platform::JoyHit(0, 4), 1);
    EXPECT_EQ(platform::JoyHit(0, 9), 0);
}

TEST_F(SdlInput, FlushJoyDropsPendingButtonHits) {
    const int pad = Pad(true);
    platform::sdl::SetVirtualPadButton(pad, 0, true);
    platform::FlushJoy();
    EXPECT_EQ(platform::JoyHit(0, 0), 0);
    EXPECT_TRUE(platform::JoyDown(0, 0));
}

TEST_F(SdlInput, ControllerSticksRunFromMinusOneToOneDownPositive) {
    const int pad = Pad(true);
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

TEST_F(SdlInput, ControllerDpadIsTheHat) {
    const int pad = Pad(true);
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
        for (int b : {kUp, kDown, kLeft, kRight})
            platform::sdl::SetVirtualPadButton(pad, b, false);
        for (int b : c.held)
            platform::sdl::SetVirtualPadButton(pad, b, true);
        EXPECT_FLOAT_EQ(platform::JoyHat(0), c.hat) << c.held.size();
    }
}

TEST_F(SdlInput, UnknownPadsFallBackToTheRawJoystick) {
    const int pad = Pad(false);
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

TEST_F(SdlInput, JoyCountFollowsPadsAttachedNow) {
    EXPECT_EQ(platform::JoyCount(), 0);
    const int first = Pad(true);
    Pad(false);
    EXPECT_EQ(platform::JoyCount(), 2);
    platform::sdl::DetachVirtualPad(first);
    EXPECT_EQ(platform::JoyCount(), 1);
    EXPECT_FALSE(platform::JoyDown(1, 0));  // ports past the count read as nothing
    EXPECT_FLOAT_EQ(platform::JoyHat(1), -1.0f);
}

}  // namespace
