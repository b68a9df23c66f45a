// Collision against the blocks of a loaded map, the side probes, boxes, nearness to a player and
// the nearest player.
#include "game/level/collision.hpp"

#include <gtest/gtest.h>

#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/level/level_load.hpp"
#include "tests/support/level_fixture.hpp"

namespace {

using game::Collision;

class CollisionTest : public level_fixture::LevelTest {
  protected:
    // A one-screen map: solid, ledge, lower half, water, deadly and a block with three solid
    // quarters in the top row; the start cell at the bottom right.
    void LoadScreen() {
        std::vector<std::string> rows(15, std::string(20, '.'));
        rows[0] = "#=_~^%..............";
        rows[14][19] = 'S';
        WriteLevel(2, rows);
        ASSERT_EQ(game::loadLevel(2), 1);
        game::map->MapGetBlock(5, 0).br = 0;  // '%' keeps three quarters
    }
    // A kiwi record placed straight into the list.
    static std::shared_ptr<game::typ_actor> AddActor(int typ, float x, float y) {
        auto a = std::make_shared<game::typ_actor>();
        a->typ = typ;
        a->x = x;
        a->y = y;
        return game::typ_actor::list.Append(a);
    }
};

struct PointCase {
    float x, y;
    int kind;
    int expected;
};

TEST_F(CollisionTest, AnswersEveryKindForPointsInAndAroundTheMap) {
    LoadScreen();
    const PointCase cases[] = {
        {16, 16, 0, 1},       {16, 16, 1, 1},      {16, 16, 2, 0},    {16, 16, 3, 0},
        {40, 8, 1, 1},        {40, 8, 0, 0},       {40, 20, 1, 0},     // ledge: top half only
        {47.9f, 15.9f, 1, 1}, {48, 16, 1, 0},      {48, 15.9f, 1, 1},  // the middle line is lower
        {70, 20, 1, 1},       {70, 10, 1, 0},      {70, 20, 0, 0},     // lower half
        {100, 10, 3, 1},      {100, 10, 0, 0},     {100, 10, 2, 0},    // water
        {140, 10, 2, 1},      {140, 10, 3, 0},                         // deadly
        {165, 5, 1, 1},       {180, 20, 1, 0},     {165, 5, 0, 0},  // three quarters: never a wall
        {-0.5f, 10, 0, 1},    {-0.5f, 10, 1, 1},   {-0.5f, 10, 2, 0}, {10, -0.5f, 1, 1},
        {640.5f, 100, 0, 1},  {640, 100, 0, 0},    {640, 100, 1, 0},  // spare column reads block 0
        {100, 480.5f, 0, 0},  {100, 480.5f, 1, 0}, {100, 480, 1, 0},  {100, 900, 3, 0},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(Collision(c.x, c.y, c.kind), c.expected)
            << "(" << c.x << ", " << c.y << ") kind " << c.kind;
    game::map->mapcurlyr = 2;
    Collision(1, 1, 0);
    EXPECT_EQ(game::map->mapcurlyr, 0);
}

TEST_F(CollisionTest, WithoutAMapOrBlockSizeEverythingIsOutside) {
    game::map.reset();
    EXPECT_EQ(Collision(5, 5, 0), 1);
    EXPECT_EQ(Collision(5, 5, 1), 1);
    EXPECT_EQ(Collision(5, 5, 3), 0);
    game::map = std::make_shared<TileMap>();
    game::map->mapwidth = 4;
    game::map->mapheight = 4;
    EXPECT_EQ(Collision(5, 5, 0), 1);
    EXPECT_EQ(Collision(5, 5, 2), 0);
}

TEST_F(CollisionTest, SideProbesReachFifteenAndSixteenPixels) {
    LoadScreen();
    EXPECT_EQ(game::wallcollide(0, 40, 16, 0, 0), 1);   // the wall of cell 0 on the left
    EXPECT_EQ(game::wallcollide(0, 48, 16, 0, 0), 0);   // 15 pixels left is the ledge cell
    EXPECT_EQ(game::wallcollide(1, 40, 16, 0, 0), 0);   // a ledge is no wall
    EXPECT_EQ(game::wallcollide(2, 48, 24, 1, 0), 1);   // the ledge's solid top half above
    EXPECT_EQ(game::wallcollide(2, 48, 40, 1, 0), 0);   // its open lower half
    EXPECT_EQ(game::wallcollide(3, 112, 0, 1, 0), 0);   // water below is no floor...
    EXPECT_EQ(game::wallcollide(3, 112, 0, 1, 1), 1);   // ...unless water counts
    EXPECT_EQ(game::wallcollide(2, 112, 48, 1, 1), 0);  // water probes look down only
    EXPECT_EQ(game::wallcollide(4, 16, 16, 0, 0), 0);   // no such side
}

TEST_F(CollisionTest, BoxesAreStrict) {
    EXPECT_EQ(game::InCollBox(9, 9, 0, 0, 10, -1), 1);
    EXPECT_EQ(game::InCollBox(10, 0, 0, 0, 10, -1), 0);
    EXPECT_EQ(game::InCollBox(0, -10, 0, 0, 10, -1), 0);
    EXPECT_EQ(game::InCollBox(0, 11, 0, 0, 10, 12), 1);
    EXPECT_EQ(game::InCollBox(0, 12, 0, 0, 10, 12), 0);
}

TEST_F(CollisionTest, OnScreenNearAPlayerOrOnAOneScreenMap) {
    LoadScreen();
    game::typ_actor::list.Clear();
    EXPECT_EQ(game::onscreen(5000, 5000, 0.5f), 1);
    std::vector<std::string> rows(16, std::string(21, '.'));
    rows[15][20] = 'S';
    WriteLevel(3, rows);
    ASSERT_EQ(game::loadLevel(3), 1);
    game::typ_actor::list.Clear();
    EXPECT_EQ(game::onscreen(100, 100, 0.5f), 0);
    AddActor(1, 100, 100);  // an enemy is nobody's view
    EXPECT_EQ(game::onscreen(100, 100, 0.5f), 0);
    AddActor(0, 400, 300);
    EXPECT_EQ(game::onscreen(400 + 319, 300, 0.5f), 1);
    EXPECT_EQ(game::onscreen(400 + 320, 300, 0.5f), 0);
    EXPECT_EQ(game::onscreen(400, 300 - 240, 0.5f), 0);
    EXPECT_EQ(game::onscreen(400 + 639, 300 + 479, 1.0f), 1);
}

TEST_F(CollisionTest, FindPlayerTakesTheNearestKiwiAndTheFirstOnATie) {
    EXPECT_EQ(game::findplayer(0, 0), nullptr);
    AddActor(1, 1, 1);
    EXPECT_EQ(game::findplayer(0, 0), nullptr);
    auto first = AddActor(0, 10, 0);
    auto second = AddActor(0, -10, 0);
    auto near = AddActor(0, 50, 50);
    EXPECT_EQ(game::findplayer(0, 0), first);
    EXPECT_EQ(game::findplayer(-3, 0), second);
    EXPECT_EQ(game::findplayer(45, 45), near);
}

}  // namespace
