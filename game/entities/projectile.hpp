// typ_projectile: shots in flight (projectile.cpp).
#pragma once

#include <memory>

#include "game/entities/entity_list.hpp"

namespace game {

struct typ_actor;
struct typ_vehicle;

struct typ_projectile {
    float x = 0;  // centre, level pixels
    float y = 0;
    int typ = 0;       // weapon: row of data_weapons (0-7)
    float xspeed = 0;  // pixels per frame
    float yspeed = 0;  // pixels per frame, positive downward
    int owner = 0;     // kind of the shooter: 0 a kiwi, 1-10 an enemy or boss
    std::shared_ptr<typ_vehicle> ownervehicle;  // the shooter's vehicle, never hit by this shot

    // The live shots, in the order they were made.
    static inline EntityList<typ_projectile> list;

    // Fires weapon `weapon` from the shooter: appends a shot and plays the weapon's sound.
    static std::shared_ptr<typ_projectile> Make(typ_actor& shooter, int weapon);

    int Handle();  // one frame: move, accelerate, hit, end
    int draw(int yoffset);
    int kill();  // ends the shot (an explosive one explodes) and removes it
};

}  // namespace game
