/*
 * Builds, writes and malforms level maps for tests. GridLevelDesc turns character grids into a map
 * description through a legend read once from levels/legend.txt. Each distinct terrain character
 * gets a block with its own plain tile picture, and each distinct object code gets a block
 * carrying that code. WriteLevelFile saves encoded bytes into a test directory's data/levels,
 * which LinkContent fills with links to the content. UnplayableMaps pairs names with map bytes and
 * a text saying what is wrong with them; the bytes come from small grids or from level 3's shipped
 * map with chunks removed or its header altered.
 */
#include "tests/support/level_files.hpp"

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/levelc/level_source.hpp"

namespace level_fixture {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kKey = 0x00FF00FFu;  // the map's transparent colour
constexpr int kTile = 32;

// The legend is parsed on first use, and the first problem the parser reports throws
// runtime_error. A static initializer that exits by exception counts as not done, so the next call
// parses again.
const levelc::Legend& TheLegend() {
    static const levelc::Legend legend = [] {
        std::ifstream in(SourceDir() / "levels/legend.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<std::string> problems;
        levelc::Legend l = levelc::ParseLegend(text.str(), problems);
        if (!problems.empty()) throw std::runtime_error("levels/legend.txt: " + problems[0]);
        return l;
    }();
    return legend;
}

// A plain picture for a terrain kind: its solid quarters filled, water blue, hazards red.
std::vector<uint32_t> TerrainPixels(const levelc::TerrainKind& kind) {
    std::vector<uint32_t> px(kTile * kTile, kKey);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            // Quarter index 0 is top-left, 1 top-right, 2 bottom-left and 3 bottom-right, matching
            // tl, tr, bl, br below. For example, x 20, y 5 gives 0 * 2 + 1 = 1.
            const int quarter = (y >= 16) * 2 + (x >= 16);
            uint32_t c = kKey;
            // user2 2 fills the whole tile and user2 1 only its lower half. Otherwise only the
            // solid quarters are filled, with a different colour along the tile's top row and left
            // column.
            if (kind.user2 == 2) {
                c = 0xFF2060C0u;
            } else if (kind.user2 == 1) {
                c = y >= 16 ? 0xFFD02020u : kKey;
            } else if (kind.quarters[quarter]) {
                c = (x == 0 || y == 0) ? 0xFFA07040u : 0xFF704820u;
            }
            px[static_cast<size_t>(y) * kTile + x] = c;
        }
    }
    return px;
}

// Every row must be as long as the first terrain row; an empty grid has no rows and passes.
void CheckGrid(const std::vector<std::string>& grid, size_t width, const char* what) {
    for (const std::string& row : grid)
        if (row.size() != width)
            throw std::invalid_argument(std::string(what) + " rows differ in length");
}

}  // namespace

