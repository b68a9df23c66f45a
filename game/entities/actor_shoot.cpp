#include "game/entities/actor.hpp"

namespace game {

int typ_actor::armed() {
    return 0;
}
int typ_actor::handleshooting() {
    return 0;
}

}  // namespace game
