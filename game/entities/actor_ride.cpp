#include "game/entities/actor.hpp"

namespace game {

int typ_actor::handlevehicle() {
    return 0;
}

}  // namespace game
