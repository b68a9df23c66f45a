#include "game/entities/collectable.hpp"

namespace game {

std::shared_ptr<typ_collectable> typ_collectable::make(int, int, int) {
    return nullptr;
}
int typ_collectable::draw(int) {
    return 0;
}
int typ_collectable::get(typ_actor&) {
    return 0;
}
int xtralife() {
    return 0;
}

}  // namespace game
