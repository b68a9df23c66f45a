// Vehicles: drifting, falling, bumping, bursting or changing when hit, and carrying their rider.
#include "game/entities/vehicle.hpp"

#include <cstdint>

#include "game/core/data_tables.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/actor_kind.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/projectile.hpp"
#include "game/gfx/assets.hpp"
#include "game/level/camera.hpp"
#include "game/level/collision.hpp"
#include "game/sound/sound.hpp"
#include "platform/platform.hpp"

namespace game {

namespace {

using actor_kind::Sign;

// A column of the vehicle kind's row.
float Column(int typ, int column) {
    if (typ < 0 || typ >= static_cast<int>(data_vehicles.size())) return 0;
    return data_vehicles[static_cast<std::size_t>(typ)][static_cast<std::size_t>(column)];
}

// The first listed actor that rides `vehicle`, or none.
std::shared_ptr<typ_actor> FirstRider(const typ_vehicle* vehicle) {
    std::shared_ptr<typ_actor> rider;
    typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& a) {
        if (a->vehicle.get() != vehicle) return true;
        rider = a;
        return false;
    });
    return rider;
}

// Puts the rider on the vehicle's current seat, mirrored with the vehicle's facing.
void PutOnSeat(const typ_vehicle& v, typ_actor& rider) {
    rider.x = v.x + static_cast<float>(v.posx) * (v.dir == 1 ? 1.0f : -1.0f);
    rider.y = v.y + static_cast<float>(v.posy);
}

// The other listed vehicle that a move of this one by (dx, dy) runs into, or none: within 32
// pixels of the new position and ahead along the move.
std::shared_ptr<typ_vehicle> BumpedVehicle(const typ_vehicle& self, float dx, float dy) {
    std::shared_ptr<typ_vehicle> bumped;
    typ_vehicle::list.Walk([&](const std::shared_ptr<typ_vehicle>& s) {
        if (s.get() == &self) return true;
        const bool ahead =
            dx != 0 ? Sign(dx) == Sign(s->x - self.x) : Sign(dy) == Sign(s->y - self.y);
        if (!ahead || InCollBox(Whole(self.x + dx), Whole(self.y + dy), Whole(s->x), Whole(s->y),
                                32, -1) == 0)
            return true;
        bumped = s;
        return false;
    });
    return bumped;
}

}  // namespace

std::shared_ptr<typ_vehicle> typ_vehicle::make(int typ, int x, int y) {
    auto v = std::make_shared<typ_vehicle>();
    v->x = static_cast<float>(x);
    v->y = static_cast<float>(y);
    v->typ = typ;
    return list.Append(v);
}

int typ_vehicle::ontop(int px, int py) {
    const float s = dir == 1 ? 1.0f : -1.0f;
    return InCollBox(px, py, Whole(x + Column(typ, kVehicleTopX) * s),
                     Whole(y + Column(typ, kVehicleTopY)), 16, -1);
}

int typ_vehicle::onbot(int px, int py) {
    if (Column(typ, kVehicleBot) == 0) return 0;
    const float s = dir == 1 ? 1.0f : -1.0f;
    return InCollBox(px, py, Whole(x + Column(typ, kVehicleBotX) * s),
                     Whole(y + Column(typ, kVehicleBotY)), 16, -1);
}

int typ_vehicle::draw(int yoffset) {
    platform::SetScale(static_cast<float>(1 - 2 * dir), 1);
    spr_vehicles.draw(ScreenX(x), ScreenY(y, yoffset), typ + 8 * hit);
    platform::SetScale(1, 1);
    return 0;
}

int typ_vehicle::kill() {
    typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& a) {
        if (a->vehicle.get() == this) a->vehicle.reset();
    });
    typ_projectile::list.Walk([&](const std::shared_ptr<typ_projectile>& p) {
        if (p->ownervehicle.get() == this) p->ownervehicle.reset();
    });
    list.Remove(this);
    return 0;
}

