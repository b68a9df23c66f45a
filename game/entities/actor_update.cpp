#include "game/entities/actor.hpp"

namespace game {

int typ_actor::kill() {
    return 0;
}
int typ_actor::handle() {
    return 0;
}

}  // namespace game
