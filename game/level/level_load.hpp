// Loading a level from its map and emptying it again.
#pragma once

#include <string>

class TileMap;

namespace game {

// Why a loaded tile map cannot be played as a level, or "" when it can: it has no cells, blocks
// other than 32 x 32, staggered rows, layers of a type the tile map does not read (3), no
// ground layer (BODY) or no tile pictures (BGFX) read by its last load, no start cell, or more
// objects of one list than a level may hold (LevelObjectCounts). The level compiler asks the same
// of the maps it writes.
std::string LevelMapProblem(TileMap& m);

// Loads level `level` (1-16): its backdrops, its tile map ("data\levels\<level>.fmp") and one
// object for every object code of the map's layer 1. A backdrop the previous level showed too
// stays loaded. Returns 1 when the level can be played, 0 when its map was refused, by the tile
// map or by LevelMapProblem (one line names the file and why; nothing is made).
int loadLevel(int level);

// Gets level `level`'s backdrops ready while a menu shows, so that loadLevel finds them decoded:
// loaded backdrops the level does not show are released, and those it shows that are not loaded
// start decoding on a worker thread; pictures decoded ahead for an earlier selection are dropped.
// Harmless for any level number, and when called again.
void PrepareLevel(int level);

// Presents one black frame, empties the six entity lists and puts the scroll back to 0. Keeps
// the tile map, the backdrops, the playing sounds and the checkpoints. Returns 0.
int Clearlevel();

// (v + 8) / 16 * 16, truncating.
int grid(int v);

}  // namespace game
