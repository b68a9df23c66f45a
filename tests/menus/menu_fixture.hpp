// The menus' test fixture: a working folder holding a copy of the game's data and languages and
// links to its pictures and sounds, the game started on the headless backend, and scripted input
// by timer tick.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game_test_support.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"

namespace menus_test {

// A key tap in a script, at a timer tick or after a presented frame (see below).
struct Tap {
    int code;
    int when;
    int then_wait_key = -1;  // TapAfterFlips: a key for the wait this tap starts (KeyDuringWait)
};

class MenuTest : public game_test::GameTest {
  protected:
    void SetUp() override;

  public:
    // Scripts the taps, in order: each key goes down once the timer has ticked `when` times and up
    // one tick later.
    static void Script(std::initializer_list<Tap> taps);
    // Taps each key (down and up at once) right after the `when`-th presented frame, so that the
    // next frame reads it; for screens that present without waiting for the timer.
    static void TapAfterFlips(std::vector<Tap> taps);
    // A key that arrives while the game waits for any key without drawing (binding a control):
    // it comes after enough input queries for the frame that started the wait to have read its
    // own keys.
    static void KeyDuringWait(int code);
    // Makes data\levels\<n>.fmp exist (empty files) for the levels 1 to 16 not in `missing`.
    static void MakeMaps(std::initializer_list<int> missing);
    // The value of a line "key=value" of config.dat; empty when there is none.
    static std::string ConfigValue(const std::string& key);
    // Writes a picture (by default the last presented frame) to $GLIMMERFEN_SHOT_DIR/<name>.png
    // when that is set.
    static void Screenshot(const std::string& name,
                           const std::vector<uint32_t>& pixels = platform::headless::FrontBuffer());
    // Calls `hook` as each frame is presented, with the number of that frame (from 1); the frame
    // is hl::BackBuffer() then. Keys it presses are read by the next frame.
    static void OnFlip(std::function<void(int flips)> hook);
    // Times a sound's file was cued since the audio log was last cleared.
    static int Plays(const std::string& sound_file);
};

// Runs `body` until the game ends through platform::End; returns the status, or -1 when the
// body returned.
template <typename F>
int StatusOf(F&& body) {
    try {
        body();
    } catch (const platform::ProgramEnd& end) {
        return end.status;
    }
    return -1;
}

}  // namespace menus_test
