// Start and end of the SDL backend, its frame timer and its millisecond clock. Only lower bounds
// of real time are asserted: a slow machine may be late, never early.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/platform.hpp"
#include "tests/platform_sdl/sdl_test_env.hpp"

namespace {

using namespace platform;

class SdlTime : public ::testing::Test {
  protected:
    void SetUp() override {
        sdl_test::UseTestDrivers();
        Shutdown();
        ASSERT_TRUE(Init());
    }
    void TearDown() override { Shutdown(); }
};

TEST_F(SdlTime, ALateWaitReturnsAtOnceWithTheTicksMissed) {
    const int timer = CreateTimer(60);
    ASSERT_NE(timer, 0);
    EXPECT_GE(WaitTimer(timer), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));  // at least 7 ticks
    EXPECT_GE(WaitTimer(timer), 7);
}

TEST_F(SdlTime, WaitsKeepToTheTickTimes) {
    const int timer = CreateTimer(60);
    const int start = Millisecs();
    int ticks = 0;
    for (int i = 0; i < 12; ++i)
        ticks += WaitTimer(timer);
    // Twelve waits cover at least twelve ticks, and time has gone by for each of them.
    EXPECT_GE(ticks, 12);
    EXPECT_GE(Millisecs() - start, ticks * 1000 / 60 - 17);
}

TEST_F(SdlTime, BadTimersAreRefusedAndIgnored) {
    EXPECT_EQ(CreateTimer(0), 0);
    EXPECT_EQ(WaitTimer(12345), 0);
    const int timer = CreateTimer(60);
    FreeTimer(timer);
    EXPECT_EQ(WaitTimer(timer), 0);
}

TEST_F(SdlTime, InitTwiceIsHarmlessAndShutdownReleasesEverything) {
    EXPECT_TRUE(Init());
    ASSERT_TRUE(OpenDisplay(960, 720, false, 60));
    const int timer = CreateTimer(60);
    Shutdown();
    EXPECT_FALSE(DisplayIsOpen());
    EXPECT_EQ(WaitTimer(timer), 0);
    EXPECT_TRUE(Init());
    EXPECT_TRUE(OpenDisplay(960, 720, false, 60));
}

TEST_F(SdlTime, EndClosesEverythingAndExitsWithTheStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(OpenDisplay(960, 720, false, 60));
    EXPECT_EXIT(End(3), ::testing::ExitedWithCode(3), "");
}

TEST_F(SdlTime, TheClockCountsFromInit) {
    const int a = Millisecs();
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_GE(Millisecs() - a, 30);
}

TEST_F(SdlTime, TheSystemClockIsTheWallClockNotTheTimeSinceInit) {
    using namespace std::chrono;
    const int64_t wall =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const int64_t system = SystemMillisecs();
    EXPECT_LT(std::llabs(system - wall), 60000);  // read a moment apart, however busy the machine
    // Starting again does not restart it, while Millisecs starts from 0 again.
    Shutdown();
    ASSERT_TRUE(Init());
    EXPECT_GE(SystemMillisecs(), system);
    EXPECT_LT(Millisecs(), 1000);
}

}  // namespace
