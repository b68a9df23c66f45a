// Animation frames and drawing of kiwis, enemies and bosses; screenshots for looking at them.
#include <cstdint>
#include <vector>

#include "actor_test_support.hpp"
#include "game/core/state.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"

namespace {

using actor_test::ActorTest;
using actor_test::CellX;
using actor_test::CellY;
using game::typ_actor;

// Open air over a floor, with water on the left and the start cell on the right (its kiwi is
// taken away again).
const std::vector<std::string> kYard = {
    "~~~~~...............",
    "~~~~~..............S",
    "~~~~~...............",
    "####################",
};

class ActorDraw : public ActorTest {
  protected:
    void SetUp() override {
        ActorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Play(kYard);
        typ_actor::list.Clear();
        game::scrlx = 0;
        game::scrly = 0;
    }
    static std::shared_ptr<typ_actor> Make(int typ, int x, int y, int playernum = 0) {
        return typ_actor::make(typ, x, y, nullptr, 0, playernum);
    }
    // The screen after drawing only the given actors, in order, on a cleared screen.
    static std::vector<uint32_t> DrawAlone(const std::vector<std::shared_ptr<typ_actor>>& actors) {
        platform::SetClearColor(120, 170, 220);
        platform::Cls();
        for (const auto& a : actors)
            a->draw(0);
        return platform::headless::BackBuffer();
    }
    // Pixels that differ between two screens inside columns x0..x1-1 (all rows).
    static int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x0,
                           int x1) {
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = x0; x < x1; ++x)
                n += a[y * 640 + x] != b[y * 640 + x];
        return n;
    }
};

struct FrameCase {
    const char* what;
    int typ;
    int health;
    float xspeed, yspeed;
    bool water;
    float start;
    float frame;
};

TEST_F(ActorDraw, TheAnimationFrameFollowsTheState) {
    const FrameCase cases[] = {
        {"kiwi dying", 0, 0, 1, 1, false, 3, 7},
        {"kiwi falling", 0, 1, 1, 0.5f, false, 2, 6},
        {"kiwi rising", 0, 1, 1, -0.5f, false, 2, 25},
        {"kiwi standing", 0, 1, 0, 0, false, 3.5f, 0},
        {"kiwi walking", 0, 1, 1, 0, false, 2, 2.1f},
        {"kiwi walk loop ends", 0, 1, -1, 0, false, 4.95f, 0},
        {"kiwi treading water", 0, 1, 0, 0, true, 14, 12},
        {"kiwi starts swimming", 0, 1, 1, 0, true, 3, 12},
        {"kiwi swimming", 0, 1, 0, -1, true, 13, 13.1f},
        {"beetle dying", 1, 0, 1, 0, false, 2, 9},
        {"beetle slowing", 1, 1, 0.4f, 0, false, 2, 4},
        {"beetle nearly still", 1, 1, 0.2f, 0, false, 2, 5},
        {"beetle walking", 1, 1, 0.5f, 0, false, 2, 2.1f},
        {"beetle walk loop ends", 1, 1, -1, 0, false, 3.95f, 0},
        {"fish dying still swims", 7, 0, 0, 0, true, 2, 2.1f},
        {"fish loop ends", 8, 1, 0, 0, true, 7.95f, 0},
        {"boss", 9, 1, 0, 0, false, 6, 6.1f},
    };
    for (const FrameCase& c : cases) {
        const auto a = Make(c.typ, c.water ? CellX(2) : CellX(12), c.water ? CellY(12) : CellY(13));
        a->health = c.health;
        a->xspeed = c.xspeed;
        a->yspeed = c.yspeed;
        a->frame = c.start;
        a->selectframe();
        EXPECT_FLOAT_EQ(c.frame, a->frame) << c.what;
    }
}

TEST_F(ActorDraw, ABoxedInBeetleShowsItsFirstCell) {
    Play({"S........#1#........", "####################"});
    const auto a = FirstActor(1);
    a->xspeed = 1;
    a->frame = 2;
    a->selectframe();
    EXPECT_EQ(0, a->frame);
}

TEST_F(ActorDraw, FacingFollowsTheHorizontalSpeedAndDrawingStepsTheFrame) {
    const auto a = Make(1, CellX(12), CellY(13));
    a->xspeed = -0.5f;
    a->draw(0);
    EXPECT_EQ(0, a->dir);
    a->xspeed = 0.5f;
    a->draw(0);
    EXPECT_EQ(1, a->dir);
    a->xspeed = 0;
    a->draw(0);
    EXPECT_EQ(1, a->dir);
    float sx = 0, sy = 0;
    platform::GetScale(sx, sy);
    EXPECT_EQ(1, sx);  // the scale is put back
}

TEST_F(ActorDraw, ABlinkingActorIsHiddenInSomeFramesWithItsAnimationPaused) {
    const auto a = Make(1, CellX(12), CellY(13));
    const auto empty = DrawAlone({});
    a->xspeed = 1;
    a->frame = 1;
    a->dir = 0;
    a->invincible = 0.1f;  // 6 frames of ten: hidden
    EXPECT_EQ(0, Differences(empty, DrawAlone({a}), 0, 640));
    EXPECT_EQ(1, a->frame);
    EXPECT_EQ(0, a->dir);
    a->invincible = 0.05f;  // 3: drawn
    EXPECT_GT(Differences(empty, DrawAlone({a}), 0, 640), 0);
    EXPECT_FLOAT_EQ(1.1f, a->frame);
    EXPECT_EQ(1, a->dir);
}

