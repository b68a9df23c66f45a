// The seven entity lists of the game taken together.
#pragma once

namespace game {

// Empties the lists of misc objects, portals, actors, projectiles, vehicles, collectables and
// playing sound effects, in that order.
void ClearEntityLists();

}  // namespace game
