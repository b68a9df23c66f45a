#include "game/level/collision.hpp"

namespace game {

int Collision(float, float, int) {
    return 0;
}
int wallcollide(int, float, float, int, int) {
    return 0;
}
int InCollBox(int, int, int, int, int, int) {
    return 0;
}
int onscreen(int, int, float) {
    return 0;
}
std::shared_ptr<typ_actor> findplayer(float, float) {
    return nullptr;
}

}  // namespace game
