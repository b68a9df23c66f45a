#include "game/menus/menus.hpp"

namespace game {

// Until the pause menu exists, Escape during play quits to the title.
int gamemenu() {
    return 3;
}
int levelmenu() {
    return 1;
}

}  // namespace game
