// Cages, elevators, the UFO and the effects that need a level around them.
#include "game/entities/misc.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/core/data_tables.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/sound/sound.hpp"
#include "platform/headless/headless.hpp"
#include "tests/support/level_fixture.hpp"

namespace {

using game::typ_misc;
using MiscPtr = std::shared_ptr<typ_misc>;

// The misc objects of one kind, in list order.
std::vector<MiscPtr> OfKind(int typ) {
    std::vector<MiscPtr> out;
    typ_misc::list.Walk([&](const MiscPtr& m) {
        if (m->typ == typ) out.push_back(m);
    });
    return out;
}

// A character put at a cell (row, column) of a level grid.
struct Place {
    int row, col;
    char c;
};

// A level of w x h cells walled round, with a floor of two rows, and the given cells.
std::vector<std::string> Room(int w, int h, std::initializer_list<Place> places) {
    std::vector<std::string> rows(static_cast<size_t>(h), "#" + std::string(w - 2, '.') + "#");
    rows[static_cast<size_t>(h - 1)] = rows[static_cast<size_t>(h - 2)] = std::string(w, '#');
    for (const Place& p : places)
        rows[static_cast<size_t>(p.row)][static_cast<size_t>(p.col)] = p.c;
    return rows;
}

class LevelObjects : public level_fixture::LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        game::debugmode = 1;
    }
    // Writes the level as level 1 and starts it.
    void Play(const std::vector<std::string>& rows) {
        WriteLevel(1, rows);
        Start(1);
    }
};

TEST_F(LevelObjects, TheLevelIsWonInTheFrameTheLastCageOpens) {
    Play(Room(20, 15, {{12, 2, 'S'}, {12, 8, 'C'}, {12, 14, 'C'}}));
    auto cages = OfKind(game::kMiscCage);
    ASSERT_EQ(cages.size(), 2u);
    Run(10);
    cages[1]->flag1 = 1;  // as a kiwi's touch opens it during the frame's actor update
    Frame();
    EXPECT_EQ(game::levelexit, 0);
    Run(20);
    EXPECT_EQ(game::levelexit, 0);
    cages[0]->flag1 = 1;
    Frame();
    EXPECT_EQ(game::levelexit, 2);
}

TEST_F(LevelObjects, AnElevatorTravelsBetweenItsMarkersAndCarriesAKiwi) {
    // The kiwi drops onto the elevator below it. Made in the air, a kiwi would start on its
    // balloon; this one's kind has no vehicle, so it falls.
    game::data_actors.at(0)[game::kActorVehicle] = -1;
    Play(Room(20, 15, {{1, 5, '+'}, {3, 5, 'S'}, {4, 5, 'E'}, {10, 5, '+'}}));
    auto elevator = OfKind(game::kMiscElevator).at(0);
    auto kiwi = Kiwi();
    ASSERT_TRUE(kiwi);
    float lowest = elevator->y, highest = elevator->y;
    int turns = 0;
    for (int f = 0; f < 600; ++f) {
        const float y = elevator->y, speed = elevator->yspeed;
        Frame();
        if (elevator->yspeed != speed) {
            ++turns;
            EXPECT_EQ(elevator->y, y) << "it does not move in the frame it turns";
            EXPECT_EQ(elevator->yspeed, -speed);
        } else {
            EXPECT_EQ(elevator->y, y + speed);
        }
        EXPECT_EQ(elevator->x, 5 * 32 + 16);
        lowest = std::max(lowest, elevator->y);
        highest = std::min(highest, elevator->y);
        if (f > 20) {
            // Standing on it, the kiwi rides 16 pixels above its centre, placed where the
            // elevator's speed would take it: one step off in the frame the elevator turns.
            const float off = elevator->yspeed != speed ? speed : 0;
            EXPECT_EQ(kiwi->y, elevator->y - 16 + off) << f;
        }
    }
    // Down from 144 until the test point 12 below the centre enters the lower marker's box,
    // up until the point 4 below the centre enters the upper one's.
    EXPECT_EQ(lowest, 294);
    EXPECT_EQ(highest, 75);
    EXPECT_EQ(turns, 4);  // after 100 frames down, then every 147 frames
}

TEST_F(LevelObjects, ASidewaysElevatorTurnsAtAnotherElevator) {
    Play(Room(20, 15, {{12, 2, 'S'}, {5, 3, '+'}, {5, 6, 'W'}, {5, 12, 'W'}, {5, 16, '+'}}));
    auto elevators = OfKind(game::kMiscElevator);
    ASSERT_EQ(elevators.size(), 2u);
    // The second turns at its marker and comes back; they turn each other round when the point
    // 16 pixels ahead of one comes within 48 of the other: centres about 64 apart.
    ASSERT_TRUE(RunUntil([&] { return elevators[1]->xspeed < 0; }, 300));
    ASSERT_TRUE(RunUntil([&] { return elevators[0]->xspeed < 0; }, 300));
    EXPECT_GT(elevators[1]->xspeed, 0);
    EXPECT_NEAR(elevators[1]->x - elevators[0]->x, 64, 3);
    const float apart = elevators[1]->x - elevators[0]->x;
    Run(10);
    EXPECT_EQ(elevators[1]->x - elevators[0]->x, apart + 30) << "moving apart again";
}

