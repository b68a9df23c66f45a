// Player controls and menu input on scripted keys and pads: what each read consumes, and in what
// order; the pad's menu repeat; the value helpers.
#include "game/input/controls.hpp"

#include <gtest/gtest.h>

#include "game_test_support.hpp"
#include "platform/platform.hpp"

namespace {

using game_test::GameTest;
namespace hl = platform::headless;

class Controls : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(platform::Init());
        game::ControlCommands = game::kDefaultControls;
    }
    // Pads attached before start-up counts them.
    static void Pads(int n) {
        hl::AttachJoysticks(n);
        game::joyon = platform::JoyCount();
    }
};

TEST_F(Controls, SteeringAddsStickHatAndKeys) {
    struct Case {
        const char* what;
        float x, y, hat;
        std::vector<int> keys;
        float controlx, controly;
    };
    const Case cases[] = {
        {"keys alone", 0, 0, -1, {39}, 1, 0},
        {"left and right together", 0, 0, -1, {37, 39}, 0, 0},
        {"stick, hat and key to the right", 1, 0, 0.25f, {39}, 3, 0},
        {"hat down-left", 0, 0, 0.625f, {}, -1, -1},
        {"stick up, hat down: the hat replaces the axis", 0, -1, 0.5f, {}, 0, -1},
        {"stick up, hat right: the axis stays", 0, -1, 0.25f, {}, 1, 1},
        {"hat up-left", 0, 0, 0.875f, {}, -1, 1},
        {"hat left keeps the axis", 0, 0.5f, 0.75f, {}, -1, -0.5f},
        {"up key plus stick up", 0, -0.5f, -1, {38}, 0, 1.5f},
    };
    for (const Case& c : cases) {
        hl::Reset();
        ASSERT_TRUE(platform::Init());
        Pads(1);
        hl::SetJoyAxes(0, c.x, c.y);
        hl::SetJoyHat(0, c.hat);
        for (int k : c.keys)
            hl::PressKey(k);
        EXPECT_EQ(game::controlx(0), c.controlx) << c.what;
        EXPECT_EQ(game::controly(0), c.controly) << c.what;
    }
}

TEST_F(Controls, APadIsReadOnlyWhenItWasCountedAtStartUp) {
    Pads(1);
    hl::SetJoyAxes(1, 1, 0);
    hl::SetJoyAxes(0, -1, 0);
    EXPECT_EQ(game::controlx(1), 0);  // second player's port 1 is not below joyon 1
    hl::AttachJoysticks(2);           // attached later: still not read
    hl::SetJoyAxes(1, 1, 0);
    EXPECT_EQ(game::controlx(1), 0);
    EXPECT_EQ(game::controlx(0), -1);
    hl::PressJoyButton(1, 1);
    hl::PressKey(70);
    EXPECT_EQ(game::controlshoot(1), 1);
}

TEST_F(Controls, ShootCountsEveryPressAndConsumesThem) {
    Pads(1);
    hl::PressKey(90);
    hl::ReleaseKey(90);
    hl::PressKey(90);
    hl::PressJoyButton(0, 1);
    EXPECT_EQ(game::controlshoot(0), 3);
    EXPECT_EQ(game::controlshoot(0), 0);
}

TEST_F(Controls, AJumpKeyHitIsKeptWhileThePadAnswers) {
    Pads(1);
    hl::PressJoyButton(0, 0);
    hl::PressKey(88);
    EXPECT_EQ(game::controljump(0), 2);  // the button's hit
    EXPECT_EQ(game::controljump(0), 1);  // the button is held: the key's hit stays pending
    hl::ReleaseJoyButton(0, 0);
    hl::ReleaseKey(88);
    EXPECT_EQ(game::controljump(0), 2);  // now the key's hit
    EXPECT_EQ(game::controljump(0), 0);
}

TEST_F(Controls, MenuEnterStopsAtTheFirstConfirmation) {
    hl::PressKey(90);
    hl::PressKey(13);
    EXPECT_EQ(game::menuenter(), 1);  // the shoot key
    EXPECT_EQ(game::menuenter(), 1);  // Enter, still pending
    EXPECT_EQ(game::menuenter(), 0);
    hl::PressKey(88);
    EXPECT_EQ(game::menuenter(), 1);  // a jump key press
    EXPECT_EQ(game::menuenter(), 0);  // held only: no confirmation
}

