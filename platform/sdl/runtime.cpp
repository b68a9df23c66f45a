// Start and end of the SDL backend, the frame timers and the millisecond clock.
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/common/backend_images.hpp"
#include "platform/common/common.hpp"
#include "platform/common/frame_clock.hpp"
#include "platform/common/handles.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/sdl_internal.hpp"

namespace platform {

namespace {

bool g_started = false;
uint64_t g_start_counter = 0;

// A timer ticks at start + k / hz seconds for k = 1, 2, ...; `seen` is the tick reached by the
// previous wait.
struct Timer {
    TickGrid grid;
    int64_t seen = 0;
};

HandleTable<Timer>& Timers() {
    static HandleTable<Timer> table;
    return table;
}

// Presents keep to this grid while no 60 Hz timer exists; it starts with the first present.
TickGrid g_own_frame_grid;
bool g_own_frame_grid_set = false;

uint64_t Now() {
    return sdl_detail::CounterNow();
}

void SleepTicks(uint64_t ticks) {
    const uint64_t f = sdl_detail::CounterFrequency();
    std::this_thread::sleep_for(
        std::chrono::nanoseconds((ticks / f) * 1000000000 + (ticks % f) * 1000000000 / f));
}

}  // namespace

namespace sdl_detail {

bool Started() {
    return g_started;
}

uint64_t CounterFrequency() {
    static const uint64_t frequency = SDL_GetPerformanceFrequency();
    return frequency;
}

uint64_t CounterNow() {
    return SDL_GetPerformanceCounter();
}

void WaitUntil(uint64_t deadline) {
    // Sleep to a tenth of a millisecond before the deadline, then spin: the deadlines are
    // absolute, so a late wake-up delays one frame and never the ones after it.
    const WaitClock clock{CounterFrequency(), &Now, &SleepTicks};
    platform::WaitUntil(deadline, clock, CounterFrequency() / 10000);
}

TickGrid FrameGrid() {
    // Handles grow, so the last 60 Hz timer in handle order is the newest.
    const Timer* newest = nullptr;
    Timers().ForEach([&](int, const Timer& t) {
        if (t.grid.hz == 60) newest = &t;
    });
    if (newest) return newest->grid;
    if (!g_own_frame_grid_set) {
        g_own_frame_grid = TickGrid{CounterNow(), CounterFrequency(), 60};
        g_own_frame_grid_set = true;
    }
    return g_own_frame_grid;
}

}  // namespace sdl_detail

bool Init() {
    if (g_started) return true;
    // The display, events and timers are needed to run at all; pads are optional.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Print(std::string("Cannot start the display system: ") + SDL_GetError());
        return false;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    IMG_Init(IMG_INIT_PNG);
    g_start_counter = sdl_detail::CounterNow();
    g_started = true;
    sdl_detail::OpenJoysticks();
    return true;
}

void Shutdown() {
    DropPreloads();  // pictures decoded ahead go with the backend
    if (g_started) {
        sdl_detail::CloseDisplayForShutdown();
        sdl_detail::ShutdownAudio();
        sdl_detail::FreeAllImages();
        sdl_detail::ShutdownInput();
        IMG_Quit();
        SDL_Quit();
        g_started = false;
    }
    Timers().Clear();
    g_own_frame_grid_set = false;
    sdl_detail::ResetDrawingState();
    ResetCommonState();
}

void End(int status) {
    Shutdown();
    std::fflush(stdout);
    std::exit(status);
}

int CreateTimer(int hz) {
    if (hz <= 0) return 0;
    Timer t;
    t.grid = TickGrid{sdl_detail::CounterNow(), sdl_detail::CounterFrequency(), hz};
    return Timers().Add(t);
}

void FreeTimer(int timer) {
    Timers().Remove(timer);
}

int WaitTimer(int timer) {
    Timer* t = Timers().Get(timer);
    if (!t) return 0;
    int64_t reached = t->grid.TickIndex(sdl_detail::CounterNow());
    if (reached <= t->seen) {
        // Wait for the absolute time of the next tick, never a fixed delay from now.
        sdl_detail::WaitUntil(t->grid.TickTime(t->seen + 1));
        reached = t->seen + 1;
    }
    const int64_t ticks = reached - t->seen;
    t->seen = reached;
    return ticks > INT32_MAX ? INT32_MAX : static_cast<int>(ticks);
}

int Millisecs() {
    const uint64_t elapsed = sdl_detail::CounterNow() - g_start_counter;
    const uint64_t f = sdl_detail::CounterFrequency();
    const uint64_t ms = (elapsed / f) * 1000 + (elapsed % f) * 1000 / f;
    // Wraps like a 32-bit millisecond counter after about 24 days.
    return static_cast<int>(static_cast<uint32_t>(ms));
}

int64_t SystemMillisecs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace platform
