#include "game/entities/actor.hpp"

namespace game {

int typ_actor::handlex() {
    return 0;
}
int typ_actor::movex(float) {
    return 0;
}
int typ_actor::handley() {
    return 0;
}
int typ_actor::movey(float) {
    return 0;
}
int typ_actor::onplatform() {
    return 0;
}
int typ_actor::pathblocked(int) {
    return 0;
}
int typ_actor::faceplayer() {
    return 0;
}

}  // namespace game
