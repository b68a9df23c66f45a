// Whole levels on tiny maps: lives and respawns at checkpoints, losing, winning by a boss or a
// countdown, the object codes, and clearing a level.
#include <gtest/gtest.h>

#include "game/core/data_tables.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/portal.hpp"
#include "game/entities/vehicle.hpp"
#include "game/input/controls.hpp"
#include "game/level/level_load.hpp"
#include "game/sound/sound.hpp"
#include "platform/headless/headless.hpp"
#include "tests/support/level_fixture.hpp"

namespace {

namespace hl = platform::headless;
using game::CheckpointAt;

class Scenario : public level_fixture::LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        if (IsSkipped()) return;
        for (auto& row : game::data_actors)
            row[game::kActorVehicle] = -1;  // nobody starts riding
    }
    // A long floor with the start at column 2 of row 3: the kiwi stands at (73, 112).
    void PlayFloor(int level = 2) {
        WriteLevel(level, {std::string(40, '.'), std::string(40, '.'), std::string(40, '.'),
                           "..S" + std::string(37, '.'), std::string(40, '#')});
        Start(level);
    }
    // Kills player p's kiwi now (its invincibility taken away) and runs until it has left.
    void KillKiwi(int p = 0) {
        auto kiwi = Kiwi(p);
        ASSERT_NE(kiwi, nullptr);
        kiwi->invincible = 0;
        kiwi->kill();
        ASSERT_TRUE(RunUntil([&] { return !game::typ_actor::list.Contains(kiwi.get()); }));
    }
    static int ExitSounds(int entry) {
        return SoundsStarted("levelexit" + std::to_string(entry) + ".ogg");
    }
};

TEST_F(Scenario, ADeadKiwiComesBackAtThePreviousCheckpointForALife) {
    game::CurrentLives = {2, 0};
    PlayFloor();
    EXPECT_EQ(CheckpointAt(0, 0, 0), 73);  // the first kiwi fills both slots
    EXPECT_EQ(CheckpointAt(1, 0, 0), 73);
    EXPECT_EQ(CheckpointAt(1, 1, 0), 112);
    Hold(game::kCtrlRight);
    ASSERT_TRUE(RunUntil([] { return CheckpointAt(1, 0, 0) != 73; }));
    Release(game::kCtrlRight);
    const int far = CheckpointAt(1, 0, 0);
    EXPECT_GE(far, 73 + 320);
    EXPECT_EQ(CheckpointAt(0, 0, 0), 73);

    KillKiwi();
    ASSERT_TRUE(Frame());
    ASSERT_NE(Kiwi(), nullptr);
    EXPECT_EQ(Kiwi()->x, 73);  // back at the start, slot 0
    EXPECT_EQ(Kiwi()->y, 112);
    EXPECT_EQ(game::CurrentLives[0], 1);
    EXPECT_EQ(game::levelexit, 0);

    KillKiwi();  // again, before a new checkpoint: back where the newest one was
    ASSERT_TRUE(Frame());
    ASSERT_NE(Kiwi(), nullptr);
    EXPECT_EQ(Kiwi()->x, static_cast<float>(far));
    EXPECT_EQ(game::CurrentLives[0], 0);
}

TEST_F(Scenario, WhenTheLastPlayerIsOutTheLevelIsLost) {
    game::CurrentLives = {0, 0};
    PlayFloor();
    KillKiwi();
    EXPECT_EQ(game::levelexit, 0);  // the frame it left still counted it
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game::levelexit, 1);
    EXPECT_EQ(game::CurrentLives[0], -1);
    EXPECT_EQ(Run(1000), 120);  // the wipe
    EXPECT_EQ(ExitSounds(1), 1);
    EXPECT_EQ(Finish(), 2);  // the same level again
    EXPECT_EQ(game::CurrentLives[1], -1);
}

TEST_F(Scenario, OnePlayerOutLetsTheOtherPlayOn) {
    game::CurrentPlayers = 1;
    game::CurrentLives = {0, 1};
    PlayFloor();
    ASSERT_NE(Kiwi(1), nullptr);
    KillKiwi(0);
    Run(5);
    EXPECT_EQ(game::CurrentLives[0], -1);
    EXPECT_EQ(game::levelexit, 0);
    EXPECT_NE(Kiwi(1), nullptr);
}

