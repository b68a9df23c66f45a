// The map model: construction, cell queries through the cell encoding, the spare column and row,
// layers, shared records, resizing, freeing, and queries that name nothing.
#include "tests/tilemap/support.hpp"

namespace tmtest {
namespace {

using ModelTest = MapTest;

TEST(TileMapModel, FreshMapHasConstructedValues) {
    TileMap map;
    EXPECT_EQ(map.mapmaxlayers, 2);
    const int32_t numbers[] = {
        map.maperror,         map.mapislsb,         map.maptype,         map.mapchunkdone,
        map.maptrans8,        map.maptransr,        map.maptransg,       map.maptransb,
        map.maptransval,      map.mapwidth,         map.mapheight,       map.mapblockwidth,
        map.mapblockheight,   map.mapdepth,         map.mapblockstrsize, map.mapnumblockstr,
        map.mapnumblockgfx,   map.mapblockgapx,     map.mapblockgapy,    map.mapblockstaggerx,
        map.mapblockstaggery, map.mapclickmask_fld, map.mapcurlyr,       map.mapnumanims};
    for (int32_t v : numbers)
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(map.mappt.empty());
    EXPECT_TRUE(map.aniseq.empty());
    EXPECT_TRUE(map.tilegfx.empty());
    EXPECT_TRUE(map.cmappt.empty());
    EXPECT_TRUE(map.blks.empty());
    EXPECT_TRUE(map.anis.empty());
    BLKSTR b;
    EXPECT_EQ(b.unused3, 0);
    ANISTR a;
    EXPECT_EQ(a.anend, 0);
}

// FlatMap(3, 2, 5) gives a 3 x 2 layer stored row by row, so the six values fill (0,0) (1,0) (2,0)
// on row 0 and (0,1) (1,1) (2,1) on row 1.
TEST_F(ModelTest, CellsSpareColumnAndRowAndAnimations) {
    FmpMapDesc d = FlatMap(3, 2, 5);
    d.layers[0] = {1, 2, -3, 4, 0, 1};
    d.aniseq = {1, 2, 3, 4};
    ANISTR a;
    a.antype = 1;
    a.anstart = 1;
    a.anend = 4;
    a.ancur = 2;
    d.anims = {a, a, a};
    auto map = Load(d);
    ASSERT_EQ(map->maperror, 0);
    // Cell (0,0) holds 1. Comparing addresses checks that MapGetBlock hands back the map's own
    // record, not a copy.
    EXPECT_EQ(&map->MapGetBlock(0, 0), map->blks[1].get());
    // Cell (1,1) is index 1 * 3 + 1 = 4, which holds 0, so it gives record 0.
    EXPECT_EQ(&map->MapGetBlock(1, 1), map->blks[0].get());
    // x = 3 is one past width 3, and the loop below reaches y = 2, one past height 2. Both are
    // expected to answer record 0 rather than fall outside the map.
    for (int y = 0; y <= 2; ++y)
        EXPECT_EQ(&map->MapGetBlock(3, y), map->blks[0].get());
    for (int x = 0; x <= 3; ++x)
        EXPECT_EQ(&map->MapGetBlock(x, 2), map->blks[0].get());
    // -3 shows blks[aniseq[anis[3].ancur]] and follows the animation.
    EXPECT_EQ(&map->MapGetBlock(2, 0), map->blks[3].get());
    map->MapInitAnims();  // ancur = anstart = 1
    // With ancur = 1, aniseq[1] = 2 selects record 2.
    EXPECT_EQ(&map->MapGetBlock(2, 0), map->blks[2].get());
    // The test expects one update of this type 1 record to step ancur from 1 to 2, which is still
    // below anend 4, so aniseq[2] = 3 is shown again.
    map->MapUpdateAnims();
    EXPECT_EQ(&map->MapGetBlock(2, 0), map->blks[3].get());
}

TEST_F(ModelTest, SetBlockChangesOnlyTheCurrentLayer) {
    FmpMapDesc d = FlatMap(2, 2, 6);
    d.layers[0] = {1, 1, 1, 1};
    d.layers[1] = {2, 2, 2, 2};
    d.layers[2] = {3, 3, 3, 3};
    auto map = Load(d);
    map->mapcurlyr = 2;
    EXPECT_EQ(map->MapSetBlock(1, 0, 5), 0);
    EXPECT_EQ(&map->MapGetBlock(1, 0), map->blks[5].get());
    // Layers 0 and 1 keep their loaded values 1 and 2.
    map->mapcurlyr = 0;
    EXPECT_EQ(&map->MapGetBlock(1, 0), map->blks[1].get());
    map->mapcurlyr = 1;
    EXPECT_EQ(&map->MapGetBlock(1, 0), map->blks[2].get());
    // mappt is indexed (x, y, layer), so the write went only to layer 2.
    EXPECT_EQ(map->mappt(1, 0, 2), 5);
}

TEST_F(ModelTest, ReturnedRecordIsTheMapsOwn) {
    FmpMapDesc d = FlatMap(2, 1, 3);
    d.layers[0] = {2, 2};
    auto map = Load(d);
    // Both cells hold 2, so a write through one cell's record shows through the other and through
    // blks[2].
    map->MapGetBlock(0, 0).user2 = 7;
    EXPECT_EQ(map->MapGetBlock(1, 0).user2, 7);
    EXPECT_EQ(map->blks[2]->user2, 7);
}

TEST(TileMapModel, ResizeKeepsWhatFits) {
    TileMap map;
    // The arguments are columns, rows and layers. It works on an unloaded map too.
    map.ResizeMAPPT(3, 2, 2);
    map.mappt(2, 1, 1) = 9;
    map.mappt(1, 1, 0) = 4;
    // Growing keeps every value whose coordinates fit both sizes. New cells read 0.
    map.ResizeMAPPT(5, 4, 3);
    EXPECT_EQ(map.mappt(2, 1, 1), 9);
    EXPECT_EQ(map.mappt(1, 1, 0), 4);
    EXPECT_EQ(map.mappt(4, 3, 2), 0);
    // Shrinking to 2 x 2 x 1 drops (2,1,1) but keeps (1,1,0).
    map.ResizeMAPPT(2, 2, 1);
    EXPECT_EQ(map.mappt(1, 1, 0), 4);
    EXPECT_EQ(map.mappt.columns(), 2);
    EXPECT_EQ(map.mappt.layers(), 1);
}

TEST_F(ModelTest, QueriesOutsideTheArraysAnswerAnEmptyRecord) {
    TileMap fresh;
    // A map with no records still answers a record with bg 0, and the set below must not fail.
    EXPECT_EQ(fresh.MapGetBlock(0, 0).bg, 0);
    fresh.MapSetBlock(0, 0, 3);
    FmpMapDesc d = FlatMap(2, 2, 3);
    d.layers[0] = {1, 1, 1, 1};
    auto map = Load(d);
    // The points are negative coordinates, 3 (past the spare column and row at 2), and 1 << 30.
    // Each is expected to read bg 0 and to ignore the set.
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{3, 0}, std::pair{0, 3},
                        std::pair{1 << 30, 1 << 30}}) {
        EXPECT_EQ(map->MapGetBlock(x, y).bg, 0);
        map->MapSetBlock(x, y, 2);
    }
    // Layer 5 lies beyond the loaded layers.
    map->mapcurlyr = 5;
    EXPECT_EQ(map->MapGetBlock(0, 0).bg, 0);
    map->mapcurlyr = 0;
    // Whatever the cell then holds, reading it is expected to answer a record with bg 0.
    map->MapSetBlock(0, 0, -40);  // an animation that does not exist
    EXPECT_EQ(map->MapGetBlock(0, 0).bg, 0);
    map->MapSetBlock(0, 0, 1000);  // a record that does not exist
    EXPECT_EQ(map->MapGetBlock(0, 0).bg, 0);
    // INT32_MIN is the one value whose negation overflows.
    map->MapSetBlock(0, 0, INT32_MIN);
    EXPECT_EQ(map->MapGetBlock(0, 0).bg, 0);
}

