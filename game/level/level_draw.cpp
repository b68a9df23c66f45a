#include "game/level/level_draw.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include "game/core/language.hpp"
#include "game/core/state.hpp"
#include "game/core/whole.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/portal.hpp"
#include "game/entities/projectile.hpp"
#include "game/entities/vehicle.hpp"
#include "game/gfx/assets.hpp"
#include "game/level/camera.hpp"
#include "game/level/hud.hpp"
#include "platform/platform.hpp"

namespace game {

namespace {

constexpr int kCell = 32;  // the game's block size, assumed by the split test, water and bubbles
constexpr int kWaterFrames = 20;
constexpr int kWater = 2;  // user2 of a water block

// Draws the backdrops of one view: the rear one fixed, the middle one at a quarter and the front
// one at half of the horizontal scroll, both rising into view as the camera goes down. k runs
// over the scroll the view's own height allows; at k = 0 the middle backdrop's top stands on the
// view's middle and the front one's on its bottom edge, at k = 1 both pictures (yres high) end on
// the view's bottom edge. A view of half the screen (split screen) so shows at the map's bottom
// what the lower half of a one-player screen shows there.
void DrawBackdrops(int viewtop, int viewheight) {
    // k runs from 0 with the view at the map's top to 1 at its bottom. A map no higher than
    // the view does not scroll vertically: its backdrops stay where the top places them.
    const int range = map->mapheight * map->mapblockheight - viewheight;
    const float k = range > 0 ? scrly / static_cast<float>(range) : 0.0f;
    const float xw = static_cast<float>(xres);
    const float half = static_cast<float>(viewheight / 2);
    const float full = static_cast<float>(viewheight);
    // How far each picture rises from k = 0 to k = 1 (half and full on a one-player screen).
    const float midrise = static_cast<float>(yres - viewheight / 2);
    const float frontrise = static_cast<float>(yres);
    if (img_background != 0) platform::DrawImage(img_background, 0, static_cast<float>(viewtop));
    if (img_midground != 0) {
        const float x = std::fmod(-scrlx / 4.0f, xw);
        const float y = static_cast<float>(viewtop) + half - k * midrise;
        for (int n = 0; n < 2; ++n)
            platform::DrawImage(img_midground, x + static_cast<float>(n) * xw, y);
    }
    if (img_foreground != 0) {
        const float x = std::fmod(-scrlx / 2.0f, xw);
        const float y = static_cast<float>(viewtop) + full - k * frontrise;
        for (int n = 0; n < 2; ++n)
            platform::DrawImage(img_foreground, x + static_cast<float>(n) * xw, y);
    }
}

// Draws every object of one view, list by list, back to front. Returns 1 when a cage was met.
int DrawObjects(int viewtop) {
    int cageseen = 0;
    typ_portal::list.Walk([&](const auto& o) { o->draw(viewtop); });
    typ_collectable::list.Walk([&](const auto& o) { o->draw(viewtop); });
    typ_misc::list.Walk([&](const auto& o) {
        if (o->typ == kMiscCage) cageseen = 1;
        o->draw(viewtop);
    });
    typ_projectile::list.Walk([&](const auto& o) { o->draw(viewtop); });
    typ_actor::list.Walk([&](const auto& o) { o->draw(viewtop); });
    typ_vehicle::list.Walk([&](const auto& o) { o->draw(viewtop); });
    return cageseen;
}

}  // namespace

int drawlevel(float fade) {
    // The player kiwis in view order (playernum 0 first); live ones note where they were drawn.
    std::deque<std::shared_ptr<typ_actor>> players;
    bool first = false, second = false;
    typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& a) {
        if (a->typ != 0) return;
        if (a->playernum == 0) {
            players.push_front(a);
            first = true;
        } else if (a->playernum == 1) {
            players.push_back(a);
            second = true;
        }
        if (a->health > 0) {
            a->lastx = a->x;
            a->lasty = a->y;
        }
    });

    int cageseen = 0;
    viewcount = 0;
    if (map) {
        const int split =
            first && second && map->mapwidth * kCell > xres && map->mapheight * kCell > yres;
        // A map smaller than the screen stands in its middle.
        const int ox = xres > map->mapwidth * kCell ? (xres - map->mapwidth * kCell) / 2 : 0;
        const int oy = yres > map->mapheight * kCell ? (yres - map->mapheight * kCell) / 2 : 0;
        const float viewheight = split ? static_cast<float>(yres) * 0.5f : static_cast<float>(yres);

        for (int i = 0; i <= split; ++i) {
            const int viewtop = static_cast<int>(viewheight * static_cast<float>(i));
            const int viewh = static_cast<int>(viewheight);
            if (split) platform::SetViewport(0, viewtop, xres, viewh);

            int followed = -1;
            if (i < static_cast<int>(players.size())) {
                const typ_actor& a = *players[static_cast<size_t>(i)];
                SnapTo(a.playernum, a.targetx, a.targety, 640, split ? 240 : 480, 1);
                followed = a.playernum;
            }
            // On an axis where the map is smaller than the screen, everything drawn subtracts
            // the same scroll, -ox (-oy), so objects stand on their tiles.
            if (ox > 0) scrlx = static_cast<float>(-ox);
            if (oy > 0) scrly = static_cast<float>(-oy);
            views[static_cast<size_t>(i)] = {scrly, scrly + viewheight, followed};
            viewcount = i + 1;

            map->MapUpdateAnims();
            platform::SetScale(static_cast<float>(xres) / 640.0f,
                               static_cast<float>(yres) / 480.0f);
            DrawBackdrops(viewtop, viewh);
            platform::SetScale(1, 1);

            // The tiles are drawn from the map's own pixels only: from pixel 0 at the centring
            // offset on an axis where the map is smaller than the screen.
            const int w = std::min(xres, map->mapwidth * map->mapblockwidth);
            const float h =
                std::min(viewheight, static_cast<float>(map->mapheight * map->mapblockheight));
            const int mx = std::max(0, Whole(scrlx));
            const int my = std::max(0, Whole(scrly));
            const int sy = static_cast<int>(static_cast<float>(oy) + static_cast<float>(i) * h);
            map->mapcurlyr = 0;
            map->MapDrawBGT(mx, my, ox, sy, w, static_cast<int>(h));

            drawwater(viewtop);

            // The countdown stands below the view's middle, as on the one-player screen.
            if (leveltimer > 0) {
                const int middle = viewtop + viewh / 2;
                txt_tiny.draw(Translate("StayAlive"), 320, middle + 64, 1, 1, 1, 1);
                txt_main.draw(std::to_string(Whole(std::ceil(leveltimer))), 320, middle + 96, 1, 1,
                              1, 1);
            }

            cageseen |= DrawObjects(viewtop);

            map->mapcurlyr = 2;
            map->MapDrawBGT(mx, my, ox, sy, w, static_cast<int>(h));
            map->mapcurlyr = 0;
        }
    }

    platform::SetViewport(0, 0, xres, yres);
    drawlives();
    if (cageseen) drawmap();
    if (debugmode == 1) drawdebug();

    platform::SetColor(0, 0, 0);
    platform::DrawRect(0, 0, fade * static_cast<float>(xres), static_cast<float>(yres));
    platform::SetColor(255, 255, 255);
    platform::SetOrigin(0, 0);
    return 0;
}

