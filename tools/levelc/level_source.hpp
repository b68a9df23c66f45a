// The readable level sources: a legend of characters shared by every level (levels/legend.txt) and
// one text file per level (levels/<n>.txt) holding three character grids, one per map layer.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace levelc {

// What a character of the terrain layer (0) or the front layer (2) stands for.
// Its role names the tiles: alternatives separated by '|' (the first the tile set has, with the
// right collision, is taken) of variants joined by '+' (taking turns by position), for example
// "tuft+tuft_2|tuft_a+tuft_b". The tile set's names may carry edge suffixes (see the compiler).
struct TerrainKind {
    std::string role;                                    // as written in the legend
    std::vector<std::vector<std::string>> alternatives;  // role split into alternatives, variants
    std::array<int, 4> quarters{};  // solid quarters tl, tr, bl, br (layer 0; 0 on layer 2)
    int user2 = 0;                  // 1 deadly, 2 water (layer 0; 0 on layer 2)
    bool stands = false;            // drawn standing on what is below it (pillar, sign, bush)
};

// The characters of each layer. '.' is empty on every layer and needs no line.
struct Legend {
    std::map<char, TerrainKind> terrain;  // layer 0
    std::map<char, int> objects;          // layer 1: the object code of the cell
    std::map<char, TerrainKind> front;    // layer 2 (collision values unused)
};

// One level: its tile set and three grids of width x height characters.
struct LevelSource {
    std::string tileset;                            // mood of the tile set ("meadow")
    int width = 0, height = 0;                      // cells
    std::array<std::vector<std::string>, 3> grids;  // layer -> rows

    // The character at (x, y) of a layer; the caller keeps x, y inside the grid.
    char At(int layer, int x, int y) const { return grids[layer][y][x]; }
};

// Reads a legend. Lines: "terrain C ROLE FLAGS [stands]", "object C CODE", "front C ROLE"; '#'
// starts a comment line. FLAGS is one of none, solid, top (upper half solid), bottom (lower half
// solid), left, right, water, deadly; "stands" marks a terrain drawn standing on the cell below.
// Problems are appended as messages; the result holds what was read.
Legend ParseLegend(const std::string& text, std::vector<std::string>& problems);

// Reads a level source. Lines before the grids: '#' comments, "tileset NAME", "size W H"; then
// for each layer 0, 1, 2 a line "layer N" followed by exactly H lines of W characters. Every
// character must be '.' or a character of that layer in the legend. Problems are appended.
LevelSource ParseLevelSource(const std::string& text, const Legend& legend,
                             std::vector<std::string>& problems);

// The object code of cell (x, y) (0 for '.'); the source must have been parsed without problems.
int ObjectCode(const LevelSource& level, const Legend& legend, int x, int y);
// The terrain kind of cell (x, y) of layer 0 or 2, or nullptr for '.'.
const TerrainKind* Terrain(const LevelSource& level, const Legend& legend, int layer, int x, int y);

// Reads a whole file into text; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text);

}  // namespace levelc
