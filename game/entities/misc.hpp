// typ_misc: cages, friends, the UFO, elevators, stop markers and effects (misc.cpp).
#pragma once

#include <memory>

#include "game/entities/entity_list.hpp"

namespace game {

// Kinds of misc objects (typ_misc::typ).
enum MiscKind : int {
    kMiscCage = 0,
    kMiscFriend = 1,
    kMiscUfo = 2,
    kMiscElevator = 3,
    kMiscStopMarker = 4,
    kMiscExplosion = 5,
    kMiscOneUpText = 6,
    kMiscOneUpSpark = 7,
    kMiscBubble = 8,
};

struct typ_misc {
    float x = 0;  // centre, level pixels
    float y = 0;
    int typ = 0;       // kind (MiscKind)
    float xspeed = 0;  // pixels per frame (elevators, sparks)
    float yspeed = 0;  // pixels per frame, positive downward
    float flag1 = 0;   // cage: 1 once opened; friend: 1 once the UFO beams it up
    float frame = 0;   // animation frame, age in frames (one-up text) or accessory (friend)
    int health = 0;    // unused; 0
    int reload = 0;    // unused; 0
    int subtyp = 0;    // elevator axis (0 up and down, 1 sideways); spark direction 0-7

    // The live misc objects, in the order they were made.
    static inline EntityList<typ_misc> list;

    // Makes a misc object with its kind's start values, appends it and returns it.
    static std::shared_ptr<typ_misc> make(int typ, int x, int y, int frame, int subtyp);

    int draw(int yoffset);
    int handle();  // may take this object (or, for the UFO, friends) out of the list
};

}  // namespace game
