// The level checker: the rules a level must keep to be loadable and winnable, and the rules of
// the level list (levels.dat) that the level relies on.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tilemap/fmp_writer.hpp"
#include "tools/levelc/level_source.hpp"

namespace levelc {

// The rows of levels.dat as the game reads them: "id" selects the row, keys lower-cased, values
// untouched. Row -> key -> value.
using LevelsTable = std::map<int, std::map<std::string, std::string>>;

// Reads a data file's text as the game does: `selector` ("id", "actorid") chooses the row, keys
// are lower-cased, values kept. Lines without "=" are skipped; a selector that is not a plain
// whole number from 0 to `last_row` is a problem (its lines are skipped).
LevelsTable ReadDataTable(const std::string& text, const std::string& selector, int last_row,
                          std::vector<std::string>& problems);

// ReadDataTable of levels.dat: selector "id", rows 0 to 17.
LevelsTable ReadLevelsTable(const std::string& text, std::vector<std::string>& problems);

// A whole number written plainly (an optional minus and up to nine digits); false otherwise.
bool PlainInt(const std::string& text, int& value);

// Object codes that create something in the game: 1 start, 2 cage, 3-10 enemies, 11-17 portals,
// 18 boss, 19-23 letters, 26-27 vehicles, 28-29 elevators, 31 stop marker, 32 friend.
bool KnownObjectCode(int code);

// The boss levels: the actor kind that code 18 makes there (9 on levels 1 to 9, 10 on 10 to 16),
// or 0 for a level that is not a boss level.
int BossKind(int level);

// Highest number of friends in one level: friend n wears accessory n, and there are seven.
inline constexpr int kMaxFriends = 7;

// Checks one level against its source, the legend and its levels.dat row. Returns the problems
// (empty when the level passes): one start cell; a way to win (a cage, a boss, or a countdown);
// only known object codes; at least 20 x 16 cells; code 18 only on a boss level of the table;
// objects not buried in solid blocks; water enemies in water; at most seven friends; elevators
// free to move (not touching a stop marker or another elevator both ways along their track);
// standing scenery (the legend's "stands") on something solid; cages on a solid top, a ledge or
// water; no more objects of one list than the game lets a level hold (game::LevelObjectCounts);
// the level's row in levels.dat complete and within bounds.
std::vector<std::string> CheckLevel(int number, const LevelSource& level, const Legend& legend,
                                    const LevelsTable& levels);

// Checks what standing scenery carries in the compiled map: where the top row of a standing
// cell's picture (a pillar's capital, a trunk's limbs) is drawn and a different cell right above
// it has a picture (layer 0 or 2), the two must touch in some column; a pillar under a ledge or
// a cornice, which fill only the upper half of their cell, stops short of it. Returns the problems.
std::vector<std::string> CheckStandingTops(const LevelSource& level, const Legend& legend,
                                           const FmpMapDesc& map);

// Checks that spans meant to be carried rest on something at both ends: a run of one thin or
// drawn terrain character in a row (a ledge, a slab, a plank, a wall; not solid rock, water,
// thorns or standing scenery) that a support meets in the compiled map (a pillar with its impost,
// a wall, ground under a slab) or that is a slab, must be met within two blocks of each end, or
// end against a solid block. Returns the problems.
std::vector<std::string> CheckCarriedSpans(const LevelSource& level, const Legend& legend,
                                           const FmpMapDesc& map);

// A vehicle kind as the vehicle check sees it: whether it falls when nobody rides it (the fall
// column of vehicles.dat), and how far below the vehicle's centre its picture's lowest pixel row
// is drawn (the picture is centred on the vehicle).
struct VehicleLook {
    bool falls = false;
    int bottom = 0;
};

// Checks the vehicles placed in layer 1 against `looks` (indexed by vehicle kind): one that falls
// when nobody rides it stands where it lies, its picture's lowest row just above the solid half of
// a cell (or a water surface) under its centre, neither hovering over it nor sunk into it. A kind
// without a look is a problem. Returns the problems.
std::vector<std::string> CheckVehiclesAtRest(const LevelSource& level, const Legend& legend,
                                             const std::vector<VehicleLook>& looks);

// Checks the rows of levels.dat on their own: levels 1 to 16 only, every key written, names of 1
// to 15 characters, backdrops -1 or a number, time -1 or a positive countdown, a music track,
// map positions on the 640 x 480 map picture.
std::vector<std::string> CheckLevelsTable(const LevelsTable& levels);

}  // namespace levelc
