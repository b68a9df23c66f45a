// A scripted run on the real level 3 (balloons, shooting): the kiwi walks under the balloon
// beside the start, boards it, flies toward a crow and shoots it down.
#include <gtest/gtest.h>

#include "game/input/controls.hpp"
#include "play2_support.hpp"

namespace {

using game::typ_actor;

class Level3 : public play2_test::PlayTest {};

TEST_F(Level3, TheKiwiBoardsTheBalloonAndShootsACrow) {
    Start(3);
    const auto kiwi = Kiwi();
    Hold(game::kCtrlRight);
    ASSERT_TRUE(RunUntil([&] { return kiwi->vehicle != nullptr; }, 300));
    const auto balloon = kiwi->vehicle;
    Run(20);  // steering right
    Release(game::kCtrlRight);
    EXPECT_GT(balloon->xspeed, 0.0f);
    EXPECT_EQ(kiwi->dir, 1);

    const auto crow = typ_actor::make(4, static_cast<int>(kiwi->x) + 160, static_cast<int>(kiwi->y),
                                      nullptr, 1, 0);
    const int shoot = KeyOf(game::kCtrlShoot);
    for (int i = 0; i < 15 && crow->health > 0; ++i) {
        KeyAt(frame_, shoot, true);
        KeyAt(frame_ + 1, shoot, false);
        Run(16);
    }
    EXPECT_EQ(crow->health, 0);
    EXPECT_EQ(kiwi->vehicle, balloon);
}

}  // namespace
