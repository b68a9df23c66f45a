// Vehicles: what a hit does to each kind, bumps between vehicles, floors and ceilings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/data_tables.hpp"
#include "game/entities/misc.hpp"
#include "game/input/controls.hpp"
#include "game/sound/sound.hpp"
#include "platform/headless/headless.hpp"
#include "play2_support.hpp"

namespace {

using game::typ_actor;
using game::typ_projectile;
using game::typ_vehicle;
using play2_test::CellCentre;

class Vehicles : public play2_test::PlayTest {
  protected:
    // The vehicle's frame update, as the level loop runs it: through the list's own reference.
    static void Handle(const std::shared_ptr<typ_vehicle>& v, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            v->handle(0);
    }
    // Starts level 1: 14 rows of air, the kiwi on the floor at the left, and a gap of two cells
    // in the floor at x 320 to 383, through which things drop out of the map (it ends at y 480).
    void StartFieldWithAGap() {
        std::vector<std::string> grid(14, std::string(20, '.'));
        grid[13][2] = 'S';
        grid.push_back("##########..########");
        WriteLevel(1, grid);
        Start(1);
    }
    static int Explosions() {
        int n = 0;
        game::typ_misc::list.Walk([&](const std::shared_ptr<game::typ_misc>& m) {
            n += m->typ == game::kMiscExplosion ? 1 : 0;
        });
        return n;
    }
};

TEST_F(Vehicles, AHitShowsItsEffectThenChangesOrRemovesTheVehicleOnTheSixteenthFrame) {
    StartField({"..S"});
    struct Case {
        int kind;
        int pops;        // balloon pop sounds
        int explosions;  // explosion effects
        int becomes;     // -1: removed
    };
    for (const Case c :
         {Case{0, 1, 0, 2}, Case{1, 0, 1, 3}, Case{2, 1, 0, -1}, Case{3, 0, 3, -1},
          Case{4, 0, 1, 5}, Case{5, 1, 0, -1}, Case{6, 0, 0, 7}, Case{7, 0, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        game::typ_misc::list.Clear();
        platform::headless::ClearAudioLog();
        const auto v = typ_vehicle::make(c.kind, CellCentre(10), CellCentre(5));
        const auto rider = typ_actor::make(1, CellCentre(14), CellCentre(13), nullptr, 0, 0);
        rider->vehicle = v;
        const auto shot = typ_projectile::Make(*rider, 1);
        ASSERT_EQ(shot->ownervehicle, v);
        v->hit = 1;
        Handle(v, 15);
        EXPECT_EQ(Cues(game::snd_balloonpop), c.pops);
        EXPECT_EQ(Explosions(), c.explosions);
        EXPECT_EQ(v->typ, c.kind);
        EXPECT_EQ(v->hit, 1);
        Handle(v);
        if (c.becomes < 0) {
            EXPECT_FALSE(typ_vehicle::list.Contains(v.get()));
            EXPECT_EQ(rider->vehicle, nullptr);  // the rider and the shot let go of it
            EXPECT_EQ(shot->ownervehicle, nullptr);
        } else {
            EXPECT_TRUE(typ_vehicle::list.Contains(v.get()));
            EXPECT_EQ(v->typ, c.becomes);
            EXPECT_EQ(v->hit, 0);
            EXPECT_EQ(v->hittimer, 0.0f);
            EXPECT_EQ(rider->vehicle, v);
        }
        typ_vehicle::list.Remove(v);
        typ_actor::list.Remove(rider);
        typ_projectile::list.Clear();
    }
}

TEST_F(Vehicles, AChangeToAKindOutsideTheTableRemovesTheVehicle) {
    StartField({"..S"});
    for (float changeto : {8.0f, -2.0f, 1e9f}) {
        game::data_vehicles[4][game::kVehicleChangeTo] = changeto;
        const auto v = typ_vehicle::make(4, CellCentre(10), CellCentre(5));
        v->hit = 1;
        Handle(v, 16);
        EXPECT_FALSE(typ_vehicle::list.Contains(v.get())) << changeto;
    }
    game::data_vehicles[4][game::kVehicleChangeTo] = 6.5f;  // a whole kind once truncated
    const auto v = typ_vehicle::make(4, CellCentre(10), CellCentre(5));
    v->hit = 1;
    Handle(v, 16);
    EXPECT_EQ(v->typ, 6);
}

TEST_F(Vehicles, BumpsTradeSpeedsAndFragileVehiclesMarkTheOther) {
    StartField({"..S"});
    struct Case {
        int mover, other;  // kinds 0 fragile, 4 sturdy
        int moverhit, otherhit;
    };
    for (const Case c : {Case{0, 0, 1, 1}, Case{0, 4, 0, 1}, Case{4, 0, 1, 0}, Case{4, 4, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "kinds " << c.mover << " " << c.other);
        const auto a = typ_vehicle::make(c.mover, CellCentre(5), CellCentre(5));
        const auto b = typ_vehicle::make(c.other, CellCentre(5) + 40, CellCentre(5));
        a->xspeed = 10;
        b->xspeed = -1;
        EXPECT_EQ(a->movex(a->xspeed), 0);
        EXPECT_EQ(a->x, static_cast<float>(CellCentre(5)));  // it does not move
        EXPECT_EQ(a->xspeed, -1.0f);
        EXPECT_EQ(b->xspeed, 10.0f);
        EXPECT_EQ(a->hit, c.moverhit);
        EXPECT_EQ(b->hit, c.otherhit);
        // A vehicle behind the mover is passed over.
        b->x = a->x + 20;
        EXPECT_EQ(b->movex(1), 0);
        EXPECT_EQ(b->x, static_cast<float>(CellCentre(5) + 21));
        typ_vehicle::list.Clear();
    }
}

TEST_F(Vehicles, AFragileVehicleBouncesOnTheFloorButIsHitByACeiling) {
    StartField({"..S"});
    const auto low = typ_vehicle::make(0, CellCentre(10), 430);
    low->yspeed = 5;
    Handle(low);
    EXPECT_EQ(low->y, 432.0f);
    EXPECT_LT(low->yspeed, 0.0f);
    EXPECT_EQ(low->hit, 0);
    const auto high = typ_vehicle::make(0, CellCentre(4), 20);
    high->yspeed = -5;
    Handle(high);
    EXPECT_EQ(high->y, 16.0f);
    EXPECT_EQ(high->hit, 1);
}

TEST_F(Vehicles, AFallingVehicleFallsOnlyWithoutARider) {
    StartField({"..S"});
    const auto v = typ_vehicle::make(1, CellCentre(10), CellCentre(5));  // kind 1 falls
    const auto rider = typ_actor::make(1, CellCentre(14), CellCentre(13), nullptr, 0, 0);
    rider->vehicle = v;
    Handle(v, 10);
    EXPECT_EQ(v->yspeed, 0.0f);
    EXPECT_EQ(rider->y, v->y + static_cast<float>(v->posy));
    rider->vehicle = nullptr;
    Handle(v);
    EXPECT_GT(v->yspeed, 0.0f);
}

TEST_F(Vehicles, AFallingVehicleThatDropsOutThroughTheBottomOfTheMapIsRemoved) {
    StartFieldWithAGap();
    const auto v = typ_vehicle::make(1, 352, CellCentre(12));  // kind 1 falls
    float before = v->y;
    for (int n = 0; n < 600 && typ_vehicle::list.Contains(v.get()); ++n) {
        before = v->y;
        Handle(v);
    }
    EXPECT_FALSE(typ_vehicle::list.Contains(v.get()));
    EXPECT_LE(before, 480.0f);  // kept while inside the map
    EXPECT_GT(v->y, 480.0f);
}

// A ridden vehicle is not removed below the map: its rider's own rule decides, on the rider's
// centre. Here the kiwi sits 22 pixels above the centre of a falling vehicle (kind 1, top seat).
TEST_F(Vehicles, ARiddenVehicleBelowTheMapGoesByItsRidersRule) {
    StartFieldWithAGap();
    const auto v = typ_vehicle::make(1, 352, 452);
    const auto kiwi = Kiwi();
    kiwi->vehicle = v;
    v->posx = 0;
    v->posy = -22;
    v->positionactor();
    const auto ridden = [&] {
        return typ_vehicle::list.Contains(v.get()) && kiwi->vehicle == v && kiwi->health > 0;
    };

    // Steered down a little, it drifts on out through the gap: its centre leaves the map while
    // the kiwi's is still inside. It stays, and the kiwi steers it back up.
    Hold(game::kCtrlDown);
    ASSERT_TRUE(RunUntil([&] { return v->yspeed >= 0.5f; }, 120));
    Release(game::kCtrlDown);
    ASSERT_TRUE(RunUntil([&] { return !ridden() || v->y > 480.0f; }, 300));
    EXPECT_TRUE(ridden());
    EXPECT_GT(v->y, 480.0f);
    EXPECT_LE(kiwi->y, 480.0f);
    Screenshot("ridden_vehicle_below_the_map");
    Hold(game::kCtrlUp);
    EXPECT_TRUE(RunUntil([&] { return !ridden() || v->y < 440.0f; }, 300));
    EXPECT_TRUE(ridden());
    Release(game::kCtrlUp);

    // Steered on down, the kiwi dies once its own centre leaves the map; the vehicle, riderless
    // from then on, is removed below the map.
    Hold(game::kCtrlDown);
    float kiwi_y = kiwi->y;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!ridden()) return true;
            kiwi_y = kiwi->y;
            return false;
        },
        600));
    EXPECT_LE(kiwi_y, 480.0f);  // ridden as long as the kiwi's centre was in the map
    EXPECT_EQ(kiwi->health, 0);
    EXPECT_EQ(kiwi->vehicle, nullptr);
    EXPECT_TRUE(RunUntil([&] { return !typ_vehicle::list.Contains(v.get()); }, 2));
}

TEST_F(Vehicles, ADeadlyBlockHitsAVehicle) {
    StartField({"..S.......^"});
    const auto v = typ_vehicle::make(4, CellCentre(10) + 4, CellCentre(13) + 4);
    v->handle(0);
    EXPECT_EQ(v->hit, 1);
}

}  // namespace
