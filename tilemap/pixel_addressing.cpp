// Pixel addressing: cells by map pixel on ordinary and staggered maps, collision by flag and by
// tile pixel, and raw layer files.
#include <algorithm>
#include <vector>

#include "platform/platform.hpp"
#include "tilemap/fmp_body.hpp"
#include "tilemap/tilemap.hpp"

namespace {

// A nonzero stagger on either axis switches both offset functions to the staggered formulas.
bool Staggered(const TileMap& m) {
    return m.mapblockstaggerx != 0 || m.mapblockstaggery != 0;
}

// Works in 64 bits so shifted pixel positions cannot overflow. The max is applied last, so an
// empty map (hi = -1) still answers 0. Example: Clamp(5, -1) gives min -1, then max 0.
int32_t Clamp(int64_t v, int32_t hi) {
    return static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(v, hi)));
}

}  // namespace

int32_t TileMap::MapGetXOffset(int32_t x, int32_t y) {
    // A zero pitch would divide by zero, so column 0 is returned instead.
    if (mapblockgapx <= 0) return 0;
    int64_t column;
    if (Staggered(*this)) {
        const int64_t xs = int64_t{x} + mapblockstaggerx, ys = int64_t{y} + mapblockstaggery;
        // Example: gapx 32, staggerx 16, x 40 gives xs 56 and column 1, before the click-mask
        // correction of -1 or 0.
        column = xs / mapblockgapx;
        if (mapclickmask_fld != 0)
            column += MapClickMask(static_cast<int32_t>(xs), static_cast<int32_t>(ys), 0);
    } else {
        // Division truncates toward zero, so pixels -31 to -1 also land in column 0; later values
        // are clamped.
        column = x / mapblockgapx;
    }
    return Clamp(column, mapwidth - 1);
}

int32_t TileMap::MapGetYOffset(int32_t x, int32_t y) {
    if (mapblockgapy <= 0) return 0;
    int64_t row;
    if (Staggered(*this)) {
        const int64_t xs = int64_t{x} + mapblockstaggerx, ys = int64_t{y} + mapblockstaggery;
        // A staggered map stores two cell rows per vertical pitch, which is why the row is
        // doubled. Example: gapy 16, staggery 8, y 20 gives ys 28, row 1, then 2 plus a correction
        // of -1 or 1.
        row = ys / mapblockgapy;
        if (mapclickmask_fld != 0)
            row = row * 2 + MapClickMask(static_cast<int32_t>(xs), static_cast<int32_t>(ys), 1);
    } else {
        row = y / mapblockgapy;
    }
    return Clamp(row, mapheight - 1);
}

int32_t TileMap::MapClickMask(int32_t x, int32_t y, int32_t which) {
    if (mapblockgapx <= 0 || mapblockgapy <= 0) return 0;
    // Reduces the pixel to its place inside one pitch. The gap checks below decide pixels beyond
    // the tile by the stagger alone.
    x %= mapblockgapx;
    y %= mapblockgapy;
    if (x >= mapblockwidth && which == 0) return 0;
    if (x >= mapblockwidth && which == 1) return y < mapblockstaggery ? -1 : 1;
    if (y >= mapblockheight && which == 1) return 1;
    if (y >= mapblockheight && which == 0) return x < mapblockstaggerx ? -1 : 0;
    // Inside the tile the click-mask graphic decides: a key-coloured pixel moves the answer to the
    // neighbouring cell according to which half of the tile it lies in.
    const uint32_t pixel = platform::ReadImagePixel(TileImage(mapclickmask_fld), 0, x, y);
    if (pixel == static_cast<uint32_t>(maptransval)) {
        if (which == 0) return x < mapblockwidth / 2 ? -1 : 0;
        if (which == 1) return y < mapblockheight / 2 ? -1 : 1;
    }
    return 0;
}

namespace {

// True when map pixel (x, y) lies inside the map's pixel area.
bool InsideMap(const TileMap& m, int32_t x, int32_t y) {
    // The products are computed in 64 bits so large maps cannot overflow. The test uses the tile
    // size, not the cell pitch.
    return x >= 0 && y >= 0 && int64_t{x} < int64_t{m.mapblockwidth} * m.mapwidth &&
           int64_t{y} < int64_t{m.mapblockheight} * m.mapheight;
}

}  // namespace

