// Making actors: start values of kiwis, enemies and bosses, and values of the table kept usable.
#include <climits>

#include "actor_test_support.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/gfx/assets.hpp"
#include "game/level/collision.hpp"
#include "platform/platform.hpp"

namespace {

using actor_test::ActorTest;
using actor_test::CellX;
using actor_test::CellY;
using game::typ_actor;

// Open air above a floor on the bottom row; water in the lower left corner; the start cell in
// the lower right one (its kiwi is taken away again).
const std::vector<std::string> kField = {
    "~~~~................",
    "~~~~...............S",
    "####################",
};

// Each test starts on kField with the actor list emptied and the checkpoints cleared, so list
// order and checkpoint reads show only what the test itself makes.
class ActorMake : public ActorTest {
  protected:
    void SetUp() override {
        ActorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Play(kField);
        typ_actor::list.Clear();  // only the actors a test makes
        game::clearcheckpoints();
    }
    // The two middle arguments stay nullptr and 0; the test of refused vehicles passes 1 in the
    // fourth and expects no vehicle.
    static std::shared_ptr<typ_actor> Make(int typ, int x, int y, int playernum = 0) {
        return typ_actor::make(typ, x, y, nullptr, 0, playernum);
    }
};

// The kind's health column is truncated to whole points: 2.9 gives 2, 0.5 gives 1, and 0 also
// gives 1; 1e12 and -1e12 clamp to INT_MAX and INT_MIN rather than overflowing.
TEST_F(ActorMake, AHealthColumnBecomesWholeHitPointsZeroCountingAsOneAndHugeSaturating) {
    struct Case {
        float column;
        int health;
    } cases[] = {{0, 1}, {0.5f, 1}, {2.9f, 2}, {1e12f, INT_MAX}, {-1e12f, INT_MIN}};
    for (const Case& c : cases) {
        actor_test::SetKind(1, {.health = c.column});
        EXPECT_EQ(c.health, Make(1, CellX(10), CellY(13))->health) << c.column;
    }
}

// Only whole weapons 0 to 7 survive: 7.5 truncates to 7, while 8, -1 and 1e12 all fall back to
// weapon 0.
TEST_F(ActorMake, AWeaponOutsideTheTableGivesNoWeapon) {
    struct Case {
        float column;
        int weapon;
    } cases[] = {{3, 3}, {7.5f, 7}, {8, 0}, {-1, 0}, {1e12f, 0}};
    for (const Case& c : cases) {
        actor_test::SetKind(2, {.weapon = c.column});
        EXPECT_EQ(c.weapon, Make(2, CellX(10), CellY(13))->weapon) << c.column;
    }
}

// The delay is seconds times 60, truncated: 0.7 s gives 42 frames, 1e9 s clamps to INT_MAX, and
// with easy mode on 2 s still gives 120.
TEST_F(ActorMake, TheFirstShootingDelayIsInWholeFramesComputedInSinglePrecision) {
    actor_test::SetKind(3, {.minshoot = 0.7f, .maxshoot = 0.7f});
    EXPECT_EQ(42, Make(3, CellX(10), CellY(13))->shootdelay);  // 41 if widened to double
    actor_test::SetKind(3, {.minshoot = 1e9f, .maxshoot = 1e9f});
    EXPECT_EQ(INT_MAX, Make(3, CellX(10), CellY(13))->shootdelay);
    game::easymode = 1;  // easy mode leaves the first delay alone
    actor_test::SetKind(3, {.minshoot = 2, .maxshoot = 2});
    EXPECT_EQ(120, Make(3, CellX(10), CellY(13))->shootdelay);
}

// Re-seeding and drawing Rnd(1, 4) then Rand(0, 1) must match make exactly, so make has to draw
// the delay before the facing and draw nothing else first.
TEST_F(ActorMake, AnEnemyDrawsItsShootingDelayThenItsFacing) {
    actor_test::SetKind(4, {.minshoot = 1, .maxshoot = 4});
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        platform::SeedRnd(seed);
        const int delay = static_cast<int>(platform::Rnd(1, 4) * 60.0f);
        const int facing = platform::Rand(0, 1);
        platform::SeedRnd(seed);
        const auto a = Make(4, CellX(10), CellY(13));
        EXPECT_EQ(delay, a->shootdelay) << seed;
        EXPECT_EQ(facing, a->dir) << seed;  // no kiwi listed: the random facing stays
        EXPECT_EQ(a->dir, a->walkingdir) << seed;
    }
}

