#include "game/entities/portal.hpp"

namespace game {

std::shared_ptr<typ_portal> typ_portal::make(int, int, int) {
    return nullptr;
}
int typ_portal::handle() {
    return 0;
}
int typ_portal::draw(int) {
    return 0;
}

}  // namespace game
