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

// A frame loop on a counter of the test's own: each frame's work moves the counter on, a wait
// ends `oversleep` after its deadline, and every present is noted with the counter value it came
// at.
struct FrameLoop {
    static uint64_t now;
    static uint64_t oversleep;
    static std::vector<uint64_t> presents;
    static uint64_t Now() { return now; }
    static void WaitUntil(uint64_t deadline) {
        if (deadline > now) now = deadline + oversleep;
    }
    static void Start(uint64_t at, uint64_t late = 0) {
        now = at;
        oversleep = late;
        presents.clear();
    }
    // Works `work` counter units on a frame, then ends it; returns whether it was shown.
    static bool Frame(PresentPacer& pacer, const TickGrid& grid, uint64_t work) {
        now += work;
        return pacer.Show(grid, &Now, &WaitUntil, [] { presents.push_back(now); });
    }
    // No two presents in one tick.
    static void ExpectOneATick(const TickGrid& grid) {
        for (size_t i = 1; i < presents.size(); ++i)
            EXPECT_GT(grid.TickIndex(presents[i]), grid.TickIndex(presents[i - 1])) << i;
    }
};
uint64_t FrameLoop::now = 0;
uint64_t FrameLoop::oversleep = 0;
std::vector<uint64_t> FrameLoop::presents;

TEST(PresentPacer, PresentsKeepToTheTicksHoweverLateEachWakeUpIs) {
    // Every wait wakes 0.9 ms late; it does not carry over, so 600 frames take exactly 600 ticks
    // and each is shown 4.9 ms into its own tick.
    const TickGrid grid{1000, kNanos, 60};
    PresentPacer pacer;
    FrameLoop::Start(grid.TickTime(3) + 5000000, 900000);
    ASSERT_TRUE(FrameLoop::Frame(pacer, grid, 0));  // the first frame is shown at once
    for (int frame = 0; frame < 600; ++frame) {
        ASSERT_TRUE(FrameLoop::Frame(pacer, grid, 4000000)) << frame;
        ASSERT_EQ(FrameLoop::presents.back(), grid.TickTime(4 + frame) + 4900000) << frame;
    }
    EXPECT_EQ(grid.TickIndex(FrameLoop::now), 3 + 601);
}

TEST(PresentPacer, AFrameIsDueOnlyOnceThePreviousPresentsTickHasPassed) {
    const TickGrid grid{0, kNanos, 60};
    PresentPacer pacer;
    EXPECT_TRUE(pacer.Due(grid, grid.TickTime(5) + 7));  // nothing presented yet
    pacer.Presented(grid, grid.TickTime(5));
    EXPECT_FALSE(pacer.Due(grid, grid.TickTime(5)));
    EXPECT_FALSE(pacer.Due(grid, grid.TickTime(6) - 1));
    EXPECT_TRUE(pacer.Due(grid, grid.TickTime(6)));
    // A frame shown late counts for the tick it was shown in: the next is due a tick later.
    const uint64_t late = grid.TickTime(13) + kNanos / 120;
    EXPECT_TRUE(pacer.Due(grid, late));
    pacer.Presented(grid, late);
    EXPECT_FALSE(pacer.Due(grid, late + 1));
    EXPECT_TRUE(pacer.Due(grid, grid.TickTime(14)));
    // A timer made between ticks: frames are due from its first tick after the last present.
    const TickGrid timer{grid.TickTime(14) + 3000000, kNanos, 60};
    pacer.Presented(grid, grid.TickTime(14));
    EXPECT_FALSE(pacer.Due(timer, grid.TickTime(14) + 3500000));
    EXPECT_TRUE(pacer.Due(timer, timer.TickTime(1)));
}

