// Menu steps from a pad on the SDL backend, whose stick has a dead zone: a stick at rest reads
// exactly 0 there, so the d-pad must step the menus on its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/reset.hpp"
#include "game/input/controls.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/testing.hpp"
#include "tests/platform_sdl/sdl_test_env.hpp"

namespace {

namespace sdl = platform::sdl;

enum { kDpadUp = 11, kDpadDown = 12, kDpadRight = 14 };  // SDL's d-pad buttons of a controller
enum { kHatUp = 1, kHatDown = 4 };                       // hat bits of a plain joystick

TEST(MenuPadSdl, TheDpadStepsAtOnceThenEverySixteenFramesAsTheStickDoes) {
    sdl_test::UseTestDrivers();
    const struct {
        const char* what;
        bool controller;
        std::vector<int> dpad;  // controller buttons held
        int hat = 0;            // joystick hat bits
        int stick_y = 0;        // raw vertical axis
        int step = 0;           // the step, at frames 0, 16 and 32 of 33 (none when 0)
    } cases[] = {
        {"d-pad down, stick at rest", true, {kDpadDown}, 0, 0, 1},
        {"d-pad up, stick resting inside the dead zone", true, {kDpadUp}, 0, -3000, -1},
        {"joystick hat down", false, {}, kHatDown, 0, 1},
        {"joystick hat up, stick inside the dead zone", false, {}, kHatUp, 5000, -1},
        {"d-pad right", true, {kDpadRight}, 0, 0, 0},
        {"stick pushed down, no d-pad", true, {}, 0, 32767, 1},
        {"d-pad up, stick pushed down: the d-pad wins", true, {kDpadUp}, 0, 32767, -1},
        {"nothing", true, {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        platform::Shutdown();
        game::ResetGameState();
        const int pad = sdl::AttachVirtualPad(c.controller);
        ASSERT_GE(pad, 0) << c.what;
        ASSERT_TRUE(platform::Init());
        game::joyon = platform::JoyCount();  // as start-up counts the pads
        ASSERT_EQ(game::joyon, 1) << c.what;
        EXPECT_EQ(game::menumove(), 0) << c.what;  // at rest: the next press answers at once
        for (int b : c.dpad)
            sdl::SetVirtualPadButton(pad, b, true);
        if (c.hat != 0) sdl::SetVirtualPadHat(pad, c.hat);
        sdl::SetVirtualPadAxis(pad, 1, c.stick_y);
        std::vector<std::pair<int, int>> steps;  // frame, step
        for (int frame = 0; frame < 33; ++frame) {
            const int step = game::menumove();
            if (step != 0) steps.emplace_back(frame, step);
        }
        std::vector<std::pair<int, int>> expected;
        if (c.step != 0) expected = {{0, c.step}, {16, c.step}, {32, c.step}};
        EXPECT_EQ(steps, expected) << c.what;
        sdl::DetachVirtualPad(pad);
    }
    platform::Shutdown();
}

}  // namespace
