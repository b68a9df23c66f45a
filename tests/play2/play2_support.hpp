// Shared set-up of the play suites: a 20 x 15 level of open air over a floor, the objects of
// the lowest rows given by the test, and small readers of the entity lists.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/entities/actor.hpp"
#include "game/entities/projectile.hpp"
#include "game/entities/vehicle.hpp"
#include "tests/support/level_fixture.hpp"

namespace play2_test {

// Centre of cell (column, row) of a 32-pixel grid.
inline int CellCentre(int cell) {
    return cell * 32 + 16;
}

class PlayTest : public level_fixture::LevelTest {
  protected:
    // Writes and starts level 1: 14 rows of air over a solid floor; `lowest` are the rows just
    // above the floor (the last one standing on it), padded with air to 20 columns.
    void StartField(const std::vector<std::string>& lowest);

    // Shots in the list, in order.
    static std::vector<std::shared_ptr<game::typ_projectile>> Shots();
    // Vehicles in the list, in order.
    static std::vector<std::shared_ptr<game::typ_vehicle>> Vehicles();
    // Cues of a sound in the recorded audio.
    static int Cues(int sound);
};

}  // namespace play2_test
