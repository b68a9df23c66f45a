// Staggered layer drawing: maps whose every second row is shifted, drawn whole or row by row as
// pillars with half tiles.
#include <algorithm>

#include "platform/platform.hpp"
#include "tilemap/tilemap.hpp"

namespace {

// How many steps of `pitch` from `end` (the far edge of the first tile) still leave that edge at
// or before `edge`: the number of leading tiles of a walk that end before the rectangle begins.
int64_t LeadingOutside(int64_t end, int64_t edge, int64_t pitch) {
    if (end > edge) return 0;
    return (edge - end) / pitch + 1;
}

}  // namespace

int32_t TileMap::MapDrawStagger(int32_t mx, int32_t my, int32_t sx, int32_t sy, int32_t sw,
                                int32_t sh, int32_t kind) {
    const int32_t gx = mapblockgapx, gy = mapblockgapy;
    if (gx <= 0 || gy <= 0) return 0;    // no map loaded: nothing to walk
    if (kind < 0 || kind > 3) return 0;  // no such graphic
    const int32_t stx = mapblockstaggerx, sty = mapblockstaggery;
    DRAWENV env;
    SetDrawingEnv();
    platform::SetViewport(sx, sy, sw, sh);
    const int64_t xe = int64_t{sx} + sw, ye = int64_t{sy} + sh;
    const int64_t px0 = int64_t{sx} - mx % gx - stx;
    int64_t py = int64_t{sy} - my % gy - sty;
    // A large stagger can start the walk far above and left of the rectangle: grid rows and
    // columns whose tiles end more than one pitch before it are passed over without drawing
    // (the tiles an ordinary stagger walks over still get their calls).
    const int64_t rows_above = LeadingOutside(py + std::max(sty, 0) + mapblockheight + gy, sy, gy);
    py += rows_above * gy;
    const int32_t c0 = mx / gx;
    int32_t r = static_cast<int32_t>((my / gy) * int64_t{2} + 2 * rows_above);
    auto draw_row = [&](int64_t x0, int64_t y) {
        // With a large stagger one of the two rows lies far outside: it draws nothing.
        if (y + mapblockheight + gy <= sy || y >= ye + gy) return;
        const int64_t skip = LeadingOutside(x0 + mapblockwidth + gx, sx, gx);
        int32_t c = static_cast<int32_t>(c0 + skip);
        for (int64_t x = x0 + skip * gx; x < xe; ++c, x += gx) {
            const int32_t g = BlockGraphic(MapGetBlock(c, r), kind);
            MapDrawImageSimple(g, static_cast<float>(x), static_cast<float>(y), 0, 0);
        }
    };
    while (py < ye) {
        draw_row(px0, py);
        ++r;
        draw_row(px0 + stx, py + sty);
        ++r;
        py += gy;
    }
    env.EnvRestore();
    return 0;
}

void TileMap::DrawPillar(int32_t c, int32_t r, int32_t x, int32_t y) {
    const int32_t bw = mapblockwidth, bh = mapblockheight;
    int64_t t = y;
    // The cell's record index: the pillar goes on through the records that follow it.
    int32_t base = -1;  // a cell outside the array draws nothing
    if (mappt.Contains(c, r, mapcurlyr)) {
        const int32_t v = mappt(c, r, mapcurlyr);
        if (v >= 0) {
            base = v;
        } else {
            const uint32_t anim = 0u - static_cast<uint32_t>(v);
            const ANISTR* a = anim < anis.size() ? anis[anim].get() : nullptr;
            const uint32_t frame = a ? static_cast<uint32_t>(a->ancur) : UINT32_MAX;
            base = frame < aniseq.size() ? aniseq[frame] : -1;
        }
    }
    for (int64_t j = 0;; ++j) {
        const int64_t u = int64_t{base} + j;
        if (u < 0 || u >= static_cast<int64_t>(blks.size()) || !blks[u]) return;
        const BLKSTR& block = *blks[u];
        auto draw = [&](int32_t g) {
            if (g > 0) {
                const float fx = static_cast<float>(x), ft = static_cast<float>(t);
                if (block.unused2 && !block.unused3)
                    MapDrawImageRect(g, fx, ft, 0, 0, static_cast<float>(bw / 2),
                                     static_cast<float>(bh), 0);
                else if (block.unused3 && !block.unused2)
                    MapDrawImageRect(g, fx + static_cast<float>(bw / 2), ft,
                                     static_cast<float>(bw / 2), 0, static_cast<float>(bw / 2),
                                     static_cast<float>(bh), 0);
                else if (!block.unused2 && !block.unused3)
                    MapDrawImageSimple(g, fx, ft, 0, 0);
            }
            t -= bh;
        };
        if (j > 0) draw(block.bg);
        draw(block.fg);
        draw(block.fg2);
        draw(block.fg3);
        if (block.unused1 == 0) return;
    }
}

int32_t TileMap::MapDrawRow(int32_t mx, int32_t my, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                            int32_t row) {
    const int32_t gx = mapblockgapx, gy = mapblockgapy;
    if (gx <= 0 || gy <= 0) return 0;  // no map loaded: nothing to walk
    if (int64_t{my / gy} + row >= mapheight) return 0;
    const int32_t stx = mapblockstaggerx, sty = mapblockstaggery;
    DRAWENV env;
    SetDrawingEnv();
    platform::SetViewport(sx, sy, sw, sh);
    const int64_t xe = int64_t{sx} + sw;
    int64_t x0 = int64_t{sx} - mx % gx;
    int64_t y0 = int64_t{sy} - my % gy + int64_t{row / 2} * gy;
    if (row % 2 == 0) {
        x0 -= stx;
        y0 -= sty;
    }
    const int64_t skip = LeadingOutside(x0 + mapblockwidth + gx, sx, gx);  // far left of it
    int32_t c = static_cast<int32_t>(mx / gx + skip);
    const int32_t r = static_cast<int32_t>(int64_t{my / gy} * 2 + row);
    for (int64_t x = x0 + skip * gx; x < xe; ++c, x += gx)
        DrawPillar(c, r, static_cast<int32_t>(x), static_cast<int32_t>(y0));
    env.EnvRestore();
    return 0;
}
