// levelrun: plays one level on the headless backend exactly as the game does (intro, frames,
// wipe, the pause menu) and tells what happened: where the kiwis are, the exit state, the list
// sizes and a hash of the whole state of play after every frame.
//
//   levelrun [--content DIR] [--players 1|2] [--seed N] [--easy] [--frames N] [--input FILE]
//            [--shot FRAME:FILE.png]... [--mix FILE.wav] [--trace] [--bench] [--fast] LEVEL
//
// --fast draws without pixels (the headless backend's pixel-free mode): the same game, the same
// hash, much faster; the frames of --shot are still drawn in full.
//
// --mix writes the run's sound as the SDL backend's mixer plays it at the settings' volumes
// (tools/levelrun/mix.hpp): 16-bit stereo WAV at 44.1 kHz, from the start of the run to its last
// frame, and on to the end of the effects still sounding then. The summary then tells its peak.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace levelrun {

// A key going down or up at the start of a frame (frames counted from 0 after the intro).
struct KeyEvent {
    int64_t frame = 0;
    int key = 0;  // key code 0-255
    bool down = true;
};

// A screenshot of the picture presented in one frame.
struct Shot {
    int64_t frame = 0;
    std::string path;
};

struct Options {
    std::string content;  // working folder; empty: the current one
    int players = 1;      // 1 or 2
    uint32_t seed = 1;    // seeds the random generator once, before the level loads
    bool easy = false;    // easy mode
    int64_t frames = -1;  // the run ends just before this frame begins; -1: no limit
    std::string input;    // file of key events, empty: none
    std::vector<Shot> shots;
    std::string mix;     // WAV file of the run's sound, empty: none
    bool trace = false;  // a line per frame: the kiwis, the list sizes and the boss, if any
    bool bench = false;  // frames per second of wall time
    bool fast = false;   // pixel-free drawing except for the frames of shots
    // Before the level loads, its backdrops are prepared as the level-selection map prepares them
    // and this many milliseconds of wall time pass (the map showing); -1: loaded straight away.
    int64_t from_map_ms = -1;
    int level = 0;  // 1-16
};

// Reads the command line (without the program's name). False with a message naming the bad
// option or value.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// Reads the text of an input file: one "FRAME CONTROL down|up" a line; blank lines and text from
// '#' are ignored. CONTROL is p1.left ... p1.jump, p2.*, the default keys of the players, or
// key:N. False with a message naming the bad line.
bool ParseInput(const std::string& text, std::vector<KeyEvent>& out, std::string& error);

// FNV-1a 64 over the state of play: every field of every object of the six entity lists in list
// order, then lives, score, letters, checkpoints, camera centres, scroll, exit state and
// countdown. No pixels, no sound.
class StateHash {
  public:
    // Feeds the state as it is now.
    void Feed();
    uint64_t Value() const { return value_; }
    // The value as 16 lower-case hex digits.
    std::string Hex() const;

    void Int(int32_t v);
    void Float(float v);

  private:
    uint64_t value_ = 0xcbf29ce484222325ULL;
};

// Plays the level: the summary (and trace lines) to `out`, problems to `err`. Paths of the
// input file and the shots are taken relative to the working folder at the call. Returns the
// exit status: 0 the level ran, 1 the game could not start or the map was refused, 2 a bad input
// file. Leaves the working folder changed when --content was given.
int Run(const Options& options, std::ostream& out, std::ostream& err);

// The whole program: options, Run, exit status (2 for a bad option).
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace levelrun