// The kiwi at column 15 lies right of column 5, so the enemy faces and walks right (1); the boss
// walks right too but its dir stays 0.
TEST_F(ActorMake, AnEnemyFacesTheNearestKiwiAndABossFacesLeftWhateverItWalks) {
    Make(0, CellX(15), CellY(13));
    const auto enemy = Make(1, CellX(5), CellY(13));
    EXPECT_EQ(1, enemy->dir);
    EXPECT_EQ(1, enemy->walkingdir);
    const auto boss = Make(9, CellX(5), CellY(13));
    EXPECT_EQ(0, boss->dir);
    EXPECT_EQ(1, boss->walkingdir);
    EXPECT_EQ(&game::spr_bosses, boss->sprite);
    EXPECT_EQ(&game::spr_waterenemies, Make(7, CellX(5), CellY(13))->sprite);
    EXPECT_EQ(&game::spr_enemies, Make(6, CellX(5), CellY(13))->sprite);
}

// A kiwi of player 1 puts its camera target in tscrlx[1] and tscrly[1] and its x in that player's
// checkpoint, and is appended last to the list.
TEST_F(ActorMake, AKiwiStartsInvincibleFacingRightWithItsCameraOnIt) {
    const auto kiwi = Make(0, CellX(12), CellY(13), 1);
    EXPECT_FLOAT_EQ(3.0f, kiwi->invincible);
    EXPECT_EQ(1, kiwi->dir);
    EXPECT_EQ(&game::spr_rezo, kiwi->sprite);
    EXPECT_EQ(1, kiwi->ydir);
    EXPECT_FLOAT_EQ(kiwi->x, kiwi->targetx);
    EXPECT_FLOAT_EQ(static_cast<float>(CellX(12)), game::tscrlx[1]);
    EXPECT_FLOAT_EQ(static_cast<float>(CellY(13)), game::tscrly[1]);
    EXPECT_EQ(CellX(12), game::CheckpointAt(1, 0, 1));
    EXPECT_EQ(kiwi, typ_actor::list.Items().back());
}

// Column 1 lies in the water corner and column 10 in open air, so only the first beetle gets the
// kind's 2.5 breath.
TEST_F(ActorMake, BreathIsFullInWaterAndZeroOutOfIt) {
    actor_test::SetKind(1, {.breath = 2.5f});
    EXPECT_FLOAT_EQ(2.5f, Make(1, CellX(1), CellY(12))->breath);
    EXPECT_FLOAT_EQ(0.0f, Make(1, CellX(10), CellY(12))->breath);
}

// A kiwi made in the air gets its kind's vehicle; its checkpoint records whether it did.
TEST_F(ActorMake, OnlyAKiwiInTheAirWithAVehicleKindOfTheTableStartsRiding) {
    struct Case {
        float vehicle;
        int x, y;
        int riding;
    } cases[] = {
        {0, CellX(10), CellY(5), 1}, {7, CellX(10), CellY(5), 1},  {-1, CellX(10), CellY(5), 0},
        {8, CellX(10), CellY(5), 0}, {-3, CellX(10), CellY(5), 0}, {0, CellX(10), CellY(13), 0},
        {0, CellX(1), CellY(12), 0},
    };
    // The kiwi rides for vehicles 0 to 7 made in the air (row 5); -1, -3 and 8 give none, as do
    // the floor row and the water corner, and CheckpointAt(1, 2, 0) reads back 1 or 0.
    for (const Case& c : cases) {
        actor_test::SetKind(0, {.speed = 3, .vehicle = c.vehicle});
        Make(0, c.x, c.y);
        EXPECT_EQ(c.riding, game::CheckpointAt(1, 2, 0)) << c.vehicle << " at " << c.y;
    }
}

// Kinds 1 and 9 both get vehicle 0, so the boss and the enemy on the ground or in water are
// refused by position or kind, not by the column.
TEST_F(ActorMake, NoVehicleForABossInWaterOnTheGroundOrWhenRefused) {
    for (int typ : {1, 9})
        actor_test::SetKind(typ, {.vehicle = 0, .health = 10});
    EXPECT_FALSE(Make(9, CellX(10), CellY(5))->vehicle);
    EXPECT_FALSE(Make(1, CellX(1), CellY(12))->vehicle);
    EXPECT_FALSE(Make(1, CellX(10), CellY(13))->vehicle);
    EXPECT_FALSE(typ_actor::make(1, CellX(10), CellY(5), nullptr, 1, 0)->vehicle);
}

// Flipactor swaps walkingdir between 0 and 1, so two flips give back the start.
TEST_F(ActorMake, FlippingTwiceRestoresTheWalkingDirection) {
    const auto a = Make(1, CellX(10), CellY(13));
    const int start = a->walkingdir;
    a->Flipactor();
    EXPECT_EQ(1 - start, a->walkingdir);
    a->Flipactor();
    EXPECT_EQ(start, a->walkingdir);
}

}  // namespace
