// Portals count their enemies in one walk per frame, elevators look only at the side list of
// elevators and stop markers, and the player lookups only at the kiwis picked out of the actor
// list: all give the results of the plain walks of the whole lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/object_index.hpp"
#include "game/entities/portal.hpp"
#include "game/level/collision.hpp"
#include "game/level/level_load.hpp"
#include "platform/platform.hpp"
#include "tests/support/level_fixture.hpp"

namespace {

using game::typ_actor;
using game::typ_misc;
using game::typ_portal;

class ObjectWalks : public level_fixture::LevelTest {
  protected:
    void TearDown() override {
        game::UsePlainObjectWalks(false);
        LevelTest::TearDown();
    }

    // Plays the busy level for `frames` frames and returns what the portals, actors and
    // elevators did, frame by frame. Every `kill_every` frames an enemy dies, every 170 the
    // test takes the last actor away between frames; every `kiwi_every` frames (0 never) the
    // first kiwi dies.
    std::vector<float> Play(bool plain, int frames, int kill_every, int kiwi_every) {
        game::UsePlainObjectWalks(plain);
        game::Clearlevel();
        game::CurrentLives = {3, 3};
        platform::SeedRnd(7);
        Start(1);
        std::vector<float> trace;
        for (int f = 1; f <= frames; ++f) {
            if (kiwi_every != 0 && f % kiwi_every == 0) {
                if (const auto kiwi = game::findplayer(0, 0)) kiwi->kill();
            }
            if (f % kill_every == 0) {
                typ_actor::list.Walk([](const std::shared_ptr<typ_actor>& a) {
                    if (a->typ == 0 || a->health == 0) return true;
                    a->kill();
                    return false;
                });
            }
            if (f % 170 == 0) {
                auto actors = typ_actor::list.Items();
                if (!actors.empty() && actors.back()->typ != 0)
                    typ_actor::list.Remove(actors.back());
            }
            Frame();
            typ_portal::list.Walk([&](const std::shared_ptr<typ_portal>& p) {
                trace.insert(trace.end(), {static_cast<float>(p->state), p->timer,
                                           static_cast<float>(p->spawncounter)});
            });
            trace.push_back(static_cast<float>(typ_actor::list.Count()));
            typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& a) {
                trace.insert(trace.end(), {a->x, a->y});
            });
            typ_misc::list.Walk([&](const std::shared_ptr<typ_misc>& m) {
                trace.insert(trace.end(), {m->x, m->y, m->xspeed, m->yspeed});
            });
        }
        return trace;
    }
};

TEST_F(ObjectWalks, OneCountPerFrameAndTheSideListGiveThePlainResults) {
    WriteLevel(1, {"#..............................#",  //
                   "#.......+.....+................#",  //
                   "#...a............b.....c....d..#",  //
                   "#..####.......######..######.###",  //
                   "#.......E.....E................#",  //
                   "#...........+..................#",  //
                   "#..+..W....W..+....W....+......#",  //
                   "#..............................#",  //
                   "#.......+.....+................#",  //
                   "#..............................#",  //
                   "#.....e...............C........#",  //
                   "#....####...........####.......#",  //
                   "#.S...........a................#",  //
                   "################################",  //
                   "################################"});
    const struct {
        int easy, kill_every, players, kiwi_every;
    } cases[] = {{0, 400, 1, 0}, {0, 40, 1, 0}, {1, 90, 1, 0}, {0, 60, 2, 150}, {1, 200, 2, 45}};
    for (const auto& c : cases) {
        game::easymode = c.easy;
        game::CurrentPlayers = c.players - 1;
        // Kiwis that die come back at their checkpoints, and move in and out of the list.
        game::debugmode = c.kiwi_every == 0 ? 1 : 0;
        const std::vector<float> cheap = Play(false, 1500, c.kill_every, c.kiwi_every);
        const std::vector<float> plain = Play(true, 1500, c.kill_every, c.kiwi_every);
        ASSERT_EQ(cheap.size(), plain.size()) << c.easy << " " << c.kill_every;
        EXPECT_TRUE(cheap == plain) << c.easy << " " << c.kill_every << " " << c.players;
        // Busy enough to mean something: the portals released enemies.
        EXPECT_GT(cheap.size(), 1500u * 40u);
    }
}

TEST_F(ObjectWalks, AClearedLevelLeavesNoElevatorBehind) {
    auto rows = std::vector<std::string>(15, "#..................#");
    rows[13] = rows[14] = std::string(20, '#');
    rows[12][2] = 'S';
    rows[4][5] = 'E';
    rows[10][5] = '+';
    WriteLevel(1, rows);
    Start(1);
    // A level with no markers: its elevator must not turn at the cleared level's marker.
    game::Clearlevel();
    rows[10][5] = '.';
    WriteLevel(2, rows);
    Start(2);
    std::shared_ptr<typ_misc> elevator;
    typ_misc::list.Walk([&](const std::shared_ptr<typ_misc>& m) {
        if (m->typ == game::kMiscElevator) elevator = m;
    });
    ASSERT_TRUE(elevator);
    Run(150);
    EXPECT_EQ(elevator->y, 144 + 150 * 1.5f);
}

}  // namespace