int typ_vehicle::handle(int index) {
    order = index;
    if (hit == 1) {
        if (hittimer == 0) {
            const float effect = Column(typ, kVehicleExplosion);
            if (effect == 0) {
                typ_sound::make(snd_balloonpop, 1);
            } else if (effect == 1) {
                typ_misc::make(kMiscExplosion, Whole(x), Whole(y), 0, 0);
            } else if (effect == 2) {
                for (int k = 0; k < 3; ++k)
                    typ_misc::make(kMiscExplosion, Whole(x - 32 + 32.0f * k), Whole(y), 0, 0);
            }
        }
        hittimer += 1.0f / 60.0f;
        if (hittimer > 0.25f) {
            // -1 removes the vehicle; so does any kind the table has no row for.
            const float changeto = Column(typ, kVehicleChangeTo);
            if (changeto > -1.0f && changeto < static_cast<float>(data_vehicles.size())) {
                typ = Whole(changeto);
                hit = 0;
                hittimer = 0;
            } else {
                kill();  // the rest of this frame still runs once for the removed vehicle
            }
        }
    }

    // The rider is looked up once per frame, here, after the hit: bursting releases the rider,
    // and nothing below changes who rides, so the fall, the drag and every placing on the seat
    // see the same rider as a fresh look would.
    const std::shared_ptr<typ_actor> rider = FirstRider(this);
    const bool falls = Column(typ, kVehicleFall) == 1;
    if (falls && !rider) yspeed += gravity / 2;
    if (!(falls && rider)) {
        xspeed -= xspeed * 0.02f;
        yspeed -= yspeed * 0.02f;
    }
    const bool fragile = Column(typ, kVehicleFragile) == 1;
    const auto seat = [&] {
        if (rider) PutOnSeat(*this, *rider);
    };
    seat();
    if (movex(xspeed) == 1 && fragile) hit = 1;
    seat();
    if (movey(yspeed) != 0 && fragile) hit = 1;
    seat();
    // Dropped out through the bottom of the map, where nothing can reach it: gone, as a shot. A
    // ridden one stays: its rider may still steer it back, and dies by its own rule once its own
    // centre has left the map, which leaves the vehicle riderless.
    if (!rider && BelowMap(y)) return kill();

    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (Collision(x - 8 + 4.0f * i, y - 8 + 4.0f * j, kCollideDeadly) != 0) {
                hit = 1;
                return 0;
            }
        }
    }
    return 0;
}

int typ_vehicle::positionactor() {
    const std::shared_ptr<typ_actor> rider = FirstRider(this);
    if (rider) PutOnSeat(*this, *rider);
    return 0;
}

int typ_vehicle::movex(float dx) {
    if (dx == 0) return 0;
    if (const auto s = BumpedVehicle(*this, dx, 0)) {
        std::swap(xspeed, s->xspeed);
        vehiclehit(*s);
        return 0;
    }
    const int side = dx > 0 ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        if (wallcollide(side, x + dx, y + static_cast<float>(posy * i), kCollideQuarter, 1) != 0) {
            xspeed = -xspeed / 2;
            // In 64 bits: the block after the last one of the int range lies beyond it.
            x = static_cast<float>(int64_t{16} * (Whole(x + dx) / 16) + (dx > 0 ? 0 : 16));
            return 1;
        }
    }
    x += dx;
    return 0;
}

int typ_vehicle::movey(float dy) {
    if (dy == 0) return 0;
    if (const auto s = BumpedVehicle(*this, 0, dy)) {
        std::swap(yspeed, s->yspeed);
        vehiclehit(*s);
        return 0;
    }
    const int side = dy > 0 ? 3 : 2;
    for (int i = 0; i < 2; ++i) {
        if (wallcollide(side, x, y + static_cast<float>(posy * i) + dy, kCollideQuarter, 1) != 0) {
            yspeed = -yspeed / 2;
            // A floor (or water) only bounces; a ceiling counts as a hit.
            if (dy > 0) {
                y = static_cast<float>(16 * (Whole(y + dy) / 16));
                return 0;
            }
            y = static_cast<float>(int64_t{16} * (Whole(y + dy) / 16) + 16);
            return 1;
        }
    }
    y += dy;
    return 0;
}

int typ_vehicle::vehiclehit(typ_vehicle& other) {
    if (Column(typ, kVehicleFragile) == 1) other.hit = 1;
    if (Column(other.typ, kVehicleFragile) == 1) hit = 1;
    return 0;
}

}  // namespace game
