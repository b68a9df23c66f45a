#include "game/menus/menus.hpp"

namespace game {

int options() {
    return 0;
}
int playercontrols(int) {
    return 0;
}
std::string keytostring(int) {
    return "";
}

}  // namespace game
