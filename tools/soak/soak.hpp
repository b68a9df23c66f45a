// soak: the whole game under random play. Starts the game on the headless backend in a scratch
// copy of the content folder and runs the real menu loop (title, level map, levels, pause menu,
// level list, game over, end sequence) with input from its own seeded generator, which presses
// and releases every control of both players and now and then Escape, Enter, F11 and F12. The
// game's own random source is left alone, so its determinism is untouched.
//
// A pass plays one session per level with a map, per one and two players, per easy and normal
// mode. A session starts the game afresh, steers the title menu (players, easy mode) and the
// level map to its level, then plays at random until its frames are spent or the game ends
// (Quit or Escape on the title). Every session's input comes from a seed derived from the run's
// seed and the session's number, so `--seed S --only K` replays session K exactly.
//
//   soak [--content DIR] [--seed N] [--passes N | --minutes M] [--session-frames N]
//        [--only K] [--verbose]
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace soak {

// How a level that was left ended: lost (every player out), won, quit to the title, retried,
// jumped to another level from the level list, jumped to the end sequence.
inline constexpr int kEndings = 6;
inline constexpr const char* kEndingNames[kEndings] = {"lost",    "won",    "quit",
                                                       "retried", "jumped", "to the end"};

struct Options {
    std::string content;           // the game's content folder (copied to a scratch folder)
    uint64_t seed = 1;             // the run's seed
    int passes = 1;                // passes over every level (ignored when minutes > 0)
    double minutes = 0;            // run passes until this much wall time has gone
    int64_t session_frames = 800;  // frames of one session, steering included
    int64_t only = -1;             // play only this session (numbered from 0 over all passes)
    int64_t shares = 1;            // split the sessions into this many shares ...
    int64_t share = 0;             // ... and play only this one (session number % shares)
    bool verbose = false;          // a line per session
};

// What a run did.
struct Figures {
    int64_t frames = 0;          // pictures presented
    int64_t sessions = 0;        // game starts
    int64_t levels_entered = 0;  // levels loaded and played (retries and jumps included)
    int64_t pause_menus = 0;     // pause menus opened
    int64_t quits = 0;           // sessions the game ended itself (Quit or Escape on the title)
    int64_t stalls = 0;          // sessions stopped waiting for a key no one gives (binding)
    int passes = 0;
    std::array<int64_t, kEndings> endings{};  // levels left, by how they ended
    std::vector<int> levels;                  // the levels with a map
    int64_t rss_first_kb = 0;                 // resident memory after the first pass
    int64_t rss_last_kb = 0;                  // ... and after the last
    int64_t peak_first_kb = 0;                // peak resident memory after the first pass
    int64_t peak_last_kb = 0;                 // ... and after the last
};

// The levels of the content folder that have a map, in order.
std::vector<int> LevelsWithMaps(const std::string& content);

// Resident and peak resident memory of this process in KiB (0 when unknown).
int64_t ResidentKb();
int64_t PeakResidentKb();

// Reads the command line (without the program's name). False with a message.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// Runs the soak; progress lines and the figures to `out`. Returns false when the game could
// not start in the content folder (the reason to `err`).
bool Run(const Options& options, Figures& figures, std::ostream& out, std::ostream& err);

// Memory over repeated play in one game: starts the game once, then plays every level of
// `levels` in turn, `passes` times, through the real menus (the pause menu's level list jumps to
// each level, the level map starts it). Each level is played idle for a moment. Gives the
// resident memory (KiB) after each pass, and counts the levels entered.
struct Tour {
    int64_t levels_entered = 0;
    int64_t frames = 0;
    std::vector<int64_t> resident_kb;  // after each pass
};
bool PlayLevelsInTurn(const std::string& content, const std::vector<int>& levels, int passes,
                      Tour& tour, std::ostream& err);

// The whole program: options, Run, the figures; exit status 0, 1 (could not run) or 2 (options).
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace soak
