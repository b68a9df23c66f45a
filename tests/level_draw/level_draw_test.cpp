// Drawing a level: the views and split screen, small maps, water, backdrops, countdown and wipe.
#include <gtest/gtest.h>

#include <climits>

#include "draw_fixture.hpp"
#include "game/core/state.hpp"
#include "game/entities/misc.hpp"
#include "game/level/level_draw.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tests/support/png_write.hpp"

namespace {

using draw_test::DrawTest;
using draw_test::Seen;
using draw_test::TextInRow;
using draw_test::What;
using platform::headless::Pixel;

class LevelDraw : public DrawTest {
  protected:
    // Expects the tile of cell (c, r) at screen pixel (x, y).
    static void ExpectTile(int x, int y, int c, int r, const std::string& what) {
        const Seen s = What(x, y);
        EXPECT_EQ(s.kind, Seen::kTile) << what << " at " << x << "," << y;
        EXPECT_EQ(s.a, c) << what << " at " << x << "," << y;
        EXPECT_EQ(s.b, r) << what << " at " << x << "," << y;
    }

    // Loads a 640 x 480 backdrop of one colour with a column of another at its left edge.
    static int Backdrop(const std::string& file, uint32_t fill, uint32_t edge) {
        std::vector<uint32_t> px(640 * 480, fill);
        for (int y = 0; y < 480; ++y)
            px[static_cast<size_t>(y * 640)] = edge;
        EXPECT_TRUE(test_support::WritePng(file, 640, 480, px));
        return platform::LoadImage(file);
    }
    // Middle and front backdrops of one colour each, with another at their left edges.
    static constexpr uint32_t kMid = 0xFF206020, kMidEdge = 0xFF20F020;
    static constexpr uint32_t kFront = 0xFF602020, kFrontEdge = 0xFFF02020;
    static void LoadBackdrops() {
        game::img_midground = Backdrop("mid.png", kMid, kMidEdge);
        game::img_foreground = Backdrop("front.png", kFront, kFrontEdge);
    }
};

TEST_F(LevelDraw, SplitsTheScreenOnlyForTwoKiwisOnAMapWiderAndHigherThanTheScreen) {
    struct Case {
        const char* what;
        int cols, rows;
        bool p0, p1;      // which players have a kiwi (p0 at 400,300, p1 at 1000,700)
        int top[2];       // cell at screen (0, 0)
        int lower[2];     // cell at screen (0, 240)
        float scroll[2];  // scroll after the frame
        int anims;        // block animation steps in the frame
    };
    const Case cases[] = {
        {"split", 40, 30, true, true, {2, 5}, {20, 18}, {640, 580}, 2},
        {"map 20 wide", 20, 30, true, true, {0, 1}, {0, 9}, {0, 60}, 1},
        {"map 15 high", 40, 15, true, true, {2, 0}, {2, 7}, {80, 0}, 1},
        {"only player 2", 40, 30, false, true, {20, 14}, {20, 21}, {640, 460}, 1},
        {"no kiwi keeps the scroll", 40, 30, false, false, {3, 2}, {3, 9}, {96, 64}, 1},
    };
    for (const Case& c : cases) {
        game::typ_actor::list.Clear();
        draw_test::BenchMap& m = MakeMap(c.cols, c.rows);
        game::scrlx = 96;
        game::scrly = 64;
        // The second kiwi is listed first: the views still go by player number.
        if (c.p1) AddKiwi(1, 1000, 700);
        if (c.p0) AddKiwi(0, 400, 300);
        platform::Cls();
        game::drawlevel(0);
        ExpectTile(0, 0, c.top[0], c.top[1], c.what);
        ExpectTile(0, 240, c.lower[0], c.lower[1], c.what);
        EXPECT_EQ(game::scrlx, c.scroll[0]) << c.what;
        EXPECT_EQ(game::scrly, c.scroll[1]) << c.what;
        EXPECT_EQ(m.anim_steps, c.anims) << c.what;
        EXPECT_EQ(m.mapcurlyr, 0) << c.what;
    }
    // In split screen the upper view ends at row 239 of the screen.
    game::typ_actor::list.Clear();
    MakeMap(40, 30);
    AddKiwi(0, 400, 300);
    AddKiwi(1, 1000, 700);
    game::drawlevel(0);
    ExpectTile(0, 239, 2, 13, "upper view's last row");
}

TEST_F(LevelDraw, LiveKiwisNoteWhereTheyWereDrawn) {
    MakeMap(40, 30);
    auto live = AddKiwi(0, 400, 300);
    auto dying = AddKiwi(1, 1000, 700);
    dying->health = 0;
    dying->lastx = 5;
    dying->lasty = 6;
    game::drawlevel(0);
    EXPECT_EQ(live->lastx, 400);
    EXPECT_EQ(live->lasty, 300);
    EXPECT_EQ(dying->lastx, 5);
    EXPECT_EQ(dying->lasty, 6);
    ExpectTile(0, 240, 20, 18, "a dying kiwi keeps its view");
}

TEST_F(LevelDraw, AMapSmallerThanTheScreenStandsInItsMiddleAndReadsOnlyItsOwnCells) {
    draw_test::BenchMap& m = MakeMap(10, 8);  // 320 x 256: centred at (160, 112)
    SetCell(3, 0, 2);                         // water in the top row
    AddKiwi(0, 100, 100);
    game::debugmode = 1;
    game::CheckpointAt(1, 0, 0) = 50;
    game::CheckpointAt(1, 1, 0) = 60;
    game::drawlevel(0);

    EXPECT_EQ(game::scrlx, -160);
    EXPECT_EQ(game::scrly, -112);
    ExpectTile(162, 114, 0, 0, "map's first cell");  // (160, 112) holds the mark of (0, 0)
    ExpectTile(479, 367, 9, 7, "map's last cell");
    EXPECT_EQ(What(159, 200).kind, Seen::kNothing);
    EXPECT_EQ(What(480, 200).kind, Seen::kNothing);
    EXPECT_EQ(What(300, 111).kind, Seen::kNothing);
    EXPECT_EQ(What(300, 368).kind, Seen::kNothing);
    // The water of the top row shows its surface above the map, where its cell's objects stand.
    const Seen surface = What(3 * 32 + 160 + 16, 112 - 16);
    EXPECT_EQ(surface.kind, Seen::kWater);
    // The debug mark of a checkpoint lies on the tile of its level position.
    EXPECT_EQ(Pixel(50 + 160, 60 + 112), 0xFFFFFFFFu);
    ExpectTile(50 + 160 + 2, 60 + 112, 1, 1, "beside the mark");
    EXPECT_EQ(m.outside_reads, 0);
}

TEST_F(LevelDraw, WaterShowsItsSurfaceUnderOpenAirOnly) {
    MakeMap(30, 20, false);
    SetCell(2, 5, 2);  // open air above
    SetCell(5, 4, 2);  // a column of two water cells: only the upper one has a surface
    SetCell(5, 5, 2);
    SetCell(8, 5, 2);
    SetCell(8, 4, 0, 0, 0, 1, 0);  // solid bottom-left quarter above
    SetCell(11, 5, 2);
    SetCell(11, 4, 0, 0, 0, 0, 1);  // solid bottom-right quarter above
    platform::headless::AdvanceMillis(1450);
    game::drawwater(0);
    const Seen open = What(2 * 32 + 16, 5 * 32 - 16);
    EXPECT_EQ(open.kind, Seen::kWater);
    EXPECT_EQ(open.a, 14);
    EXPECT_EQ(What(5 * 32 + 16, 4 * 32 - 16).kind, Seen::kWater);
    EXPECT_EQ(What(5 * 32 + 16, 5 * 32 - 16).kind, Seen::kNothing);
    EXPECT_EQ(What(8 * 32 + 16, 5 * 32 - 16).kind, Seen::kNothing);
    EXPECT_EQ(What(11 * 32 + 16, 5 * 32 - 16).kind, Seen::kNothing);
    EXPECT_EQ(platform::GetBlend(), platform::kBlendMask);
}

TEST_F(LevelDraw, BubblesRiseOnlyFromWaterOnAWhollySolidBlock) {
    MakeMap(20, 15, false);
    for (int c = 0; c < 20; ++c) {
        SetCell(c, 5, 2);
        if (c < 10)
            SetCell(c, 6, 0, 1, 1, 1, 1);  // wholly solid
        else
            SetCell(c, 6, 0, 0, 0, 1, 1);  // the lower half solid
    }
    for (int i = 0; i < 3000; ++i)
        game::makebubbles();
    EXPECT_GT(game::typ_misc::list.Count(), 0u);
    game::typ_misc::list.Walk([](const std::shared_ptr<game::typ_misc>& m) {
        EXPECT_EQ(m->typ, game::kMiscBubble);
        EXPECT_LT(m->x, 10 * 32) << "over a half-solid block";
        EXPECT_EQ(static_cast<int>(m->x) % 32, 16);
        EXPECT_EQ(m->y, 5 * 32 + 16);
    });
}

TEST_F(LevelDraw, TheWaterFrameStaysInItsCycleWhateverTheClock) {
    const struct {
        int millis, frame;
    } cases[] = {{0, 0}, {99, 0}, {123456, 14}, {1999, 19}, {2000, 0}, {-100, 19}, {-2000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(game::waterframe(c.millis), c.frame) << c.millis;
    for (int millis : {INT_MIN, INT_MIN + 1, -1, INT_MAX}) {
        const int f = game::waterframe(millis);
        EXPECT_TRUE(f >= 0 && f < 20) << millis << " gives " << f;
    }
}

TEST_F(LevelDraw, BackdropsFollowTheScrollAndStayPutOnAMapOneScreenHigh) {
    LoadBackdrops();

    // One screen high: k is 0, the middle backdrop's top at 240 and the front one below view.
    MakeMap(20, 15, false);
    AddKiwi(0, 320, 240);
    game::drawlevel(0);
    EXPECT_EQ(Pixel(320, 239), 0xFF000000u);
    EXPECT_EQ(Pixel(320, 240), kMid);
    EXPECT_EQ(Pixel(0, 300), kMidEdge);

    // Scrolled by (100, 480) on a map 30 cells high: both at the top, the middle copies at -25
    // and 615, the front ones at -50 and 590.
    game::typ_actor::list.Clear();
    MakeMap(40, 30, false);
    AddKiwi(0, 420, 720);
    platform::Cls();
    game::drawlevel(0);
    EXPECT_EQ(game::scrlx, 100);
    EXPECT_EQ(game::scrly, 480);
    EXPECT_EQ(Pixel(590, 470), kFrontEdge);
    EXPECT_EQ(Pixel(300, 0), kFront);

    // Scrolled by 100 at the map's top: the middle backdrop's edge at 615 from y 240.
    game::typ_actor::list.Clear();
    AddKiwi(0, 420, 240);
    platform::Cls();
    game::drawlevel(0);
    EXPECT_EQ(Pixel(615, 300), kMidEdge);
    EXPECT_EQ(Pixel(615, 239), 0xFF000000u);
}

// Each view of the split screen scrolls its backdrops over the scroll the view's own height
// allows (0 to 720 on a map 960 pixels high, k 0 to 1): the middle backdrop's top goes from the
// view's middle (120) to 360 above it, the front one's from its lower edge (240) to 480 above
// it, so at k = 1 both pictures end on the view's lower edge. Every row of each view shows what
// those two tops give.
TEST_F(LevelDraw, EachSplitViewScrollsItsBackdropsUntilTheyEndOnItsLowerEdge) {
    LoadBackdrops();
    MakeMap(40, 30, false);
    struct View {
        float kiwi;  // the kiwi's y; its view scrolls to kiwi - 120
        int mid;     // the middle backdrop's top, from the view's top
        int front;   // the front backdrop's top (240: below the view)
    };
    struct Case {
        const char* what;
        View views[2];
    };
    const Case cases[] = {
        {"map's top and bottom (k 0 and 1)", {{120, 120, 240}, {900, -240, -240}}},
        {"k 0.25 and 0.75", {{300, 30, 120}, {660, -150, -120}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::typ_actor::list.Clear();
        for (int p = 0; p < 2; ++p)
            AddKiwi(p, 400, c.views[p].kiwi);
        platform::Cls();
        game::drawlevel(0);
        for (int p = 0; p < 2; ++p) {
            const View& v = c.views[p];
            for (int row = 0; row < 240; ++row) {
                const uint32_t want = row >= v.front ? kFront : row >= v.mid ? kMid : 0xFF000000u;
                ASSERT_EQ(Pixel(500, 240 * p + row), want) << "view " << p << " row " << row;
            }
        }
    }
}

// At the map's bottom a split view shows the backdrops as the lower half of a one-player screen
// at the same place does: pictures whose every row has its own colour, the front one clear above
// its row 360, give the same rows in both.
TEST_F(LevelDraw, ASplitViewAtTheMapsBottomShowsTheBackdropsOfTheLowerHalfOfTheScreen) {
    const auto rows = [](const std::string& file, uint32_t base, int clear) {
        std::vector<uint32_t> px(640 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                px[static_cast<size_t>(y * 640 + x)] =
                    y < clear ? 0u : base | static_cast<uint32_t>(y);
        EXPECT_TRUE(test_support::WritePng(file, 640, 480, px));
        return platform::LoadImage(file);
    };
    game::img_midground = rows("mid.png", 0xFF200000u, 0);
    game::img_foreground = rows("front.png", 0xFF600000u, 360);
    MakeMap(40, 30, false);
    // The kiwis stand at the left of the map's bottom row: no scroll across, all the way down.
    AddKiwi(0, 100, 940);
    game::drawlevel(0);
    ASSERT_EQ(game::scrly, 480);
    std::vector<uint32_t> lower;
    for (int y = 240; y < 480; ++y)
        for (int x = 200; x < 640; ++x)
            lower.push_back(Pixel(x, y));
    EXPECT_EQ(lower[0], 0xFF200000u | 240);  // the middle picture's row 240

    AddKiwi(1, 100, 940);
    platform::Cls();
    game::drawlevel(0);
    ASSERT_EQ(game::scrly, 720);
    for (int p = 0; p < 2; ++p)
        for (int y = 0; y < 240; ++y)
            for (int x = 200; x < 640; ++x)
                ASSERT_EQ(Pixel(x, 240 * p + y), lower[static_cast<size_t>(y * 440 + x - 200)])
                    << "view " << p << " at " << x << "," << y;
}

TEST_F(LevelDraw, CountdownShowsTheSecondsLeftWhileATimedLevelRuns) {
    MakeMap(20, 15, false);
    game::leveltimer = 12.3f;
    game::drawlevel(0);
    EXPECT_EQ(TextInRow(300), "StayAlive");
    EXPECT_EQ(TextInRow(332), "13");
    for (float t : {0.0f, -1.0f}) {
        game::leveltimer = t;
        platform::Cls();
        game::drawlevel(0);
        EXPECT_EQ(TextInRow(300), "") << t;
    }
}

TEST_F(LevelDraw, InSplitScreenEachViewShowsTheCountdownBelowItsMiddle) {
    MakeMap(40, 30, false);
    AddKiwi(0, 100, 300);
    AddKiwi(1, 100, 700);
    game::leveltimer = 12.3f;
    game::drawlevel(0);
    // Centred 64 and 96 pixels below the middle of each 240-pixel view, as on the whole screen.
    for (int top : {0, 240}) {
        EXPECT_EQ(TextInRow(top + 180), "StayAlive") << top;
        EXPECT_EQ(TextInRow(top + 212), "13") << top;
    }
}

TEST_F(LevelDraw, TheWipeCoversFadeTimesTheScreenFromTheLeft) {
    MakeMap(20, 15);
    game::drawlevel(0);
    ExpectTile(0, 470, 0, 14, "no wipe");
    platform::Cls();
    game::drawlevel(0.5f);
    EXPECT_EQ(Pixel(319, 470), 0xFF000000u);
    ExpectTile(320, 470, 10, 14, "half wipe");
    platform::Cls();
    game::drawlevel(1.2f);
    EXPECT_EQ(Pixel(639, 470), 0xFF000000u);
    int r, g, b;
    platform::GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_F(LevelDraw, AnyCageEvenAnOpenOneBringsTheMinimap) {
    MakeMap(40, 30, false);
    game::drawlevel(0);
    EXPECT_EQ(Pixel(600, 20), 0xFF000000u);
    auto cage = std::make_shared<game::typ_misc>();
    cage->typ = game::kMiscCage;
    cage->flag1 = 1;
    game::typ_misc::list.Append(cage);
    platform::Cls();
    game::drawlevel(0);
    EXPECT_NE(Pixel(600, 20), 0xFF000000u);
}

}  // namespace