TEST_F(LevelObjects, TheUfoStopsWhileBeamingAFriendUpThenMovesOn) {
    // Friends beamed first, taken at once (above the UFO's height) and beamed second; level 1
    // brings the UFO.
    Play(Room(20, 15, {{12, 2, 'S'}, {12, 3, 'F'}, {2, 10, 'F'}, {12, 15, 'F'}}));
    auto ufos = OfKind(game::kMiscUfo);
    ASSERT_EQ(ufos.size(), 1u);
    MiscPtr ufo = ufos[0];
    EXPECT_EQ(ufo->x, -1200);
    EXPECT_EQ(ufo->y, 200);
    auto friends = OfKind(game::kMiscFriend);
    ASSERT_EQ(friends.size(), 3u);
    EXPECT_EQ(friends[0]->frame, 1);
    platform::headless::ClearAudioLog();
    Frame();
    EXPECT_FALSE(typ_misc::list.Contains(friends[1].get()));
    EXPECT_EQ(ufo->x, -1196);

    // Flies at 4 pixels a frame until it has passed the first friend (x 112).
    ASSERT_TRUE(RunUntil([&] { return ufo->x > friends[0]->x; }));
    EXPECT_EQ(ufo->x, 116);
    int still = 0;
    while (typ_misc::list.Contains(friends[0].get()) && still < 100) {
        const float y = friends[0]->y;
        Frame();
        ++still;
        EXPECT_EQ(ufo->x, 116);
        EXPECT_EQ(friends[0]->y, y - 5);
        EXPECT_EQ(friends[0]->flag1, 1);
    }
    EXPECT_EQ(still, 41);  // from 400 to below 200
    Frame();
    EXPECT_EQ(ufo->x, 120) << "it moves on once the friend is gone";
    ASSERT_TRUE(RunUntil([&] { return !typ_misc::list.Contains(friends[2].get()); }));
    EXPECT_GT(ufo->x, friends[2]->x);
    int beams = 0;
    for (const auto& e : platform::headless::AudioLog())
        beams += e.kind == platform::headless::AudioEvent::kCue && e.sound == game::snd_beam;
    EXPECT_EQ(beams, game::snd_beam != 0 ? 2 : 0) << "one beam sound per friend";
}

TEST_F(LevelObjects, BubblesRiseToTheWaterSurfaceAndNoFurther) {
    auto rows = Room(20, 15, {{12, 2, 'S'}});
    for (int r = 8; r <= 12; ++r)
        rows[static_cast<size_t>(r)].replace(10, 4, "~~~~");
    Play(rows);
    auto dry = typ_misc::make(game::kMiscBubble, 5 * 32 + 16, 12 * 32 + 16, 0, 0);
    dry->handle();
    EXPECT_FALSE(typ_misc::list.Contains(dry.get())) << "a bubble outside water goes at once";
    auto wet = typ_misc::make(game::kMiscBubble, 11 * 32 + 16, 12 * 32 + 16, 0, 0);
    int updates = 0;
    while (typ_misc::list.Contains(wet.get()) && updates < 1000) {
        wet->handle();
        ++updates;
    }
    EXPECT_EQ(updates, 73);  // 400 up to 254, above the water's top at 256
}

TEST_F(LevelObjects, SparksFlyUntilHalfAScreenFromEveryKiwi) {
    Play(Room(60, 15, {{12, 20, 'S'}}));
    auto kiwi = Kiwi();
    const int x = static_cast<int>(kiwi->x);
    auto right = typ_misc::make(game::kMiscOneUpSpark, x, 200, 0, 2);
    auto up = typ_misc::make(game::kMiscOneUpSpark, x, static_cast<int>(kiwi->y), 0, 0);
    int updates = 0;
    while (typ_misc::list.Contains(right.get()) && updates < 1000) {
        right->handle();
        ++updates;
    }
    EXPECT_EQ(updates, 64);  // 5 pixels a frame, gone at 320 pixels
    updates = 0;
    while (typ_misc::list.Contains(up.get()) && updates < 1000) {
        up->handle();
        ++updates;
    }
    EXPECT_EQ(updates, 48);  // 240 pixels up
}

TEST_F(LevelObjects, OnAMapThatFitsTheScreenSparksStay) {
    Play(Room(20, 15, {{12, 2, 'S'}}));
    auto spark = typ_misc::make(game::kMiscOneUpSpark, 100, 100, 0, 3);
    for (int n = 0; n < 1000; ++n)
        spark->handle();
    EXPECT_TRUE(typ_misc::list.Contains(spark.get()));
    EXPECT_EQ(spark->x, 5100);
}

}  // namespace
