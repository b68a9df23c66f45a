// Turns a level source into the tile map the game loads: 32 x 32 blocks, layer 0 the scenery and
// its collision (solid quarters, water, deadly), layer 1 the object codes, layer 2 the front
// tiles; animated tiles (water, hazards) become block animations.
#pragma once

#include <string>
#include <vector>

#include "tilemap/fmp_writer.hpp"
#include "tools/levelc/level_source.hpp"
#include "tools/levelc/tileset.hpp"

namespace levelc {

// The names a cell of layer 0 or 2 may take for one base name, most fitting first, by which of
// its neighbours on the same layer hold another character (cells beyond the map count as the
// same): base_single, base_tlr, base_tl, base_tr, base_t, base_top for an open top; base_lr and
// base_single for both sides open; base_bl, base_br, base_b, base_base for an open bottom;
// base_l, base_left, base_r, base_right for one open side; inner_tl ... inner_br for a ground cell
// whose diagonal neighbour is open; and last base_fill, base_mid and base itself.
std::vector<std::string> TileNameCandidates(const LevelSource& level, int layer, int x, int y,
                                            const std::string& base);

// True when a tile's collision fits the kind of the legend: the same water or deadly value and,
// except for deadly kinds, the same solid quarters.
bool CollisionFits(const TileEntry& tile, const TerrainKind& kind);

// The tile of a cell: for each alternative of the kind's role, the variant of this position, and
// the first of its candidate names that the set has with a fitting collision (on the front layer,
// which has none, with any collision); nullptr if none.
const TileEntry* ChooseTile(const LevelSource& level, const TerrainKind& kind, const TileSet& tiles,
                            int layer, int x, int y);

// Builds the map description. The level must have parsed without problems; problems of the tile
// set (a role it lacks) are appended, and the map then holds blank tiles there. Layer 0 takes
// its collision from the chosen tiles, which fit the legend's kinds.
FmpMapDesc CompileLevel(const LevelSource& level, const Legend& legend, const TileSet& tiles,
                        std::vector<std::string>& problems);

}  // namespace levelc
