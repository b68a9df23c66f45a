// A tile set of the level compiler: the 32 x 32 tiles of one mood, each with a name (its role, as
// the legend names it, with an optional edge suffix), its animation frames and their timing.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace levelc {

// Width and height of a tile and of a map block, in pixels (the game assumes 32).
inline constexpr int kTileSize = 32;

// One named tile: the strip cells it shows in turn (one cell: a still tile), how many extra map
// updates each frame lasts, and the collision the picture is drawn for.
struct TileEntry {
    std::string name;
    std::vector<int> cells;         // cells of the mood's strip
    int delay = 0;                  // a frame lasts delay + 1 map updates (60 a second)
    std::array<int, 4> quarters{};  // solid quarters tl, tr, bl, br
    int user2 = 0;                  // 1 deadly, 2 water
};

// The tiles of one mood: the strip's cell pictures and the named entries of its manifest.
struct TileSet {
    std::string mood;
    // Pixels of each strip cell, kTileSize x kTileSize ARGB values row by row; alpha 0 marks a
    // transparent pixel.
    std::vector<std::vector<uint32_t>> cells;
    // Entries by name; several entries of one name are variants picked by position.
    std::map<std::string, std::vector<TileEntry>> entries;

    // The variants of a name, or nullptr when the set has none.
    const std::vector<TileEntry>* Find(const std::string& name) const {
        auto it = entries.find(name);
        return it == entries.end() ? nullptr : &it->second;
    }
};

// Loads the tile set of a mood from a folder (levels/tiles): the strip <mood>.png of 32 x 32 cells
// and the manifest <mood>.txt, one tile a line: "CELL NAME TL TR BL BR KIND FRAMES DELAY" (KIND
// "-", "water" or "deadly"; FRAMES cells from CELL on make the animation). Problems
// (missing files, cells outside the strip, malformed lines) are appended; the set holds what
// could be read. Needs the platform runtime started (pictures load through it).
TileSet LoadTileSet(const std::string& folder, const std::string& mood,
                    std::vector<std::string>& problems);

}  // namespace levelc
