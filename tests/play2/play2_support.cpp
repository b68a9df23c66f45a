/*
 * Builds the small level used by the play suites, then returns the projectile and vehicle lists
 * and counts how often a sound was cued in the recorded audio.
 */
#include "play2_support.hpp"

#include "game/level/level_load.hpp"
#include "platform/headless/headless.hpp"

namespace play2_test {

void PlayTest::StartField(const std::vector<std::string>& lowest) {
    // The air rows fill the 15-row height: with two `lowest` rows there are 12 rows of air, then
    // those two, then the floor.
    std::vector<std::string> grid(14 - lowest.size(), std::string(20, '.'));
    for (std::string row : lowest) {
        row.resize(20, '.');
        grid.push_back(row);
    }
    grid.push_back(std::string(20, '#'));
    WriteLevel(1, grid);
    game::Clearlevel();  // a test may start the level again
    Start(1);
}

std::vector<std::shared_ptr<game::typ_projectile>> PlayTest::Shots() {
    return game::typ_projectile::list.Items();
}

std::vector<std::shared_ptr<game::typ_vehicle>> PlayTest::Vehicles() {
    return game::typ_vehicle::list.Items();
}

int PlayTest::Cues(int sound) {
    int n = 0;
    // Only cue events of the given sound are counted, so other kinds of audio events for that same
    // sound add nothing.
    for (const auto& e : platform::headless::AudioLog())
        if (e.kind == platform::headless::AudioEvent::kCue && e.sound == sound) ++n;
    return n;
}

}  // namespace play2_test