TEST_F(Controls, MenuEscapeLeavesEscapePendingWhenThePadAnswered) {
    Pads(1);
    hl::PressJoyButton(0, 6);
    hl::PressKey(27);
    EXPECT_EQ(game::menuescape(), 1);
    EXPECT_EQ(game::menuescape(), 1);
    EXPECT_EQ(game::menuescape(), 0);
}

TEST_F(Controls, MenuMoveAddsKeyHits) {
    hl::PressKey(40);
    hl::ReleaseKey(40);
    hl::PressKey(40);
    EXPECT_EQ(game::menumove(), 2);
    hl::PressKey(38);
    hl::PressKey(3);
    hl::PressKey(2);
    hl::ReleaseKey(2);
    hl::PressKey(2);
    EXPECT_EQ(game::menumove(), -2);  // -1 - 2 + 1
    EXPECT_EQ(game::menumove(), 0);
}

TEST_F(Controls, ThePadStepsAtOnceAfterRestingThenEverySixteenFrames) {
    Pads(1);
    hl::SetJoyAxes(0, 0, 0);
    EXPECT_EQ(game::menumove(), 0);  // at rest: the next deflection answers at once
    hl::SetJoyAxes(0, 0, 1);
    std::vector<int> steps;
    for (int frame = 0; frame < 33; ++frame)
        if (game::menumove() != 0) steps.push_back(frame);
    EXPECT_EQ(steps, (std::vector<int>{0, 16, 32}));

    hl::SetJoyAxes(0, 0, 0.4f);  // too small a deflection: counted, but no step
    game::joycheck = 16;
    EXPECT_EQ(game::menumove(), 0);
    EXPECT_EQ(game::joycheck, 0);
}

TEST_F(Controls, TheHatWinsOverTheAxisAndStepsAloneWhileTheAxisIsAtRest) {
    Pads(1);
    hl::SetJoyAxes(0, 0, 0.1f);
    hl::SetJoyHat(0, 0.5f);
    game::joycheck = 16;
    EXPECT_EQ(game::menumove(), 1);  // hat down wins over a small axis
    struct Case {
        float axis, hat;
        int step;
    };
    for (const Case& c :
         {Case{1, 0, -1}, Case{1, 0.875f, -1}, Case{-1, 0.375f, 1}, Case{-1, 0.25f, -1},
          Case{1, 0.75f, 1}, Case{0.3f, 0.25f, 0}, Case{0, 0.5f, 1}, Case{0, 0, -1},
          Case{0, 0.625f, 1}, Case{0, 0.25f, 0}, Case{0, 0.75f, 0}}) {
        game::joycheck = 16;
        hl::SetJoyAxes(0, 0, c.axis);
        hl::SetJoyHat(0, c.hat);
        EXPECT_EQ(game::menumove(), c.step) << c.axis << " " << c.hat;
        EXPECT_EQ(game::joycheck, 0) << c.axis << " " << c.hat;
    }
}

TEST_F(Controls, TheHatAloneStepsAtOnceAfterRestingThenEverySixteenFrames) {
    Pads(1);
    hl::SetJoyAxes(0, 0, 0);
    hl::SetJoyHat(0, -1);
    EXPECT_EQ(game::menumove(), 0);  // at rest: stick exactly 0, hat centred
    EXPECT_EQ(game::joycheck, 16);
    hl::SetJoyHat(0, 0);  // up
    std::vector<int> steps;
    for (int frame = 0; frame < 33; ++frame)
        if (game::menumove() != 0) steps.push_back(frame);
    EXPECT_EQ(steps, (std::vector<int>{0, 16, 32}));
    hl::SetJoyHat(0, -1);
    EXPECT_EQ(game::menumove(), 0);
    hl::SetJoyHat(0, 0);
    EXPECT_EQ(game::menumove(), -1);  // released and pressed again: at once
}