// The boss cell is 256 pixels wide, centred at x 320: it covers x 192 to 447, and damage slice i
// covers x 192 + 8 i to 199 + 8 i. Each 32nd of health lost shows one slice more, from the left.
TEST_F(ActorDraw, ABossShowsOneDamageSliceFromItsLeftEdgeForEach32ndOfHealthLost) {
    actor_test::SetKind(9, {.health = 32});
    const auto boss = Make(9, 320, 240);
    const auto empty = DrawAlone({});
    const auto full = DrawAlone({boss});
    int seen = 0;  // slices that lie over the drawn boss
    for (int lost = 1; lost <= 32; ++lost) {
        SCOPED_TRACE(lost);
        boss->health = 32 - lost;  // slices 0 to lost - 1
        const auto hurt = DrawAlone({boss});
        const int edge = 192 + 8 * lost;
        EXPECT_EQ(0, Differences(full, hurt, edge, 640));
        if (Differences(empty, full, edge - 8, edge) == 0) continue;
        EXPECT_GT(Differences(full, hurt, edge - 8, edge), 0);
        ++seen;
    }
    EXPECT_GE(seen, 4);
}

// Fully damaged, a boss shows every slice of its damage picture over its plain picture: the
// slices must line up with it, so the outline stays exactly that of the plain boss, facing either
// way. The saucer's overlay sits a pixel lower than the saucer, and its damage picture is drawn a
// pixel higher to match.
TEST_F(ActorDraw, AFullyDamagedBossKeepsTheOutlineOfItsPlainPictureFacingEitherWay) {
    constexpr uint32_t kSky = 0xFF78AADCu;  // the clear colour of DrawAlone
    struct Case {
        const char* what;
        int typ;
        float xspeed;  // sets the facing when drawn
    };
    for (const Case c : {Case{"toad facing left", 9, -1}, Case{"toad facing right", 9, 1},
                         Case{"saucer facing left", 10, -1}, Case{"saucer facing right", 10, 1}}) {
        SCOPED_TRACE(c.what);
        actor_test::SetKind(c.typ, {.health = 32});
        typ_actor::list.Clear();
        const auto boss = Make(c.typ, 320, 240);
        boss->xspeed = c.xspeed;
        const auto plain = DrawAlone({boss});
        boss->health = 0;  // all 32 slices
        const auto damaged = DrawAlone({boss});
        int outline = 0, differ = 0;
        for (int y = 160; y < 320; ++y) {
            for (int x = 176; x < 464; ++x) {
                const bool expected = plain[y * 640 + x] != kSky;
                outline += expected;
                differ += expected != (damaged[y * 640 + x] != kSky);
            }
        }
        EXPECT_GT(outline, 500);  // the boss is drawn
        EXPECT_EQ(0, differ);
    }
}

TEST_F(ActorDraw, ABossKindWithoutFullHealthGetsNoDamageOverlay) {
    actor_test::SetKind(10, {.health = 1});
    const auto boss = Make(10, 320, 240);
    const auto reference = DrawAlone({boss});
    actor_test::SetKind(10, {.health = 0});
    boss->health = 0;
    EXPECT_EQ(0, Differences(reference, DrawAlone({boss}), 0, 640));
}

TEST_F(ActorDraw, ScreenshotOfKiwisEnemiesAndABoss) {
    actor_test::SetKind(9, {.health = 10});
    std::vector<std::shared_ptr<typ_actor>> all;
    // Kiwis of both players: standing, walking, rising, falling, swimming with its breath shown.
    const float kiwi[][2] = {{0, 0}, {2, 0}, {0, -2}, {0, 2}};
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < 4; ++i) {
            const auto a = Make(0, CellX(6 + 2 * i), CellY(9 + p), p);
            a->invincible = 0;
            a->xspeed = kiwi[i][0];
            a->yspeed = kiwi[i][1];
            all.push_back(a);
        }
        const auto swimmer = Make(0, CellX(1 + 2 * p), CellY(11), p);
        swimmer->invincible = 0;
        swimmer->breath = 3.2f;
        all.push_back(swimmer);
    }
    for (int typ = 1; typ <= 6; ++typ) {
        const auto a = Make(typ, CellX(3 + 2 * typ), CellY(13));
        a->xspeed = typ % 2 == 0 ? 1.0f : -1.0f;
        all.push_back(a);
    }
    for (int typ = 7; typ <= 8; ++typ)
        all.push_back(Make(typ, CellX(1 + 2 * (typ - 7)), CellY(12)));
    const auto boss = Make(9, 320, 100);
    boss->health = 5;
    all.push_back(boss);
    DrawAlone(all);
    const std::string path = Screenshot("actors_gallery");
    SCOPED_TRACE(path);
    EXPECT_NE(0u, platform::headless::Pixel(CellX(12), CellY(13)));
}

}  // namespace
