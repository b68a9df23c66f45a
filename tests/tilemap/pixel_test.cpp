// Pixel addressing: cells by pixel on ordinary and staggered maps, the click mask, collision by
// flag and by tile pixel, and raw layer files.
#include "tests/tilemap/support.hpp"

namespace tmtest {
namespace {

using PixelTest = MapTest;

TEST_F(PixelTest, OffsetsOnAnOrdinaryMap) {
    auto map = Load(FlatMap(100, 50, 6));
    ASSERT_EQ(map->maperror, 0);
    EXPECT_EQ(map->MapGetXOffset(70, 0), 2);
    EXPECT_EQ(map->MapGetXOffset(-5, 0), 0);
    EXPECT_EQ(map->MapGetXOffset(3205, 0), 99);
    EXPECT_EQ(map->MapGetYOffset(0, 1605), 49);
    EXPECT_EQ(map->MapGetYOffset(0, -40), 0);
}

TEST_F(PixelTest, BlockInPixelsInsideAndOutside) {
    FmpMapDesc d = FlatMap(100, 50, 6);
    d.layers[0][0] = 3;
    auto map = Load(d);
    EXPECT_EQ(&map->MapGetBlockInPixels(5, 5), map->blks[3].get());
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, 32 * 50}, std::pair{32 * 100, 0}}) {
        EXPECT_EQ(&map->MapGetBlockInPixels(x, y), map->blks[0].get());
        map->MapSetBlockInPixels(x, y, 5);
    }
    for (int x = 0; x <= 100; ++x)
        EXPECT_NE(map->mappt(x, 49, 0), 5);
    EXPECT_EQ(map->MapSetBlockInPixels(70, 40, 5), 0);
    EXPECT_EQ(map->mappt(2, 1, 0), 5);
    EXPECT_EQ(&map->MapGetBlockInPixels(70, 40), map->blks[5].get());
}

TEST(TileMapPixels, StaggeredRowWithoutClickMaskIsNotDoubled) {
    TileMap map;
    map.mapwidth = map.mapheight = 20;
    map.mapblockwidth = 64;
    map.mapblockheight = 32;
    map.mapblockgapx = 64;
    map.mapblockgapy = 32;
    map.mapblockstaggerx = 32;
    map.mapblockstaggery = 16;
    EXPECT_EQ(map.MapGetYOffset(0, 40), (40 + 16) / 32);
    EXPECT_EQ(map.MapGetXOffset(40, 0), (40 + 32) / 64);
}

TEST(TileMapPixels, ClickMaskOutsideTheTileRectangle) {
    // Pitch 48 x 40 around a 32 x 32 tile, stagger (8, 12): no tile pixel is read.
    TileMap map;
    map.mapblockwidth = map.mapblockheight = 32;
    map.mapblockgapx = 48;
    map.mapblockgapy = 40;
    map.mapblockstaggerx = 8;
    map.mapblockstaggery = 12;
    EXPECT_EQ(map.MapClickMask(40, 5, 0), 0);   // right of the tile, column
    EXPECT_EQ(map.MapClickMask(40, 5, 1), -1);  // right of the tile, above the stagger
    EXPECT_EQ(map.MapClickMask(40, 20, 1), 1);  // right of the tile, below it
    EXPECT_EQ(map.MapClickMask(88, 20, 1), 1);  // the same, one pitch further
    EXPECT_EQ(map.MapClickMask(5, 35, 1), 1);   // below the tile, row
    EXPECT_EQ(map.MapClickMask(5, 35, 0), -1);  // below the tile, left of the stagger
    EXPECT_EQ(map.MapClickMask(20, 35, 0), 0);
}

