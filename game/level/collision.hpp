// Position tests against the tile map and between objects.
#pragma once

#include <memory>

namespace game {

struct typ_actor;

// Kinds of Collision tests.
enum CollisionKind : int {
    kCollideSolid = 0,    // a whole solid block (walls, ceilings)
    kCollideQuarter = 1,  // a solid quarter (floors)
    kCollideDeadly = 2,
    kCollideWater = 3,
};

// 1 when the map point (x, y) is of the given kind on layer 0 (sets mapcurlyr to 0).
int Collision(float x, float y, int kind);
// True when level y lies below the map's last row (nothing is solid there).
bool BelowMap(float y);
// Probes three points of one side (0 left, 1 right, 2 up, 3 down) of an object centred at (x, y);
// water 1 adds water probes below. 1 as soon as a probe hits.
int wallcollide(int side, float x, float y, int kind, int water);
// 1 when (px, py) lies strictly inside the box centred at (bx, by); halfheight -1 = halfwidth.
int InCollBox(int px, int py, int bx, int by, int halfwidth, int halfheight);
// 1 when (x, y) is near a player's view (margin 0.5 for most objects, 1.0 for shots).
int onscreen(int x, int y, float margin);
// The nearest listed kiwi to (x, y), or none.
std::shared_ptr<typ_actor> findplayer(float x, float y);
// The first kiwi of player `player` (0 or 1) in the actor list, or none.
std::shared_ptr<typ_actor> KiwiOf(int player);

}  // namespace game
