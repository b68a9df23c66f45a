#include "game/entities/vehicle.hpp"

namespace game {

std::shared_ptr<typ_vehicle> typ_vehicle::make(int, int, int) {
    return nullptr;
}
int typ_vehicle::ontop(int, int) {
    return 0;
}
int typ_vehicle::onbot(int, int) {
    return 0;
}
int typ_vehicle::draw(int) {
    return 0;
}
int typ_vehicle::kill() {
    return 0;
}
int typ_vehicle::handle(int) {
    return 0;
}
int typ_vehicle::positionactor() {
    return 0;
}
int typ_vehicle::movex(float) {
    return 0;
}
int typ_vehicle::movey(float) {
    return 0;
}
int typ_vehicle::vehiclehit(typ_vehicle&) {
    return 0;
}

}  // namespace game