namespace {

// True when level y lies below every view the last drawing of the level showed (before the first
// drawing of a level: below a screen-high view at scrly).
bool BelowEveryView(float y) {
    if (viewcount == 0) return y > scrly + static_cast<float>(yres);
    for (int v = 0; v < viewcount; ++v)
        if (!(y > views[static_cast<size_t>(v)].bottom)) return false;
    return true;
}

}  // namespace

bool FallenOutOfSight(float y, int player) {
    const ShownView* own = nullptr;
    for (int v = 0; v < viewcount; ++v)
        if (player >= 0 && views[static_cast<size_t>(v)].player == player)
            own = &views[static_cast<size_t>(v)];
    if (own == nullptr) return BelowEveryView(y);
    if (!(y > own->bottom)) return false;
    for (int v = 0; v < viewcount; ++v) {
        const ShownView& view = views[static_cast<size_t>(v)];
        if (!(y < view.top) && !(y > view.bottom)) return false;
    }
    return true;
}

int drawwater(int yoffset) {
    if (map) {
        const int c0 = Whole(scrlx / kCell);
        const int r0 = Whole(scrly / kCell);
        const int f = waterframe(platform::Millisecs());
        for (int c = c0; c <= c0 + 20; ++c) {
            if (c < 0 || c > map->mapwidth) continue;
            for (int r = r0; r <= r0 + 16; ++r) {
                if (r < 0 || r > map->mapheight) continue;
                if (map->MapGetBlock(c, r).user2 != kWater) continue;
                // Above the map's top row there is open air: the surface shows.
                if (r > 0) {
                    const BLKSTR& above = map->MapGetBlock(c, r - 1);
                    if (above.user2 == kWater || above.bl != 0 || above.br != 0) continue;
                }
                spr_water.draw(Whole(static_cast<float>(c * kCell) - scrlx + 16),
                               Whole(static_cast<float>(r * kCell) - scrly - 16) + yoffset, f);
            }
        }
    }
    platform::SetBlend(platform::kBlendMask);
    return 0;
}

int waterframe(int millis) {
    const int f = (millis / 100) % kWaterFrames;
    return f < 0 ? f + kWaterFrames : f;
}

int makebubbles() {
    if (!map || map->mapwidth <= 0 || map->mapheight <= 0) return 0;
    const int c = platform::Rand(0, map->mapwidth);
    const int r = platform::Rand(0, map->mapheight - 1);
    map->mapcurlyr = 0;
    if (map->MapGetBlock(c, r).user2 != kWater) return 0;
    const BLKSTR& below = map->MapGetBlock(c, r + 1);
    if (below.user2 != kWater && below.tl == 1 && below.tr == 1 && below.bl == 1 && below.br == 1)
        typ_misc::make(kMiscBubble, c * kCell + 16, r * kCell + 16, 0, 0);
    return 0;
}

int drawdebug() {
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 2; ++p)
            platform::DrawRect(static_cast<float>(CheckpointAt(s, 0, p)) - scrlx,
                               static_cast<float>(CheckpointAt(s, 1, p)) - scrly, 2, 2);
    txt_main.draw("Debug mode on", 0, 0, 0, 0, 1, 1);
    return 0;
}

}  // namespace game
