// Cheaper lookups behind the portals, the elevators and the player lookups, private to
// portal.cpp, misc.cpp and collision.cpp: every portal's enemies counted in one walk of the actor
// list per frame, a side list of the elevators and stop markers, and the kiwis picked out of the
// actor list (onscreen, findplayer, KiwiOf). Tests switch back to the plain walks and compare the
// results.
#pragma once

namespace game {

struct typ_portal;

// The enemies in typ_actor::list that belong to `portal` (dying ones included), by one walk of
// the actor list for all portals, made again at the first portal handled in a frame.
int PortalEnemies(const typ_portal& portal);

// When true, portals count their enemies, elevators look for obstacles and the player lookups
// look for kiwis by walking the whole actor and misc lists each time, as the lists stand. For
// tests only; false by default.
void UsePlainObjectWalks(bool plain);
bool PlainObjectWalks();

}  // namespace game