TEST_F(ModelTest, FreeMemDropsRecordsAndImages) {
    FmpMapDesc d = FlatMap(2, 1, 3);
    d.layers[0] = {2, 1};
    d.aniseq = {1};
    ANISTR a;
    a.antype = 1;
    a.anend = 1;
    d.anims = {a};
    auto map = Load(d);
    const int32_t image = map->TileImage(1);
    ASSERT_NE(image, 0);
    // Freeing drops the records, animations and images. The counts, the cell array and aniseq
    // stay, as checked below.
    EXPECT_EQ(map->MapFreeMem(), 0);
    EXPECT_TRUE(map->blks.empty());
    EXPECT_TRUE(map->anis.empty());
    EXPECT_TRUE(map->tilegfx.empty());
    EXPECT_EQ(map->mapnumblockstr, 3);
    EXPECT_EQ(map->mapnumanims, 2);
    EXPECT_EQ(map->mappt(0, 0, 0), 2);
    EXPECT_EQ(map->aniseq.size(), 2u);
    EXPECT_EQ(platform::ImageWidth(image), 0);  // the image is gone
    EXPECT_EQ(map->MapGetBlock(0, 0).bg, 0);
    // After freeing, updating and drawing must still run. The test expects pixel (5,5) to keep
    // 0xFF000000, so nothing is drawn over it.
    map->MapUpdateAnims();
    map->MapDrawBGT(0, 0, 0, 0, 64, 32);
    EXPECT_EQ(platform::headless::Pixel(5, 5), 0xFF000000u);
}

}  // namespace
}  // namespace tmtest
