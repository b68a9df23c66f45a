#include "game/level/level_draw.hpp"

namespace game {

int drawlevel(float) {
    return 0;
}
int drawwater(int) {
    return 0;
}
int makebubbles() {
    return 0;
}
int drawdebug() {
    return 0;
}

}  // namespace game
