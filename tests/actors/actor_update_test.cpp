// An actor's frame: breath, deadly blocks, falling out of the map, the camera target, and death.
#include <algorithm>

#include "actor_test_support.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/input/controls.hpp"
#include "game/level/level_load.hpp"
#include "game/sound/sound.hpp"
#include "platform/headless/headless.hpp"

namespace {

using actor_test::ActorTest;
using actor_test::CellX;
using actor_test::CellY;
using game::typ_actor;

// A pool of water three blocks deep with a kiwi in it, and a floor.
const std::vector<std::string> kPool = {"~~~~~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~~~~~",
                                        "~~~~~~~~~~~~~~~~~~~~", "####################"};
const std::vector<std::string> kPoolKiwi = {"....................", "....S...............",
                                            "....................", "...................."};

class ActorUpdate : public ActorTest {};

TEST_F(ActorUpdate, AKiwiDrownsOnTheFirstFrameThatStartsWithNegativeBreath) {
    actor_test::SetKind(0, {.speed = 3, .breath = 1});
    Play(kPool, kPoolKiwi);
    Kiwi()->invincible = 0;
    Run(61);  // a second of air lasts 61 frames in steps of 1/60
    EXPECT_GT(Kiwi()->health, 0);
    EXPECT_LT(Kiwi()->breath, 0);
    Frame();
    EXPECT_EQ(0, Kiwi()->health);
}

TEST_F(ActorUpdate, BreathLastsTwiceAsLongInEasyModeAndAKindWithoutBreathNeverDrowns) {
    actor_test::SetKind(0, {.speed = 3, .breath = 1});
    game::easymode = 1;
    Play(kPool, kPoolKiwi);
    Kiwi()->invincible = 0;
    Run(120);
    EXPECT_GT(Kiwi()->health, 0);
    Run(5);
    EXPECT_EQ(0, Kiwi()->health);

    actor_test::SetKind(0, {.speed = 3, .breath = -1});
    Play(kPool, kPoolKiwi);
    Kiwi()->invincible = 0;
    Run(300);
    EXPECT_GT(Kiwi()->health, 0);
}

TEST_F(ActorUpdate, BreathIsRefilledAtOnceOutOfTheWater) {
    Play({"....S...............", "####################"});
    EXPECT_EQ(0, Kiwi()->breath);
    Frame();
    EXPECT_FLOAT_EQ(10, Kiwi()->breath);
}

TEST_F(ActorUpdate, AnInvincibleKiwiSurvivesADeadlyBlockUntilItsInvincibilityRunsOut) {
    Play({"....^...............", "####################"},
         {"....S...............", "...................."});
    Run(170);
    EXPECT_GT(Kiwi()->health, 0);
    ASSERT_TRUE(Until([&] { return Kiwi()->health == 0; }, 20));
    EXPECT_GE(frame_, 180);  // 3 seconds
}

TEST_F(ActorUpdate, FallingOutOfTheMapKillsEvenAnInvincibleKiwi) {
    Play({"....S...............", "...................."});
    ASSERT_TRUE(Until([&] { return Kiwi()->health == 0; }, 120));
    EXPECT_LT(frame_, 120);
    EXPECT_EQ(0, Kiwi()->invincible);
    EXPECT_GT(Kiwi()->y, 14 * 32);
}

TEST_F(ActorUpdate, InDebugModeAKiwiFallingOutOfTheMapFallsOnButAnEnemyDies) {
    game::debugmode = 1;
    Play({"....S.....1.........", "...................."});
    const auto enemy = FirstActor(1);
    Run(90);
    EXPECT_GT(Kiwi()->health, 0);
    EXPECT_GT(Kiwi()->y, 15 * 32);
    EXPECT_EQ(0, enemy->health);
}

TEST_F(ActorUpdate, ADyingActorHopsThenFallsOutOfViewAndLeavesTheList) {
    Play({"S.........1.........", "####################"});
    const auto enemy = FirstActor(1);
    enemy->kill();
    EXPECT_EQ(0, enemy->health);
    EXPECT_FLOAT_EQ(game::jump / 2, enemy->yspeed);
    const float y = enemy->y;
    Frame();
    EXPECT_LT(enemy->y, y);  // the hop
    ASSERT_TRUE(Until([&] { return !typ_actor::list.Contains(enemy.get()); }, 300));
    EXPECT_GT(enemy->y, game::scrly + 480);
}

// A tall map, 30 x 60 cells, that splits the screen for two players: the start on a ledge near
// the top, a second ledge lower down, a floor at the bottom, and an enemy shut in a pocket.
// Player 1's kiwi (or the enemy) is killed at one height while the other kiwi stands at another.
// A kiwi's fall ends in the first frame that finds it below its own view and inside no view, an
// enemy's in the first that finds it below every view.
TEST_F(ActorUpdate, ADeathFallEndsOutOfSight) {
    std::vector<std::string> rows(60, std::string(30, '.'));
    rows[5][4] = 'S';
    rows[6].replace(2, 7, "#######");
    rows[30].replace(2, 7, "#######");
    rows[40].replace(19, 3, "#1#");
    rows[41].replace(19, 3, "###");
    rows[59] = std::string(30, '#');
    WriteLevel(1, rows);
    struct Case {
        const char* what;
        int players;
        bool enemy;    // the enemy dies, not player 1's kiwi
        float dying;   // killed here (player 1's view follows it)
        float other;   // player 2's kiwi, standing on a ledge (176, 944) or the floor (1872)
        float bottom;  // the level y the fall passes in its last frame
    };
    const Case cases[] = {
        // Views of 240 pixels: 1680-1920 and 56-296.
        {"player 1 at the bottom, player 2 at the top", 2, false, 1872, 176, 1920},
        // 56-296 and 1680-1920: gone below its own view, long before player 2's.
        {"player 1 at the top, player 2 at the bottom", 2, false, 176, 1872, 296},
        // 580-820 and 56-296.
        {"player 1 a little lower", 2, false, 700, 176, 820},
        // 680-920 and 824-1064: the fall goes on through player 2's view.
        {"player 2's view overlaps player 1's from below", 2, false, 800, 944, 1064},
        // 56-296 and 1680-1920: an enemy falls on through player 2's view.
        {"an enemy at the top, player 2 at the bottom", 2, true, 176, 1872, 1920},
        // One view of 480 pixels: 460-940.
        {"one player", 1, false, 700, 0, 940},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::CurrentPlayers = c.players - 1;
        game::Clearlevel();
        Start(1);
        if (c.players == 2) {
            const auto other = Kiwi(1);
            ASSERT_TRUE(other);
            other->y = c.other;
            game::tscrly[1] = c.other;
        }
        const auto kiwi = Kiwi(0);
        kiwi->targety = game::tscrly[0] = c.dying;
        const auto dying = c.enemy ? FirstActor(1) : kiwi;
        ASSERT_TRUE(dying);
        dying->y = c.dying;
        dying->invincible = 0;
        dying->kill();
        float before = dying->y;  // where the last frame left it
        for (int n = 0; n < 600 && typ_actor::list.Contains(dying.get()); ++n) {
            before = dying->y;
            Frame();
        }
        ASSERT_FALSE(typ_actor::list.Contains(dying.get()));
        EXPECT_LE(before, c.bottom);
        EXPECT_GT(dying->y, c.bottom);
    }
}

// On a map too low to split, the one view follows player 1: player 2's kiwi has no view of its
// own and falls until it is below that view, as an enemy does.
TEST_F(ActorUpdate, AKiwiWithoutAViewOfItsOwnFallsBelowTheOneView) {
    std::vector<std::string> rows(14, std::string(30, '.'));
    rows[5][4] = 'S';
    rows[13] = std::string(30, '#');
    WriteLevel(1, rows);
    game::CurrentPlayers = 1;
    Start(1);
    const auto dying = Kiwi(1);
    ASSERT_TRUE(dying);
    ASSERT_TRUE(Frame());
    ASSERT_EQ(game::viewcount, 1);
    const float bottom = game::views[0].bottom;  // the map (448 high) centred in 480: 464
    dying->invincible = 0;
    dying->kill();
    float before = dying->y;
    for (int n = 0; n < 600 && typ_actor::list.Contains(dying.get()); ++n) {
        before = dying->y;
        Frame();
    }
    ASSERT_FALSE(typ_actor::list.Contains(dying.get()));
    EXPECT_LE(before, bottom);
    EXPECT_GT(dying->y, bottom);
}

TEST_F(ActorUpdate, KillingABossWinsTheLevelUnlessItIsInvincible) {
    Play({"....S.....B.........", "####################"});
    const auto boss = FirstActor(9);
    ASSERT_TRUE(boss);
    boss->invincible = 0.5f;
    boss->kill();
    EXPECT_EQ(0, game::levelexit);
    EXPECT_GT(boss->health, 0);
    boss->invincible = 0;
    boss->kill();
    EXPECT_EQ(2, game::levelexit);
    EXPECT_EQ(1, game::bossbeaten);
    EXPECT_EQ(0, boss->health);
    // Once the level is won no kiwi can die.
    Kiwi()->invincible = 0;
    Kiwi()->kill();
    EXPECT_GT(Kiwi()->health, 0);
}

TEST_F(ActorUpdate, AnActorKilledTwiceInOneFramePlaysItsDeathSoundOnce) {
    Play({"....S.....1.........", "####################"});
    platform::headless::ClearAudioLog();
    const auto enemy = FirstActor(1);
    enemy->kill();
    enemy->kill();
    const auto& log = platform::headless::AudioLog();
    const auto plays = std::count_if(log.begin(), log.end(), [](const auto& e) {
        return e.kind == platform::headless::AudioEvent::kCue && e.sound == game::snd_die[1];
    });
    EXPECT_EQ(1, plays);
}

TEST_F(ActorUpdate, AKiwiStandingStillLooksUpButNotWhileWalking) {
    Play({"....S...............", "####################"});
    Frame();
    const float x = Kiwi()->x, y = Kiwi()->y;
    EXPECT_FLOAT_EQ(x + 160, Kiwi()->targetx);  // ahead in its facing
    EXPECT_FLOAT_EQ(y, Kiwi()->targety);
    Hold(game::kCtrlUp);
    Frame();
    EXPECT_FLOAT_EQ(y - 240, Kiwi()->targety);
    Hold(game::kCtrlLeft);
    Frame();
    EXPECT_FLOAT_EQ(Kiwi()->y, Kiwi()->targety);
}

TEST_F(ActorUpdate, EachKiwiLooksByItsOwnPlayersControls) {
    game::CurrentPlayers = 1;
    Play({"....S...............", "####################"});
    ASSERT_TRUE(Kiwi(1));
    Hold(game::kCtrlRight, 0);
    Hold(game::kCtrlDown, 0);
    Hold(game::kCtrlUp, 1);
    Frame();
    EXPECT_FLOAT_EQ(Kiwi(0)->y, Kiwi(0)->targety);  // walking: no look
    EXPECT_FLOAT_EQ(Kiwi(1)->y - 240, Kiwi(1)->targety);
}

}  // namespace