TEST_F(Controls, WithoutPadsOnlyKeysCountInMenus) {
    hl::AttachJoysticks(1);  // attached after start-up counted none
    hl::SetJoyAxes(0, 0, 1);
    hl::PressJoyButton(0, 6);
    hl::PressJoyButton(0, 1);
    EXPECT_EQ(game::menumove(), 0);
    EXPECT_EQ(game::menuescape(), 0);
    EXPECT_EQ(game::menuenter(), 0);
    EXPECT_EQ(game::joycheck, 0);
}

TEST_F(Controls, FlushDropsPendingPresses) {
    Pads(1);
    hl::PressKey(27);
    hl::PressJoyButton(0, 6);
    EXPECT_EQ(game::flushcontrols(), 0);
    EXPECT_EQ(game::menuescape(), 0);
    EXPECT_FALSE(platform::KeyDown(27));
}

TEST_F(Controls, KeyholdAndAnykey) {
    hl::PressKey(65);
    hl::TapKey(27);  // arrives after keyhold's flush
    EXPECT_EQ(game::keyhold(), 27);
    EXPECT_EQ(game::anykey(), 0);
    hl::PressKey(70);
    hl::PressKey(66);
    EXPECT_EQ(game::anykey(), 1);
    EXPECT_EQ(platform::KeyHit(70), 1);  // only the lowest code's hit was taken
}

TEST_F(Controls, KeyholdWaitsForInputBetweenPassesOverTheKeys) {
    using E = hl::InputEvent;
    for (int i = 0; i < 2 * 256; ++i)
        hl::Script(E{E::kKeyUp, 0});  // one per query: two whole passes find no key
    hl::Script(E{E::kKeyDown, 81});
    EXPECT_EQ(game::keyhold(), 81);
    EXPECT_EQ(hl::InputWaits(), 2);
    // Each wait lasts until the next event or a frame's time (1/60 s in whole milliseconds), so
    // a key waited for wakes the game about sixty times a second, not a thousand.
    EXPECT_GE(hl::InputWaitMillis(), 2 * 16);
    EXPECT_LE(hl::InputWaitMillis(), 2 * 17);
    // A key already there counts at once, with no wait.
    hl::TapKey(82);
    EXPECT_EQ(game::keyhold(), 82);
    EXPECT_EQ(hl::InputWaits(), 2);
}

TEST_F(Controls, WaitEndsOnTheClockOrAKey) {
    const int start = hl::Now();
    EXPECT_EQ(game::wait(0.5f), 0);
    EXPECT_GE(hl::Now() - start, 500);
    hl::PressKey(65);  // flushed by wait
    hl::TapKey(66);
    const int again = hl::Now();
    game::wait(10);
    EXPECT_LT(hl::Now() - again, 100);
}

TEST(ControlHelpers, WrapLimitToggleRound) {
    struct Range {
        float value, low, high, wrapped, limited;
    };
    for (const Range& r : {Range{8, 0, 7, 0, 7}, Range{-1, 0, 7, 7, 0}, Range{12, 0, 10, 0, 10},
                           Range{3, 1, 0, 1, 0}, Range{9, 0, 7, 0, 7}, Range{5, 0, 7, 5, 5},
                           Range{-9, -2, 2, 2, -2}, Range{5, -2, 2, -2, 2}}) {
        EXPECT_EQ(game::wrapvalue(r.value, r.low, r.high), r.wrapped) << r.value;
        EXPECT_EQ(game::limitvalue(r.value, r.low, r.high), r.limited) << r.value;
    }
    EXPECT_EQ(game::toggle(0), 1);
    EXPECT_EQ(game::toggle(5), 0);
    struct Rounding {
        double value;
        int rounded;
    };
    for (const Rounding& r : {Rounding{2.5, 3}, Rounding{2.49, 2}, Rounding{-2.5, -2},
                              Rounding{-2.7, -2}, Rounding{0, 0}, Rounding{1e12, 2147483647}}) {
        EXPECT_EQ(game::Round(r.value), r.rounded) << r.value;
    }
}

}  // namespace
