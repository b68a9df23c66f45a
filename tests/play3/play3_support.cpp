/*
 * Helpers for the object suites: they load content sounds by path, count cue and stop events in
 * the headless audio log, and place kiwis straight into the actor list. A fixture resets the
 * headless backend and the game state around each test.
 */
#include "play3_support.hpp"

#include <cstdlib>
#include <filesystem>

#include "game/core/reset.hpp"
#include "platform/platform.hpp"

namespace play3_test {

namespace hl = platform::headless;

int LoadContentSound(const std::string& name) {
    // Without GLIMMERFEN_SOURCE_DIR, the path is taken relative to the working directory.
    const char* root = std::getenv("GLIMMERFEN_SOURCE_DIR");
    std::filesystem::path path =
        std::filesystem::path(root ? root : ".") / "content/media/sounds" / (name + ".ogg");
    return platform::LoadSound(path.string(), false);
}

namespace {
int CountEvents(hl::AudioEvent::Kind kind, int sound) {
    int n = 0;
    for (const hl::AudioEvent& e : hl::AudioLog())
        if (e.kind == kind && e.sound == sound) ++n;
    return n;
}
}  // namespace

int Cues(int sound) {
    return CountEvents(hl::AudioEvent::kCue, sound);
}
int Stops(int sound) {
    return CountEvents(hl::AudioEvent::kStop, sound);
}

std::shared_ptr<game::typ_actor> PlaceKiwi(float x, float y, int p) {
    auto kiwi = game::typ_actor::list.Make();
    kiwi->typ = 0;
    kiwi->x = x;
    kiwi->y = y;
    kiwi->playernum = p;
    kiwi->health = 1;
    return kiwi;
}

// The backend is reset before the game state. If platform::Init fails, the ASSERT ends SetUp and
// the test body does not run.
void ObjectsTest::SetUp() {
    hl::Reset();
    game::ResetGameState();
    ASSERT_TRUE(platform::Init());
}

void ObjectsTest::TearDown() {
    game::ResetGameState();
    platform::Shutdown();
}

}  // namespace play3_test
