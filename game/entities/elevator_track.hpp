// The rule by which an elevator turns round, shared by the elevators (misc.cpp) and the level
// compiler's check for elevators that could never move (tools/levelc). Header only.
#pragma once

#include "game/core/whole.hpp"

namespace game {

// Half-height of the box round a stop marker or an elevator in which an elevator turns.
inline constexpr int kElevatorTurnHalfHeight = 32;

// Half-width of that box round a stop marker (misc kind 4, `marker` true) or an elevator.
inline constexpr int ElevatorTurnHalfWidth(bool marker) {
    return marker ? 32 : 48;
}

// The point an elevator at (x, y) tests against the other elevators and the stop markers: 16
// pixels ahead of its centre while it moves sideways, else 4 pixels ahead plus 8 down.
inline void ElevatorProbe(float x, float y, float xspeed, float yspeed, int& px, int& py) {
    auto sign = [](float v) -> float { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); };
    if (xspeed != 0) {
        px = Whole(x + 16 * sign(xspeed));
        py = Whole(y);
    } else {
        px = Whole(x);
        py = Whole(y + 4 * sign(yspeed) + 8);
    }
}

// True when (px, py) lies strictly inside the turning box round an object at (ox, oy).
inline bool InElevatorTurnBox(int px, int py, int ox, int oy, bool marker) {
    const int hw = ElevatorTurnHalfWidth(marker);
    const int hh = kElevatorTurnHalfHeight;
    return px > ox - hw && px < ox + hw && py > oy - hh && py < oy + hh;
}

}  // namespace game
