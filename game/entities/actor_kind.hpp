// Small helpers shared by the actor's files: the table row of an actor kind and whole numbers
// taken from fractional ones.
#pragma once

#include <cmath>
#include <cstddef>

#include "game/core/data_tables.hpp"

namespace game::actor_kind {

// Truncates toward zero; values beyond the int range saturate and NaN gives 0.
inline int Whole(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return 2147483647;
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(value);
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
