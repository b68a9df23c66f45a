// Tile graphics: pixel packing, every depth with its widening, and the key colour.
#include "tests/tilemap/support.hpp"

namespace tmtest {
namespace {

using GraphicsTest = MapTest;

// Each component keeps only its low 8 bits, and alpha comes first: 300 becomes 0x2C and -1 becomes
// 0xFF.
TEST(TileMapGraphics, PackARGB) {
    EXPECT_EQ(MapPackARGB(0, 255, 0, 255), 0x00FF00FFu);
    EXPECT_EQ(MapPackARGB(255, 300, 1, 2), 0xFF2C0102u);
    EXPECT_EQ(MapPackARGB(-1, 0, 0, 0), 0xFF000000u);
}

// A map of one tile graphic of w x 1 pixels whose BGFX body is given byte by byte.
std::shared_ptr<TileMap> LoadPixels(MapTest& t, int depth, int header, std::vector<uint8_t> bgfx,
                                    int w, std::vector<uint8_t> palette = {}) {
    FmpMapDesc d;
    d.width = d.height = 1;
    d.blockwidth = w;
    d.blockheight = 1;
    d.depth = depth;
    d.header_length = header;
    d.palette = std::move(palette);
    // The tiles are zero-filled only to size the chunks. The BGFX body is then replaced, so the
    // given bytes reach the loader unchanged.
    d.tiles = {std::vector<uint32_t>(static_cast<size_t>(w), 0)};
    auto chunks = FmpMakeChunks(d);
    SetBody(chunks, "BGFX", std::move(bgfx));
    return t.LoadBytes(FmpAssemble(chunks));
}

// One pixel decode case. bytes is the raw BGFX body for a 1 x 1 tile at the given depth.
struct PixelCase {
    const char* name;
    int depth;
    std::vector<uint8_t> bytes;
    uint32_t expected;  // as read back from the image
};

TEST_F(GraphicsTest, DepthsWideningAndDefaultKey) {
    // 16-bit values are read high byte first, so 0xF81F is 31,0,31 and is keyed. Widening repeats
    // the top bits: 5-bit v gives (v<<3)|(v>>2), e.g. 16 → 132 and 31 → 255. 6-bit v gives
    // (v<<2)|(v>>4), e.g. 1 → 4 and 32 → 130. For 15-bit 0x061F: r=1 → 8, g=16 → 132, b=31 → 255.
    // At depth 32 the first byte is ignored.
    const PixelCase cases[] = {
        {"16-bit key", 16, {0xF8, 0x1F}, 0x00FF00FF},
        {"16-bit green", 16, {0x07, 0xE0}, 0xFF00FF00},
        {"15-bit key", 15, {0x7C, 0x1F}, 0x00FF00FF},
        {"16-bit 1,1,1 widens to 8,4,8", 16, {0x08, 0x21}, 0xFF080408},
        {"16-bit 16,32,16 widens to 132,130,132", 16, {0x84, 0x10}, 0xFF848284},
        {"16-bit 31,63,31 widens to 255", 16, {0xFF, 0xFF}, 0xFFFFFFFF},
        {"15-bit 1,16,31", 15, {0x06, 0x1F}, 0xFF0884FF},
        {"24-bit", 24, {0x10, 0x20, 0x30}, 0xFF102030},
        {"24-bit key", 24, {0xFF, 0x00, 0xFF}, 0x00FF00FF},
        {"32-bit first byte 00", 32, {0x00, 0x10, 0x20, 0x30}, 0xFF102030},
        {"32-bit first byte FF", 32, {0xFF, 0x10, 0x20, 0x30}, 0xFF102030},
        {"32-bit key", 32, {0x7F, 0xFF, 0x00, 0xFF}, 0x00FF00FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A 24-byte header has no key fields, so every case is keyed against the default
        // 255,0,255.
        auto map = LoadPixels(*this, c.depth, 24, c.bytes, 1);
        ASSERT_EQ(map->maperror, 0);
        EXPECT_EQ(map->maptransval, 0x00FF00FF);
        // Keyed pixels read back with alpha 0, and all others with alpha 0xFF.
        EXPECT_EQ(platform::ReadImagePixel(map->TileImage(0), 0, 0, 0), c.expected);
    }
}

TEST_F(GraphicsTest, KeyColourFromTheHeader) {
    FmpMapDesc d = FlatMap(1, 1, 1, 2);
    // A 28-byte header includes the key colour bytes, so 1,2,3 replaces the default key.
    d.header_length = 28;
    d.transr = 1;
    d.transg = 2;
    d.transb = 3;
    d.tiles[0] = {0xFF010203, 0xFFFF00FF, 0xFF010203, 0xFF010204};
    auto map = Load(d);
    EXPECT_EQ(map->maptransval, 0x00010203);
    EXPECT_EQ(platform::ReadImagePixel(map->TileImage(0), 0, 0, 0), 0x00010203u);
    // Magenta is no longer the key once the header names another colour, so it stays opaque.
    EXPECT_EQ(platform::ReadImagePixel(map->TileImage(0), 0, 1, 0), 0xFFFF00FFu);
}

// With 8-bit tiles, trans8 picks palette index 1 as the key. Index 2 has the same colour and is
// keyed too, and magenta index 3 also reads back with alpha 0.
TEST_F(GraphicsTest, EightBitPaletteAndItsKeyDuplicates) {
    // Index 0 black, 1 the key (10, 20, 30), 2 the same colour again, 3 magenta, 4 white.
    const std::vector<uint8_t> palette = {0,  0,   0, 10,  20,  30,  10, 20,
                                          30, 255, 0, 255, 255, 255, 255};
    FmpMapDesc d;
    d.width = d.height = 1;
    d.blockwidth = 5;
    d.blockheight = 1;
    d.depth = 8;
    d.header_length = 28;
    d.trans8 = 1;
    d.transr = 255;
    d.transg = 0;
    d.transb = 255;
    d.palette = palette;
    d.tiles = {{0, 1, 2, 3, 4}};
    auto map = Load(d);
    ASSERT_EQ(map->maperror, 0);
    EXPECT_EQ(map->maptransval, 0x000A141E);
    const uint32_t expected[] = {0xFF000000, 0x000A141E, 0x000A141E, 0x00FF00FF, 0xFFFFFFFF};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(platform::ReadImagePixel(map->TileImage(0), 0, x, 0), expected[x]) << x;
    // The 15 palette bytes give a cmappt of 16 entries.
    EXPECT_EQ(map->cmappt.size(), palette.size() + 1);
}

// At every written depth, the key pixel must stay keyed and an opaque pixel must stay opaque, even
// though 15 and 16 bits lose precision.
TEST_F(GraphicsTest, EveryDepthWrittenReadsBackItsColours) {
    for (int depth : {15, 16, 24, 32}) {
        SCOPED_TRACE(depth);
        FmpMapDesc d = FlatMap(1, 1, 2, 2);
        d.depth = depth;
        d.tiles[1] = {0xFFFF00FF, 0xFFF8F8F8, 0xFF000000, 0xFF0800F8};
        auto map = Load(d);
        ASSERT_EQ(map->maperror, 0);
        const int32_t image = map->TileImage(1);
        EXPECT_EQ(platform::ReadImagePixel(image, 0, 0, 0), 0x00FF00FFu);
        EXPECT_EQ(platform::ReadImagePixel(image, 0, 1, 1) >> 24, 0xFFu);
        EXPECT_EQ(platform::ImageWidth(image), 2);
    }
}

// With no tile graphics, no key value is computed. tilegfx still holds a single entry of 0.
TEST_F(GraphicsTest, NoGraphicsKeepTheKeyValue) {
    FmpMapDesc d = FlatMap(1, 1, 0);
    auto map = Load(d);
    EXPECT_EQ(map->maperror, 0);
    EXPECT_EQ(map->maptransval, 0);
    EXPECT_EQ(map->tilegfx.size(), 1u);
    EXPECT_EQ(map->tilegfx[0], 0);
}

}  // namespace
}  // namespace tmtest
