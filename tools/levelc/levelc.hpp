// The level compiler's whole job for one level, as the command line and the tests use it: read
// the legend, the level source, the tile set and levels.dat under a repository root, check the
// level, compile it, and write or compare the map file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tilemap/fmp_writer.hpp"
#include "tools/levelc/checker.hpp"
#include "tools/levelc/level_source.hpp"

namespace levelc {

// Paths of the inputs and the output of a level under a repository root.
struct Paths {
    std::string root;
    std::string Legend() const { return root + "/levels/legend.txt"; }
    std::string Source(int level) const {
        return root + "/levels/" + std::to_string(level) + ".txt";
    }
    std::string Tiles() const { return root + "/levels/tiles"; }
    std::string LevelsDat() const { return root + "/content/data/levels.dat"; }
    std::string ActorsDat() const { return root + "/content/data/actors.dat"; }
    std::string VehiclesDat() const { return root + "/content/data/vehicles.dat"; }
    std::string Images() const { return root + "/content/media/images"; }
    std::string Map(int level) const {
        return root + "/content/data/levels/" + std::to_string(level) + ".fmp";
    }
};

// The level numbers that have a source (levels/<n>.txt), in order.
std::vector<int> SourceLevels(const Paths& paths);

// Reads how the vehicle kinds lie at rest: the fall column of vehicles.dat and, from the game's
// vehicle pictures (one cell per kind), each picture's lowest drawn row. Appends problems and
// returns an empty list when either cannot be read.
std::vector<VehicleLook> ReadVehicleLooks(const Paths& paths, std::vector<std::string>& problems);

// Reads, checks (the checker's rules, then that every cage can be reached on foot with the kiwi
// of actors.dat) and compiles one level. Returns the map file's bytes; problems are appended and
// the bytes are empty when the level fails its check or cannot be compiled. A level that places
// vehicles is also checked against ReadVehicleLooks. When `desc` is given it receives the
// compiled map.
std::vector<uint8_t> BuildLevel(const Paths& paths, int level, std::vector<std::string>& problems,
                                FmpMapDesc* desc = nullptr);

// Writes a picture of the whole map for looking at a level: layers 0 and 2 (first animation
// frames) over a sky blue, each object cell marked with a coloured square by kind. False when the
// picture cannot be written.
bool WritePreview(const FmpMapDesc& desc, const std::string& host_path);

// Loads a map file through the tile map the game uses and appends why the game would not play
// it: the tile map's refusal, or game::LevelMapProblem. The map, or null when the tile map
// refused it.
std::shared_ptr<TileMap> LoadAsTheGame(const std::string& path, std::vector<std::string>& problems);

// Loads a map file through the tile map the game uses and compares it with the level source:
// it loads without error, has the source's size and 32 x 32 blocks, the game would play it
// (game::LevelMapProblem), its layer 1 cells carry the source's object codes and its layer 0
// cells the legend's collision. Appends problems.
void VerifyMapFile(const std::string& path, const LevelSource& level, const Legend& legend,
                   std::vector<std::string>& problems);

// Reads the legend and one level source; appends problems.
bool ReadLevel(const Paths& paths, int level, Legend& legend, LevelSource& source,
               std::vector<std::string>& problems);

}  // namespace levelc
