// typ_vehicle: balloons and the other vehicles kiwis and enemies ride (vehicle.cpp).
#pragma once

#include <memory>

#include "game/entities/entity_list.hpp"

namespace game {

struct typ_vehicle : std::enable_shared_from_this<typ_vehicle> {
    float x = 0;  // centre, level pixels
    float y = 0;
    int typ = 0;   // row of data_vehicles (0-7) and sprite cell
    int dir = 0;   // facing: 0 left, 1 right
    int posx = 0;  // offset of the current rider's seat
    int posy = 0;
    float xspeed = 0;    // pixels per frame
    float yspeed = 0;    // pixels per frame, positive downward
    int order = 0;       // the vehicle's place in this frame's walk of the list
    int hit = 0;         // 1 from a hit until the vehicle changes or goes
    float hittimer = 0;  // seconds since the hit was first handled

    // The live vehicles, in the order they were made.
    static inline EntityList<typ_vehicle> list;

    // Makes a vehicle of kind typ centred at (x, y), appends it and returns it.
    static std::shared_ptr<typ_vehicle> make(int typ, int x, int y);

    int ontop(int px, int py);  // 1 when the point is at the top seat
    int onbot(int px, int py);  // 1 when the point is at the bottom seat (none: 0)
    int draw(int yoffset);
    int kill();             // removes the vehicle at once, releasing rider and shots
    int handle(int index);  // one frame; index is its place in the level loop's walk
    int positionactor();    // puts the rider on its seat
    int movex(float dx);    // moves with bumps; 1 for a hit that counts when fragile
    int movey(float dy);
    int vehiclehit(typ_vehicle& other);  // the hit rule of a bump between two vehicles
};

}  // namespace game
