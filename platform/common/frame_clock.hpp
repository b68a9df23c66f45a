// Frame timing on a performance counter, apart from any clock: the ticks of a timer, when the
// next present is due, and waiting for a deadline. The SDL backend runs these on SDL's counter;
// tests run them on a clock of their own.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Ticks at origin + k / hz seconds (k = 0, 1, 2, ...) on a counter of `frequency` units a second.
struct TickGrid {
    uint64_t origin = 0;
    uint64_t frequency = 1;
    int hz = 60;

    // The first counter value of tick k (k >= 0).
    uint64_t TickTime(int64_t k) const;
    // The index of the last tick at or before `now` (0 before the origin).
    // TickIndex(TickTime(k)) == k and TickIndex(TickTime(k) - 1) == k - 1.
    int64_t TickIndex(uint64_t now) const;
};

// Paces presents to the ticks of a grid. A frame is shown as soon as it is drawn, then the wait
// is for the next tick not yet reached, as the frame timer's wait is: a frame drawn after that
// tick has passed waits no more, and the ticks it missed are not made up. At most one present a
// tick: a frame drawn within the tick of the previous present (which happens only right after a
// late frame) is not shown, and waits for the next tick like any other. So a late frame costs
// the frames after it no tick, every shown frame reaches the window as soon as it is drawn, and
// deadlines stay on the grid however late each wake-up is.
class PresentPacer {
  public:
    // Whether a frame drawn at counter value `now` may be shown: nothing presented yet, or the
    // previous present's tick has passed.
    bool Due(const TickGrid& grid, uint64_t now) const;
    // Records a present shown at counter value `at` on `grid`.
    void Presented(const TickGrid& grid, uint64_t at);
    // Ends one frame: calls `present` when the frame is due (see Due), then waits for the next
    // tick not yet reached. `now` reads the counter and `wait_until` blocks until it reaches a
    // value. Returns whether the frame was shown.
    bool Show(const TickGrid& grid, uint64_t (*now)(), void (*wait_until)(uint64_t),
              const std::function<void()>& present);
    bool Started() const { return started_; }

  private:
    bool started_ = false;
    uint64_t last_ = 0;     // counter value of the tick the previous present counted for
    uint64_t reached_ = 0;  // counter value of the tick the previous wait reached
};

// The counter a wait runs on: its rate, its reading, and a sleep of about `ticks` counter units
// (it may wake late, or early).
struct WaitClock {
    uint64_t frequency;
    uint64_t (*now)();
    void (*sleep)(uint64_t ticks);
};

// Blocks until clock.now() >= deadline: sleeps until `spin` counter units before it, then reads
// the counter until the deadline (a short spin, no yielding). Returns at once when the deadline
// has passed; a sleep that wakes late is not made up for.
void WaitUntil(uint64_t deadline, const WaitClock& clock, uint64_t spin);

}  // namespace platform
