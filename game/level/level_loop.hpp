// The level loop: one level from loading to its exit, frame by frame, and the checkpoints.
#pragma once

namespace game {

// What one playlevel call keeps between its frames.
struct LevelRun {
    int level = 0;         // the level being played
    int music = 0;         // its music track
    float fade = 0;        // the exit wipe: the black part covers fade x 640 pixels
    int cagesatstart = 0;  // cages the level had when it was loaded
    int exitsoundplayed = 0;
    int refused = 0;       // 1 when the map could not be loaded: the level is not played
    int pauseresult = -1;  // what the pause menu answered in the last frame; -1 not opened
};

// Clears the checkpoints, loads the level and starts its music (no intro).
void StartLevel(LevelRun& run, int level);
// The "Ready", "Set", "Go" intro: 91 frames drawn, nothing updated.
void RunIntro(LevelRun& run);
// One frame of play, steps music to wipe. Returns false once the level is over (an exit state
// is set and the wipe has covered the screen, or the player quit).
bool LevelFrame(LevelRun& run);
// The level to go to after the level ended: 0 title, else 1-17 (17 the end sequence).
int FinishLevel(const LevelRun& run);

// Plays level `level` (1-16) and returns the next level (see FinishLevel).
int playlevel(int level);

// Checkpoints: slot 1 the newest, slot 0 the one before; item 0 x, 1 y, 2 riding flag.
int clearcheckpoints();
int savecheckpoint(int x, int y, int flag, int force, int player);
int updatecheckpoint(int x, int y, int flag, int player);

}  // namespace game
