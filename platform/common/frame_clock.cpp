#include "platform/common/frame_clock.hpp"

namespace platform {

uint64_t TickGrid::TickTime(int64_t k) const {
    if (k <= 0) return origin;
    // Split so that k * frequency cannot overflow; rounded up, so that the tick has begun.
    const uint64_t uk = static_cast<uint64_t>(k);
    const uint64_t h = static_cast<uint64_t>(hz);
    return origin + (uk / h) * frequency + ((uk % h) * frequency + h - 1) / h;
}

int64_t TickGrid::TickIndex(uint64_t now) const {
    if (now <= origin) return 0;
    const uint64_t elapsed = now - origin;
    const uint64_t h = static_cast<uint64_t>(hz);
    return static_cast<int64_t>((elapsed / frequency) * h + (elapsed % frequency) * h / frequency);
}

uint64_t PresentPacer::Deadline(const TickGrid& grid, uint64_t now) const {
    if (!started_) return now;
    const uint64_t next = grid.TickTime(grid.TickIndex(last_) + 1);
    return next > now ? next : now;
}

void PresentPacer::Presented(const TickGrid& grid, uint64_t at) {
    // A frame shown late counts for the last tick it passed; one on time for its own tick.
    last_ = grid.TickTime(grid.TickIndex(at));
    started_ = true;
}

void PresentPacer::Show(const TickGrid& grid, uint64_t (*now)(), void (*wait_until)(uint64_t),
                        const std::function<void()>& present) {
    const uint64_t drawn = now();
    if (!started_) reached_ = grid.TickTime(grid.TickIndex(drawn));  // the first waits a tick
    const uint64_t hold = Deadline(grid, drawn);
    if (hold > drawn) wait_until(hold);
    present();
    const uint64_t shown = now();
    Presented(grid, shown);
    // The wait is for the next tick not yet reached. A tick the frame was held to has been
    // reached already, as has one that passed while the frame was drawn late: either ends the
    // wait, so a late frame costs no later frame a tick.
    const uint64_t next = grid.TickTime(grid.TickIndex(reached_) + 1);
    if (next > shown) {
        wait_until(next);
        reached_ = next;
    } else {
        reached_ = grid.TickTime(grid.TickIndex(shown));
    }
}

void WaitUntil(uint64_t deadline, const WaitClock& clock, uint64_t spin) {
    for (;;) {
        const uint64_t now = clock.now();
        if (now >= deadline) return;
        if (deadline - now <= spin) break;
        clock.sleep(deadline - now - spin);
    }
    while (clock.now() < deadline) {
    }
}

}  // namespace platform
