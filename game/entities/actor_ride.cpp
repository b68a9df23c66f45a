// Riding: the engine sound, a kiwi steering its vehicle or jumping off, and an enemy rider
// steering toward the nearest kiwi.
#include <cmath>

#include "game/core/data_tables.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/actor_kind.hpp"
#include "game/entities/vehicle.hpp"
#include "game/input/controls.hpp"
#include "game/level/collision.hpp"
#include "game/level/level_loop.hpp"
#include "game/sound/sound.hpp"

namespace game {

namespace {

float Sign(float value) {
    return static_cast<float>(actor_kind::Sign(value));
}

}  // namespace

int typ_actor::handlevehicle() {
    const std::shared_ptr<typ_vehicle> v = vehicle;  // jumping off lets go of it
    if (v->typ < 0 || v->typ >= static_cast<int>(data_vehicles.size())) return 0;
    const auto kind = static_cast<std::size_t>(v->typ);
    typ_sound::make(snd_vehicles[kind], 0);

    float sx = 0;
    float sy = 0;
    if (typ == 0) {
        updatecheckpoint(Whole(x), Whole(y), 1, playernum);
        if (controljump(playernum) == 2) {
            vehicle.reset();
            vehicleoff = 1;
            yspeed = controly(playernum) >= 0 ? -jump : 0;  // down held: drop off from rest
            return 0;
        }
        sx = controlx(playernum);
        sy = -controly(playernum);
        if (std::fabs(sx) < 0.2f) sx = 0;
        if (std::fabs(sy) < 0.2f) sy = 0;
    } else if (const std::shared_ptr<typ_actor> target = findplayer(x, y)) {
        sx = 0.75f * Sign(target->x - x);
        sy = 0.75f * Sign(target->y - y);
        if (easymode != 0) {
            sx *= 0.75f;
            sy *= 0.75f;
        }
    }

    if (sx < 0) dir = 0;
    if (sx > 0) dir = 1;
    v->dir = dir;
    const auto& row = data_vehicles[kind];
    v->xspeed += (sx * actor_kind::BoundedSpeed(row[kVehicleXSpeed]) - v->xspeed) * 0.015f;
    v->yspeed += (sy * actor_kind::BoundedSpeed(row[kVehicleYSpeed]) - v->yspeed) * 0.015f;
    return 0;
}

}  // namespace game
