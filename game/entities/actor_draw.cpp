#include "game/entities/actor.hpp"

namespace game {

int typ_actor::selectframe() {
    return 0;
}
int typ_actor::draw(int) {
    return 0;
}

}  // namespace game
