// Reachability of a level on foot: from the start cell, which cages can a kiwi touch by walking,
// jumping, falling and swimming, moved frame by frame with the game's movement rules? Vehicles,
// enemies and portals are left out, so a cage that needs a balloon counts as out of reach: a kiwi
// that loses its balloon and respawns on the ground must still be able to finish the level.
// Elevators count as bridges along their whole track, since the kiwi can wait for them.
#pragma once

#include <utility>
#include <vector>

#include "tools/levelc/level_source.hpp"

namespace levelc {

// The kiwi's own numbers (actors.dat row 0) that movement depends on.
struct KiwiMoves {
    float speed = 3.0f;    // top speed on foot and in water, pixels per frame
    float breath = 10.0f;  // seconds under water
};

struct ReachResult {
    std::vector<std::pair<int, int>> unreachable_cages;  // cells of the cages out of reach
    int standing_places = 0;  // distinct places the search stood or swam at
};

// Searches the level from its start cell. The level must have parsed without problems and have
// exactly one start cell.
ReachResult FindUnreachableCages(const LevelSource& level, const Legend& legend,
                                 const KiwiMoves& kiwi);

}  // namespace levelc