// Falls back to the working directory when the variable is unset.
fs::path SourceDir() {
    const char* dir = std::getenv("GLIMMERFEN_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

// Returns false, creating nothing, when any required content file is missing. Otherwise it links
// each regular file of content/data, each entry of content/data/levels, and the language and media
// directories into dir. create_symlink throws filesystem_error when a link's name is already
// taken, so dir must not hold them yet.
bool LinkContent(const fs::path& dir) {
    const fs::path content = SourceDir() / "content";
    for (const char* f : {"data/actors.dat", "data/levels.dat", "data/weapons.dat",
                          "data/vehicles.dat", "language/language.en", "media/fonts/main.png"})
        if (!fs::is_regular_file(content / f)) return false;
    // This creates dir/data as well, which the data links below need.
    fs::create_directories(dir / "data/levels");
    for (const auto& e : fs::directory_iterator(content / "data"))
        if (e.is_regular_file()) fs::create_symlink(e.path(), dir / "data" / e.path().filename());
    for (const auto& e : fs::directory_iterator(content / "data/levels"))
        fs::create_symlink(e.path(), dir / "data/levels" / e.path().filename());
    fs::create_directory_symlink(content / "language", dir / "language");
    fs::create_directory_symlink(content / "media", dir / "media");
    return true;
}

FmpMapDesc GridLevelDesc(const std::vector<std::string>& terrain,
                         const std::vector<std::string>& objects) {
    const levelc::Legend& legend = TheLegend();
    // The width comes from the first terrain row, so an empty grid or empty first row is refused
    // here.
    if (terrain.empty() || terrain[0].empty()) throw std::invalid_argument("empty level grid");
    const size_t width = terrain[0].size();
    CheckGrid(terrain, width, "terrain");
    CheckGrid(objects, width, "object");
    // An empty object grid means objects come only from characters in the terrain grid.
    if (!objects.empty() && objects.size() != terrain.size())
        throw std::invalid_argument("the object grid differs in height from the terrain grid");

    FmpMapDesc desc;
    desc.maptype = 1;
    desc.depth = 24;
    desc.width = static_cast<int32_t>(width);
    desc.height = static_cast<int32_t>(terrain.size());
    // Tile 0 and block 0 are empty, so a layer cell of 0 shows nothing; terrain tiles are numbered
    // from 1.
    desc.tiles.push_back(std::vector<uint32_t>(kTile * kTile, kKey));
    desc.blocks.push_back(BLKSTR{});  // block 0: empty
    // These caches give each terrain character and each object code one block, made when first
    // seen and shared by later cells. For example, if '#' is terrain and 'S' an object and they
    // are met in that order, '#' gets block 1 with tile 1 and 'S' gets block 2.
    std::map<char, int32_t> terrain_blocks;
    std::map<int, int32_t> code_blocks;
    auto terrain_block = [&](char c) -> int32_t {
        auto found = terrain_blocks.find(c);
        if (found != terrain_blocks.end()) return found->second;
        const levelc::TerrainKind& kind = legend.terrain.at(c);
        BLKSTR b;
        b.bg = static_cast<int32_t>(desc.tiles.size());
        desc.tiles.push_back(TerrainPixels(kind));
        b.user2 = kind.user2;
        b.tl = kind.quarters[0];
        b.tr = kind.quarters[1];
        b.bl = kind.quarters[2];
        b.br = kind.quarters[3];
        const auto index = static_cast<int32_t>(desc.blocks.size());
        desc.blocks.push_back(b);
        return terrain_blocks[c] = index;
    };
    auto code_block = [&](char c) -> int32_t {
        auto code = legend.objects.find(c);
        // A character missing from the legend throws. Because the cache is keyed by code,
        // characters with the same code share one block.
        if (code == legend.objects.end())
            throw std::invalid_argument(std::string("no object '") + c + "' in the legend");
        auto found = code_blocks.find(code->second);
        if (found != code_blocks.end()) return found->second;
        BLKSTR b;
        b.user1 = code->second;
        const auto index = static_cast<int32_t>(desc.blocks.size());
        desc.blocks.push_back(b);
        return code_blocks[code->second] = index;
    };
    // Layer 0 takes terrain blocks and layer 1 object blocks; layer 2 stays all 0.
    for (int layer = 0; layer < 3; ++layer)
        desc.layers[layer].assign(width * terrain.size(), 0);
    for (size_t y = 0; y < terrain.size(); ++y) {
        for (size_t x = 0; x < width; ++x) {
            const size_t at = y * width + x;
            const char t = terrain[y][x];
            // '.' is empty in both grids. A terrain-grid character that is not legend terrain is
            // placed as an object. An object-grid character then overwrites layer 1 at that cell,
            // while layer 0 keeps its terrain block.
            if (t != '.') {
                if (legend.terrain.count(t))
                    desc.layers[0][at] = terrain_block(t);
                else
                    desc.layers[1][at] = code_block(t);
            }
            if (!objects.empty() && objects[y][x] != '.')
                desc.layers[1][at] = code_block(objects[y][x]);
        }
    }
    return desc;
}

// Writes the bytes as dir/data/levels/<n>.fmp, for example 3.fmp for level 3, and throws
// runtime_error naming the file if the save fails.
void WriteLevelFile(const fs::path& dir, int n, const std::vector<uint8_t>& bytes) {
    const fs::path file = dir / "data/levels" / (std::to_string(n) + ".fmp");
    fs::remove(file);  // a link to the real map goes; the real map stays
    if (!FmpSaveBytes(bytes, file.string()))
        throw std::runtime_error("cannot write " + file.string());
}

void WriteGridLevel(const fs::path& dir, int n, const std::vector<std::string>& terrain,
                    const std::vector<std::string>& objects) {
    // The grids are encoded with FmpWrite before writing.
    WriteLevelFile(dir, n, FmpWrite(GridLevelDesc(terrain, objects)));
}

namespace {

// A level of `rows` rows of `width` cells over two rows of ground, with the objects of `cells`
// placed from the top-left, row by row.
std::vector<std::string> Grid(int width, int rows, const std::string& cells) {
    // Cells fill row by row, so with width 20 index 25 lands at row 1, column 5. cells must fit
    // within rows * width. Two rows of '#' follow, so Grid(20, 13, …) has 15 rows.
    std::vector<std::string> grid(static_cast<size_t>(rows), std::string(width, '.'));
    for (size_t i = 0; i < cells.size(); ++i)
        grid[i / static_cast<size_t>(width)][i % static_cast<size_t>(width)] = cells[i];
    grid.push_back(std::string(width, '#'));
    grid.push_back(std::string(width, '#'));
    return grid;
}

// The map with blocks of w x h pixels: each tile cut to its top-left corner.
FmpMapDesc WithBlockSize(FmpMapDesc desc, int w, int h) {
    // Each tile is replaced by w x h pixels read modulo 32. For 16 x 16 that keeps the top-left 16
    // x 16 corner.
    for (std::vector<uint32_t>& tile : desc.tiles) {
        std::vector<uint32_t> cut;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                cut.push_back(tile[static_cast<size_t>(y % kTile) * kTile + x % kTile]);
        tile = cut;
    }
    desc.blockwidth = w;
    desc.blockheight = h;
    return desc;
}

// The chunks of the shipped map of level n. Throws std::runtime_error when the file cannot be
// read or is not a container of whole chunks.
std::vector<FmpChunk> ShippedMapChunks(int n) {
    const fs::path path = SourceDir() / "content/data/levels" / (std::to_string(n) + ".fmp");
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // A file that fails to open or is shorter than 12 bytes throws. The first 12 bytes are skipped
    // as the header. After that, each chunk has a four-character id and a four-byte big-endian
    // body length, then the body.
    if (!in || bytes.size() < 12) throw std::runtime_error("cannot read " + path.string());
    std::vector<FmpChunk> chunks;
    for (size_t at = 12; at < bytes.size();) {
        if (bytes.size() - at < 8) throw std::runtime_error(path.string() + ": a chunk is cut");
        // For example, length bytes 00 00 01 04 give 260, so the next chunk starts 8 + 260 bytes
        // further on.
        const size_t size = (size_t{bytes[at + 4]} << 24) | (size_t{bytes[at + 5]} << 16) |
                            (size_t{bytes[at + 6]} << 8) | bytes[at + 7];
        // The check is written as remaining - 8 < size, which cannot wrap because 8 bytes are
        // known to remain, so a huge length throws rather than overflowing at + 8 + size.
        if (bytes.size() - at - 8 < size)
            throw std::runtime_error(path.string() + ": a chunk is cut");
        FmpChunk chunk{std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)),
                       {}};
        chunk.body.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8),
                          bytes.begin() + static_cast<std::ptrdiff_t>(at + 8 + size));
        chunks.push_back(std::move(chunk));
        at += 8 + size;
    }
    return chunks;
}

