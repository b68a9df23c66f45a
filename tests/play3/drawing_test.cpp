// What the level's objects look like: a screenshot of each kind, and the friends' accessories.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/state.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/portal.hpp"
#include "game/gfx/assets.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tests/support/level_fixture.hpp"

namespace {

using game::typ_misc;

class Drawing : public level_fixture::LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        if (IsSkipped()) return;
        auto rows = std::vector<std::string>(15, "#..................#");
        rows[13] = rows[14] = std::string(20, '#');
        rows[12][1] = 'S';
        WriteLevel(1, rows);
        Start(1);
        game::typ_misc::list.Clear();  // not the UFO of level 1
        game::scrlx = game::scrly = 0;
    }

    // The pixels of a square of the back buffer around (x, y).
    static std::vector<uint32_t> Square(int x, int y, int half) {
        std::vector<uint32_t> out;
        for (int py = y - half; py < y + half; ++py)
            for (int px = x - half; px < x + half; ++px)
                out.push_back(platform::headless::Pixel(px, py));
        return out;
    }
};

TEST_F(Drawing, EveryKindOfObject) {
    // Cages closed, opening and open; friends with accessories 1 to 3 and friend 8 with none.
    for (int i = 0; i < 3; ++i) {
        auto cage = typ_misc::make(game::kMiscCage, 60 + 70 * i, 80, 0, 0);
        cage->frame = static_cast<float>(i == 0 ? 0 : i + 1);
    }
    for (int i = 0; i < 4; ++i)
        typ_misc::make(game::kMiscFriend, 260 + 40 * i, 80, i < 3 ? i + 1 : 8, 0);
    typ_misc::make(game::kMiscElevator, 100, 200, 0, 0);
    typ_misc::make(game::kMiscElevator, 200, 200, 0, 1);
    for (int i = 0; i < 6; ++i) {
        auto boom = typ_misc::make(game::kMiscExplosion, 300 + 40 * i, 200, 0, 0);
        boom->frame = static_cast<float>(i);
    }
    typ_misc::make(game::kMiscUfo, 160, 320, 0, 0);
    typ_misc::make(game::kMiscOneUpText, 400, 300, 0, 0);
    for (int k = 0; k < 8; ++k) {
        auto spark = typ_misc::make(game::kMiscOneUpSpark, 400, 300, 0, k);
        for (int n = 0; n < 6; ++n)
            spark->handle();
    }
    typ_misc::make(game::kMiscBubble, 560, 300, 0, 0);
    typ_misc::make(game::kMiscStopMarker, 560, 350, 0, 0);
    for (int typ = 0; typ < 20; ++typ)
        game::typ_collectable::make(typ, 30 + 30 * typ, 440);
    auto portal = game::typ_portal::make(1, 580, 100);
    portal->state = 2;

    platform::Cls();
    game::typ_portal::list.Walk([](const auto& p) { p->draw(0); });
    game::typ_collectable::list.Walk([](const auto& c) { c->draw(0); });
    typ_misc::list.Walk([](const auto& m) { m->draw(0); });
    const std::string path = Screenshot("play3_objects");
    std::printf("screenshot: %s\n", path.c_str());
    // Something of every kind was drawn: the square round each is not all black.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {60, 64}, {260, 80}, {100, 200}, {300, 200}, {160, 320}, {580, 84}, {30, 440}}) {
        bool drawn = false;
        for (uint32_t p : Square(x, y, 8))
            drawn = drawn || (p & 0xFFFFFFu) != 0;
        EXPECT_TRUE(drawn) << x << ", " << y;
    }
    // A stop marker is not drawn.
    for (uint32_t p : Square(560, 350, 8))
        EXPECT_EQ(p & 0xFFFFFFu, 0u);
}

TEST_F(Drawing, AFriendNumberedEightOrMoreWearsNoAccessory) {
    // The kiwi picture alone, then friends 2 (an accessory, not mirrored) and 8 at its place.
    platform::Cls();
    game::spr_rezo.draw(100, 100, 0);
    const std::vector<uint32_t> bare = Square(100, 100, 16);
    for (int number : {2, 8, 10}) {
        platform::Cls();
        typ_misc::make(game::kMiscFriend, 100, 100, number, 0)->draw(0);
        if (number == 2) {
            EXPECT_NE(Square(100, 100, 16), bare);
        } else {
            EXPECT_EQ(Square(100, 100, 16), bare) << number;
        }
        float sx = 0, sy = 0;
        platform::GetScale(sx, sy);
        EXPECT_EQ(sx, 1);
    }
}

}  // namespace
