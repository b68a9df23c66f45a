// Extra lives: 50 pickups, or all eight letters, give both players a life, with the one-up
// text and sparks at every kiwi. The on-screen display hands the lives out; these tests wait
// for it (they are skipped while it hands out none).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/level/hud.hpp"
#include "tests/support/level_fixture.hpp"

namespace {

using game::typ_collectable;
using game::typ_misc;

class ExtraLives : public level_fixture::LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        if (IsSkipped()) return;
        game::CurrentPlayers = 1;
        game::CurrentLives = {2, 0};
        auto rows = std::vector<std::string>(15, "#..................#");
        rows[13] = rows[14] = std::string(20, '#');
        rows[12][4] = 'S';
        WriteLevel(1, rows);
        Start(1);
        game::typ_misc::list.Clear();
    }

    void Take(int typ) {
        auto kiwi = Kiwi();
        typ_collectable::make(typ, static_cast<int>(kiwi->x), static_cast<int>(kiwi->y))
            ->get(*kiwi);
    }

    // One one-up text and eight sparks for each of the two kiwis.
    static void ExpectEffectAtBothKiwis() {
        int texts = 0, sparks = 0;
        typ_misc::list.Walk([&](const std::shared_ptr<typ_misc>& m) {
            texts += m->typ == game::kMiscOneUpText;
            sparks += m->typ == game::kMiscOneUpSpark;
        });
        EXPECT_EQ(texts, 2);
        EXPECT_EQ(sparks, 16);
    }
};

TEST_F(ExtraLives, FiftyPickupsGiveBothPlayersALife) {
    for (int i = 0; i < 49; ++i)
        Take(5 + i % 10);  // items and weapon pickups alike
    game::drawlives();
    EXPECT_EQ(game::currentscore, 49);
    EXPECT_TRUE(typ_misc::list.Empty());
    Take(8);
    EXPECT_EQ(game::currentscore, 50);
    game::drawlives();
    EXPECT_EQ(game::currentscore, 0);
    EXPECT_EQ(game::CurrentLives, (std::array<int, 2>{3, 1}));
    ExpectEffectAtBothKiwis();
}

TEST_F(ExtraLives, AllEightLettersGiveBothPlayersALife) {
    for (int letter : {0, 1, 2, 3, 0, 4, 1})
        Take(letter);
    game::drawlives();
    EXPECT_EQ(game::CurrentLives, (std::array<int, 2>{2, 0}));
    Take(0);
    game::drawlives();
    EXPECT_EQ(game::currentumbrulmu, (std::array<int, 8>{}));
    EXPECT_EQ(game::CurrentLives, (std::array<int, 2>{3, 1}));
    EXPECT_EQ(game::currentscore, 0) << "letters do not count as pickups";
    EXPECT_EQ(Kiwi(0)->invincible, 10);
    ExpectEffectAtBothKiwis();
}

}  // namespace
