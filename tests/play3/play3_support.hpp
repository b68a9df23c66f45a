// Set-up shared by the suites of the level's objects: a fresh headless backend and game state,
// and helpers to place objects and read what was played.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/entities/actor.hpp"
#include "platform/headless/headless.hpp"

namespace play3_test {

// A sound effect of the game's content (media/sounds/<name>.ogg), loaded; 0 when missing.
int LoadContentSound(const std::string& name);
// Times a sound was cued (started) since the audio log was cleared.
int Cues(int sound);
// Times any channel playing this sound was stopped since the audio log was cleared.
int Stops(int sound);

// A listed kiwi of player p at (x, y), put straight into the actor list.
std::shared_ptr<game::typ_actor> PlaceKiwi(float x, float y, int p = 0);

// Each test starts from the headless backend and the game's globals at their starting values.
class ObjectsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace play3_test
