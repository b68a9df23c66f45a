// A tiny playable level for gameplay tests (link the `level_fixture` target); the level files
// themselves come from level_files.hpp.
//
// LevelTest gives each test its own temporary working folder holding the game's real content
// (data files, language, media; linked, never written) and runs the headless start-up there,
// seeding the random generator with 1. A test then writes a small level from ASCII grids, sets
// what it needs in the data tables (data_actors, data_levels ... are plain globals), starts the
// level and runs it frame by frame with scripted keys:
//
//   WriteLevel(1, {"....................",
//                  "..S.................",
//                  "####################"});
//   Start(1);
//   Hold(game::kCtrlRight);
//   Run(30);
//   EXPECT_GT(Kiwi()->x, 50);
//
// Grids use the characters of levels/legend.txt: terrain '#' solid, '=' upper half (a ledge),
// '_' lower half, '~' water, '^' deadly, '.' empty; objects 'S' kiwis, 'C' cage, '1'-'8'
// enemies, 'a'-'g' portals, 'B' boss, 'v'-'z' letters, 'H' 'P' vehicles, 'E' 'W' elevators,
// '+' stop marker, 'F' friend. An object letter in the terrain grid stands on an empty cell;
// give a separate object grid to put objects on terrain (a fish in water).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/entities/actor.hpp"
#include "game/level/level_loop.hpp"
#include "tests/support/level_files.hpp"

namespace level_fixture {

class LevelTest : public ::testing::Test {
  protected:
    // Fresh backend and globals, the temporary folder with content, start-up (default settings,
    // no config.dat), seed 1. Skips the test when content/ is incomplete.
    void SetUp() override;
    void TearDown() override;

    // Writes level n (see WriteGridLevel) and gives its data_levels row no backdrops, no
    // countdown and music 1 (SetLevelRow).
    void WriteLevel(int n, const std::vector<std::string>& terrain,
                    const std::vector<std::string>& objects = {});
    // Sets data_levels row n: countdown seconds (-1 none), music track, backdrops -1.
    void SetLevelRow(int n, int time = -1, int music = 1);

    // Starts level n (StartLevel: checkpoints cleared, map loaded, objects made, music). The
    // intro is run only when asked. Frame numbers count from 0 again.
    void Start(int n, bool intro = false);
    // One frame of the level loop, drawing included, after applying the keys scripted for it.
    // False once the level is over.
    bool Frame();
    // Up to n frames, fewer when the level ends; returns the frames run.
    int Run(int n);
    // Frames until done() holds after a frame (true) or `limit` frames have run or the level
    // ended (false).
    bool RunUntil(const std::function<bool()>& done, int limit = 6000);
    // The next level, as playlevel would return it (call once the level is over).
    int Finish();

    // Keys. Controls are ControlCommands entries (game::kCtrlLeft ... kCtrlJump) of a player.
    void Hold(int control, int player = 0);     // down now, until released
    void Release(int control, int player = 0);  // up now
    // The key of `code` goes down (true) or up at the start of frame `frame` (counted from
    // Start); the events of one frame apply in the order given.
    void KeyAt(int frame, int code, bool down);
    // The key code of a player's control.
    static int KeyOf(int control, int player = 0);

    // Player p's first kiwi in the actor list, or none.
    static std::shared_ptr<game::typ_actor> Kiwi(int player = 0);
    // The first actor of kind typ, or none.
    static std::shared_ptr<game::typ_actor> FirstActor(int typ);

    // Times a sound whose file name contains `name` ("levelexit2.ogg") was started so far.
    static int SoundsStarted(const std::string& name);

    // Writes the screen drawn by the last frame to <name>.png in GLIMMERFEN_SHOT_DIR, else in
    // the system's temporary folder; returns the path.
    std::string Screenshot(const std::string& name) const;

    game::LevelRun run_;
    int frame_ = 0;  // frames run since Start
    std::filesystem::path dir_;

  private:
    std::filesystem::path previous_;
    std::multimap<int, std::pair<int, bool>> keys_;  // frame -> (code, down), in order
};

}  // namespace level_fixture
