// A kiwi's contacts: deadly enemies by distance, cages, items.
#include <gtest/gtest.h>

#include "game/core/data_tables.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/sound/sound.hpp"
#include "play2_support.hpp"

namespace {

using game::typ_actor;
using play2_test::CellCentre;

class Contacts : public play2_test::PlayTest {};

// The cases show the reach is measured on each axis: a diagonal offset of 27, 27 still kills,
// though it is further than 28 pixels in a straight line, while 28 on one axis alone does not.
TEST_F(Contacts, ADeadlyEnemyKillsWithinTwentySevenPixels) {
    StartField({"..S"});
    const auto kiwi = Kiwi();
    struct Case {
        int dx, dy;
        int kind;
        bool kills;
    };
    // Clearing the deadly value of kind 2 makes that kind harmless, so the last case, at zero
    // distance, must leave the kiwi alive.
    game::data_actors[2][game::kActorDeadly] = 0;
    for (const Case c : {Case{27, 27, 1, true}, Case{-27, -27, 1, true}, Case{28, 0, 1, false},
                         Case{0, 28, 1, false}, Case{0, 0, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << " kind " << c.kind);
        // Each case restores one health and no invincibility, so a kill in one case cannot shape
        // the next.
        kiwi->health = 1;
        kiwi->invincible = 0;
        const auto enemy = typ_actor::make(c.kind, 0, 0, nullptr, 1, 0);
        enemy->x = kiwi->x + static_cast<float>(c.dx);
        enemy->y = kiwi->y + static_cast<float>(c.dy);
        kiwi->ActorCollision();
        EXPECT_EQ(kiwi->health, c.kills ? 0 : 1);
        // The enemy is removed so it cannot touch the kiwi in the later cases.
        typ_actor::list.Remove(enemy);
    }
    // A dying enemy harms no one.
    kiwi->health = 1;
    const auto dying = typ_actor::make(1, 0, 0, nullptr, 1, 0);
    dying->x = kiwi->x;
    dying->y = kiwi->y;
    // Zero health marks the enemy as dying even though it overlaps the kiwi.
    dying->health = 0;
    kiwi->ActorCollision();
    EXPECT_EQ(kiwi->health, 1);
}

TEST_F(Contacts, ACageOpensOnceWithOneSound) {
    StartField({"..S"});
    const auto kiwi = Kiwi();
    const auto cage = game::typ_misc::list.Make();
    cage->typ = game::kMiscCage;
    cage->x = kiwi->x + 31;
    cage->y = kiwi->y - 31;
    // The second call checks that an already open cage neither changes its flag again nor cues its
    // sound twice.
    kiwi->ActorCollision();
    kiwi->ActorCollision();
    EXPECT_EQ(cage->flag1, 1.0f);
    EXPECT_EQ(Cues(game::snd_cage), 1);
}

TEST_F(Contacts, TwoItemsAreTakenInOneFrame) {
    StartField({"..S"});
    const auto kiwi = Kiwi();
    // Items at 20 pixels on either side must both go in one call, and the one 32 pixels away must
    // stay.
    game::typ_collectable::make(5, static_cast<int>(kiwi->x) + 20, static_cast<int>(kiwi->y));
    game::typ_collectable::make(6, static_cast<int>(kiwi->x) - 20, static_cast<int>(kiwi->y));
    game::typ_collectable::make(7, static_cast<int>(kiwi->x) + 32, static_cast<int>(kiwi->y));
    kiwi->ActorCollision();
    ASSERT_EQ(game::typ_collectable::list.Count(), 1u);  // the one 32 pixels away stays
    EXPECT_EQ(game::typ_collectable::list.Items()[0]->typ, 7.0f);
}

}  // namespace
