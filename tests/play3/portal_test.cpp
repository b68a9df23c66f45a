// Portals on tiny levels: the rhythm of opening, releasing, closing and resting; the limits of
// normal and easy mode; players far away; dying enemies.
#include "game/entities/portal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "tests/support/level_fixture.hpp"

namespace {

using game::typ_actor;
using game::typ_portal;

class Portals : public level_fixture::LevelTest {
  protected:
    // A one-screen level: the kiwi on the floor at the left, a beetle portal on a ledge at the
    // right, walls around.
    void StartSmall() {
        WriteLevel(1, {"#..................#",  //
                       "#..................#",  //
                       "#..................#",  //
                       "#..............a...#",  //
                       "#.............####.#",  //
                       "#..................#",  //
                       "#..................#",  //
                       "#..................#",  //
                       "#..................#",  //
                       "#..................#",  //
                       "#..................#",  //
                       "#..................#",  //
                       "#.S................#",  //
                       "####################",  //
                       "####################"});
        Begin();
    }

    void Begin() {
        game::debugmode = 1;  // the beetles never end the test by killing the kiwi
        Start(1);
        ASSERT_EQ(typ_portal::list.Count(), 1u);
        portal_ = typ_portal::list.Items().front();
    }

    // The portal's enemies still listed, counted the plain way.
    int Enemies() const {
        int n = 0;
        typ_actor::list.Walk(
            [&](const std::shared_ptr<typ_actor>& a) { n += a->portal == portal_; });
        return n;
    }
    void RemoveEnemies() {
        typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& a) {
            if (a->portal == portal_) typ_actor::list.Remove(a);
        });
    }
    // Runs until the condition holds after a frame; returns the frame number (counted from
    // Start), or -1 after `limit` frames.
    int FrameWhen(const std::function<bool()>& done, int limit = 3000) {
        return RunUntil(done, limit) ? frame_ : -1;
    }
    int FrameWhenState(int state, int limit = 3000) {
        return FrameWhen([&] { return portal_->state == state; }, limit);
    }
    int FrameWhenEnemies(int n, int limit = 3000) {
        return FrameWhen([&] { return Enemies() == n; }, limit);
    }

    std::shared_ptr<typ_portal> portal_;
};

TEST_F(Portals, OpensReleasesThreeASecondApartClosesAndRests) {
    StartSmall();
    EXPECT_GE(portal_->timer, 1.5f);
    EXPECT_LT(portal_->timer, 2.5f);
    const int opening = FrameWhenState(1);
    ASSERT_GT(opening, 0);
    const int open = FrameWhenState(2);
    EXPECT_EQ(open - opening, 30);
    const int first = FrameWhenEnemies(1);
    EXPECT_EQ(first - open, 61);
    EXPECT_EQ(first - opening, 91);
    const int second = FrameWhenEnemies(2);
    EXPECT_EQ(second - first, 61);
    const int third = FrameWhenEnemies(3);
    EXPECT_EQ(third - second, 61);
    const int closing = FrameWhenState(3);
    EXPECT_EQ(closing - third, 61);
    EXPECT_EQ(Enemies(), 3);
    RemoveEnemies();  // all three gone before it has shut
    const int closed = FrameWhenState(0);
    EXPECT_EQ(closed - closing, 30);
    EXPECT_EQ(FrameWhenState(1) - closed, 600);
    EXPECT_EQ(Enemies(), 0);
}

TEST_F(Portals, EasyModeReleasesOneAndRestsLonger) {
    game::easymode = 1;
    StartSmall();
    const int open = FrameWhenState(2);
    const int first = FrameWhenEnemies(1);
    EXPECT_EQ(first - open, 61);
    const int closing = FrameWhenState(3);
    EXPECT_EQ(closing - first, 61) << "with its one enemy in play it releases no second";
    EXPECT_EQ(Enemies(), 1);
    RemoveEnemies();
    const int closed = FrameWhenState(0);
    EXPECT_EQ(FrameWhenState(1) - closed, 901) << "none of its enemies in play: 15 s of rest";

    // This time the enemy stays: the rest is held at 10 s until it leaves.
    FrameWhenEnemies(1);
    FrameWhenState(0);
    Run(200);
    EXPECT_EQ(portal_->state, 0);
    EXPECT_EQ(portal_->timer, 10.0f);
    RemoveEnemies();
    const int left = frame_;
    EXPECT_EQ(FrameWhenState(1) - left, 600);
}

TEST_F(Portals, AFarAwayPlayerKeepsItShut) {
    std::vector<std::string> level(15, "#" + std::string(58, '.') + "#");
    level[12][2] = 'S';
    level[12][50] = 'a';
    level[13] = level[14] = std::string(60, '#');
    WriteLevel(1, level);
    Begin();
    const float timer = portal_->timer;
    Run(1200);
    EXPECT_EQ(portal_->state, 0);
    EXPECT_EQ(portal_->timer, timer);
    EXPECT_EQ(Enemies(), 0);
    // The hold at 10 s while the most enemies are in play works with no player near too.
    for (int i = 0; i < 3; ++i)
        typ_actor::make(1, portal_->x, portal_->y, portal_, 1, 0);
    Frame();
    EXPECT_EQ(portal_->timer, 10.0f);
    RemoveEnemies();
    Run(100);
    EXPECT_EQ(portal_->timer, 10.0f);
    EXPECT_EQ(portal_->state, 0);
}

TEST_F(Portals, ADyingEnemyStillListedHoldsTheNextRelease) {
    game::easymode = 1;
    StartSmall();
    const int first = FrameWhenEnemies(1);
    std::shared_ptr<typ_actor> enemy = FirstActor(1);
    ASSERT_TRUE(enemy);
    enemy->kill();
    ASSERT_EQ(enemy->health, 0);
    // In the second after its release the portal finds it still listed and closes.
    const int closing = FrameWhenState(3);
    EXPECT_EQ(closing - first, 61);
    EXPECT_TRUE(typ_actor::list.Contains(enemy.get()));
    EXPECT_EQ(Enemies(), 1);

    // The next one dies while the portal rests: the rest is held until it has left the list.
    FrameWhenEnemies(0);
    FrameWhenEnemies(1);
    enemy = typ_actor::list.Items().back();
    ASSERT_EQ(enemy->portal, portal_);
    FrameWhenState(0);
    Run(100);
    enemy->kill();
    int held = 0;
    while (typ_actor::list.Contains(enemy.get()) && held < 1000) {
        Frame();
        ++held;
        if (!typ_actor::list.Contains(enemy.get())) break;
        EXPECT_EQ(portal_->timer, 10.0f) << held;
    }
    EXPECT_GT(held, 10);
    // The frame in which it leaves the list counts as the first of the 600.
    const int listed_last = frame_ - 1;
    EXPECT_EQ(FrameWhenState(1) - listed_last, 600);
}

}  // namespace
