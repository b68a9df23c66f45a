/*
 * Compiles a parsed level source into an FmpMapDesc: for each cell it picks a tile from the tile
 * set and turns that choice into map blocks. The tile depends on the cell's character, its
 * neighbours and its position. TileNameCandidates lists names from most to least fitting edge
 * shape, and ChooseTile tries them against the set and the legend's collision. CompileLevel walks
 * the grid, writing layer 1 codes and layer 0 and 2 tiles. A private Builder owns the growing
 * pictures, blocks and animations, giving one entry to each repeated picture, block or animated
 * tile.
 */
#include "tools/levelc/compiler.hpp"

#include <array>
#include <map>
#include <set>
#include <tuple>

namespace levelc {
namespace {

constexpr uint32_t kKeyColour = 0x00FF00FFu;  // magenta: the map's transparent colour

// Pixels of a strip cell as the map stores them: transparent pixels become the key colour, and
// an opaque pixel that happens to be the key colour is nudged so it stays visible.
std::vector<uint32_t> MapPixels(const std::vector<uint32_t>& argb) {
    std::vector<uint32_t> out(argb.size());
    for (size_t i = 0; i < argb.size(); ++i) {
        uint32_t p = argb[i];
        // Alpha below 128 counts as transparent: 0x7F123456 becomes the key colour, while
        // 0x80123456 stays as the opaque 0xFF123456.
        if ((p >> 24) < 128) {
            out[i] = kKeyColour;
        } else {
            uint32_t rgb = p & 0x00FFFFFFu;
            // Alpha is forced to full, and an opaque magenta such as 0xFFFF00FF is stored as
            // 0xFFFE00FE, one step off in red and blue, so it is not taken for the key colour.
            out[i] = 0xFF000000u | (rgb == kKeyColour ? 0x00FE00FEu : rgb);
        }
    }
    return out;
}

// Appends to the description it is given as cells are compiled, and the indices it returns point
// into that description, so one Builder must serve one FmpMapDesc from its first cell to its last.
class Builder {
  public:
    Builder(const TileSet& tiles, FmpMapDesc& desc) : tiles_(tiles), desc_(desc) {
        // Picture 0 is wholly transparent, so a block whose bg is 0 draws nothing; Graphic
        // therefore numbers real pictures from 1.
        desc_.tiles.push_back(std::vector<uint32_t>(kTileSize * kTileSize, kKeyColour));
        desc_.blocks.push_back(BLKSTR{});  // block 0: empty air, the spare cells' answer
    }

    // The cell value of a tile, with the tile's collision or with none.
    int32_t Tile(const TileEntry& entry, bool collision) {
        TerrainKind own;
        own.quarters = entry.quarters;
        own.user2 = entry.user2;
        const TerrainKind* kind = collision ? &own : nullptr;
        // A one-frame tile is a plain block; only tiles of several strip cells become animations.
        if (entry.cells.size() == 1) return Block(Graphic(entry.cells[0]), 0, kind);
        // Animations are cached per tile entry and collision choice, since the same entry on layer
        // 0 and layer 2 yields blocks that differ in collision.
        auto key = std::make_tuple(&entry, collision);
        auto it = anims_.find(key);
        if (it != anims_.end()) return it->second;
        ANISTR anim;
        anim.antype = 1;  // loops forward
        anim.andelay = entry.delay;
        anim.ancount = entry.delay;
        anim.anstart = static_cast<int32_t>(desc_.aniseq.size());
        // Each frame becomes its own block with the same collision, so the cell keeps its
        // collision whichever frame shows.
        for (int cell : entry.cells)
            desc_.aniseq.push_back(Block(Graphic(cell), 0, kind));
        anim.anend = static_cast<int32_t>(desc_.aniseq.size());
        anim.ancur = anim.anstart;
        desc_.anims.push_back(anim);
        // Animated cells are stored as negative values, the first animation -1 and the second -2,
        // so a reader finds the animation at index -value - 1.
        int32_t value = -static_cast<int32_t>(desc_.anims.size());
        anims_.emplace(key, value);
        return value;
    }

    // A block without a picture: an object code of layer 1, or collision alone.
    int32_t Block(int32_t graphic, int32_t code, const TerrainKind* kind) {
        BLKSTR b;
        b.bg = graphic;
        b.user1 = code;
        if (kind) {
            b.user2 = kind->user2;
            b.tl = kind->quarters[0];
            b.tr = kind->quarters[1];
            b.bl = kind->quarters[2];
            b.br = kind->quarters[3];
        }
        // Blocks are shared by their whole content: cells with the same picture, code and
        // collision get one block index.
        std::array<int32_t, 7> key = {b.bg, b.user1, b.user2, b.tl, b.tr, b.bl, b.br};
        auto it = blocks_.find(key);
        if (it != blocks_.end()) return it->second;
        // An all-zero block is the empty block 0 pushed by the constructor and is never added
        // again; Block(0, 0, nullptr) for a '.' cell of layer 1 returns 0.
        int32_t index =
            key == std::array<int32_t, 7>{} ? 0 : static_cast<int32_t>(desc_.blocks.size());
        if (index != 0) desc_.blocks.push_back(b);
        blocks_.emplace(key, index);
        return index;
    }

  private:
    int32_t Graphic(int cell) {
        auto it = graphics_.find(cell);
        if (it != graphics_.end()) return it->second;
        // A strip cell's pixels are copied on first use only; at() throws std::out_of_range for a
        // cell index beyond the strip.
        int32_t index = static_cast<int32_t>(desc_.tiles.size());
        desc_.tiles.push_back(MapPixels(tiles_.cells.at(cell)));
        graphics_.emplace(cell, index);
        return index;
    }