// A beaten boss keeps the level won through Resume in the pause menu during the wipe, but Try
// again or a level from the list chosen then is the player's own choice and holds: also while
// the boss falls out of this map, lower than the screen, and is killed again there.
TEST_F(Scenario, ABossKilledWinsAndTheLevelStaysWonAfterResumingButNotAfterAnotherChoice) {
    struct Case {
        const char* what;
        int chosen;  // levelexit as the pause menu leaves it
        int exit;    // levelexit in the next frame
        int next;    // the level played next
    };
    const Case cases[] = {
        {"resume", 0, 2, 4},
        {"try again", 4, 4, 3},
        {"level 7 from the list", 12, 12, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Clearlevel();
        hl::ClearAudioLog();
        game::CurrentLives = {3, 3};
        WriteLevel(3, {std::string(20, '.'), "..S.........B.......", std::string(20, '#')});
        Start(3);
        auto boss = FirstActor(9);
        ASSERT_NE(boss, nullptr);
        ASSERT_TRUE(Frame());
        boss->invincible = 0;
        boss->kill();
        EXPECT_EQ(game::levelexit, 2);
        ASSERT_TRUE(Frame());
        game::levelexit = c.chosen;  // chosen in the pause menu during the wipe
        ASSERT_TRUE(Frame());
        EXPECT_EQ(game::levelexit, c.exit);
        Run(1000);
        EXPECT_EQ(ExitSounds(2), 1);
        EXPECT_EQ(Finish(), c.next);
    }
}

// A countdown that runs out during the wipe of another exit (every kiwi lost, Try again, a level
// from the list) leaves that exit as it was: a lost level is not won by waiting out the wipe.
TEST_F(Scenario, ACountdownRunningOutDuringTheWipeOfAnotherExitLeavesThatExit) {
    struct Case {
        const char* what;
        int exit;  // the exit before the countdown runs out
        int next;  // the level played next
    };
    const Case cases[] = {{"every kiwi lost", 1, 2}, {"try again", 4, 2}, {"level 7", 12, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Clearlevel();
        hl::ClearAudioLog();
        game::CurrentLives = {0, 0};
        PlayFloor();
        game::leveltimer = 100;
        if (c.exit == 1) {
            KillKiwi();
            ASSERT_TRUE(Frame());
        } else {
            game::levelexit = c.exit;  // chosen in the pause menu
        }
        ASSERT_EQ(game::levelexit, c.exit);
        game::leveltimer = 0.5f;  // 30 frames more: within the wipe
        Run(1000);
        EXPECT_LT(game::leveltimer, 0);
        EXPECT_EQ(game::levelexit, c.exit);
        EXPECT_EQ(Finish(), c.next);
        EXPECT_EQ(ExitSounds(2), 0);
    }
}

TEST_F(Scenario, KiwisOfTwoPlayersStandApartAndAPlayerWhoIsOutIsTakenOutAtOnce) {
    game::CurrentPlayers = 1;
    game::CurrentLives = {3, -1};
    std::vector<std::string> rows(7, std::string(20, '.'));
    rows[5][3] = 'S';
    WriteLevel(2, rows);
    ASSERT_EQ(game::loadLevel(2), 1);
    ASSERT_NE(Kiwi(0), nullptr);
    EXPECT_EQ(Kiwi(0)->x, 105);
    EXPECT_EQ(Kiwi(0)->y, 176);
    EXPECT_EQ(Kiwi(1), nullptr);
    EXPECT_EQ(CheckpointAt(1, 0, 1), 120);  // its making still set its checkpoint
    EXPECT_EQ(game::tscrlx[1], 120);
}

TEST_F(Scenario, EnemiesAndBossesOfTheirCodesInColumnOrderReadFromLayerOne) {
    // Each enemy's making tests collision, which reads layer 0: the cell under it must still be
    // read from layer 1.
    WriteLevel(9, {"1...5.", "2...6.", "3..B7.", "4...8S"});
    ASSERT_EQ(game::loadLevel(9), 1);
    std::vector<int> kinds;
    game::typ_actor::list.Walk(
        [&](const std::shared_ptr<game::typ_actor>& a) { kinds.push_back(a->typ); });
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 9, 5, 6, 7, 8, 0}));
    EXPECT_EQ(game::map->mapcurlyr, 0);
    auto first = FirstActor(1);
    EXPECT_EQ(first->x, 16);
    EXPECT_EQ(first->y, 16);
    game::typ_actor::list.Clear();
    WriteLevel(10, {"BS"});
    ASSERT_EQ(game::loadLevel(10), 1);
    EXPECT_NE(FirstActor(10), nullptr);
}

