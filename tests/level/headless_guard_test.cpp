// The headless backend's guard: a wait for input that no test gives fails instead of hanging.
#include <gtest/gtest.h>

#include "game/core/reset.hpp"
#include "game/input/controls.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"

namespace {

namespace hl = platform::headless;

class HeadlessGuard : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both the backend and the game state are reset before the controls and timer are set up,
        // so each test starts with no scripted input and an unspent stall count.
        hl::Reset();
        game::ResetGameState();
        game::ControlCommands = game::kDefaultControls;
        timer_ = platform::CreateTimer(60);
    }
    void TearDown() override {
        game::ResetGameState();
        hl::Reset();
    }
    // A menu's frame loop: waits for a confirmation, one frame at a time; returns the frames.
    int WaitForEnter() {
        int frames = 0;
        // Only menuenter ends the loop, so with nothing scripted the exit is the Stalled thrown
        // out of WaitTimer.
        while (!game::menuenter()) {
            platform::WaitTimer(timer_);
            ++frames;
        }
        return frames;
    }
    int timer_ = 0;
};

TEST_F(HeadlessGuard, AMenuWaitingForAKeyWithNothingScriptedFails) {
    EXPECT_THROW(WaitForEnter(), hl::Stalled);
}

TEST_F(HeadlessGuard, APollingLoopWithNothingScriptedFails) {
    EXPECT_THROW(game::keyhold(), hl::Stalled);
}

TEST_F(HeadlessGuard, InputScriptedLaterIsWaitedFor) {
    // The wait returns exactly 30000 frames, so the idle limit in force here is above 30000
    // frames.
    hl::TapKey(game::kKeyEnter, 30000);
    EXPECT_EQ(WaitForEnter(), 30000);
}

TEST_F(HeadlessGuard, EveryInputEventRestartsTheCount) {
    for (int i = 0; i < 3; ++i) {
        for (int f = 0; f < 15000; ++f)
            platform::WaitTimer(timer_);
        // Three idle runs of 15000 frames make 45000 frames in all without a throw, because each
        // press or release restarts the count.
        hl::PressKey(65);
        hl::ReleaseKey(65);
    }
    SUCCEED();
}

TEST_F(HeadlessGuard, ALimitOfZeroTurnsItOff) {
    hl::SetStallLimit(0);
    for (int f = 0; f < 40000; ++f)
        platform::WaitTimer(timer_);
    // With a limit of 100, the first 100 idle waits pass and the 101st throws.
    hl::SetStallLimit(100);
    for (int f = 0; f < 100; ++f)
        platform::WaitTimer(timer_);
    EXPECT_THROW(platform::WaitTimer(timer_), hl::Stalled);
}

}  // namespace
