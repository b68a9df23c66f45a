// A kiwi's contacts: deadly enemies, cages, items and boarding vehicles.
#include "game/core/data_tables.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/actor_kind.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/vehicle.hpp"
#include "game/level/collision.hpp"
#include "game/sound/sound.hpp"

namespace game {

namespace {

// 1 when an object centred at (ox, oy) lies within box `half` of the point (px, py).
int Near(int px, int py, float ox, float oy, int half) {
    return InCollBox(px, py, Whole(ox), Whole(oy), half, -1);
}

}  // namespace

int typ_actor::ActorCollision() {
    if (typ != 0) return 0;
    const int px = Whole(x);
    const int py = Whole(y);

    // Deadly enemies; the other contacts are still made by a kiwi that has just died.
    typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& a) {
        if (a->typ != 0 && a->health > 0 && Near(px, py, a->x, a->y, 28) != 0 &&
            actor_kind::Column(a->typ, kActorDeadly) == 1)
            kill();
    });

    typ_misc::list.Walk([&](const std::shared_ptr<typ_misc>& m) {
        if (m->typ == kMiscCage && Near(px, py, m->x, m->y, 32) != 0 && m->flag1 == 0) {
            typ_sound::make(snd_cage, 1);
            m->flag1 = 1;
        }
    });

    typ_collectable::list.Walk([&](const std::shared_ptr<typ_collectable>& c) {
        if (Near(px, py, c->x, c->y, 32) != 0) c->get(*this);
    });

    // Boarding, on foot only. The bar on boarding lifts in a frame with no vehicle near, and in
    // every frame of riding.
    bool nearvehicle = false;
    if (!vehicle) {
        typ_vehicle::list.Walk([&](const std::shared_ptr<typ_vehicle>& v) {
            if (Near(px, py, v->x, v->y, 48) != 0) nearvehicle = true;
            if (vehicleoff != 0) return;
            const bool top = v->ontop(px, py) != 0;
            const bool bot = v->onbot(px, py) != 0;
            if (!top && !bot) return;
            typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& rider) {
                if (rider->vehicle != v) return;
                rider->vehicle.reset();
                rider->vehicleoff = 1;
                if (rider->typ != typ) rider->kill();
            });
            vehicle = v;
            const auto& row = data_vehicles[static_cast<std::size_t>(v->typ)];
            if (top) {
                v->posx = Whole(row[kVehicleTopX]);
                v->posy = Whole(row[kVehicleTopY]);
            }
            if (bot) {
                v->posx = Whole(row[kVehicleBotX]);
                v->posy = Whole(row[kVehicleBotY]);
            }
            xspeed = 0;
            yspeed = 0;
            typ_sound::make(snd_balloonon, 1);
        });
    }
    if (!nearvehicle) vehicleoff = 0;
    return 0;
}

}  // namespace game