// A staggered map whose click mask (tile 1) is transparent in its four corner quarters only.
TEST_F(PixelTest, ClickMaskCornersAndStaggeredCells) {
    FmpMapDesc d = FlatMap(10, 10, 2, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool corner = (x < 8 || x >= 24) && (y < 8 || y >= 24);
            d.tiles[1][y * 32 + x] = corner ? 0xFFFF00FF : 0xFF00FF00;
        }
    d.staggerx = 16;
    d.staggery = 16;
    d.clickmask = 1;
    auto map = Load(d);
    ASSERT_EQ(map->maperror, 0);
    EXPECT_EQ(map->MapClickMask(2, 2, 0), -1);
    EXPECT_EQ(map->MapClickMask(2, 2, 1), -1);
    EXPECT_EQ(map->MapClickMask(30, 30, 0), 0);
    EXPECT_EQ(map->MapClickMask(30, 30, 1), 1);
    EXPECT_EQ(map->MapClickMask(16, 16, 0), 0);
    EXPECT_EQ(map->MapClickMask(16, 16, 1), 0);
    EXPECT_EQ(map->MapClickMask(2, 2, 2), 0);
    // Pixel (0, 0) + stagger (16, 16) lies in the middle of the mask: column 0, row 0 x 2 + 0.
    EXPECT_EQ(map->MapGetXOffset(0, 0), 0);
    EXPECT_EQ(map->MapGetYOffset(0, 0), 0);
    // Pixel (50, 50) + stagger = (66, 66): inside pitch cell (2, 2) at (2, 2), a corner.
    EXPECT_EQ(map->MapGetXOffset(50, 50), 1);
    EXPECT_EQ(map->MapGetYOffset(50, 50), 3);
}

TEST_F(PixelTest, CollisionByFlagAndByPixel) {
    FmpMapDesc d = FlatMap(2, 1, 3, 4);
    d.tiles[2] = std::vector<uint32_t>(16, 0xFF123456);
    d.tiles[2][1 * 4 + 2] = 0xFFFF00FF;  // a key pixel at (2, 1)
    d.blocks[1].tr = d.blocks[1].bl = d.blocks[1].br = 1;
    d.blocks[2].tl = 1;
    d.blocks[2].fg = 2;
    d.layers[0] = {1, 2};
    auto map = Load(d);
    ASSERT_EQ(map->maperror, 0);
    EXPECT_EQ(map->MapCollision(1, 1), 0);
    EXPECT_EQ(map->MapCollision(5, 1), 1);
    EXPECT_EQ(map->MapPPCollision(1, 1), 0);
    EXPECT_EQ(map->MapPPCollision(4 + 2, 1), 0);
    EXPECT_EQ(map->MapPPCollision(4 + 1, 1), 1);
    EXPECT_EQ(map->MapPPCollision(4 + 2, 2), 1);
}

TEST_F(PixelTest, RawLayerFiles) {
    struct Case {
        std::vector<int> values;
        std::vector<int> cells;
    };
    const Case cases[] = {{{0, 64, -32}, {0, 2, -2}}, {{0, 3, 64}, {0, 3, 64}}};
    for (bool lsb : {true, false}) {
        for (const auto& c : cases) {
            FmpMapDesc d = FlatMap(3, 1, 1);
            d.lsb = lsb;
            auto map = Load(d);
            std::vector<uint8_t> raw;
            for (int v : c.values)
                Put16(raw, v, lsb);
            ASSERT_TRUE(FmpSaveBytes(raw, Path("layer.mar")));
            map->mapcurlyr = 1;
            EXPECT_EQ(map->MapLoadMAR(Path("layer.mar")), 0);
            EXPECT_EQ(map->maperror, 0);
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(map->mappt(x, 0, 1), c.cells[x]);
                EXPECT_EQ(map->mappt(x, 0, 0), 0);
            }
        }
    }
}

TEST_F(PixelTest, RawLayerFileMissingOrShortChangesNothing) {
    FmpMapDesc d = FlatMap(3, 1, 2);
    d.layers[0] = {1, 1, 1};
    auto map = Load(d);
    map->MapLoadMAR(Path("absent.mar"));
    EXPECT_EQ(map->maperror, 2);
    ASSERT_TRUE(FmpSaveBytes({0, 0, 0, 0}, Path("short.mar")));
    map->MapLoadMAR(Path("short.mar"));
    EXPECT_EQ(map->maperror, 4);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(map->mappt(x, 0, 0), 1);
}

}  // namespace
}  // namespace tmtest
