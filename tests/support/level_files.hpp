// Level files for tests, benchmarks and fuzz targets (link the `level_files` target, or compile
// level_files.cpp in): the game's content linked into a working folder, level maps written from
// ASCII grids with the legend's characters, and a table of small maps the game cannot play.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tilemap/fmp_writer.hpp"

namespace level_fixture {

// Root of the source tree (GLIMMERFEN_SOURCE_DIR, else the working folder).
std::filesystem::path SourceDir();

// Links the game's content/ into `dir` (data files, the real level maps, language, media) so the
// game can start there; data/ and data/levels/ are real folders, so levels can be written into
// them without touching content/. False when content/ is incomplete.
bool LinkContent(const std::filesystem::path& dir);

// The map of a level drawn as grids of equal-length rows (objects may be empty, or of the same
// size): one 32 x 32 block per terrain kind and per object code, layers 0 to 2. Throws
// std::invalid_argument naming a character the legend lacks.
FmpMapDesc GridLevelDesc(const std::vector<std::string>& terrain,
                         const std::vector<std::string>& objects = {});

// Writes a map file as dir/data/levels/<n>.fmp, in place of the link to the real map (which
// stays as it is). Throws std::runtime_error when it cannot be written.
void WriteLevelFile(const std::filesystem::path& dir, int n, const std::vector<uint8_t>& bytes);

// Writes GridLevelDesc(terrain, objects) as dir/data/levels/<n>.fmp, as WriteLevelFile.
void WriteGridLevel(const std::filesystem::path& dir, int n,
                    const std::vector<std::string>& terrain,
                    const std::vector<std::string>& objects = {});

// A map the game refuses to play, and the words its refusal line must hold.
struct UnplayableMap {
    std::string name;  // file-name stem
    std::vector<uint8_t> bytes;
    std::string reason;
    int tile_map_lines = 0;  // lines the tile map prints itself as it loads the map
};

// Maps that load as tile maps but cannot be played as levels: no header (a 12-byte container), a
// header of 0 x 0 cells, no start cell, 16 x 16 and 32 x 16 blocks, staggered rows, one actor
// more than a level may hold, and the shipped map of level 3 without its ground layer (BODY),
// without its tile pictures (BGFX), or of layer type 3 (which the tile map does not read). Throws
// std::runtime_error when that map cannot be read.
std::vector<UnplayableMap> UnplayableMaps();

}  // namespace level_fixture
