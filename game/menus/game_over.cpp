#include "game/menus/menus.hpp"

namespace game {

int gameover(int) {
    return 0;
}
int endgame() {
    return 0;
}

}  // namespace game
