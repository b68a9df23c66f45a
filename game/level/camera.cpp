#include "game/level/camera.hpp"

namespace game {

int SnapTo(int, float, float, int, int, int) {
    return 0;
}

}  // namespace game