BLKSTR& TileMap::MapGetBlockInPixels(int32_t x, int32_t y) {
    // Outside the map the answer is what value 0 names: record 0, or the all-zero record when
    // there is none.
    if (!InsideMap(*this, x, y)) return BlockOfValue(0);
    const int32_t column = MapGetXOffset(x, y);
    return MapGetBlock(column, MapGetYOffset(x, y));
}

int32_t TileMap::MapSetBlockInPixels(int32_t x, int32_t y, int32_t value) {
    if (!InsideMap(*this, x, y)) return 0;
    const int32_t column = MapGetXOffset(x, y);
    return MapSetBlock(column, MapGetYOffset(x, y), value);
}

int32_t TileMap::MapCollision(int32_t x, int32_t y) {
    if (mapblockwidth <= 0 || mapblockheight <= 0) return 0;
    // Addresses cells by tile size, not pitch. As with the offsets, negative pixels down to
    // -(mapblockwidth - 1) fall into cell 0.
    return MapGetBlock(x / mapblockwidth, y / mapblockheight).tl != 0 ? 1 : 0;
}

int32_t TileMap::MapPPCollision(int32_t x, int32_t y) {
    if (mapblockwidth <= 0 || mapblockheight <= 0) return 0;
    const BLKSTR& block = MapGetBlock(x / mapblockwidth, y / mapblockheight);
    if (block.tl == 0) return 0;
    const uint32_t pixel =
        platform::ReadImagePixel(TileImage(block.fg), 0, x % mapblockwidth, y % mapblockheight);
    return pixel != static_cast<uint32_t>(maptransval) ? 1 : 0;
}

int32_t TileMap::MapLoadMAR(const std::string& path) {
    loadpath_ = path;
    const int32_t file =
        platform::FileType(path) == platform::kFileRegular ? platform::ReadFile(path) : 0;
    if (!file) {
        maperror = kMapUnreadable;
        platform::Print(path + ": raw layer not read: cannot open the file");
        return 0;
    }
    // A negative width or height counts as 0, and the product is kept in 64 bits.
    const int64_t cells = int64_t{std::max(mapwidth, 0)} * std::max(mapheight, 0);
    std::vector<uint8_t> bytes;
    // The size check runs before the read, so a short file fails without reading anything.
    const bool whole = cells * 2 <= platform::FileSize(file) &&
                       tilemap_detail::ReadBody(file, static_cast<int32_t>(cells * 2), bytes);
    platform::CloseFile(file);
    if (!whole) {
        maperror = kMapTruncated;
        platform::Print(path + ": raw layer not read: file shorter than the layer");
        return 0;
    }
    // Testing the last cell of the current layer covers the whole layer. With zero cells it fails
    // and returns quietly with no error.
    if (!mappt.Contains(mapwidth - 1, mapheight - 1, mapcurlyr)) {
        if (cells == 0) return 0;
        maperror = kMapOutOfRange;
        platform::Print(path + ": raw layer not read: no such layer");
        return 0;
    }
    tilemap_detail::BodyReader in(bytes.data(), bytes.size(), mapislsb != 0);
    // Heuristic: the values are taken as byte offsets only if every one is a multiple of 16. An
    // all-zero file qualifies and stays all zero.
    bool offsets = true;  // all values multiples of 16: they are byte offsets
    for (int32_t y = 0; y < mapheight; ++y) {
        for (int32_t x = 0; x < mapwidth; ++x) {
            const int32_t v = in.Short();
            if (v & 15) offsets = false;
            mappt(x, y, mapcurlyr) = v;
        }
    }
    if (offsets) {
        for (int32_t y = 0; y < mapheight; ++y) {
            for (int32_t x = 0; x < mapwidth; ++x) {
                int32_t& v = mappt(x, y, mapcurlyr);
                // Positive offsets are divided by 32 and negative ones by 16. Example: 64 becomes
                // block 2, and -32 becomes animation -2.
                v = v > 0 ? v / 32 : v / 16;
            }
        }
    }
    return 0;
}