// The shipped map of level n with every chunk named `id` taken out; throws as ShippedMapChunks.
std::vector<uint8_t> ShippedMapWithout(int n, const std::string& id) {
    std::vector<FmpChunk> chunks = ShippedMapChunks(n);
    // Every chunk with that id is dropped; if none matches, the chunks are assembled as read.
    std::erase_if(chunks, [&](const FmpChunk& c) { return c.id == id; });
    return FmpAssemble(chunks);
}

// The shipped map of level n whose header names layer type `type` (its fourth byte); throws as
// ShippedMapChunks.
std::vector<uint8_t> ShippedMapOfType(int n, uint8_t type) {
    std::vector<FmpChunk> chunks = ShippedMapChunks(n);
    for (FmpChunk& c : chunks) {
        // Only MPHD chunks with at least four body bytes are altered.
        if (c.id == "MPHD" && c.body.size() > 3) c.body[3] = type;
    }
    return FmpAssemble(chunks);
}

}  // namespace

std::vector<UnplayableMap> UnplayableMaps() {
    // The shared base is a 20 x 15 grid with 'S' at row 0, column 2. Each malformed copy below
    // changes it in one way.
    const FmpMapDesc plain = GridLevelDesc(Grid(20, 13, "..S"));
    FmpMapDesc empty = plain;
    // Zero size and empty layers leave no cells.
    empty.width = empty.height = 0;
    for (auto& layer : empty.layers)
        layer.clear();
    FmpMapDesc staggered = plain;
    staggered.staggerx = 16;
    staggered.staggery = 16;
    // Two kiwis for the start cell and 999 beetles: 1001 actors.
    const std::string crowd = "S" + std::string(999, '1');
    // no_header is a bare 12-byte header with no chunks. The crowd's 1000 characters fill 25 of
    // the 26 rows of a 40 x 26 grid, leaving the last of those 26 empty.
    return {
        {"no_header", {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'F', 'M', 'A', 'P'}, "no cells"},
        {"no_cells", FmpWrite(empty), "no cells"},
        {"no_start", FmpWrite(GridLevelDesc(Grid(20, 13, "..C..1"))), "no start cell"},
        {"blocks_16x16", FmpWrite(WithBlockSize(plain, 16, 16)), "tile size 16 x 16"},
        {"blocks_32x16", FmpWrite(WithBlockSize(plain, 32, 16)), "tile size 32 x 16"},
        {"staggered", FmpWrite(staggered), "staggered"},
        {"crowded", FmpWrite(GridLevelDesc(Grid(40, 26, crowd))), "1001 actors"},
        {"level3_no_ground", ShippedMapWithout(3, "BODY"), "no ground layer"},
        {"level3_no_tile_pictures", ShippedMapWithout(3, "BGFX"), "no tile pictures"},
        {"level3_type_3", ShippedMapOfType(3, 3), "map type 3, whose layers the game does not read",
         3},
    };
}

}  // namespace level_fixture
