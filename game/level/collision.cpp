#include "game/level/collision.hpp"

#include <cmath>
#include <cstdint>

#include "game/core/state.hpp"
#include "game/core/whole.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/object_index.hpp"

namespace game {
namespace {

// Visits the listed kiwis in list order until fn returns false: through the list's picked kiwis,
// or, for the tests that compare the two, by walking every actor.
template <typename Fn>
void WalkKiwis(Fn&& fn) {
    if (!PlainObjectWalks()) {
        typ_actor::list.WalkPicked(fn);
        return;
    }
    typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& a) { return a->typ != 0 || fn(a); });
}

// v modulo 32 for a v of at least 0, exactly as std::fmod(v, 32.0f) gives it: v / 32 and
// 32 * trunc(v / 32) are exact, and so is their difference (under 32, at least half of v from 64
// on). A NaN stays NaN. The library call was most of a frame's cost on a crowded level.
float Modulo32(float v) {
    return v - 32.0f * std::trunc(v / 32.0f);
}

}  // namespace

bool BelowMap(float y) {
    if (!map || map->mapblockheight <= 0) return false;
    return y / static_cast<float>(map->mapblockheight) > static_cast<float>(map->mapheight);
}

int Collision(float x, float y, int kind) {
    TileMap* m = map.get();
    // No map, or a map without a block size, has no inside: it answers as outside on the left.
    if (!m || m->mapblockwidth <= 0 || m->mapblockheight <= 0) return kind <= kCollideQuarter;
    m->mapcurlyr = 0;
    const float bw = static_cast<float>(m->mapblockwidth);
    const float bh = static_cast<float>(m->mapblockheight);
    // Left of, above and right of the map is solid; below it is open.
    if (x < 0 || y < 0 || x / bw > static_cast<float>(m->mapwidth)) return kind <= kCollideQuarter;
    if (y / bh > static_cast<float>(m->mapheight)) return 0;
    // The quarters assume 32-pixel blocks whatever the map says; the block uses its own size.
    const float qx = Modulo32(x);
    const float qy = Modulo32(y);
    const BLKSTR& b = m->MapGetBlock(Whole(x / bw), Whole(y / bh));
    switch (kind) {
        case kCollideDeadly:
            return b.user2 == 1;
        case kCollideWater:
            return b.user2 == 2;
        case kCollideSolid:
            if (b.tl + b.tr + b.bl + b.br < 4) return 0;
            break;
        case kCollideQuarter:
            break;
        default:
            return 0;
    }
    const bool left = qx < 16;
    const bool top = qy < 16;
    const int flag = top ? (left ? b.tl : b.tr) : (left ? b.bl : b.br);
    return flag == 1;
}

int wallcollide(int side, float x, float y, int kind, int water) {
    for (int i = 0; i < 3; ++i) {
        const float step = static_cast<float>(i);
        switch (side) {
            case 0:
                if (Collision(x - 15, y - 15 + 15 * step, kind)) return 1;
                break;
            case 1:
                if (Collision(x + 15, y - 15 + 15 * step, kind)) return 1;
                break;
            case 2:
                if (Collision(x - 14 + 14 * step, y - 16, kind)) return 1;
                break;
            case 3:
                if (Collision(x - 14 + 14 * step, y + 16, kind)) return 1;
                if (water == 1 && Collision(x - 15 + 15 * step, y + 16, kCollideWater)) return 1;
                break;
            default:
                return 0;
        }
    }
    return 0;
}

int InCollBox(int px, int py, int bx, int by, int halfwidth, int halfheight) {
    if (halfheight == -1) halfheight = halfwidth;
    // In 64 bits: a box at the edge of the int range has its edges beyond it.
    const int64_t x = bx, y = by;
    return x - halfwidth < px && px < x + halfwidth && y - halfheight < py && py < y + halfheight;
}

int onscreen(int x, int y, float margin) {
    // A map of one screen is on screen everywhere (no map counts as an empty one).
    const int width = map ? map->mapwidth : 0;
    const int height = map ? map->mapheight : 0;
    if (width * 32 <= 640 && height * 32 <= 480) return 1;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float w = 640 * margin;
    const float h = 480 * margin;
    int found = 0;
    WalkKiwis([&](const std::shared_ptr<typ_actor>& a) {
        if (fx > a->x - w && fx < a->x + w && fy > a->y - h && fy < a->y + h) {
            found = 1;
            return false;
        }
        return true;
    });
    return found;
}

std::shared_ptr<typ_actor> findplayer(float x, float y) {
    std::shared_ptr<typ_actor> best;
    float bestdistance = 0;
    WalkKiwis([&](const std::shared_ptr<typ_actor>& a) {
        const float dx = x - a->x;
        const float dy = y - a->y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (!best || distance < bestdistance) {
            best = a;
            bestdistance = distance;
        }
        return true;
    });
    return best;
}

std::shared_ptr<typ_actor> KiwiOf(int player) {
    std::shared_ptr<typ_actor> found;
    WalkKiwis([&](const std::shared_ptr<typ_actor>& a) {
        if (a->playernum != player) return true;
        found = a;
        return false;
    });
    return found;
}

}  // namespace game
