// Frame timing on a clock of the test's own: tick times, when presents are due, and the wait
// for a deadline (how long it sleeps, how little it spins).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/common/frame_clock.hpp"

namespace {

using platform::PresentPacer;
using platform::TickGrid;
using platform::WaitClock;

constexpr uint64_t kNanos = 1000000000;  // a counter of nanoseconds, as SDL's is on Linux

TEST(TickGrid, EachTickBeginsAtItsTimeAndNotOneUnitEarlier) {
    for (const TickGrid grid : {TickGrid{5, kNanos, 60}, TickGrid{0, 1000, 60},
                                TickGrid{123456789, kNanos, 7}, TickGrid{0, 3, 2}}) {
        for (int64_t k : {1, 2, 3, 59, 60, 61, 1000, 216000001}) {
            EXPECT_EQ(grid.TickIndex(grid.TickTime(k)), k) << grid.hz << " Hz, tick " << k;
            EXPECT_EQ(grid.TickIndex(grid.TickTime(k) - 1), k - 1) << grid.hz << " Hz, tick " << k;
        }
    }
    // Sixty ticks of a 60 Hz grid make exactly one second, however the rounding falls.
    const TickGrid grid{7, kNanos, 60};
    EXPECT_EQ(grid.TickTime(60) - grid.TickTime(0), kNanos);
    EXPECT_EQ(grid.TickTime(600060) - grid.TickTime(600000), kNanos);
}

TEST(PresentPacer, PresentsKeepToTheTicksHoweverLateEachWakeUpIs) {
    const TickGrid grid{1000, kNanos, 60};
    PresentPacer pacer;
    // The first present is not held.
    uint64_t now = grid.TickTime(3) + 5000000;
    EXPECT_EQ(pacer.Deadline(grid, now), now);
    pacer.Presented(grid, now);
    // Each later one waits for the next tick; waking 0.9 ms late every time does not carry
    // over, so 600 presents take exactly ten seconds of deadlines.
    uint64_t first = 0, deadline = 0;
    for (int frame = 0; frame < 600; ++frame) {
        now += 4000000;  // the frame's work
        deadline = pacer.Deadline(grid, now);
        ASSERT_EQ(deadline, grid.TickTime(4 + frame));
        if (frame == 0) first = deadline;
        pacer.Presented(grid, deadline);
        now = deadline + 900000;
    }
    // 599 periods of 1/60 s, to within the rounding of one tick time.
    const uint64_t sixtieths = (deadline - first) * 60;
    EXPECT_LE(sixtieths > 599 * kNanos ? sixtieths - 599 * kNanos : 599 * kNanos - sixtieths, 60u);
}

TEST(PresentPacer, ALateFrameIsShownAtOnceAndTheNextWaitsForTheFollowingTick) {
    const TickGrid grid{0, kNanos, 60};
    PresentPacer pacer;
    pacer.Presented(grid, grid.TickTime(10));
    // Due at tick 11; the frame is ready 2.5 ticks after it.
    const uint64_t late = grid.TickTime(13) + kNanos / 120;
    EXPECT_EQ(pacer.Deadline(grid, late), late);
    pacer.Presented(grid, late);
    // No burst to catch up: the next present waits for tick 14.
    EXPECT_EQ(pacer.Deadline(grid, late + 1), grid.TickTime(14));
}

TEST(PresentPacer, AtMostOnePresentATickAndANewGridTakesOverAtItsNextTick) {
    const TickGrid grid{0, kNanos, 60};
    PresentPacer pacer;
    pacer.Presented(grid, grid.TickTime(5));
    // Ready at once after the present, or just before the next tick: held to tick 6.
    EXPECT_EQ(pacer.Deadline(grid, grid.TickTime(5)), grid.TickTime(6));
    EXPECT_EQ(pacer.Deadline(grid, grid.TickTime(6) - 1), grid.TickTime(6));
    // A timer made between ticks: its first tick after the last present is the deadline.
    const TickGrid timer{grid.TickTime(5) + 3000000, kNanos, 60};
    EXPECT_EQ(pacer.Deadline(timer, grid.TickTime(5) + 3500000), timer.TickTime(1));
}

// A frame loop on a counter of the test's own: each frame's work moves the counter on, a wait
// ends exactly at its deadline, and every present is noted with the counter value it came at.
struct FrameLoop {
    static uint64_t now;
    static std::vector<uint64_t> presents;
    static uint64_t Now() { return now; }
    static void WaitUntil(uint64_t deadline) {
        if (deadline > now) now = deadline;
    }
    // Works `work` counter units on a frame, then shows it; returns when it was presented.
    static uint64_t Frame(PresentPacer& pacer, const TickGrid& grid, uint64_t work) {
        now += work;
        pacer.Show(grid, &Now, &WaitUntil, [] { presents.push_back(now); });
        return presents.back();
    }
};
uint64_t FrameLoop::now = 0;
std::vector<uint64_t> FrameLoop::presents;

TEST(PresentPacer, AFrameIsShownAsSoonAsItIsDrawnThenTheWaitIsForTheNextTick) {
    const TickGrid grid{0, kNanos, 60};
    PresentPacer pacer;
    FrameLoop::now = grid.TickTime(10);
    for (int frame = 0; frame < 10; ++frame) {
        const uint64_t drawn = FrameLoop::now + 4000000;  // 4 ms of work
        EXPECT_EQ(FrameLoop::Frame(pacer, grid, 4000000), drawn) << frame;
        EXPECT_EQ(FrameLoop::now, grid.TickTime(11 + frame)) << frame;
    }
}

TEST(PresentPacer, ALateFrameWaitsNoMoreAndPresentsStayOneATick) {
    const TickGrid grid{0, kNanos, 60};
    PresentPacer pacer;
    FrameLoop::now = grid.TickTime(10);
    FrameLoop::presents.clear();
    FrameLoop::Frame(pacer, grid, 4000000);
    ASSERT_EQ(FrameLoop::now, grid.TickTime(11));
    // 20 ms of work: shown at once in tick 12, and the wait for tick 12 has nothing left to do.
    const uint64_t late = grid.TickTime(11) + 20000000;
    EXPECT_EQ(FrameLoop::Frame(pacer, grid, 20000000), late);
    EXPECT_EQ(FrameLoop::now, late);
    // The next frame, drawn within tick 12, is held to tick 13 (one present a tick, no burst),
    // and that tick is its wait: the frame after it starts at tick 13, not a tick later, and is
    // held to tick 14 in turn.
    EXPECT_EQ(FrameLoop::Frame(pacer, grid, 4000000), grid.TickTime(13));
    EXPECT_EQ(FrameLoop::now, grid.TickTime(13));
    EXPECT_EQ(FrameLoop::Frame(pacer, grid, 4000000), grid.TickTime(14));
    EXPECT_EQ(FrameLoop::now, grid.TickTime(14));
    // Frames that always take longer than a tick come one after the other, never held to
    // whole ticks, and still one a tick.
    for (int frame = 0; frame < 10; ++frame) {
        const uint64_t drawn = FrameLoop::now + 20000000;
        EXPECT_EQ(FrameLoop::Frame(pacer, grid, 20000000), drawn) << frame;
        EXPECT_EQ(FrameLoop::now, drawn) << frame;
    }
    for (size_t i = 1; i < FrameLoop::presents.size(); ++i)
        EXPECT_GT(grid.TickIndex(FrameLoop::presents[i]),
                  grid.TickIndex(FrameLoop::presents[i - 1]))
            << i;
}

TEST(PresentPacer, LateFramesCostNoTicks) {
    // 300 frames, every tenth with 20 ms of work (more than a tick) and the rest with 4 ms, take
    // 300 ticks, as many as 300 frames on time: each late frame is paid for by the quick frame
    // after it. Still one present a tick. A table of starting phases within the tick.
    const TickGrid grid{0, kNanos, 60};
    for (const uint64_t phase : {uint64_t{0}, uint64_t{1000000}, uint64_t{9000000}}) {
        PresentPacer pacer;
        FrameLoop::now = grid.TickTime(100) + phase;
        FrameLoop::presents.clear();
        for (int frame = 0; frame < 300; ++frame)
            FrameLoop::Frame(pacer, grid, frame % 10 == 9 ? 20000000 : 4000000);
        EXPECT_EQ(grid.TickIndex(FrameLoop::now), 100 + 300) << phase;
        for (size_t i = 1; i < FrameLoop::presents.size(); ++i)
            ASSERT_GT(grid.TickIndex(FrameLoop::presents[i]),
                      grid.TickIndex(FrameLoop::presents[i - 1]))
                << phase << ", present " << i;
    }
}

// A counter of the test's own: a sleep wakes `oversleep` late, and each reading takes `step`.
struct FakeCounter {
    static uint64_t now;
    static uint64_t step;
    static uint64_t oversleep;
    static std::vector<uint64_t> sleeps;
    static int readings;
    static uint64_t Now() {
        ++readings;
        now += step;
        return now;
    }
    static void Sleep(uint64_t ticks) {
        sleeps.push_back(ticks);
        now += ticks + oversleep;
    }
    static void Start(uint64_t at, uint64_t read_step, uint64_t late) {
        now = at;
        step = read_step;
        oversleep = late;
        sleeps.clear();
        readings = 0;
    }
};
uint64_t FakeCounter::now = 0;
uint64_t FakeCounter::step = 0;
uint64_t FakeCounter::oversleep = 0;
std::vector<uint64_t> FakeCounter::sleeps;
int FakeCounter::readings = 0;

const WaitClock kFake{kNanos, &FakeCounter::Now, &FakeCounter::Sleep};

TEST(WaitUntil, SleepsToTheSpinMarginThenSpinsOnlyThatLong) {
    // 10 ms to go, 0.1 ms of spin, a reading every microsecond, sleeps on time.
    FakeCounter::Start(0, 1000, 0);
    platform::WaitUntil(10000000, kFake, 100000);
    ASSERT_EQ(FakeCounter::sleeps.size(), 1u);
    EXPECT_EQ(FakeCounter::sleeps[0], 10000000u - 1000 - 100000);
    EXPECT_GE(FakeCounter::now, 10000000u);
    EXPECT_LT(FakeCounter::now, 10000000u + 1000);
    EXPECT_LE(FakeCounter::readings, 1 + 100 + 2);  // the spin reads for 0.1 ms, no longer
}

TEST(WaitUntil, ALateWakeUpEndsTheWaitWithoutSpinning) {
    FakeCounter::Start(0, 1000, 400000);  // every sleep wakes 0.4 ms late
    platform::WaitUntil(10000000, kFake, 100000);
    EXPECT_EQ(FakeCounter::sleeps.size(), 1u);
    EXPECT_EQ(FakeCounter::readings, 2);
}

TEST(WaitUntil, AnEarlyWakeUpSleepsAgainAndAPassedDeadlineReturnsAtOnce) {
    // The first sleep wakes 4 ms early (a signal): the wait sleeps again for the rest.
    FakeCounter::Start(0, 1000, 0);
    const WaitClock early{
        kNanos, &FakeCounter::Now, [](uint64_t ticks) {
            FakeCounter::Sleep(FakeCounter::sleeps.empty() ? ticks - 4000000 : ticks);
        }};
    platform::WaitUntil(10000000, early, 100000);
    ASSERT_EQ(FakeCounter::sleeps.size(), 2u);
    EXPECT_EQ(FakeCounter::sleeps[1], 4000000u - 1000);
    EXPECT_GE(FakeCounter::now, 10000000u);
    EXPECT_LT(FakeCounter::now, 10000000u + 1000);

    FakeCounter::Start(20000000, 1000, 0);
    platform::WaitUntil(10000000, kFake, 100000);
    EXPECT_TRUE(FakeCounter::sleeps.empty());
    EXPECT_EQ(FakeCounter::readings, 1);
}

}  // namespace
