// Writes the seed maps of the mapload fuzz target: small FMP files in every map type, byte order,
// depth and header length, with animations and several layers.
// Usage: make_mapload_seeds DIR
#include <cstdio>
#include <string>

#include "tilemap/fmp_writer.hpp"

namespace {

// Builds a 5x3 map of 4x4-pixel tiles in the given map type, byte order, depth and header length;
// each seed starts from it, and only the stagger and deep seeds change more.
FmpMapDesc Base(int maptype, bool lsb, int depth, int header) {
    FmpMapDesc d;
    d.maptype = maptype;
    d.lsb = lsb;
    d.depth = depth;
    d.header_length = header;
    d.width = 5;
    d.height = 3;
    d.blockwidth = d.blockheight = 4;
    // At depth 8 the palette has five entries: four whose first byte steps by 60, then 255, 0,
    // 255.
    if (depth == 8) {
        for (int i = 0; i < 4; ++i)
            d.palette.insert(d.palette.end(), {uint8_t(60 * i), 0, 255});
        d.palette.insert(d.palette.end(), {255, 0, 255});
    }
    for (int t = 0; t < 3; ++t) {
        std::vector<uint32_t> tile(16);
        for (int p = 0; p < 16; ++p)
            tile[p] = depth == 8 ? static_cast<uint32_t>((p + t) % 5)
                                 : (p % 5 == 0 ? 0xFFFF00FFu : 0xFF000000u | (0x102030u * (p + t)));
        d.tiles.push_back(tile);
    }
    // The bg and fg indexes of the four blocks stay in 0 to 2, one for each of the three tiles.
    for (int b = 0; b < 4; ++b) {
        BLKSTR k;
        k.bg = b % 3;
        k.fg = (b + 1) % 3;
        k.tl = b & 1;
        k.unused1 = b == 1;
        k.unused2 = b == 2;
        k.user1 = b * 7;
        d.blocks.push_back(k);
    }
    d.aniseq = {1, 2, 3, 2};
    ANISTR a;
    a.antype = 1;
    a.andelay = 1;
    a.anend = 3;
    ANISTR p = a;
    p.antype = 5;
    p.anstart = 1;
    p.anend = 4;
    d.anims = {a, p};
    // Each layer holds width x height = 15 cells, one per map position.
    d.layers[0] = {1, 2, 3, 0, -1, 0, 0, 2, 2, 2, -2, 1, 1, 1, 3};
    d.layers[1] = std::vector<int32_t>(15, 0);
    d.layers[1][7] = 3;
    d.layers[2] = {3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 1, 2, 1, 2, 1};
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_mapload_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Seed {
        const char* name;
        FmpMapDesc desc;
    };
    FmpMapDesc stagger = Base(1, true, 15, 40);
    stagger.gapx = 4;
    stagger.gapy = 2;
    stagger.staggerx = 2;
    stagger.staggery = 1;
    stagger.clickmask = 1;
    // Copying layers 2 and 0 into 5 and 7 gives this seed layers above 2.
    FmpMapDesc deep = Base(1, false, 32, 36);
    deep.layers[5] = deep.layers[2];
    deep.layers[7] = deep.layers[0];
    const Seed seeds[] = {
        {"type1_le_24_h40.fmp", Base(1, true, 24, 40)},
        {"type2_be_16_h24.fmp", Base(2, false, 16, 24)},
        {"type0_le_8_h28.fmp", Base(0, true, 8, 28)},
        {"type0_be_24_h36.fmp", Base(0, false, 24, 36)},
        {"stagger_15_h40.fmp", stagger},
        {"layers7_be_32_h36.fmp", deep},
    };
    // The first file that cannot be written ends the run with 1; the files written before it stay.
    for (const auto& s : seeds) {
        if (!FmpWriteFile(s.desc, dir + "/" + s.name)) {
            std::fprintf(stderr, "cannot write %s\n", s.name);
            return 1;
        }
    }
    return 0;
}
