// Real levels drawn on the headless screen, written as PNG pictures to look at: one view, split
// screen, and a map smaller than the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/state.hpp"
#include "game/input/controls.hpp"
#include "platform/headless/headless.hpp"
#include "tests/support/level_fixture.hpp"

namespace {

using level_fixture::LevelTest;
using platform::headless::Pixel;

class LevelPictures : public LevelTest {
  protected:
    // Distinct colours among every 8th pixel of a band of screen rows: a drawn level shows many.
    static int Colours(int top, int bottom) {
        std::vector<uint32_t> seen;
        for (int y = top; y < bottom; y += 8)
            for (int x = 0; x < 640; x += 8)
                if (std::find(seen.begin(), seen.end(), Pixel(x, y)) == seen.end())
                    seen.push_back(Pixel(x, y));
        return static_cast<int>(seen.size());
    }
};

TEST_F(LevelPictures, OneViewOfTheFirstLevel) {
    Start(1);
    Hold(game::kCtrlRight);
    Run(90);
    const std::string path = Screenshot("draw_one_view");
    EXPECT_GT(Colours(0, 480), 20) << path;
    ASSERT_TRUE(Kiwi());
    EXPECT_GT(Kiwi()->x - game::scrlx, 0);
    EXPECT_LT(Kiwi()->x - game::scrlx, 640);
}

TEST_F(LevelPictures, SplitScreenOfTheThirdLevel) {
    game::CurrentPlayers = 1;
    Start(3);
    Hold(game::kCtrlRight, 1);
    Run(90);
    const std::string path = Screenshot("draw_split");
    EXPECT_GT(Colours(0, 240), 20) << path;
    EXPECT_GT(Colours(240, 480), 20) << path;
    ASSERT_TRUE(Kiwi(1));
    // The scroll left after the frame is the lower view's, which follows the second kiwi.
    EXPECT_LT(Kiwi(1)->x - game::scrlx, 640);
    EXPECT_GT(Kiwi(1)->x - game::scrlx, 0);
}

TEST_F(LevelPictures, ASmallMapStandsInTheMiddleWithItsKiwiOnItsFloor) {
    WriteLevel(1, {"............",  //
                   "............",  //
                   "............",  //
                   "............",  //
                   "#.S.~~~~...#",  //
                   "############"});
    Start(1);
    Run(60);
    Screenshot("draw_small_map");
    EXPECT_EQ(game::scrlx, -(640 - 12 * 32) / 2);
    EXPECT_EQ(game::scrly, -(480 - 6 * 32) / 2);
    ASSERT_TRUE(Kiwi());
    // Standing on the floor: the kiwi's lowest drawn pixels lie just above the floor's top.
    const int floor = 5 * 32 + 144;
    const int x = static_cast<int>(Kiwi()->x) + 128;
    int lowest = -1;
    for (int y = floor - 40; y < floor; ++y)
        if ((Pixel(x, y) & 0xFFFFFF) != 0) lowest = y;
    EXPECT_GE(lowest, floor - 4);
}

}  // namespace
