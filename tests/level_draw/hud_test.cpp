// The on-screen display (letters, lives, items and the extra lives they earn) and the minimap.
#include <gtest/gtest.h>

#include "draw_fixture.hpp"
#include "game/core/state.hpp"
#include "game/entities/misc.hpp"
#include "game/level/hud.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"

namespace {

using draw_test::DrawTest;
using draw_test::Seen;
using draw_test::TextAt;
using draw_test::What;
using platform::headless::Pixel;

class Hud : public DrawTest {
  protected:
    // Red and blue channels of a screen pixel, used to check tints and blend levels.
    static int Red(int x, int y) { return static_cast<int>(Pixel(x, y) >> 16 & 0xFF); }
    static int Blue(int x, int y) { return static_cast<int>(Pixel(x, y) & 0xFF); }
};

TEST_F(Hud, CollectedLettersShowInTheirColoursTheOthersTintedDarkBlue) {
    game::currentumbrulmu = {1, 0, 0, 0, 0, 0, 0, 1};
    // Each slot is drawn at 80 %: a collected kind 0 keeps red 255 and blue 40, giving 204 and 32,
    // while an uncollected kind 1 has its blue 80 scaled by 64/255 and then by 0.8, giving 16.
    game::drawlives();
    // Slot 0 (letter kind 0) and slot 7 (kind 0) at 80 %; slot 1 (kind 1) dark blue at 80 %.
    EXPECT_NEAR(Red(32, 120), 204, 1);
    EXPECT_NEAR(Blue(32, 120), 32, 1);
    EXPECT_NEAR(Red(32, 400), 204, 1);
    EXPECT_EQ(Red(32, 160), 0);
    EXPECT_NEAR(Blue(32, 160), 80 * 64 / 255 * 8 / 10, 1);
    EXPECT_NEAR(Blue(32, 240), 160 * 64 / 255 * 8 / 10, 1);  // slot 3 shows kind 3
    int r, g, b;
    // The drawing colour must be back to white after the frame.
    platform::GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_F(Hud, LivesOfThePlayersStillInAndTheItemCount) {
    // 1 here means two players, as the one-player part below sets 0.
    game::CurrentPlayers = 1;
    // -1 lives marks a player as out.
    game::CurrentLives = {2, -1};
    game::currentscore = 7;
    game::drawlives();
    EXPECT_EQ(What(20, 20).kind, Seen::kKiwi);
    // Player 0's picture is kiwi cell 0 and player 1's is cell 30; lives are shown as X and the
    // count, items as two digits.
    EXPECT_EQ(What(20, 20).a, 0);
    EXPECT_EQ(TextAt(32, 40, 3), "X2");
    EXPECT_EQ(What(70, 20).kind, Seen::kNothing);
    EXPECT_EQ(TextAt(64, 40, 3), "");
    EXPECT_EQ(TextAt(8, 80, 10), "Items: 07");

    // Player 1 out: no picture, no lives, but the item line stays.
    game::CurrentLives = {-1, 3};
    game::currentscore = 42;
    platform::Cls();
    game::drawlives();
    EXPECT_EQ(What(20, 20).kind, Seen::kNothing);
    EXPECT_EQ(What(70, 20).kind, Seen::kKiwi);
    EXPECT_EQ(What(70, 20).a, 30);
    EXPECT_EQ(TextAt(64, 40, 3), "X3");
    EXPECT_EQ(TextAt(8, 80, 10), "Items: 42");

    // One player: the second player's lives are not shown.
    game::CurrentPlayers = 0;
    platform::Cls();
    game::drawlives();
    EXPECT_EQ(What(70, 20).kind, Seen::kNothing);
}

TEST_F(Hud, FiftyItemsAndAllEightLettersEachGiveBothPlayersALife) {
    // Each case starts from 3 lives each: 50 items give each player a life and reset the count to
    // 0; all eight letters give a life, clear the letters and make every kiwi, dying or not,
    // invincible for 10; both together give two lives.
    struct Case {
        const char* what;
        bool letters;  // all eight collected
        int score;
        int lives;          // lives of each player after (from 3)
        int score_after;    // currentscore after
        const char* shown;  // the item line of that frame
        float invincible;   // of the kiwis after
    };
    const Case cases[] = {
        {"49 items", false, 49, 3, 49, "Items: 49", 0},
        {"50 items", false, 50, 4, 0, "Items: 50", 0},
        {"eight letters", true, 3, 4, 3, "Items: 03", 10},
        {"both", true, 50, 5, 0, "Items: 50", 10},
    };
    for (const Case& c : cases) {
        game::typ_actor::list.Clear();
        auto kiwi = AddKiwi(0, 100, 100);
        auto dying = AddKiwi(1, 200, 100);
        dying->health = 0;
        // An actor of another typ, which must not get the invincibility.
        auto enemy = std::make_shared<game::typ_actor>();
        enemy->typ = 1;
        game::typ_actor::list.Append(enemy);
        // Only one player, yet both players' lives rise.
        game::CurrentPlayers = 0;
        game::CurrentLives = {3, 3};
        game::currentscore = c.score;
        game::currentumbrulmu = {};
        if (c.letters) game::currentumbrulmu.fill(1);
        platform::Cls();
        game::drawlives();
        EXPECT_EQ(game::CurrentLives[0], c.lives) << c.what;
        EXPECT_EQ(game::CurrentLives[1], c.lives) << c.what << ": also in a one-player game";
        EXPECT_EQ(game::currentscore, c.score_after) << c.what;
        EXPECT_EQ(TextAt(8, 80, 10), c.shown) << c.what;
        EXPECT_EQ(kiwi->invincible, c.invincible) << c.what;
        EXPECT_EQ(dying->invincible, c.invincible) << c.what;
        EXPECT_EQ(enemy->invincible, 0) << c.what;
        // The letters end empty in every case, including the cases that started empty.
        EXPECT_EQ(game::currentumbrulmu, (std::array<int, 8>{})) << c.what;
        if (c.letters) {
            // The letters are still drawn lit in the same frame that clears them.
            EXPECT_NEAR(Red(32, 400), 204, 1) << c.what << ": lit in that frame";
        }
    }
    // The frame after fifty items shows the count started again.
    platform::Cls();
    // The last case reset currentscore to 0, so the next frame shows 00.
    game::drawlives();
    EXPECT_EQ(TextAt(8, 80, 10), "Items: 00");
}

TEST_F(Hud, MinimapMarksKiwisAndClosedCagesOnOneScale) {
    // One box pixel per map cell of 32 level pixels: the kiwi at (1600, 800) falls on cell (50,
    // 25), box pixel (574, 41); the other kiwi at (320, 1600) on (534, 66); and the closed cage at
    // (800, 400) on (549, 28).
    MakeMap(100, 50, false);  // a box of 100 x 50 pixels at (524, 16)
    auto kiwi = AddKiwi(0, 1600, 800);
    kiwi->dir = 1;
    AddKiwi(1, 320, 1600);
    auto add_cage = [](float x, float y, float opened) {
        auto cage = std::make_shared<game::typ_misc>();
        cage->typ = game::kMiscCage;
        cage->x = x;
        cage->y = y;
        cage->flag1 = opened;
        game::typ_misc::list.Append(cage);
    };
    add_cage(800, 400, 0);
    // If it were closed, this cage's marker would sit at (599, 28), where only the box shows
    // instead.
    add_cage(2400, 400, 1);
    game::drawmap();

    const Seen p1 = What(574, 41);
    EXPECT_EQ(p1.kind, Seen::kMapIcon);
    EXPECT_EQ(p1.a, 0);
    const Seen p2 = What(534, 66);
    EXPECT_EQ(p2.kind, Seen::kMapIcon);
    EXPECT_EQ(p2.a, 2);
    const Seen cage = What(549, 28);
    EXPECT_EQ(cage.kind, Seen::kMapIcon);
    EXPECT_EQ(cage.a, 1);
    EXPECT_NE(What(599, 28).kind, Seen::kMapIcon) << "an opened cage has no marker";
    EXPECT_NEAR(Red(599, 28), 64, 1) << "the box, white at 25 %";
    // The box covers 50 rows from row 16, so row 67 lies below it.
    EXPECT_EQ(Pixel(599, 67), 0xFF000000u) << "the box ends 50 pixels down";
    EXPECT_EQ(TextAt(512, 8, 3), "map");
    float sx, sy;
    // The minimap draw must leave the scale at 1 afterwards.
    platform::GetScale(sx, sy);
    EXPECT_EQ(sx, 1);
}

}  // namespace
