// Shots in flight: damage and kills, sides, drops, vehicles, walls and the bottom of the map.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/data_tables.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "platform/platform.hpp"
#include "play2_support.hpp"

namespace {

using game::data_weapons;
using game::typ_actor;
using game::typ_projectile;
using game::typ_vehicle;
using play2_test::CellCentre;

class Shots : public play2_test::PlayTest {
  protected:
    // A shot of `weapon` fired by `shooter`, placed so that its next move brings it to (x, y).
    static std::shared_ptr<typ_projectile> ShotArriving(typ_actor& shooter, int weapon, float x,
                                                        float y) {
        shooter.dir = 1;
        auto shot = typ_projectile::Make(shooter, weapon);
        shot->x = x - shot->xspeed;
        shot->y = y - shot->yspeed;
        return shot;
    }
    static bool Listed(const std::shared_ptr<typ_projectile>& shot) {
        return typ_projectile::list.Contains(shot.get());
    }
};

TEST_F(Shots, DamageFellsOrLeavesAnInvincibleSurvivor) {
    StartField({"..S"});
    const auto kiwi = Kiwi();
    struct Case {
        int health;
        float power;  // damage is power + 1, doubled in easy mode
        int easy;
        int left;  // 0: the enemy falls
    };
    for (const Case c : {Case{5, 0, 0, 4}, Case{5, 1.5f, 0, 2}, Case{2, 0, 0, 1}, Case{1, 0, 0, 0},
                         Case{3, 1.5f, 0, 0},  // 0.5 left: no whole hit point, it falls
                         Case{3, 0, 1, 1}, Case{2, 0, 1, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "health " << c.health << " power " << c.power << " easy " << c.easy);
        data_weapons[1][game::kWeaponPower] = c.power;
        game::easymode = c.easy;
        const auto enemy = typ_actor::make(1, CellCentre(12), CellCentre(13), nullptr, 0, 0);
        enemy->health = c.health;
        const auto shot = ShotArriving(*kiwi, 1, enemy->x, enemy->y);
        shot->Handle();
        EXPECT_FALSE(Listed(shot));
        EXPECT_EQ(enemy->health, c.left);
        if (c.left > 0) {
            EXPECT_EQ(enemy->invincible, 0.25f);
            // While invincible it takes no damage, and the shot is still used up.
            const auto second = ShotArriving(*kiwi, 1, enemy->x, enemy->y);
            second->Handle();
            EXPECT_FALSE(Listed(second));
            EXPECT_EQ(enemy->health, c.left);
        } else {
            EXPECT_EQ(enemy->yspeed, game::jump / 2);  // the death hop
        }
        typ_actor::list.Remove(enemy);
    }
}

TEST_F(Shots, AFallenEnemyLeavesOneItemDrawnInOrder) {
    StartField({"..S.........1"});
    const auto beetle = FirstActor(1);  // unarmed
    const int x = static_cast<int>(beetle->x), y = static_cast<int>(beetle->y);
    platform::SeedRnd(9);
    const int kind = platform::Rand(5, 12);
    const int next = platform::Rand(0, 1 << 30);
    platform::SeedRnd(9);
    ShotArriving(*Kiwi(), 1, beetle->x, beetle->y)->Handle();
    EXPECT_EQ(beetle->health, 0);
    EXPECT_EQ(platform::Rand(0, 1 << 30), next);  // exactly one number drawn for the item
    ASSERT_EQ(game::typ_collectable::list.Count(), 1u);
    const auto item = game::typ_collectable::list.Items()[0];
    EXPECT_EQ(item->typ, static_cast<float>(kind));
    EXPECT_EQ(item->x, static_cast<float>(x));
    EXPECT_EQ(item->y, static_cast<float>(y));
}

TEST_F(Shots, AnEnemyWithAWeaponOutsideTheTableDropsAScoreItem) {
    StartField({"..S.........1"});
    const auto beetle = FirstActor(1);
    beetle->weapon = 9;
    platform::SeedRnd(4);
    const int kind = platform::Rand(5, 12);
    const int next = platform::Rand(0, 1 << 30);
    platform::SeedRnd(4);
    ShotArriving(*Kiwi(), 1, beetle->x, beetle->y)->Handle();
    EXPECT_EQ(beetle->health, 0);
    EXPECT_EQ(platform::Rand(0, 1 << 30), next);
    ASSERT_EQ(game::typ_collectable::list.Count(), 1u);
    EXPECT_EQ(game::typ_collectable::list.Items()[0]->typ, static_cast<float>(kind));
}

TEST_F(Shots, EachSideHurtsOnlyTheOther) {
    game::CurrentPlayers = 1;
    StartField({"..S.........1"});
    const auto kiwi = Kiwi(0);
    const auto other = Kiwi(1);
    ASSERT_TRUE(other);
    other->invincible = 0;
    const auto beetle = FirstActor(1);
    other->x += 100;  // clear of the first kiwi

    const auto passing = ShotArriving(*kiwi, 1, other->x, other->y);
    passing->Handle();
    EXPECT_TRUE(Listed(passing));  // a kiwi's shot passes the other kiwi
    EXPECT_GT(other->health, 0);

    beetle->weapon = 1;
    const auto friendly = ShotArriving(*beetle, 1, beetle->x, beetle->y);
    friendly->Handle();
    EXPECT_TRUE(Listed(friendly));  // an enemy's shot passes enemies
    EXPECT_GT(beetle->health, 0);

    const auto fatal = ShotArriving(*beetle, 1, other->x, other->y);
    fatal->Handle();
    EXPECT_FALSE(Listed(fatal));
    EXPECT_EQ(other->health, 0);
}

TEST_F(Shots, ABossIsHitWithinSixtyFourPixels) {
    StartField({"..S"});
    const auto boss = typ_actor::make(9, CellCentre(12), CellCentre(10), nullptr, 0, 0);
    const int health = boss->health;
    const auto shot = ShotArriving(*Kiwi(), 1, boss->x - 63, boss->y + 40);
    shot->Handle();
    EXPECT_FALSE(Listed(shot));
    EXPECT_EQ(boss->health, health - 1);
}

TEST_F(Shots, AShotEndsEightPixelsShortOfAWall) {
    StartField({"..S........#"});  // the wall starts at x 352
    data_weapons[2][game::kWeaponXAccel] = 0;
    const auto shot = typ_projectile::Make(*Kiwi(), 2);
    shot->x = 342;
    shot->y = static_cast<float>(CellCentre(13));
    shot->xspeed = 1;
    shot->Handle();  // at 343, 8 pixels ahead is still open
    EXPECT_TRUE(Listed(shot));
    shot->Handle();
    EXPECT_FALSE(Listed(shot));
    // Weapon 2 bursts where it ends; level 1 also holds its UFO among the misc objects.
    std::vector<std::shared_ptr<game::typ_misc>> bursts;
    for (const auto& m : game::typ_misc::list.Items())
        if (m->typ != game::kMiscUfo) bursts.push_back(m);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->typ, game::kMiscExplosion);
    EXPECT_EQ(bursts[0]->x, 344.0f);
}

TEST_F(Shots, AShotBelowTheMapEnds) {
    StartField({"..S"});
    const auto shot = ShotArriving(*Kiwi(), 1, 100, static_cast<float>(15 * 32) + 10);
    shot->xspeed = 0;
    shot->yspeed = 1;
    shot->Handle();
    EXPECT_FALSE(Listed(shot));
}

TEST_F(Shots, ShotsMarkTheFirstVehicleNotRiddenByTheirSide) {
    StartField({"..S"});
    const auto kiwi = Kiwi();
    const auto ridden = typ_vehicle::make(4, CellCentre(10), CellCentre(5));
    const auto empty = typ_vehicle::make(4, CellCentre(10) + 4, CellCentre(5));
    const auto beetle = typ_actor::make(1, CellCentre(14), CellCentre(13), nullptr, 0, 0);
    const auto shooter = typ_actor::make(1, CellCentre(16), CellCentre(13), nullptr, 0, 0);
    beetle->vehicle = ridden;
    // A kiwi's shot passes nothing ridden by an enemy: the first vehicle is marked.
    const auto first = ShotArriving(*kiwi, 1, ridden->x, ridden->y);
    first->Handle();
    EXPECT_FALSE(Listed(first));
    EXPECT_EQ(ridden->hit, 1);
    EXPECT_EQ(empty->hit, 0);
    // An enemy's shot spares the vehicle its own kind rides and marks the one behind it.
    ridden->hit = 0;
    shooter->weapon = 1;
    const auto second = ShotArriving(*shooter, 1, ridden->x, ridden->y);
    second->Handle();
    EXPECT_FALSE(Listed(second));
    EXPECT_EQ(ridden->hit, 0);
    EXPECT_EQ(empty->hit, 1);
    // A shot never hits the vehicle it was fired from.
    empty->hit = 0;
    kiwi->vehicle = empty;
    const auto own = ShotArriving(*kiwi, 1, empty->x, empty->y);
    EXPECT_EQ(own->ownervehicle, empty);
    kiwi->vehicle = nullptr;
    ridden->hit = 1;  // already hit: passed over
    own->Handle();
    EXPECT_TRUE(Listed(own));
    EXPECT_EQ(empty->hit, 0);
}

}  // namespace