    const TileSet& tiles_;
    FmpMapDesc& desc_;
    std::map<int, int32_t> graphics_;
    std::map<std::array<int32_t, 7>, int32_t> blocks_;
    std::map<std::tuple<const TileEntry*, bool>, int32_t> anims_;
};

}  // namespace

std::vector<std::string> TileNameCandidates(const LevelSource& level, int layer, int x, int y,
                                            const std::string& base) {
    const char c = level.At(layer, x, y);
    // A side is open when the neighbour on the same layer holds another character; cells beyond
    // the map count as the same, so a map edge never opens a side.
    auto open = [&](int dx, int dy) {
        int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= level.width || ny >= level.height) return false;
        return level.At(layer, nx, ny) != c;
    };
    const bool t = open(0, -1), b = open(0, 1), l = open(-1, 0), r = open(1, 0);
    std::vector<std::string> suffixes;
    auto add = [&](std::initializer_list<const char*> list) {
        for (const char* s : list)
            suffixes.push_back(s);
    };
    // The order of the pushes sets the preference, corner shapes before single edges. A cell open
    // only at top and left gets base_tl, base_t, base_top, base_l, base_left, base_fill, base_mid,
    // base.
    if (t && b && l && r) add({"_single"});
    if (t) {
        if (l && r) add({"_tlr"});
        if (l) add({"_tl"});
        if (r) add({"_tr"});
        add({"_t", "_top"});
    }
    if (l && r) add({"_lr", "_single"});
    if (b) {
        if (l) add({"_bl"});
        if (r) add({"_br"});
        add({"_b", "_base"});
    }
    if (l) add({"_l", "_left"});
    if (r) add({"_r", "_right"});
    std::vector<std::string> names;
    for (const std::string& s : suffixes)
        names.push_back(base + s);
    // Inner corners; the tile sets name ground's without the prefix.
    const std::string inner = base == "ground" ? "inner" : base + "_inner";
    // An inner corner is offered only when both sides beside that diagonal are closed but the
    // diagonal cell holds another character.
    if (!t && !l && open(-1, -1)) names.push_back(inner + "_tl");
    if (!t && !r && open(1, -1)) names.push_back(inner + "_tr");
    if (!b && !l && open(-1, 1)) names.push_back(inner + "_bl");
    if (!b && !r && open(1, 1)) names.push_back(inner + "_br");
    names.push_back(base + "_fill");
    names.push_back(base + "_mid");
    names.push_back(base);
    return names;
}

bool CollisionFits(const TileEntry& tile, const TerrainKind& kind) {
    return tile.user2 == kind.user2 && (kind.user2 == 1 || tile.quarters == kind.quarters);
}

const TileEntry* ChooseTile(const LevelSource& level, const TerrainKind& kind, const TileSet& tiles,
                            int layer, int x, int y) {
    // A fixed spread of the coordinates makes neighbours tend to differ, with the same choice on
    // every compile. At x = 2, y = 1 the position is 27, which picks the second of two variants
    // (27 % 2 = 1).
    const size_t position = static_cast<size_t>(x) * 7 + static_cast<size_t>(y) * 13;
    // Alternatives are tried in legend order, each with its candidate names from most to least
    // fitting. A later alternative is used only when no earlier name exists with fitting
    // collision.
    for (const std::vector<std::string>& variants : kind.alternatives) {
        const std::string& base = variants[position % variants.size()];
        for (const std::string& name : TileNameCandidates(level, layer, x, y, base)) {
            const std::vector<TileEntry>* found = tiles.Find(name);
            if (!found) continue;
            // Several entries of one name take turns by position too.
            const TileEntry& tile = (*found)[position % found->size()];
            // The front layer carries no collision: any tile's picture will do there.
            if (layer == 2 || CollisionFits(tile, kind)) return &tile;
        }
    }
    return nullptr;
}

FmpMapDesc CompileLevel(const LevelSource& level, const Legend& legend, const TileSet& tiles,
                        std::vector<std::string>& problems) {
    FmpMapDesc desc;
    desc.maptype = 2;  // rows as runs: compact, and read by the game as any other type
    desc.lsb = true;
    desc.depth = 24;
    desc.width = level.width;
    desc.height = level.height;
    desc.blockwidth = kTileSize;
    desc.blockheight = kTileSize;
    Builder builder(tiles, desc);
    std::set<std::string> missing;
    const size_t cells = static_cast<size_t>(level.width) * level.height;
    // All three layers start as block 0, empty air, before any cell is written.
    for (int layer = 0; layer < 3; ++layer)
        desc.layers[layer].assign(cells, 0);
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            size_t at = static_cast<size_t>(y) * level.width + x;
            // Layer 1 blocks carry only the object code, with no picture and no collision.
            desc.layers[1][at] = builder.Block(0, ObjectCode(level, legend, x, y), nullptr);
            for (int layer : {0, 2}) {
                const TerrainKind* kind = Terrain(level, legend, layer, x, y);
                if (!kind) continue;
                const TileEntry* tile = ChooseTile(level, *kind, tiles, layer, x, y);
                if (!tile) {
                    std::string what = kind->role + (layer == 0 ? "" : " (front)");
                    // Each missing role is reported once per compile, however many cells need it.
                    if (missing.insert(what).second) {
                        problems.push_back("tile set " + tiles.mood + " has no tile for " + what +
                                           " with the legend's collision");
                    }
                    // Without a tile, a layer 0 cell still gets the legend's collision, so it
                    // plays as written while showing nothing.
                    desc.layers[layer][at] = builder.Block(0, 0, layer == 0 ? kind : nullptr);
                    continue;
                }
                // Front tiles carry no collision: the game reads it from layer 0 only.
                desc.layers[layer][at] = builder.Tile(*tile, layer == 0);
            }
        }
    }
    return desc;
}

}  // namespace levelc
