/*
 * Builds actors and holds two small helpers. make fills a typ_actor from its kind's data_actors
 * row: health, weapon, a random first shot delay, then either breath under water or the right to a
 * vehicle. It then picks the sprite strip by kind, appends the actor to the list and only after
 * that makes its vehicle.
 */
#include <cstddef>

#include "game/core/data_tables.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/actor_kind.hpp"
#include "game/entities/vehicle.hpp"
#include "game/gfx/assets.hpp"
#include "game/level/collision.hpp"
#include "game/level/level_loop.hpp"
#include "platform/platform.hpp"

namespace game {

using actor_kind::Column;
using actor_kind::Whole;

namespace {

// Weapons and vehicle kinds are rows 0-7 of their tables.
constexpr int kTableRows = 8;

// Also rejects a table value such as -1 or 8, which then falls back to row 0 (unarmed) or to no
// vehicle.
bool InTable(int row) {
    return row >= 0 && row < kTableRows;
}

}  // namespace

std::shared_ptr<typ_actor> typ_actor::make(int typ, int x, int y,
                                           std::shared_ptr<typ_portal> portal, int novehicle,
                                           int playernum) {
    auto a = std::make_shared<typ_actor>();
    a->x = static_cast<float>(x);
    a->y = static_cast<float>(y);
    a->targetx = a->x;
    a->targety = a->y;
    a->typ = typ;
    a->ydir = 1;
    a->playernum = playernum;

    a->health = Whole(Column(typ, kActorHealth));
    // Health 0 means dying, so a kind with no health in the table (or outside it, read as 0) still
    // starts alive with 1.
    if (a->health == 0) a->health = 1;
    a->portal = std::move(portal);
    a->weapon = Whole(Column(typ, kActorWeapon));
    if (!InTable(a->weapon)) a->weapon = 0;
    // The first shooting delay, in frames; easy mode leaves this one alone.
    a->shootdelay = Whole(
        platform::Rnd(Column(typ, kActorMinShootDelay), Column(typ, kActorMaxShootDelay)) * 60.0f);

    // An actor made in the air starts in its kind's vehicle, when the kind has a usable one.
    const float vehiclecolumn = Column(typ, kActorVehicle);
    const int vehiclekind = Whole(vehiclecolumn);
    bool gotvehicle = false;
    if (a->inwater()) {
        a->breath = Column(typ, kActorBreath);
    } else {
        // A vehicle requires no floor under the actor by wallcollide side 3, a column other than
        // -1, a row 0-7, a non-boss kind and novehicle 0.
        gotvehicle = wallcollide(3, a->x, a->y, kCollideQuarter, 0) == 0 &&
                     vehiclecolumn != -1.0f && InTable(vehiclekind) && typ < 9 && novehicle == 0;
    }

    if (typ != 0) {
        a->sprite = &spr_enemies;
        a->dir = platform::Rand(0, 1);
        a->faceplayer();
    } else {
        a->sprite = &spr_rezo;
        // The checkpoint records whether the kiwi starts in a vehicle (1) or on foot (0).
        savecheckpoint(x, y, gotvehicle ? 1 : 0, 0, playernum);
        a->invincible = 3.0f;
        a->dir = 1;
        if (playernum >= 0 && playernum < static_cast<int>(tscrlx.size())) {
            tscrlx[static_cast<std::size_t>(playernum)] = a->x;
            tscrly[static_cast<std::size_t>(playernum)] = a->y;
        }
    }
    // Water enemies and bosses replace the enemy strip chosen above.
    if (typ == 7 || typ == 8) a->sprite = &spr_waterenemies;
    if (typ == 9 || typ == 10) {
        a->sprite = &spr_bosses;
        a->dir = 0;
    }

    list.Append(a);

    if (gotvehicle) {
        a->vehicle = typ_vehicle::make(vehiclekind, x, y);
        if (a->vehicle) {
            const auto& seat = data_vehicles[static_cast<std::size_t>(vehiclekind)];
            // The rider starts on the vehicle's top seat; positionactor is called only after posx
            // and posy are set.
            a->vehicle->posx = Whole(seat[kVehicleTopX]);
            a->vehicle->posy = Whole(seat[kVehicleTopY]);
            a->vehicle->positionactor();
        }
    }
    return a;
}

int typ_actor::Flipactor() {
    walkingdir = walkingdir == 0 ? 1 : 0;
    return 0;
}

int typ_actor::inwater() {
    return Collision(x, y, kCollideWater) != 0 ? 1 : 0;
}

}  // namespace game
