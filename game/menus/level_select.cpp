#include "game/menus/menus.hpp"

namespace game {

int selectlevel(int level) {
    return level;
}

}  // namespace game
