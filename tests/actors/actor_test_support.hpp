// Shared set-up of the actor suites: a tiny level with known table rows for the kiwi and the
// enemies, so the tests do not depend on the shipped data files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/data_tables.hpp"
#include "game/entities/actor.hpp"
#include "tests/support/level_fixture.hpp"

namespace actor_test {

// Grid rows padded to a 20 x 15 map: missing rows on top and missing columns on the right are
// empty ('.').
std::vector<std::string> Screen(const std::vector<std::string>& bottom);

// One row of data_actors, set column by column.
struct KindRow {
    float speed = 1;
    float walkoffledges = 0;
    float breath = -1;
    float weapon = 0;
    float minshoot = 0;
    float maxshoot = 0;
    float vehicle = -1;
    float health = 1;
    float fly = 0;
    float yspeed = 0;
    float yaccel = 0;
};
void SetKind(int typ, const KindRow& row);

class ActorTest : public level_fixture::LevelTest {
  protected:
    // The kiwi: speed 3, breath 10, no weapon, no vehicle. Enemies 1-8: speed 1, walk off no
    // ledge, never drown, no vehicle. Bosses: health 10.
    void SetUp() override;

    // Writes level 1 from the padded grids and starts it.
    void Play(const std::vector<std::string>& terrain,
              const std::vector<std::string>& objects = {});

    // Runs frames until done() holds (at most limit); true when it did.
    bool Until(const std::function<bool()>& done, int limit = 600) { return RunUntil(done, limit); }
};

// The centre of cell (column, row) in level pixels.
inline int CellX(int column) {
    return column * 32 + 16;
}
inline int CellY(int row) {
    return row * 32 + 16;
}

}  // namespace actor_test
