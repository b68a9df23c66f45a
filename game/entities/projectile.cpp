#include "game/entities/projectile.hpp"

namespace game {

std::shared_ptr<typ_projectile> typ_projectile::Make(typ_actor&, int) {
    return nullptr;
}
int typ_projectile::Handle() {
    return 0;
}
int typ_projectile::draw(int) {
    return 0;
}
int typ_projectile::kill() {
    return 0;
}

}  // namespace game
