// libFuzzer target: a level map on arbitrary bytes, through the game itself. Every input is
// written as the map of level 1 and played headless and pixel-free, as the game plays a level
// (loading, placing the objects, then up to 300 frames of the level loop with the kiwis walking,
// jumping and shooting); one or two players and easy mode follow the input's length. Checked:
// - a refused map makes nothing and costs no life;
// - a played map never holds more actors than a level may, and its actors keep finite positions.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/support/args.hpp"
#include "fuzz/support/check.hpp"
#include "fuzz/support/input_file.hpp"
#include "fuzz/support/work_dir.hpp"
#include "game/core/data_tables.hpp"
#include "game/core/reset.hpp"
#include "game/core/settings.hpp"
#include "game/core/startup.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/portal.hpp"
#include "game/entities/vehicle.hpp"
#include "game/input/controls.hpp"
#include "game/level/level_load.hpp"
#include "game/level/level_loop.hpp"
#include "game/level/object_codes.hpp"
#include "platform/common/common.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tests/support/level_files.hpp"

namespace {

using fuzz_support::Check;

namespace fs = std::filesystem;
namespace hl = platform::headless;

constexpr int kLevel = 1;
constexpr int kFrames = 300;

// A private working directory holding the game's content (linked) with a folder of level maps of
// its own, removed when the run ends; the game starts there, headless and pixel-free.
bool StartGame() {
    const std::string dir = fuzz_support::MakeWorkDir("fuzz_level");
    if (dir.empty()) return false;
    if (!level_fixture::LinkContent(dir) || chdir(dir.c_str()) != 0) return false;
    // Each input is written in place of the link to the shipped map, never through it.
    fs::remove("data/levels/" + std::to_string(kLevel) + ".fmp");
    try {
        game::startup(false);
    } catch (const platform::ProgramEnd&) {
        return false;
    }
    // The game's objects (the loaded map frees its tile images) go before the backend's.
    std::atexit([] {
        game::ResetGameState();
        hl::Reset();
    });
    hl::SetStallLimit(0);
    hl::SetPixelFree(true);
    // Lines are printed for every refused map: none are kept.
    platform::RecordPrintedLines(nullptr);
    // No backdrops to decode again after each refused map.
    auto& row = game::data_levels.at(kLevel);
    row[game::kLevelFg] = row[game::kLevelMg] = row[game::kLevelBg] = -1;
    return true;
}

// The key of a player's control.
int Key(int control, int player) {
    return game::ControlCommands.at(static_cast<size_t>(player)).at(static_cast<size_t>(control));
}

// Player 1 walks right, player 2 left; both jump now and then and shoot more often.
void Steer(int frame) {
    for (int p = 0; p <= game::CurrentPlayers; ++p) {
        if (frame == 0) hl::PressKey(Key(p == 0 ? game::kCtrlRight : game::kCtrlLeft, p));
        for (const auto& [control, every] :
             {std::pair{game::kCtrlJump, 37}, {game::kCtrlShoot, 23}}) {
            if (frame % every == 0) hl::PressKey(Key(control, p));
            if (frame % every == 2) hl::ReleaseKey(Key(control, p));
        }
    }
}

bool ListsEmpty() {
    return game::typ_actor::list.Empty() && game::typ_misc::list.Empty() &&
           game::typ_portal::list.Empty() && game::typ_vehicle::list.Empty() &&
           game::typ_collectable::list.Empty();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The corpus may be given as a relative folder: made absolute before the move below. The
    // level's map stays loaded from one input to the next, so nearly every input ends with more
    // allocations than it freed, and the fuzzer would answer each with a slow leak scan: per-input
    // leak checks are off unless asked for; LeakSanitizer still checks the whole run at exit.
    fuzz_support::AbsolutePaths(argc, argv, {"-detect_leaks=0"});
    Check(platform::Init(), "the backend does not start");
    if (!std::getenv("GLIMMERFEN_SOURCE_DIR")) setenv("GLIMMERFEN_SOURCE_DIR", FUZZ_SOURCE_DIR, 1);
    Check(StartGame(), "the game does not start in a private working directory");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = platform::HostPath("data\\levels\\1.fmp");
    Check(fuzz_support::WriteInputFile(path, data, size), "cannot write the map");
    game::CurrentPlayers = static_cast<int>(size % 2);
    game::easymode = static_cast<int>(size / 2 % 2);
    game::CurrentLives = {3, 3};
    game::currentscore = 0;
    game::currentumbrulmu = {};
    platform::SeedRnd(1);

    game::LevelRun run;
    game::StartLevel(run, kLevel);
    if (run.refused) {
        Check(ListsEmpty(), "a refused map made objects");
        Check(game::CurrentLives[0] == 3 && game::CurrentLives[1] == 3,
              "a refused map cost a life");
    } else {
        for (int frame = 0; frame < kFrames; ++frame) {
            Steer(frame);
            if (!game::LevelFrame(run)) break;
            Check(game::typ_actor::list.Count() <= game::kMaxLevelObjects,
                  "more actors than a level may hold");
        }
        game::typ_actor::list.Walk([](const std::shared_ptr<game::typ_actor>& a) {
            Check(std::isfinite(a->x) && std::isfinite(a->y), "an actor at no finite position");
        });
    }
    for (int p = 0; p < 2; ++p)
        for (int control : {game::kCtrlLeft, game::kCtrlRight, game::kCtrlJump, game::kCtrlShoot})
            hl::ReleaseKey(Key(control, p));
    game::Clearlevel();
    hl::ClearAudioLog();
    return 0;
}
