// typ_portal: portals that release waves of enemies near the players (portal.cpp).
#pragma once

#include <memory>

#include "game/entities/entity_list.hpp"

namespace game {

struct typ_portal : std::enable_shared_from_this<typ_portal> {
    int x = 0;  // centre, level pixels
    int y = 0;
    int typ = 0;           // the actor kind it releases
    float timer = 0;       // seconds left in the current state, counted while a player is near
    int state = 0;         // 0 closed, 1 opening, 2 open, 3 closing
    int spawncounter = 0;  // enemies released during the current opening

    // Every portal of the level; portals stay until the level is cleared.
    static inline EntityList<typ_portal> list;

    // Makes a closed portal of kind typ at (x, y), appends it and returns it.
    static std::shared_ptr<typ_portal> make(int typ, int x, int y);

    int handle();
    int draw(int yoffset);
};

}  // namespace game
