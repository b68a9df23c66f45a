// fmpdump FILE [HIGHEST_LAYER]: loads an FMP file with MapLoad (highest layer 2 unless given) and
// prints every number field, block record, animation record, the frame sequence, the cells of
// every kept layer and a hash of every tile image. Exit status 0 when the map loaded without
// error, else 1. Runs on the headless backend: no window opens.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.hpp"
#include "tilemap/tilemap.hpp"

namespace {

void Line(const std::string& text) {
    std::printf("%s\n", text.c_str());
}

// Appends " v" for each value. (Appending piece by piece also keeps GCC 12's -O3 from warning
// falsely about overlapping copies in string concatenation.)
void Append(std::string& s, std::initializer_list<int32_t> values) {
    for (int32_t v : values) {
        s += ' ';
        s += std::to_string(v);
    }
}

// head, then " v" for each value.
std::string Join(const std::string& head, std::initializer_list<int32_t> values) {
    std::string s = head;
    Append(s, values);
    return s;
}

// 64-bit FNV-1a over the image's ARGB pixels, four bytes each little-endian, row by row.
uint64_t TileHash(int32_t image) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (int y = 0; y < platform::ImageHeight(image); ++y) {
        for (int x = 0; x < platform::ImageWidth(image); ++x) {
            const uint32_t p = platform::ReadImagePixel(image, 0, x, y);
            for (int i = 0; i < 4; ++i) {
                h ^= (p >> (8 * i)) & 0xFFu;
                h *= 0x100000001b3ull;
            }
        }
    }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: fmpdump FILE [HIGHEST_LAYER]\n");
        return 2;
    }
    if (!TileMapModuleInit()) {
        std::fprintf(stderr, "fmpdump: the platform layer did not start\n");
        return 2;
    }
    const int32_t highest = argc == 3 ? std::atoi(argv[2]) : 2;
    TileMap map;
    map.MapLoad(argv[1], highest);  // the loader's own lines go out through Print
    std::fflush(stdout);

    const std::pair<const char*, int32_t> fields[] = {
        {"mapmaxlayers", map.mapmaxlayers},
        {"maperror", map.maperror},
        {"mapislsb", map.mapislsb},
        {"maptype", map.maptype},
        {"mapchunkdone", map.mapchunkdone},
        {"maptrans8", map.maptrans8},
        {"maptransr", map.maptransr},
        {"maptransg", map.maptransg},
        {"maptransb", map.maptransb},
        {"maptransval", map.maptransval},
        {"mapwidth", map.mapwidth},
        {"mapheight", map.mapheight},
        {"mapblockwidth", map.mapblockwidth},
        {"mapblockheight", map.mapblockheight},
        {"mapdepth", map.mapdepth},
        {"mapblockstrsize", map.mapblockstrsize},
        {"mapnumblockstr", map.mapnumblockstr},
        {"mapnumblockgfx", map.mapnumblockgfx},
        {"mapblockgapx", map.mapblockgapx},
        {"mapblockgapy", map.mapblockgapy},
        {"mapblockstaggerx", map.mapblockstaggerx},
        {"mapblockstaggery", map.mapblockstaggery},
        {"mapclickmask_fld", map.mapclickmask_fld},
        {"mapcurlyr", map.mapcurlyr},
        {"mapnumanims", map.mapnumanims},
    };
    for (const auto& [name, value] : fields)
        Line(Join(name, {value}));

    const BLKSTR none;
    for (int32_t i = 0; i < map.mapnumblockstr; ++i) {
        const bool have = static_cast<size_t>(i) < map.blks.size() && map.blks[i];
        const BLKSTR& b = have ? *map.blks[i] : none;
        Line(Join(Join("block", {i}),
                  {b.bg, b.fg, b.fg2, b.fg3, b.user1, b.user2, b.user3, b.user4, b.user5, b.user6,
                   b.user7, b.tl, b.tr, b.bl, b.br, b.trigger, b.unused1, b.unused2, b.unused3}));
    }
    const ANISTR no_anim;
    for (int32_t i = 1; i <= map.mapnumanims; ++i) {
        const bool have = static_cast<size_t>(i) < map.anis.size() && map.anis[i];
        const ANISTR& a = have ? *map.anis[i] : no_anim;
        Line(Join(Join("anim", {i}),
                  {a.antype, a.andelay, a.ancount, a.anuser, a.ancur, a.anstart, a.anend}));
    }
    std::string seq = "aniseq";
    for (int32_t v : map.aniseq)
        Append(seq, {v});
    Line(seq);

    for (int32_t l = 0; l <= map.mapmaxlayers; ++l) {
        for (int32_t y = 0; y < map.mapheight; ++y) {
            if (!map.mappt.Contains(0, y, l)) continue;  // no cells
            std::string row = Join("layer", {l});
            row += " row";
            Append(row, {y});
            for (int32_t x = 0; x < map.mapwidth; ++x)
                Append(row, {map.mappt.Contains(x, y, l) ? map.mappt(x, y, l) : 0});
            Line(row);
        }
    }
    for (int32_t i = 0; i < map.mapnumblockgfx; ++i) {
        const int32_t image = map.TileImage(i);
        if (image == 0) {
            std::string line = Join("tile", {i});
            line += " none";
            Line(line);
        } else {
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx",
                          static_cast<unsigned long long>(TileHash(image)));
            std::string line = Join("tile", {i});
            line += ' ';
            line += hex;
            Line(line);
        }
    }
    return map.maperror == 0 ? 0 : 1;
}
