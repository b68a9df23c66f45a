// Measures whole pixel-free frames of the level loop (headless backend, drawing without pixels)
// on a level crowded with N beetles, N = 500, 1000 and 2000: the cost of a frame as the actor
// count grows; and, for the other lists a level fills, 1000 balloons (the cap of vehicles). The
// objects are spread evenly over a 200 x 20 map with the start cell in the middle, about a tenth of
// them on screen; they are placed as the loader places a map's objects, column by column, by its
// own placement call, but after the level has started, so the counts may exceed what a level map
// may hold. The kiwi cannot die (debug mode), and the level has no cage and no countdown, so it
// never ends.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/data_tables.hpp"
#include "game/core/reset.hpp"
#include "game/core/startup.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/vehicle.hpp"
#include "game/level/level_load.hpp"
#include "game/level/level_loop.hpp"
#include "game/level/object_codes.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tests/support/level_files.hpp"

namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;

constexpr int kLevel = 1;
constexpr int kWidth = 200;  // cells
constexpr int kRows = 18;    // open rows above two rows of ground
constexpr int kStartColumn = kWidth / 2;
constexpr int kCodeBeetle = 3;
constexpr int kCodeBalloon = 26;

// Starts the game once, headless and pixel-free, in a scratch folder holding the content and a
// 200 x 20 level with only the start cell.
bool StartGame() {
    static const bool started = [] {
        std::string pattern = (fs::temp_directory_path() / "glimmerfen-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return false;
        static const fs::path dir = pattern;
        std::atexit([] { fs::remove_all(dir); });
        if (!level_fixture::LinkContent(dir)) return false;
        std::vector<std::string> grid(kRows, std::string(kWidth, '.'));
        grid[kRows - 1][kStartColumn] = 'S';
        grid.push_back(std::string(kWidth, '#'));
        grid.push_back(std::string(kWidth, '#'));
        level_fixture::WriteGridLevel(dir, kLevel, grid);
        fs::current_path(dir);
        hl::Reset();
        game::ResetGameState();
        try {
            game::startup(false);
        } catch (const platform::ProgramEnd&) {
            return false;
        }
        hl::SetStallLimit(0);
        hl::SetPixelFree(true);
        auto& row = game::data_levels.at(kLevel);
        row[game::kLevelFg] = row[game::kLevelMg] = row[game::kLevelBg] = -1;
        row[game::kLevelTime] = -1;
        game::debugmode = 1;
        return true;
    }();
    return started;
}

void BM_CrowdedLevelFrame(benchmark::State& state) {
    if (!StartGame()) {
        state.SkipWithError("the game does not start");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const int code = static_cast<int>(state.range(1));
    game::CurrentPlayers = 0;
    game::CurrentLives = {3, 3};
    platform::SeedRnd(1);
    game::Clearlevel();
    game::LevelRun run;
    game::StartLevel(run, kLevel);
    if (run.refused) {
        state.SkipWithError("the level was refused");
        return;
    }
    // Object i in column 5 + 190 i / N, row i mod 17; then every object again, the kiwi too, in
    // the loader's order: column by column, each column from the top.
    std::vector<int> codes(static_cast<size_t>(kWidth * kRows), 0);
    codes[static_cast<size_t>(kStartColumn * kRows + kRows - 1)] = game::kCodeKiwis;
    for (int i = 0; i < count; ++i)
        codes[static_cast<size_t>((5 + i * 190 / count) * kRows + i % (kRows - 1))] = code;
    game::typ_actor::list.Clear();
    int friends = 0;
    for (int cx = 0; cx < kWidth; ++cx)
        for (int cy = 0; cy < kRows; ++cy)
            game::PlaceObject(codes[static_cast<size_t>(cx * kRows + cy)], cx, cy, kLevel, friends);
    for (auto _ : state) {
        if (!game::LevelFrame(run)) {
            state.SkipWithError("the level ended");
            return;
        }
        // Nothing reads the sound record here; it would only grow.
        hl::ClearAudioLog();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["actors"] = static_cast<double>(game::typ_actor::list.Count());
    state.counters["vehicles"] = static_cast<double>(game::typ_vehicle::list.Count());
}
BENCHMARK(BM_CrowdedLevelFrame)
    ->ArgNames({"objects", "code"})
    ->Args({500, kCodeBeetle})
    ->Args({1000, kCodeBeetle})
    ->Args({2000, kCodeBeetle})
    ->Args({1000, kCodeBalloon})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
