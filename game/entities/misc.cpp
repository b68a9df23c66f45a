#include "game/entities/misc.hpp"

namespace game {

std::shared_ptr<typ_misc> typ_misc::make(int, int, int, int, int) {
    return nullptr;
}
int typ_misc::draw(int) {
    return 0;
}
int typ_misc::handle() {
    return 0;
}

}  // namespace game
