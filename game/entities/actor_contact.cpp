#include "game/entities/actor.hpp"

namespace game {

int typ_actor::ActorCollision() {
    return 0;
}

}  // namespace game
