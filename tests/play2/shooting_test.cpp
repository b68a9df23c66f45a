// When actors fire: a kiwi's presses against the reload, an enemy's aim, water.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/data_tables.hpp"
#include "game/input/controls.hpp"
#include "play2_support.hpp"

namespace {

using game::data_weapons;
using game::typ_actor;
using game::typ_projectile;
using play2_test::CellCentre;

class Shooting : public play2_test::PlayTest {
  protected:
    // Runs frames and returns those (counted from Start) in which the kiwi fired: its reload
    // stands at the weapon's full count only after the frame of a shot.
    std::vector<int> FramesFired(int frames) {
        const auto kiwi = Kiwi();
        const int full = static_cast<int>(data_weapons[1][game::kWeaponReload] * 60.0f);
        std::vector<int> fired;
        for (int i = 0; i < frames; ++i) {
            const int frame = frame_;
            if (!Frame()) break;
            if (kiwi->reload == full) fired.push_back(frame);
        }
        return fired;
    }

    static int ShotsOf(int owner) {
        int n = 0;
        for (const auto& s : Shots())
            n += s->owner == owner ? 1 : 0;
        return n;
    }
};

TEST_F(Shooting, HeldShootFiresOnceAndAPressDuringTheReloadFiresAtTheFirstAllowedFrame) {
    StartField({"..S"});
    const int shoot = KeyOf(game::kCtrlShoot);
    KeyAt(0, shoot, true);  // held for ten frames
    KeyAt(10, shoot, false);
    KeyAt(12, shoot, true);  // pressed while reloading
    KeyAt(13, shoot, false);
    // Weapon 1 reloads for 15 frames: the count goes 15 ... 0, -1, and fires at -1.
    EXPECT_EQ(FramesFired(60), (std::vector<int>{0, 16}));
}

TEST_F(Shooting, WeaponTwoReloadsFortyTwoFramesAndPushesTheVehicleBack) {
    StartField({"..S"});
    const auto kiwi = Kiwi();
    kiwi->vehicle = game::typ_vehicle::make(4, 300, 100);
    kiwi->weapon = 2;  // reload 0.7 s: 0.7f x 60 rounds to 42 in single precision
    kiwi->reload = -1;
    kiwi->dir = 1;
    Hold(game::kCtrlShoot);
    kiwi->handleshooting();
    EXPECT_EQ(kiwi->reload, 42);
    EXPECT_EQ(kiwi->vehicle->xspeed, -1.5f);
}

TEST_F(Shooting, PressesInWaterAreLost) {
    StartField({"..........~~~~", "..S.......~~~~"});
    const auto kiwi = Kiwi();
    const float landx = kiwi->x, landy = kiwi->y;
    kiwi->x = static_cast<float>(CellCentre(12));
    kiwi->y = static_cast<float>(CellCentre(13));
    kiwi->reload = -5;
    Hold(game::kCtrlShoot);
    Release(game::kCtrlShoot);
    kiwi->handleshooting();
    EXPECT_EQ(ShotsOf(0), 0);

    kiwi->x = landx;  // out of the water the press made in it does not fire
    kiwi->y = landy;
    kiwi->handleshooting();
    EXPECT_EQ(ShotsOf(0), 0);
    Hold(game::kCtrlShoot);
    kiwi->handleshooting();
    EXPECT_EQ(ShotsOf(0), 1);
}

TEST_F(Shooting, AnEnemyFiresOnlyFacingTheKiwiOrLevelWithIt) {
    StartField({"..S.......3"});  // a frog (weapon 3) to the kiwi's right
    const auto frog = FirstActor(3);
    frog->shootdelay = 0;
    frog->reload = 0;
    frog->dir = 1;  // facing away
    for (int i = 0; i < 100; ++i)
        frog->handleshooting();
    EXPECT_EQ(ShotsOf(3), 0);
    EXPECT_EQ(frog->shootdelay, -100);  // still counting down, ready to fire

    frog->x = Kiwi()->x;  // level with the kiwi it fires whichever way it faces
    frog->handleshooting();
    EXPECT_EQ(ShotsOf(3), 1);
    // The next delay is drawn from the kind's 2 to 4 seconds.
    EXPECT_GE(frog->shootdelay, 120);
    EXPECT_LT(frog->shootdelay, 240);
}

TEST_F(Shooting, AnEnemyDroppingShotsStraightDownFiresOnlyFromAboveWithinEightPixels) {
    StartField({"..S"});
    const auto kiwi = Kiwi();
    struct Case {
        float dx, dy;
        bool fires;
    };
    for (const Case c : {Case{-8, -40, true}, Case{8, -40, true}, Case{8.5f, -40, false},
                         Case{0, 0, true}, Case{0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        const auto crow = typ_actor::make(4, 0, 0, nullptr, 1, 0);  // weapon 4 drops its shots
        crow->x = kiwi->x + c.dx;
        crow->y = kiwi->y + c.dy;
        crow->dir = c.dx < 0 ? 0 : 1;  // facing away does not matter
        crow->shootdelay = 0;
        crow->handleshooting();
        EXPECT_EQ(ShotsOf(4), c.fires ? 1 : 0);
        typ_projectile::list.Clear();
        typ_actor::list.Remove(crow);
    }
}

TEST_F(Shooting, AWeaponOutsideTheTableDoesNotFire) {
    StartField({"..S"});
    const auto kiwi = Kiwi();
    kiwi->reload = -1;
    for (int weapon : {-1, 8}) {
        kiwi->weapon = weapon;
        Hold(game::kCtrlShoot);
        kiwi->handleshooting();
        Release(game::kCtrlShoot);
    }
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(typ_projectile::Make(*kiwi, 8), nullptr);
}

}  // namespace
