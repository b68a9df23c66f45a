// Small helpers shared by the actor's files: the table row of an actor kind and whole numbers
// taken from fractional ones (the game's one saturating conversion, game/core/whole.hpp).
#pragma once

#include <cmath>
#include <cstddef>

#include "game/core/data_tables.hpp"
#include "game/core/whole.hpp"

namespace game::actor_kind {

using ::game::Whole;

// A speed from a table held within +-1e30: easing from one huge speed toward the opposite one
// then stays finite (an overflow to infinity would turn into NaN the frame after).
inline float BoundedSpeed(float speed) {
    constexpr float kBound = 1e30f;
    return speed > kBound ? kBound : (speed < -kBound ? -kBound : speed);
}

// -1, 0 or +1 by comparison (-0.0 gives 0).
inline int Sign(float value) {
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Column `column` of the data_actors row of kind `typ` (a kind outside the table reads 0).
inline float Column(int typ, int column) {
    if (typ < 0 || static_cast<std::size_t>(typ) >= data_actors.size()) return 0;
    return data_actors[static_cast<std::size_t>(typ)][static_cast<std::size_t>(column)];
}

}  // namespace game::actor_kind
