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

bool PresentPacer::Due(const TickGrid& grid, uint64_t now) const {
    return !started_ || grid.TickIndex(now) > grid.TickIndex(last_);
}

void PresentPacer::Presented(const TickGrid& grid, uint64_t at) {
    // A frame shown late counts for the last tick it passed; one on time for its own tick.
    last_ = grid.TickTime(grid.TickIndex(at));
    started_ = true;
}

bool PresentPacer::Show(const TickGrid& grid, uint64_t (*now)(), void (*wait_until)(uint64_t),
                        const std::function<void()>& present) {
    const uint64_t drawn = now();
    if (!started_) reached_ = grid.TickTime(grid.TickIndex(drawn));  // the first waits a tick
    uint64_t done = drawn;
    const bool shown = Due(grid, drawn);
    if (shown) {
        present();
        done = now();
        Presented(grid, done);
    }
    const uint64_t next = grid.TickTime(grid.TickIndex(reached_) + 1);
    if (next > done) {
        wait_until(next);
        reached_ = next;
    } else {
        reached_ = grid.TickTime(grid.TickIndex(done));  // late: this tick counts as reached
    }
    return shown;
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
