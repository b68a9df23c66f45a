#include "game/level/hud.hpp"

namespace game {

void drawlives() {}
void drawmap() {}

}  // namespace game
