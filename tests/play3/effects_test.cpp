// Misc objects that need no level around them: cages opening, explosions, the one-up text and
// the sparks' start.
#include "game/entities/misc.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "game/sound/sound.hpp"
#include "play3_support.hpp"

namespace {

using game::typ_misc;
using play3_test::ObjectsTest;

// Updates the object until it leaves the list; returns the number of updates (at most limit).
int UpdatesUntilGone(const std::shared_ptr<typ_misc>& m, int limit = 10000) {
    // Counting starts at 1, so the update that removes the object is included. Returning -1 means
    // it was still listed after limit updates.
    for (int n = 1; n <= limit; ++n) {
        m->handle();
        if (!typ_misc::list.Contains(m.get())) return n;
    }
    return -1;
}

using Effects = ObjectsTest;

TEST_F(Effects, AnExplosionShowsSixFramesAndEndsOnItsThirtySeventhUpdate) {
    game::snd_explosion = play3_test::LoadContentSound("explosion");
    platform::headless::ClearAudioLog();
    auto boom = typ_misc::make(game::kMiscExplosion, 10, 10, 0, 0);
    auto again = typ_misc::make(game::kMiscExplosion, 50, 10, 0, 0);
    EXPECT_EQ(play3_test::Cues(game::snd_explosion), 2);
    // Two cues and one stop: the second explosion stops the first one's sound and starts it again.
    EXPECT_EQ(play3_test::Stops(game::snd_explosion), 1) << "a new explosion restarts the sound";
    std::vector<int> seen(6, 0);
    int updates = 0;
    // The cap of 100 ends the loop even if the explosion never leaves the list.
    while (typ_misc::list.Contains(boom.get()) && updates < 100) {
        // The frame is read before each update. seen holds six counters, so frames are expected to
        // stay between 0 and 5.
        ++seen[static_cast<size_t>(boom->frame)];
        boom->handle();
        ++updates;
    }
    EXPECT_EQ(updates, 37);
    for (int f = 0; f < 6; ++f)
        EXPECT_GT(seen[static_cast<size_t>(f)], 0) << f;
}

TEST_F(Effects, TheOneUpTextRisesForOneHundredAndTwentyOneUpdates) {
    auto text = typ_misc::make(game::kMiscOneUpText, 0, 500, 0, 0);
    EXPECT_EQ(UpdatesUntilGone(text), 121);
    // 500 minus 379 is 121, one pixel up per update.
    EXPECT_EQ(text->y, 379);
}

TEST_F(Effects, AnOpenedCageShowsEachFrameOnceThenTwoAndThreeInTurn) {
    auto cage = typ_misc::make(game::kMiscCage, 0, 0, 0, 0);
    for (int n = 0; n < 50; ++n)
        cage->handle();
    // With flag1 still 0 the cage never advances.
    EXPECT_EQ(cage->frame, 0) << "a closed cage stays shut";
    cage->flag1 = 1;
    std::vector<int> frames;
    for (int n = 0; n < 120; ++n) {
        cage->handle();  // the frame drawn after each update
        frames.push_back(static_cast<int>(cage->frame));
    }
    // Runs of equal frames, in order.
    std::vector<std::pair<int, int>> runs;
    for (int f : frames) {
        // A new run starts whenever the frame differs from the last run's frame.
        if (runs.empty() || runs.back().first != f) runs.emplace_back(f, 0);
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 6u);
    // After opening: 9 updates on frame 0, 10 on 1, 11 on 2 and 10 on 3. From run 4 on, frames 2
    // and 3 alternate, with even-indexed runs on 2.
    EXPECT_EQ(runs[0], std::make_pair(0, 9));
    EXPECT_EQ(runs[1], std::make_pair(1, 10));
    EXPECT_EQ(runs[2], std::make_pair(2, 11));
    EXPECT_EQ(runs[3], std::make_pair(3, 10));
    for (size_t i = 4; i < runs.size(); ++i)
        EXPECT_EQ(runs[i].first, i % 2 == 0 ? 2 : 3);
}

TEST_F(Effects, SparksFlyClockwiseFromStraightUp) {
    // Screen y grows downward, so -5 points up. Diagonals use 5 on both axes, with no scaling to
    // keep the length equal.
    const float expected[8][2] = {{0, -5}, {5, -5}, {5, 0},  {5, 5},
                                  {0, 5},  {-5, 5}, {-5, 0}, {-5, -5}};
    for (int k = 0; k < 8; ++k) {
        auto spark = typ_misc::make(game::kMiscOneUpSpark, 0, 0, 0, k);
        EXPECT_EQ(spark->xspeed, expected[k][0]) << k;
        EXPECT_EQ(spark->yspeed, expected[k][1]) << k;
    }
    // Subtype 8 is past the eight directions and gets no speed.
    auto resting = typ_misc::make(game::kMiscOneUpSpark, 0, 0, 0, 8);
    EXPECT_EQ(resting->xspeed, 0);
    EXPECT_EQ(resting->yspeed, 0);
}

TEST_F(Effects, ElevatorsStartDownwardOrRightward) {
    // Subtype 0 starts moving down at 1.5, and subtype 1 starts moving right at the same speed.
    auto upright = typ_misc::make(game::kMiscElevator, 0, 0, 0, 0);
    auto sideways = typ_misc::make(game::kMiscElevator, 0, 0, 0, 1);
    EXPECT_EQ(upright->yspeed, 1.5f);
    EXPECT_EQ(upright->xspeed, 0);
    EXPECT_EQ(sideways->xspeed, 1.5f);
    EXPECT_EQ(sideways->yspeed, 0);
}

}  // namespace
