#include "game/entities/portal.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/core/whole.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/object_index.hpp"
#include "game/gfx/assets.hpp"
#include "game/level/camera.hpp"
#include "game/level/collision.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

bool plain_walks = false;

bool Same(const std::weak_ptr<const typ_portal>& a, const typ_portal* b) {
    std::shared_ptr<const typ_portal> p = a.lock();
    return p && p.get() == b;
}

// Every portal's enemies, counted in one walk of the actor list. Within one frame the actor list
// changes between portal updates only by the enemies the portals release, each belonging to the
// portal that has just counted, so one count per frame serves every portal. A new count is taken
// when the first portal of the list is updated, or when a portal comes round a second time.
struct EnemyCounts {
    std::vector<std::pair<std::weak_ptr<const typ_portal>, int>> counts;
    std::vector<std::weak_ptr<const typ_portal>> visited;  // portals served since the count
    bool valid = false;

    void Recount() {
        counts.clear();
        visited.clear();
        typ_actor::list.Walk([this](const std::shared_ptr<typ_actor>& actor) {
            if (!actor->portal) return;
            for (auto& [portal, n] : counts) {
                if (Same(portal, actor->portal.get())) {
                    ++n;
                    return;
                }
            }
            counts.emplace_back(actor->portal, 1);
        });
        valid = true;
    }

    bool Visited(const typ_portal* portal) const {
        for (const auto& v : visited)
            if (Same(v, portal)) return true;
        return false;
    }

    int Serve(const typ_portal& portal) {
        const typ_portal* first = nullptr;
        typ_portal::list.Walk([&first](const std::shared_ptr<typ_portal>& p) {
            first = p.get();
            return false;
        });
        if (!valid || first == &portal || Visited(&portal)) Recount();
        visited.push_back(portal.weak_from_this());
        for (const auto& [p, n] : counts)
            if (Same(p, &portal)) return n;
        return 0;
    }
};

EnemyCounts enemy_counts;

int CountByWalk(const typ_portal& portal) {
    int n = 0;
    typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& actor) {
        if (actor->portal.get() == &portal) ++n;
    });
    return n;
}

}  // namespace

void UsePlainObjectWalks(bool plain) {
    plain_walks = plain;
    enemy_counts = EnemyCounts{};
}

bool PlainObjectWalks() {
    return plain_walks;
}

int PortalEnemies(const typ_portal& portal) {
    return plain_walks ? CountByWalk(portal) : enemy_counts.Serve(portal);
}

std::shared_ptr<typ_portal> typ_portal::make(int typ, int x, int y) {
    auto portal = std::make_shared<typ_portal>();
    portal->typ = typ;
    portal->x = x;
    portal->y = y;
    portal->timer = platform::Rnd(1.5f, 2.5f);
    return list.Append(portal);
}

int typ_portal::handle() {
    if (onscreen(x, y, 0.5f)) timer -= kFrameTime;
    const int count = PortalEnemies(*this);
    const int most = easymode ? 1 : 3;
    switch (state) {
        case 0:  // closed
            spawncounter = 0;
            if (count >= most) timer = 10;
            if (timer < 0) {
                timer = 0.5f;
                state = 1;
            }
            break;
        case 1:  // opening
            if (timer < 0) {
                timer = 1;
                state = 2;
            }
            break;
        case 2:  // open: one enemy a second while there is room
            if (timer < 0) {
                timer = 1;
                if (count < most && spawncounter < 3) {
                    typ_actor::make(typ, x, y, weak_from_this().lock(), 0, 0);
                    ++spawncounter;
                } else {
                    state = 3;
                    timer = 0.5f;
                }
            }
            break;
        case 3:  // closing
            if (timer < 0) {
                state = 0;
                timer = easymode ? 15.0f : 10.0f;
            }
            break;
        default:
            break;
    }
    return 0;
}

int typ_portal::draw(int yoffset) {
    int f = 0;
    switch (state) {
        case 1:
            f = Whole(std::floor((1 - 2 * timer) * 4));
            break;
        case 2:
            f = 3;
            break;
        case 3:
            f = Whole(std::floor(2 * timer * 4));
            break;
        default:
            return 0;  // closed: nothing to see
    }
    if (f > 3) f = 3;
    if (f < 0) f = 0;
    spr_misc.draw(ScreenX(static_cast<float>(x)), ScreenY(static_cast<float>(y), yoffset) - 16,
                  f + 4);
    return 0;
}

}  // namespace game
