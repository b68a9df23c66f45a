// Measurements of the SDL backend: frame pacing of the 60 Hz timer and of Flip (intervals never
// below 1/60 s; the ticks 300 frames take when every tenth is late), the cost of a key query (each
// pumps SDL's events), and a frame of tiles. Runs on SDL's dummy video and the software renderer
// unless SDL_VIDEODRIVER says otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/platform.hpp"

namespace {

using Clock = std::chrono::steady_clock;

void Start() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Shutdown();
    platform::Init();
    platform::OpenDisplay(960, 720, false, 60);
}

// Reports the shortest, mean and longest interval between calls of `step`, in microseconds.
template <class Step>
void Intervals(benchmark::State& state, Step step) {
    std::vector<double> gaps;
    auto last = Clock::now();
    for (auto _ : state) {
        step();
        const auto now = Clock::now();
        gaps.push_back(std::chrono::duration<double, std::micro>(now - last).count());
        last = now;
    }
    gaps.erase(gaps.begin());  // the first call has no previous one
    if (!gaps.empty()) {
        double sum = 0;
        for (double g : gaps)
            sum += g;
        state.counters["min_us"] = *std::min_element(gaps.begin(), gaps.end());
        state.counters["mean_us"] = sum / static_cast<double>(gaps.size());
        state.counters["max_us"] = *std::max_element(gaps.begin(), gaps.end());
    }
    platform::Shutdown();
}

void BM_TimerWait60Hz(benchmark::State& state) {
    Start();
    const int timer = platform::CreateTimer(60);
    Intervals(state, [&] { platform::WaitTimer(timer); });
}
BENCHMARK(BM_TimerWait60Hz)->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_FlipOnly(benchmark::State& state) {
    Start();
    Intervals(state, [] { platform::Flip(); });
}
BENCHMARK(BM_FlipOnly)->Iterations(120)->Unit(benchmark::kMillisecond);

// The game's frame loop under load: 300 frames (draw, Flip, wait for the timer), every tenth
// with 20 ms of work, more than a tick. Reports the ticks of the 60 Hz timer they took
// (`ticks`, 300 when a late frame costs the frames after it nothing).
void BM_LateFrames(benchmark::State& state) {
    Start();
    const int timer = platform::CreateTimer(60);
    double ticks = 0;
    for (auto _ : state) {
        platform::WaitTimer(timer);
        const auto start = Clock::now();
        for (int frame = 0; frame < 300; ++frame) {
            platform::Cls();
            platform::DrawRect(10, 10, 20, 20);
            if (frame % 10 == 9) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            platform::Flip();
            platform::WaitTimer(timer);
        }
        ticks += std::chrono::duration<double>(Clock::now() - start).count() * 60.0;
    }
    state.counters["ticks"] = ticks / static_cast<double>(state.iterations());
    platform::Shutdown();
}
BENCHMARK(BM_LateFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_KeyHitQuery(benchmark::State& state) {
    Start();
    int code = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::KeyHit(code));
        code = (code + 1) & 255;
    }
    platform::Shutdown();
}
BENCHMARK(BM_KeyHitQuery);

// One frame of the game's heaviest drawing: two layers of 20 x 15 tiles of 32 x 32, alpha
// blended, then the copy of the back buffer to the window (without the 60 Hz wait).
void BM_TileFrame(benchmark::State& state) {
    Start();
    const int pixmap = platform::CreatePixmap(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            platform::WritePixel(pixmap, x, y, (x + y) % 3 ? 0xFF336699u : 0x80FFFFFFu);
    }
    const int tile = platform::LoadImageFromPixmap(pixmap);
    platform::SetBlend(platform::kBlendAlpha);
    for (auto _ : state) {
        platform::Cls();
        for (int layer = 0; layer < 2; ++layer) {
            for (int y = 0; y < 15; ++y) {
                for (int x = 0; x < 20; ++x)
                    platform::DrawImage(tile, static_cast<float>(x * 32),
                                        static_cast<float>(y * 32));
            }
        }
        benchmark::DoNotOptimize(platform::ReadBackBufferPixel(0, 0));
    }
    platform::Shutdown();
}
BENCHMARK(BM_TileFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