TEST(PresentPacer, AFrameIsShownAsSoonAsItIsDrawnThenTheWaitIsForTheNextTick) {
    const TickGrid grid{0, kNanos, 60};
    PresentPacer pacer;
    FrameLoop::Start(grid.TickTime(10));
    for (int frame = 0; frame < 10; ++frame) {
        const uint64_t drawn = FrameLoop::now + 4000000;  // 4 ms of work
        EXPECT_TRUE(FrameLoop::Frame(pacer, grid, 4000000)) << frame;
        EXPECT_EQ(FrameLoop::presents.back(), drawn) << frame;
        EXPECT_EQ(FrameLoop::now, grid.TickTime(11 + frame)) << frame;
    }
}

TEST(PresentPacer, ALateFrameWaitsNoMoreAndPresentsStayOneATick) {
    const TickGrid grid{0, kNanos, 60};
    PresentPacer pacer;
    FrameLoop::Start(grid.TickTime(10));
    FrameLoop::Frame(pacer, grid, 4000000);
    ASSERT_EQ(FrameLoop::now, grid.TickTime(11));
    // 20 ms of work: shown at once in tick 12, and the wait for tick 12 has nothing left to do.
    const uint64_t late = grid.TickTime(11) + 20000000;
    EXPECT_TRUE(FrameLoop::Frame(pacer, grid, 20000000));
    EXPECT_EQ(FrameLoop::presents.back(), late);
    EXPECT_EQ(FrameLoop::now, late);
    // The next frame, drawn within tick 12, is not shown (one present a tick, no burst) and
    // waits for tick 13 as any frame would: the late frame costs it no tick. The frames after
    // it are shown as soon as they are drawn again, one a tick.
    EXPECT_FALSE(FrameLoop::Frame(pacer, grid, 4000000));
    EXPECT_EQ(FrameLoop::now, grid.TickTime(13));
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(FrameLoop::Frame(pacer, grid, 4000000)) << frame;
        EXPECT_EQ(FrameLoop::presents.back(), grid.TickTime(13 + frame) + 4000000) << frame;
        EXPECT_EQ(FrameLoop::now, grid.TickTime(14 + frame)) << frame;
    }
    // Frames that always take longer than a tick come one after the other, each shown as soon
    // as it is drawn, never held to whole ticks, and still one a tick.
    for (int frame = 0; frame < 10; ++frame) {
        const uint64_t drawn = FrameLoop::now + 20000000;
        EXPECT_TRUE(FrameLoop::Frame(pacer, grid, 20000000)) << frame;
        EXPECT_EQ(FrameLoop::presents.back(), drawn) << frame;
        EXPECT_EQ(FrameLoop::now, drawn) << frame;
    }
    FrameLoop::ExpectOneATick(grid);
}

TEST(PresentPacer, LateFramesCostNoTicks) {
    // 300 frames, every tenth with 20 ms of work (more than a tick) and the rest with 4 ms, take
    // 300 ticks, as many as 300 frames on time. Only the frame right after each late one, drawn
    // within the late one's tick, goes unshown; every shown frame is shown as soon as it is
    // drawn. A table of starting phases within the tick.
    const TickGrid grid{0, kNanos, 60};
    for (const uint64_t phase : {uint64_t{0}, uint64_t{1000000}, uint64_t{9000000}}) {
        PresentPacer pacer;
        FrameLoop::Start(grid.TickTime(100) + phase);
        int shown = 0;
        for (int frame = 0; frame < 300; ++frame) {
            const uint64_t drawn = FrameLoop::now + (frame % 10 == 9 ? 20000000 : 4000000);
            if (FrameLoop::Frame(pacer, grid, drawn - FrameLoop::now)) {
                ++shown;
                ASSERT_EQ(FrameLoop::presents.back(), drawn) << phase << ", frame " << frame;
            } else {
                ASSERT_EQ(frame % 10, 0) << phase << ", frame " << frame;
            }
        }
        EXPECT_EQ(grid.TickIndex(FrameLoop::now), 100 + 300) << phase;
        EXPECT_EQ(shown, 300 - 29) << phase;  // the last late frame has no frame after it
        FrameLoop::ExpectOneATick(grid);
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
