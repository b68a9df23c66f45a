// The camera: lazy following of the target and the scroll kept inside the map.
#include <gtest/gtest.h>

#include "draw_fixture.hpp"
#include "game/core/state.hpp"
#include "game/level/camera.hpp"

namespace {

using draw_test::DrawTest;

class Camera : public DrawTest {};

TEST_F(Camera, FollowsLazilyAndKeepsTheScrollInsideTheMap) {
    // The cases encode a dead zone around the centre, 64 pixels across and 16 down, with the
    // centre moving a thirtieth of the excess: a target 97 to the right moves it by 33/30, while
    // 96 leaves it where it is.
    struct Case {
        int cols, rows;  // the map, in cells of 32 pixels
        float cx, cy;    // camera centre before
        float tx, ty;    // target
        int h;           // view height
        float ex, ey;    // camera centre after
        float sx, sy;    // scroll after
    };
    // The scroll is the centre less half of the 640 by h view, with its fraction dropped, kept
    // between 0 and the map less the view; 40 x 30 cells give 1280 x 960, so a centre at 1500,1000
    // scrolls to 640,480, or to 640,720 with a view 240 high.
    const Case cases[] = {
        {50, 40, 1000, 600, 1000, 600, 480, 1000, 600, 680, 360},
        {50, 40, 1000, 600, 1097, 600, 480, 1000 + 33.0f / 30.0f, 600, 681, 360},
        {50, 40, 1000, 600, 1096, 600, 480, 1000, 600, 680, 360},
        {50, 40, 1000, 600, 1000, 649, 480, 1000, 600 + 33.0f / 30.0f, 680, 361},
        {50, 40, 1000, 600, 1000, 648, 480, 1000, 600, 680, 360},
        {50, 40, 1000, 600, 1200, 500, 480, 1000 + 136.0f / 30.0f, 600 - 84.0f / 30.0f, 684, 357},
        {50, 40, 100, 100, 100, 100, 480, 100, 100, 0, 0},
        {40, 30, 1500, 1000, 1500, 1000, 480, 1500, 1000, 640, 480},
        {40, 30, 1500, 1000, 1500, 1000, 240, 1500, 1000, 640, 720},
        {50, 40, 1000.7f, 600.9f, 1000.7f, 600.9f, 480, 1000.7f, 600.9f, 680, 360},
    };
    for (const Case& c : cases) {
        MakeMap(c.cols, c.rows, false);
        game::tscrlx[1] = c.cx;
        game::tscrly[1] = c.cy;
        // The call uses player index 1, so the last check can show that index 0 is left untouched.
        game::SnapTo(1, c.tx, c.ty, 640, c.h, 1);
        const std::string at = "centre " + std::to_string(c.cx) + "," + std::to_string(c.cy) +
                               " target " + std::to_string(c.tx) + "," + std::to_string(c.ty);
        EXPECT_FLOAT_EQ(game::tscrlx[1], c.ex) << at;
        EXPECT_FLOAT_EQ(game::tscrly[1], c.ey) << at;
        EXPECT_EQ(game::scrlx, c.sx) << at;
        EXPECT_EQ(game::scrly, c.sy) << at;
        EXPECT_EQ(game::tscrlx[0], 0) << "the other player's camera stays";
    }
}

}  // namespace
