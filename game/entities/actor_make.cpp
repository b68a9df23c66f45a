#include "game/entities/actor.hpp"

namespace game {

std::shared_ptr<typ_actor> typ_actor::make(int, int, int, std::shared_ptr<typ_portal>, int, int) {
    return nullptr;
}
int typ_actor::Flipactor() {
    return 0;
}
int typ_actor::inwater() {
    return 0;
}

}  // namespace game
