// Kiwi movement and enemy steering on tiny levels.
#include <algorithm>
#include <cmath>

#include "actor_test_support.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/misc.hpp"
#include "game/input/controls.hpp"

namespace {

using actor_test::ActorTest;
using actor_test::CellX;
using actor_test::CellY;
using game::typ_actor;

// kiwi() fetches the current kiwi anew on each call, so the tests read fresh values after every
// frame.
class KiwiMove : public ActorTest {
  protected:
    std::shared_ptr<typ_actor> kiwi() { return Kiwi(); }
    // Lowest y the kiwi reaches in n frames, and the frame (counted from 1) it first got there.
    std::pair<float, int> Peak(int n) {
        float top = kiwi()->y;
        int at = 0;
        for (int i = 1; i <= n; ++i) {
            Frame();
            if (kiwi()->y < top) {
                top = kiwi()->y;
                at = i;
            }
        }
        return {top, at};
    }
};

// Top ground speed is 3: the first frame from rest adds half of 3 to give 1.5, the second adds a
// fifth of the remaining 1.5 to give 1.8, and releasing halves 1.8 to 0.9 until it reaches exactly
// 0.
TEST_F(KiwiMove, GroundSteeringTakesHalfThenAFifthAndBrakingHalvesTheSpeed) {
    Play({".S..................", "####################"});
    Hold(game::kCtrlRight);
    Frame();
    EXPECT_FLOAT_EQ(1.5f, kiwi()->xspeed);  // signs differ at rest: half the difference
    Frame();
    EXPECT_FLOAT_EQ(1.8f, kiwi()->xspeed);  // a fifth from then on
    Release(game::kCtrlRight);
    Frame();
    EXPECT_FLOAT_EQ(0.9f, kiwi()->xspeed);
    EXPECT_TRUE(Until([&] { return kiwi()->xspeed == 0; }, 20));
    EXPECT_EQ(0, kiwi()->yspeed);
}

// The wall fills column 9, so the kiwi stops at 8 * 32 + 16 = 272, the middle of column 8; xspeed
// stays 3 because right is still held.
TEST_F(KiwiMove, WalkingIntoAWallStopsAtTheMiddleOfItsBlockColumnStillPushing) {
    Play({".S.......#..........", "####################"});
    Hold(game::kCtrlRight);
    Run(180);
    EXPECT_FLOAT_EQ(8 * 32 + 16, kiwi()->x);
    EXPECT_FLOAT_EQ(3.0f, kiwi()->xspeed);
    EXPECT_FLOAT_EQ(CellY(13), kiwi()->y);
}

// The kiwi is still rising 29 frames after the press, 96.7 pixels up; on frame 30 yspeed turns
// non-negative with y unchanged, and it is back on the floor within 40 more frames.
TEST_F(KiwiMove, AFullJumpRises96Point7PixelsAndTurns30FramesAfterThePress) {
    Play({"....S...............", "####################"});
    Hold(game::kCtrlJump);
    Frame();  // the press: the jump speed moves the kiwi from the next frame on
    EXPECT_FLOAT_EQ(-game::jump, kiwi()->yspeed);
    EXPECT_FLOAT_EQ(CellY(13), kiwi()->y);
    Run(29);
    const float top = kiwi()->y;
    EXPECT_NEAR(CellY(13) - 96.7f, top, 0.05f);
    EXPECT_LT(kiwi()->yspeed, 0);
    Frame();  // 30 frames after the press the climb is over
    EXPECT_GE(kiwi()->yspeed, 0);
    EXPECT_FLOAT_EQ(top, kiwi()->y);
    Run(40);
    EXPECT_FLOAT_EQ(CellY(13), kiwi()->y);  // landed again
}

// KeyAt presses jump on frame 0 and releases it on frame 6, so the peak must stay under 60 pixels
// and come before frame 20.
TEST_F(KiwiMove, ReleasingJumpWhileRisingCutsTheClimbShort) {
    Play({"....S...............", "####################"});
    KeyAt(0, KeyOf(game::kCtrlJump), true);
    KeyAt(6, KeyOf(game::kCtrlJump), false);
    const auto [top, at] = Peak(60);
    EXPECT_GT(top, CellY(13) - 60.0f);
    EXPECT_LT(at, 20);
}

// A solid block and a ledge both hold the kiwi at row 11's centre; the half block '_' holds it 16
// pixels lower, and all three report onplatform 1.
TEST_F(KiwiMove, LandsOnSolidGroundALedgeAndAHalfBlock) {
    struct Case {
        char floor;
        int y;  // where the kiwi comes to rest
    } cases[] = {{'#', CellY(11)}, {'=', CellY(11)}, {'_', CellY(11) + 16}};
    for (const Case& c : cases) {
        std::string floor(20, '.');
        floor[4] = c.floor;
        Play({"....S...............", "....................", "....................",
              "....................", "....................", "....................",
              "....................", "....................", "....................",
              "....................", floor, "....................", "####################"});
        Run(90);
        EXPECT_FLOAT_EQ(static_cast<float>(c.y), kiwi()->y) << c.floor;
        EXPECT_EQ(0, kiwi()->yspeed) << c.floor;
        EXPECT_EQ(1, kiwi()->onplatform()) << c.floor;
    }
}

// The block in the top row ends at y 384, and the kiwi's y lies 16 below its head, so the peak is
// 384 + 16; at above 0 proves it rose at all.
TEST_F(KiwiMove, AJumpUnderACeilingStopsWithTheHeadAtItsLowerEdge) {
    Play({"....#...............", "....................", "....S...............",
          "####################"});
    Hold(game::kCtrlJump);
    const auto [top, at] = Peak(30);
    EXPECT_FLOAT_EQ(static_cast<float>(CellY(11) + 16 + 16), top);  // the block ends at y 384
    EXPECT_GT(at, 0);
}

// The ledge lets the rising kiwi pass up through it, then holds it at row 10 on the way down.
TEST_F(KiwiMove, JumpsUpThroughALedgeAndLandsOnIt) {
    Play({"....................", "....=...............", "....................",
          "....S...............", "####################"});
    Hold(game::kCtrlJump);
    Run(40);
    EXPECT_FLOAT_EQ(CellY(10), kiwi()->y);
}

// Leaving the ledge zeroes xspeed; the next frame with right held steers only to 0.15, far below
// the ground step, and it lands on the floor row.
TEST_F(KiwiMove, WalkingOffALedgeDropsTheSpeedThenSteersByAirShares) {
    Play({"..S.................", "#####...............", "....................",
          "####################"});
    Hold(game::kCtrlRight);
    ASSERT_TRUE(Until([&] { return kiwi()->onplatform() == 0; }, 120));
    EXPECT_EQ(0, kiwi()->xspeed);
    Frame();
    EXPECT_FLOAT_EQ(0.15f, kiwi()->xspeed);
    Run(60);
    EXPECT_FLOAT_EQ(CellY(13), kiwi()->y);
}

// Jump is pressed on frame 8 and released on frame 9 while the kiwi falls; the press is kept and
// the leap only starts on landing, after frame 15, leaving jumpdelay at 1.
TEST_F(KiwiMove, AJumpPressedWhileFallingIsTakenOnLanding) {
    Play({"....S...............", "....................", "....................",
          "....................", "####################"});
    KeyAt(8, KeyOf(game::kCtrlJump), true);
    KeyAt(9, KeyOf(game::kCtrlJump), false);
    ASSERT_TRUE(Until([&] { return kiwi()->yspeed < 0; }, 120));
    EXPECT_GT(frame_, 15);  // not at the press: on landing
    EXPECT_FLOAT_EQ(CellY(13), kiwi()->y);
    EXPECT_FLOAT_EQ(-game::jump, kiwi()->yspeed);
    EXPECT_EQ(1, kiwi()->jumpdelay);
}

// The second layer places the start cell inside the water; with jumpdelay set to 1, holding up
// carries the kiwi out with a full leap that clears jumpdelay to 0.
TEST_F(KiwiMove, AKiwiSwimsUpOutOfTheWaterWithALeap) {
    Play({"~~~~~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~~~~~", "####################"},
         {"....................", "....S...............", "...................."});
    kiwi()->jumpdelay = 1;
    Hold(game::kCtrlUp);
    ASSERT_TRUE(Until([&] { return kiwi()->inwater() == 0; }, 120));
    EXPECT_FLOAT_EQ(-game::jump, kiwi()->yspeed);
    EXPECT_EQ(0, kiwi()->jumpdelay);
}

// The elevator is made straight in the misc list under column 10; onplatform 2 marks standing on
// it, with the kiwi's y 16 above the lift's.
TEST_F(KiwiMove, AKiwiLandingOnAnElevatorRidesIt) {
    Play({"..........S.........", "....................", "....................",
          "....................", "....................", "####################"});
    const auto lift = game::typ_misc::list.Make();
    lift->typ = game::kMiscElevator;
    lift->x = static_cast<float>(CellX(10));
    lift->y = static_cast<float>(CellY(12));
    ASSERT_TRUE(Until([&] { return kiwi()->onplatform() == 2; }, 120));
    EXPECT_FLOAT_EQ(lift->y - 16, kiwi()->y);
    EXPECT_EQ(0, kiwi()->yspeed);
    // The elevator sets off only once the kiwi stands on it, so the kiwi lands where it fell.
    lift->xspeed = 1;
    const float x = kiwi()->x;
    Run(10);
    // Ten frames at the lift's xspeed 1 move the kiwi 10 pixels with it.
    EXPECT_FLOAT_EQ(x + 10, kiwi()->x);  // carried sideways
    EXPECT_FLOAT_EQ(lift->y - 16, kiwi()->y);
}

// Enemies: a beetle (kind 1) walking on the floor of row 13; the kiwi stands on the right.
class EnemyMove : public ActorTest {
  protected:
    // The first actor of kind 1, the beetle placed by the level.
    std::shared_ptr<typ_actor> enemy() { return FirstActor(1); }
    // Plays the level with the beetle set walking right.
    void PlayWalkingRight(const std::vector<std::string>& terrain) {
        Play(terrain);
        enemy()->walkingdir = 1;
    }
    // Runs until the enemy turns to walk left; false when it does not within the limit.
    bool TurnsLeft(int limit = 600) {
        return Until([&] { return enemy()->walkingdir == 0; }, limit);
    }
};

// The wall fills column 15 from x 480, so the beetle turns between x 448 and 450 and then moves
// left.
TEST_F(EnemyMove, TurnsAtAWall) {
    PlayWalkingRight({"..........1....#..S.", "####################"});
    ASSERT_TRUE(TurnsLeft());
    EXPECT_GE(enemy()->x, 448);  // one block short of the wall
    EXPECT_LT(enemy()->x, 450);
    const float x = enemy()->x;
    Run(30);
    EXPECT_LT(enemy()->x, x);
}

// The spike block turns the beetle like a wall, and walking up to it leaves its health above 0.
TEST_F(EnemyMove, TurnsAtADeadlyBlock) {
    PlayWalkingRight({"..........1....^..S.", "####################"});
    ASSERT_TRUE(TurnsLeft());
    EXPECT_GE(enemy()->x, 448);
    EXPECT_GT(enemy()->health, 0);
}

// With the default ledge setting the beetle turns at the ledge end, x 462 or more, and stays on
// row 11 although the kiwi is below.
TEST_F(EnemyMove, AWalkerThatWalksOffNoLedgeTurnsAtOneEvenWithTheKiwiBelow) {
    PlayWalkingRight({"..........1.........", "###############.....", "..................S.",
                      "####################"});
    ASSERT_TRUE(TurnsLeft());
    EXPECT_GE(enemy()->x, 462);
    EXPECT_FLOAT_EQ(CellY(11), enemy()->y);
}

// walkoffledges 1 steps off toward the lower kiwi; in the air its x is frozen for 5 frames, and it
// lands on row 13.
TEST_F(EnemyMove, AWalkerOfKindOneStepsOffTowardALowerKiwiOnlyAndFallsStraight) {
    actor_test::SetKind(1, {.walkoffledges = 1});
    PlayWalkingRight({"..........1.........", "###############.....", "..................S.",
                      "####################"});
    ASSERT_TRUE(Until([&] { return enemy()->yspeed > 0; }));
    const float x = enemy()->x;
    Run(5);
    EXPECT_FLOAT_EQ(x, enemy()->x);  // a walker in the air does not move sideways
    Run(60);
    EXPECT_FLOAT_EQ(CellY(13), enemy()->y);
}

// The kiwi stands above on the right, so a walker of kind 1 turns instead of stepping down,
// staying on row 12.
TEST_F(EnemyMove, AWalkerOfKindOneDoesNotStepDownAwayFromAHigherKiwi) {
    actor_test::SetKind(1, {.walkoffledges = 1});
    Play({"................S...", "...............#####", "..........1.........",
          "###############.....", "...................."});
    ASSERT_TRUE(TurnsLeft());
    EXPECT_FLOAT_EQ(CellY(12), enemy()->y);
}

// walkoffledges 2 leaps from past the ledge end, x 494 or more, and keeps moving right while in
// the air.
TEST_F(EnemyMove, ALeaperLeapsWhereItLeavesTheGround) {
    actor_test::SetKind(1, {.speed = 1.4f, .walkoffledges = 2});
    PlayWalkingRight({"..........1.........", "###############.....", "..................S.",
                      "####################"});
    ASSERT_TRUE(Until([&] { return enemy()->yspeed < 0; }));
    // The leap of the frame it left the ledge, already slowed by that frame's gravity.
    EXPECT_FLOAT_EQ(-game::jump + game::gravity, enemy()->yspeed);
    EXPECT_LT(enemy()->y, CellY(11));
    EXPECT_GE(enemy()->x, 480.0f + 14);
    const float x = enemy()->x;
    Run(5);
    EXPECT_GT(enemy()->x, x);  // it steers in the air
}

// Blocks at columns 9 and 11 hem in the beetle at column 10; it stays put, facing and walking left
// toward the kiwi at column 0.
TEST_F(EnemyMove, BoxedInOnBothSidesItFacesTheKiwiAndStands) {
    Play({"S........#1#........", "####################"});
    Run(30);
    EXPECT_FLOAT_EQ(CellX(10), enemy()->x);
    EXPECT_EQ(0, enemy()->dir);
    EXPECT_EQ(0, enemy()->walkingdir);
}

// A beetle alone on one block, the kiwi below on the floor: both sides are ledges.
TEST_F(EnemyMove, AWalkerStepsOffALedgeOnlyTowardAKiwiBelowIt) {
    struct Case {
        float walkoffledges;
        int kiwicolumn;
        int left, right;
    } cases[] = {
        {0, 10, 1, 1}, {1, 10, 0, 0}, {1, 14, 1, 0}, {1, 6, 0, 1}, {2, 14, 1, 0},
    };
    Play({"S...................", "..........#.........", "....................",
          "....................", "####################"});
    for (const Case& c : cases) {
        typ_actor::list.Clear();
        actor_test::SetKind(1, {.walkoffledges = c.walkoffledges});
        typ_actor::make(0, CellX(c.kiwicolumn), CellY(13), nullptr, 0, 0);
        const auto beetle = typ_actor::make(1, CellX(10), CellY(10), nullptr, 0, 0);
        EXPECT_EQ(c.left, beetle->pathblocked(0)) << c.walkoffledges << " " << c.kiwicolumn;
        EXPECT_EQ(c.right, beetle->pathblocked(1)) << c.walkoffledges << " " << c.kiwicolumn;
    }
}

// A 40-column level puts the kiwi 28 columns from the beetle; even with walkoffledges 2 both ledge
// sides stay blocked.
TEST_F(EnemyMove, AWalkerFarFromEveryKiwiNeverStepsOffALedge) {
    const std::string air(40, '.');
    std::vector<std::string> rows(15, air);
    rows[11] = std::string(30, '.') + "#" + std::string(9, '.');
    rows[14] = std::string(40, '#');
    WriteLevel(1, rows);
    Start(1);
    typ_actor::list.Clear();
    actor_test::SetKind(1, {.walkoffledges = 2});
    typ_actor::make(0, CellX(2), CellY(13), nullptr, 0, 0);
    const auto beetle = typ_actor::make(1, CellX(30), CellY(10), nullptr, 0, 0);
    EXPECT_EQ(1, beetle->pathblocked(0));
    EXPECT_EQ(1, beetle->pathblocked(1));
}

// The beetle walks left toward the kiwi at column 0; after 400 frames its speed has settled at
// -0.75.
TEST_F(EnemyMove, EasyModeSlowsEnemiesToThreeQuarters) {
    game::easymode = 1;
    Play({"S...................", "####################"});
    const auto a = typ_actor::make(1, CellX(15), CellY(13), nullptr, 0, 0);
    Run(400);
    EXPECT_NEAR(-0.75f, a->xspeed, 0.001f);
}

// The crow flies in open air with vertical speed limit 2 and acceleration 6; the fish, placed by
// the second layer into water rows 10 to 12, has breath -1.
TEST_F(EnemyMove, AFlyerTurnsAtItsTopSpeedAndAFishStaysInItsWater) {
    actor_test::SetKind(4, {.fly = 1, .yspeed = 2, .yaccel = 6});
    actor_test::SetKind(7, {.breath = -1, .fly = 1, .yspeed = 2, .yaccel = 6});
    Play({"....................", "....................", "....................",
          "....................", "..........4.........", "....................",
          "....................", "....................", "~~~~~~~~~~~~~~~~~~~~",
          "~~~~~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~~~~~", "S...................",
          "####################"},
         {"....................", "....................", "....................",
          "....................", "..........4.........", "....................",
          "....................", "....................", "....................",
          "..........7.........", "....................", "S...................",
          "...................."});
    const auto crow = FirstActor(4);
    const auto fish = FirstActor(7);
    float crowlow = crow->y, crowhigh = crow->y, fishlow = fish->y, fishhigh = fish->y;
    for (int i = 0; i < 600; ++i) {
        Frame();
        // 2.1 leaves 0.1 of slack above the kind's vertical speed of 2.
        EXPECT_LE(std::fabs(crow->yspeed), 2.1f);
        crowlow = std::min(crowlow, crow->y);
        crowhigh = std::max(crowhigh, crow->y);
        fishlow = std::min(fishlow, fish->y);
        fishhigh = std::max(fishhigh, fish->y);
    }
    EXPECT_GT(crowhigh - crowlow, 32);   // it goes up and down
    EXPECT_GE(fishlow, CellY(10) - 16);  // never leaves the three rows of water
    EXPECT_LE(fishhigh, CellY(12) + 16);
    EXPECT_GT(fish->health, 0);
}

}  // namespace
