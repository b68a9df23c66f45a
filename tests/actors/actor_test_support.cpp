/*
 * Test helpers that build padded 20 x 15 level grids, overwrite rows of the actor table, and run
 * the ActorTest fixture, which sets known rows after the base level set-up and then writes and
 * starts level 1 from the grids a test gives.
 */
#include "actor_test_support.hpp"

#include <cstddef>

namespace actor_test {

std::vector<std::string> Screen(const std::vector<std::string>& bottom) {
    // Empty rows fill the top, so two given rows land at the bottom under 13 rows of '.'; the grid
    // expects at most 15 rows.
    std::vector<std::string> rows(15 - bottom.size(), std::string(20, '.'));
    for (std::string row : bottom) {
        // Pads short rows with '.' and cuts longer ones to 20 columns.
        row.resize(20, '.');
        rows.push_back(row);
    }
    return rows;
}

void SetKind(int typ, const KindRow& row) {
    auto& r = game::data_actors.at(static_cast<std::size_t>(typ));
    // Clears the row first, so every column not set below is zero.
    r = {};
    r[game::kActorSpeed] = row.speed;
    r[game::kActorWalkOffLedges] = row.walkoffledges;
    r[game::kActorBreath] = row.breath;
    r[game::kActorWeapon] = row.weapon;
    r[game::kActorMinShootDelay] = row.minshoot;
    r[game::kActorMaxShootDelay] = row.maxshoot;
    r[game::kActorVehicle] = row.vehicle;
    r[game::kActorHealth] = row.health;
    r[game::kActorFly] = row.fly;
    r[game::kActorYSpeed] = row.yspeed;
    r[game::kActorYAccel] = row.yaccel;
}

void ActorTest::SetUp() {
    LevelTest::SetUp();
    // Rows are set only when the base set-up neither skipped nor failed.
    if (IsSkipped() || HasFatalFailure()) return;
    SetKind(0, {.speed = 3, .breath = 10});
    for (int typ = 1; typ <= 8; ++typ)
        SetKind(typ, {});
    SetKind(9, {.health = 10});
    SetKind(10, {.health = 10});
}

void ActorTest::Play(const std::vector<std::string>& terrain,
                     const std::vector<std::string>& objects) {
    // An empty object list is passed on empty, not padded into a grid of '.'.
    WriteLevel(1, Screen(terrain), objects.empty() ? objects : Screen(objects));
    Start(1);
}

}  // namespace actor_test
