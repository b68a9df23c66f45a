// Layer drawing: the drawing frame that keeps the caller's drawing state, single tile images, and
// the grid walk that draws one graphic of every cell in a screen rectangle.
#include "platform/platform.hpp"
#include "tilemap/tilemap.hpp"

DRAWENV::DRAWENV() {
    EnvStore();
}

int32_t DRAWENV::EnvStore() {
    int red, green, blue;
    platform::GetColor(red, green, blue);
    r = red;
    g = green;
    b = blue;
    blend = platform::GetBlend();
    alpha = platform::GetAlpha();
    int x, y, w, h;
    platform::GetViewport(x, y, w, h);
    vx = x;
    vy = y;
    vw = w;
    vh = h;
    return 0;
}

int32_t DRAWENV::EnvRestore() {
    platform::SetColor(r, g, b);
    platform::SetBlend(blend);
    platform::SetAlpha(alpha);
    platform::SetViewport(vx, vy, vw, vh);
    return 0;
}

namespace {

// Draws a frame of an image solid, then puts back the blend mode it found.
void MapDrawImageSolid(int32_t image, float x, float y, int32_t frame) {
    const int blend = platform::GetBlend();
    platform::SetBlend(platform::kBlendSolid);
    platform::DrawImage(image, x, y, frame);
    platform::SetBlend(blend);
}

}  // namespace

int32_t TileMap::SetDrawingEnv() {
    platform::SetAlpha(1.0f);
    platform::SetColor(255, 255, 255);
    platform::SetBlend(platform::kBlendAlpha);
    return 0;
}

int32_t TileMap::MapDrawImageSimple(int32_t n, float x, float y, int32_t /*a*/, int32_t solid) {
    const int32_t image = TileImage(n);
    if (solid != 0)
        MapDrawImageSolid(image, x, y, 0);
    else
        platform::DrawImage(image, x, y, 0);
    return 0;
}

int32_t TileMap::MapDrawImage(int32_t n, float x, float y, int32_t a, int32_t solid) {
    DRAWENV env;
    SetDrawingEnv();
    MapDrawImageSimple(n, x, y, a, solid);
    env.EnvRestore();
    return 0;
}

int32_t TileMap::MapDrawImageRect(int32_t n, float x, float y, float rx, float ry, float rw,
                                  float rh, int32_t frame) {
    DRAWENV env;
    SetDrawingEnv();
    platform::SetViewport(static_cast<int>(x), static_cast<int>(y), static_cast<int>(rw),
                          static_cast<int>(rh));
    platform::DrawImage(TileImage(n), x - rx, y - ry, frame);
    env.EnvRestore();
    return 0;
}

void TileMap::DrawGrid(int32_t mx, int32_t my, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                       int32_t kind, bool solid, bool skip_zero) {
    const int32_t bw = mapblockwidth, bh = mapblockheight;
    if (bw <= 0 || bh <= 0) return;  // no map loaded: nothing to walk
    DRAWENV env;
    SetDrawingEnv();
    platform::SetViewport(sx, sy, sw, sh);
    const int64_t xe = int64_t{sx} + sw, ye = int64_t{sy} + sh;
    const int64_t px0 = int64_t{sx} - mx % bw;
    int64_t py = int64_t{sy} - my % bh;
    const int32_t c0 = mx / bw;
    for (int32_t r = my / bh; py < ye; ++r, py += bh) {
        int32_t c = c0;
        for (int64_t px = px0; px < xe; ++c, px += bw) {
            const int32_t g = BlockGraphic(MapGetBlock(c, r), kind);
            if (skip_zero && g <= 0) continue;
            MapDrawImageSimple(g, static_cast<float>(px), static_cast<float>(py), 0, solid ? 1 : 0);
        }
    }
    env.EnvRestore();
}

int32_t TileMap::MapDrawBGT(int32_t mx, int32_t my, int32_t sx, int32_t sy, int32_t sw,
                            int32_t sh) {
    if (mapblockstaggerx != 0 || mapblockstaggery != 0)
        return MapDrawStagger(mx, my, sx, sy, sw, sh, 0);
    DrawGrid(mx, my, sx, sy, sw, sh, 0, false, true);
    return 0;
}

int32_t TileMap::MapDrawBG(int32_t mx, int32_t my, int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
    if (mapblockstaggerx != 0 || mapblockstaggery != 0)
        return MapDrawStagger(mx, my, sx, sy, sw, sh, 0);
    DrawGrid(mx, my, sx, sy, sw, sh, 0, true, false);
    return 0;
}

int32_t TileMap::MapDrawFG(int32_t mx, int32_t my, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                           int32_t which) {
    // A staggered map takes the call whole with graphic kind which + 1, so which -1 draws its
    // bg graphics there (every kind outside 0 to 3 draws nothing; this also keeps which + 1 from
    // overflowing).
    if (mapblockstaggerx != 0 || mapblockstaggery != 0)
        return MapDrawStagger(mx, my, sx, sy, sw, sh, which >= -1 && which <= 2 ? which + 1 : -1);
    if (which < 0 || which > 2) return 0;
    DrawGrid(mx, my, sx, sy, sw, sh, which + 1, false, true);
    return 0;
}
