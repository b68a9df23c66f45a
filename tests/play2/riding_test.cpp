// Riding: boarding from above, steering, jumping off, the bar on boarding again, enemy riders.
#include <gtest/gtest.h>

#include "game/core/data_tables.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/input/controls.hpp"
#include "game/sound/sound.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "play2_support.hpp"

namespace {

using game::typ_actor;
using game::typ_vehicle;
using play2_test::CellCentre;

class Riding : public play2_test::PlayTest {
  protected:
    // Level with a twin balloon (kind 0, seat 24 pixels below its centre) in mid-air and the
    // kiwi dropped from above onto its seat; runs until the kiwi rides.
    std::shared_ptr<typ_vehicle> Boarded() {
        StartField({"..........H", "", "", "", "", "", "..S"});
        const auto balloon = Vehicles().at(0);
        const auto kiwi = Kiwi();
        kiwi->x = balloon->x;
        kiwi->y = balloon->y - 40;
        EXPECT_TRUE(RunUntil([&] { return kiwi->vehicle != nullptr; }, 60));
        return balloon;
    }
};

TEST_F(Riding, AKiwiFallingOntoTheSeatBoardsAndSteers) {
    const auto balloon = Boarded();
    const auto kiwi = Kiwi();
    EXPECT_EQ(kiwi->vehicle, balloon);
    EXPECT_EQ(balloon->posy, 24);
    EXPECT_EQ(Cues(game::snd_balloonon), 1);
    EXPECT_EQ(kiwi->vehicleoff, 0);

    Hold(game::kCtrlLeft);
    Run(30);
    EXPECT_LT(balloon->xspeed, 0.0f);
    EXPECT_EQ(balloon->dir, 0);
    EXPECT_EQ(kiwi->dir, 0);
    Release(game::kCtrlLeft);
    Run(1);  // the kiwi hangs from the seat
    EXPECT_EQ(kiwi->y, balloon->y + 24);
    EXPECT_EQ(kiwi->x, balloon->x);
    EXPECT_EQ(balloon->dir, 0);  // with no input it keeps facing the way it last moved
}

TEST_F(Riding, JumpLeapsOffAndJumpWithDownDropsOffAndTheSeatIsBarredUntilClear) {
    for (bool down : {false, true}) {
        SCOPED_TRACE(down ? "jump with down" : "jump");
        const auto balloon = Boarded();
        const auto kiwi = Kiwi();
        if (down) Hold(game::kCtrlDown);
        KeyAt(frame_, KeyOf(game::kCtrlJump), true);
        KeyAt(frame_ + 1, KeyOf(game::kCtrlJump), false);
        Run(1);
        EXPECT_EQ(kiwi->vehicle, nullptr);
        EXPECT_EQ(kiwi->vehicleoff, 1);
        EXPECT_EQ(kiwi->yspeed, down ? 0.0f : -game::jump);
        // It passes its seat without boarding until it is clear of the balloon.
        ASSERT_TRUE(RunUntil([&] { return kiwi->vehicleoff == 0; }, 120));
        EXPECT_EQ(kiwi->vehicle, nullptr);
        EXPECT_GE(std::abs(static_cast<int>(kiwi->y) - static_cast<int>(balloon->y)), 48);
        kiwi->x = balloon->x;  // clear once, it may board again
        kiwi->y = balloon->y + 24;
        kiwi->ActorCollision();
        EXPECT_EQ(kiwi->vehicle, balloon);
        if (down) Release(game::kCtrlDown);
    }
}

TEST_F(Riding, AnEnemyRiderSteersTowardTheKiwiAndAKiwiTakesItsVehicle) {
    StartField({"............5", "", "", "", "", "", "", "..S"});  // a weasel in mid-air
    const auto weasel = FirstActor(5);
    ASSERT_TRUE(weasel->vehicle);
    const auto craft = weasel->vehicle;
    Run(30);
    EXPECT_LT(craft->xspeed, 0.0f);  // toward the kiwi: left and down
    EXPECT_GT(craft->yspeed, 0.0f);
    EXPECT_EQ(craft->dir, 0);

    const auto kiwi = Kiwi();
    kiwi->invincible = 1;  // the weasel is deadly to touch
    kiwi->x = weasel->x;
    kiwi->y = weasel->y;
    kiwi->ActorCollision();
    EXPECT_EQ(kiwi->vehicle, craft);
    EXPECT_EQ(weasel->vehicle, nullptr);
    EXPECT_EQ(weasel->vehicleoff, 1);
    EXPECT_EQ(weasel->health, 0);
}

TEST_F(Riding, BoardingTheOtherKiwisVehicleThrowsItOffAlive) {
    game::CurrentPlayers = 1;
    StartField({"..........H", "", "", "", "", "", "..S"});
    const auto balloon = Vehicles().at(0);
    const auto first = Kiwi(0);
    const auto second = Kiwi(1);
    second->vehicle = balloon;
    first->x = balloon->x;
    first->y = balloon->y + 24;
    first->ActorCollision();
    EXPECT_EQ(first->vehicle, balloon);
    EXPECT_EQ(second->vehicle, nullptr);
    EXPECT_EQ(second->vehicleoff, 1);
    EXPECT_GT(second->health, 0);
}

TEST_F(Riding, ShotsFiredFromTheBalloonStartAtTheRidersHeight) {
    const auto balloon = Boarded();
    const auto kiwi = Kiwi();
    for (int i = 0; i < 3; ++i) {
        KeyAt(frame_, KeyOf(game::kCtrlShoot), true);
        KeyAt(frame_ + 1, KeyOf(game::kCtrlShoot), false);
        Run(16);  // weapon 1 fires every 16 frames at most
    }
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    for (const auto& shot : shots) {
        EXPECT_EQ(shot->ownervehicle, balloon);
        EXPECT_EQ(shot->y, kiwi->y);
    }
    // The objects drawn over a cleared screen, in the level's order: shots, actors, vehicles.
    platform::Cls();
    game::scrlx = game::scrly = 0;
    for (const auto& shot : shots)
        shot->draw(0);
    kiwi->draw(0);
    balloon->draw(0);
    Screenshot("kiwi_balloon_shots");
    for (const auto& shot : shots) {
        int lit = 0;
        for (int dy = -16; dy < 16; ++dy)
            for (int dx = -16; dx < 16; ++dx)
                lit += (platform::headless::Pixel(static_cast<int>(shot->x) + dx,
                                                  static_cast<int>(shot->y) + dy) &
                        0xFFFFFFu) != 0;
        EXPECT_GT(lit, 0);
    }
}

TEST_F(Riding, AnEnemyRiderAimsAtThreeQuartersOfTheTopSpeedOrLessInEasyMode) {
    StartField({"............5", "", "", "", "", "", "", "..S"});
    const auto weasel = FirstActor(5);
    const auto craft = weasel->vehicle;
    ASSERT_TRUE(craft);
    const float top = game::data_vehicles[static_cast<size_t>(craft->typ)][game::kVehicleXSpeed];
    for (int easy : {0, 1}) {
        game::easymode = easy;
        craft->xspeed = 0;
        craft->yspeed = 0;
        weasel->handlevehicle();
        const float aim = easy != 0 ? -0.75f * 0.75f : -0.75f;  // the kiwi is to its left
        EXPECT_EQ(craft->xspeed, (aim * top - 0.0f) * 0.015f) << "easy " << easy;
    }
}

}  // namespace
