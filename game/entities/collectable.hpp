// typ_collectable: items, letters and weapon pickups. The record's fields and its make, handle and
// draw come with the level code; start-up only needs the type's list.
#pragma once

#include "game/entities/entity_list.hpp"

namespace game {

struct typ_collectable {
    // The live objects of this type, in the order they were made.
    static inline EntityList<typ_collectable> list;
};

}  // namespace game
