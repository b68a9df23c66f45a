#include "game/level/level_load.hpp"

namespace game {

int loadLevel(int) {
    return 0;
}
int Clearlevel() {
    return 0;
}
int grid(int v) {
    return (v + 8) / 16 * 16;
}

}  // namespace game