TEST_F(Scenario, EveryObjectCodeMakesItsObjectAndFriendsAreNumberedByColumn) {
    WriteLevel(1, {"C.F.a.v.H.E.+..", "..1...g.z.P.W.F", "..F...........S"});
    ASSERT_EQ(game::loadLevel(1), 1);
    std::vector<std::vector<float>> misc;  // kind, x, y, frame, subtyp
    game::typ_misc::list.Walk([&](const std::shared_ptr<game::typ_misc>& m) {
        misc.push_back(
            {static_cast<float>(m->typ), m->x, m->y, m->frame, static_cast<float>(m->subtyp)});
    });
    ASSERT_EQ(misc.size(), 8u);
    // kind, x, y of the cage; friends also by their number (frame); elevators by axis.
    EXPECT_EQ(std::vector<float>(misc[0].begin(), misc[0].begin() + 3),
              (std::vector<float>{0, 16, 16}));
    EXPECT_EQ(std::vector<float>(misc[1].begin(), misc[1].begin() + 4),
              (std::vector<float>{1, 80, 16, 1}));  // friend 1, top of column 2
    EXPECT_EQ(std::vector<float>(misc[2].begin(), misc[2].begin() + 4),
              (std::vector<float>{1, 80, 80, 2}));  // friend 2, under an enemy
    EXPECT_EQ(misc[3][0], 3);                       // elevator up and down
    EXPECT_EQ(misc[3][4], 0);
    EXPECT_EQ(misc[4][0], 4);  // stop marker
    EXPECT_EQ(misc[5][0], 3);  // elevator sideways
    EXPECT_EQ(misc[5][4], 1);
    EXPECT_EQ(std::vector<float>(misc[6].begin(), misc[6].begin() + 4),
              (std::vector<float>{1, 464, 48, 3}));  // friend 3, last column
    EXPECT_EQ(misc[7][0], 2);                        // level 1's UFO
    EXPECT_EQ(misc[7][1], -1200);
    EXPECT_EQ(misc[7][2], 200);
    std::vector<int> portals, vehicles, letters;
    game::typ_portal::list.Walk(
        [&](const std::shared_ptr<game::typ_portal>& p) { portals.push_back(p->typ); });
    game::typ_vehicle::list.Walk(
        [&](const std::shared_ptr<game::typ_vehicle>& v) { vehicles.push_back(v->typ); });
    game::typ_collectable::list.Walk([&](const std::shared_ptr<game::typ_collectable>& c) {
        letters.push_back(static_cast<int>(c->typ));
    });
    EXPECT_EQ(portals, (std::vector<int>{1, 7}));
    EXPECT_EQ(vehicles, (std::vector<int>{0, 1}));
    EXPECT_EQ(letters, (std::vector<int>{0, 4}));
}

TEST_F(Scenario, ClearingALevelEmptiesTheListsButKeepsThePlayingSounds) {
    game::CurrentLives = {3, 3};
    PlayFloor();
    Run(3);
    game::typ_sound::make(game::snd_jump, 2);
    const size_t sounds = game::typ_sound::list.Count();
    ASSERT_GT(sounds, 0u);
    game::scrlx = 50;
    const int flips = hl::FlipCount();
    game::Clearlevel();
    EXPECT_EQ(hl::FlipCount(), flips + 1);
    EXPECT_TRUE(game::typ_actor::list.Empty());
    EXPECT_EQ(game::typ_sound::list.Count(), sounds);
    EXPECT_EQ(game::scrlx, 0);
    EXPECT_NE(game::map, nullptr);
    EXPECT_EQ(CheckpointAt(1, 0, 0), 73);
}

}  // namespace
