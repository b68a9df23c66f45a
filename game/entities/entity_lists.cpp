/*
 * Empties the seven entity lists one after another by calling Clear on each; Clear also works
 * during a walk, so this may run while a list is being walked.
 */
#include "game/entities/entity_lists.hpp"

#include "game/entities/actor.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/portal.hpp"
#include "game/entities/projectile.hpp"
#include "game/entities/vehicle.hpp"
#include "game/sound/sound.hpp"

namespace game {

void ClearEntityLists() {
    typ_misc::list.Clear();
    typ_portal::list.Clear();
    typ_actor::list.Clear();
    typ_projectile::list.Clear();
    typ_vehicle::list.Clear();
    typ_collectable::list.Clear();
    typ_sound::list.Clear();
}

}  // namespace game
