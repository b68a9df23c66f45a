// The virtual clock: timers whose wait jumps straight to the next tick, and a millisecond clock
// that follows it.
#include <algorithm>
#include <climits>

#include "platform/common/handles.hpp"
#include "platform/headless/headless.hpp"
#include "platform/headless/internal.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace {
constexpr int64_t kNanosPerSecond = 1000000000;
constexpr int64_t kNanosPerMilli = 1000000;
constexpr int kMaxHz = 10000;  // keeps tick arithmetic far from overflow

struct Timer {
    int hz = 60;
    int64_t start = 0;   // virtual time of tick 0
    int64_t waited = 0;  // ticks handed out by WaitTimer so far
};

struct Clock {
    int64_t now = 0;                 // virtual nanoseconds since Reset
    int ticks = 0;                   // ticks handed out by every WaitTimer since Reset
    bool waited_since_query = true;  // a WaitTimer came after the last Millisecs query
    int64_t system_offset = 0;       // SystemMillisecs at virtual time 0
    HandleTable<Timer> timers;
};

Clock& C() {
    static Clock clock;
    return clock;
}

// Virtual time of tick n of a timer: exact fractions of a millisecond, never accumulated.
int64_t TickTime(const Timer& t, int64_t n) {
    return t.start + n * kNanosPerSecond / t.hz;
}
}  // namespace

int64_t headless::detail::NowNanos() {
    return C().now;
}

void headless::detail::ReleaseTimers() {
    C().timers.Clear();
}

void headless::detail::ResetClock() {
    C() = Clock{};
}

int CreateTimer(int hz) {
    if (hz <= 0 || hz > kMaxHz) return 0;
    return C().timers.Add(Timer{hz, C().now, 0});
}

void FreeTimer(int timer) {
    C().timers.Remove(timer);
}

int WaitTimer(int timer) {
    Clock& c = C();
    Timer* t = c.timers.Get(timer);
    if (!t) return 0;
    c.waited_since_query = true;
    // Ticks already due (time was moved past them) are handed out at once, all together.
    const int64_t due = (c.now - t->start) * t->hz / kNanosPerSecond;
    int64_t count = due - t->waited;
    if (count < 1) {
        count = 1;
        c.now = std::max(c.now, TickTime(*t, t->waited + 1));
    }
    t->waited += count;
    const int given = static_cast<int>(std::min<int64_t>(count, INT_MAX));
    c.ticks = static_cast<int>(std::min<int64_t>(int64_t{c.ticks} + given, INT_MAX));
    headless::detail::NoteTick();
    headless::detail::NotifyFrame(headless::FrameEvent::kWait);
    return given;
}

int Millisecs() {
    Clock& c = C();
    // A loop that polls the clock without waiting for the timer must still see time pass.
    if (!c.waited_since_query) c.now += kNanosPerMilli;
    c.waited_since_query = false;
    return headless::Now();
}

int64_t SystemMillisecs() {
    // The system clock runs with the virtual one; a query counts as a Millisecs query.
    return C().system_offset + Millisecs();
}

void headless::SetSystemClock(int64_t ms) {
    C().system_offset = ms - Now();
}

int headless::Ticks() {
    return C().ticks;
}

int headless::Now() {
    return static_cast<int>(std::min<int64_t>(C().now / kNanosPerMilli, INT_MAX));
}

void headless::AdvanceMillis(int ms) {
    if (ms > 0) C().now += ms * kNanosPerMilli;
}

}  // namespace platform
