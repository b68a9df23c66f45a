// Layer drawing, read back from the headless backend's pixels: the grid walk's geometry and
// clipping, animated cells, solid and skipped graphics, part-tiles, the drawing-state restore,
// and the staggered layout with its pillars and half tiles.
#include <functional>
#include <tuple>

#include "tests/tilemap/support.hpp"

namespace tmtest {
namespace {

using platform::headless::Pixel;

// Opaque black: the backend's colour wherever nothing has been drawn in these tests.
constexpr uint32_t kBlack = 0xFF000000u;

// Cell (x, y) of the test map holds block 1 + (x + 2y) mod 5, and 0 where (x + y) mod 7 is 0.
int CellValue(int x, int y) {
    // Example: cell (3, 4) gives 0 since 7 mod 7 is 0; cell (1, 2) gives 1 + 5 mod 5 = 1.
    return (x + y) % 7 == 0 ? 0 : 1 + (x + 2 * y) % 5;
}

FmpMapDesc GridMap() {
    // Layer 0 of the flat map is overwritten cell by cell with CellValue, 40 cells to a row.
    FmpMapDesc d = FlatMap(40, 30, 6);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            d.layers[0][y * 40 + x] = CellValue(x, y);
    return d;
}

// Records every tile image drawn (graphic, x, y) besides drawing it.
class RecordingMap : public TileMap {
  public:
    std::vector<std::tuple<int, float, float>> simple;
    std::vector<std::tuple<int, float, float, float, float>> rects;  // n, x, y, rx, rw
    // Each override records its arguments, then hands on to TileMap so the pixels are still drawn.
    int32_t MapDrawImageSimple(int32_t n, float x, float y, int32_t a, int32_t solid) override {
        simple.emplace_back(n, x, y);
        return TileMap::MapDrawImageSimple(n, x, y, a, solid);
    }
    int32_t MapDrawImageRect(int32_t n, float x, float y, float rx, float ry, float rw, float rh,
                             int32_t frame) override {
        rects.emplace_back(n, x, y, rx, rw);
        return TileMap::MapDrawImageRect(n, x, y, rx, ry, rw, rh, frame);
    }
};

class DrawingTest : public MapTest {
  public:
    // Colour of screen pixel (sx, sy) after drawing map pixel (mx, my) at screen (ox, oy).
    static uint32_t Expected(int mx, int my, int ox, int oy, int sx, int sy) {
        // px, py is the map pixel under screen pixel (sx, sy); e.g. mx 40, ox 0, sx 0 gives px 40,
        // cell column 1.
        const int px = sx - ox + mx, py = sy - oy + my;
        const int v = CellValue(px / 32, py / 32);
        return v == 0 ? kBlack : TileColour(v);
    }
    std::unique_ptr<RecordingMap> LoadRecording(const FmpMapDesc& d) {
        EXPECT_TRUE(FmpWriteFile(d, Path("rec.fmp")));
        auto map = std::make_unique<RecordingMap>();
        map->MapLoad(Path("rec.fmp"), 2);
        // maperror 0 is how the load reports success.
        EXPECT_EQ(map->maperror, 0);
        return map;
    }
};

TEST_F(DrawingTest, WholeScreenFromTheMapCorner) {
    auto map = Load(GridMap());
    ASSERT_EQ(map->maperror, 0);
    // A 640 x 480 rectangle at the map corner covers exactly 20 x 15 cells.
    map->MapDrawBGT(0, 0, 0, 0, 640, 480);
    for (int y = 0; y < 480; y += 16)
        for (int x = 0; x < 640; x += 16)
            ASSERT_EQ(Pixel(x, y), Expected(0, 0, 0, 0, x, y)) << x << "," << y;
    EXPECT_EQ(Pixel(639, 479), Expected(0, 0, 0, 0, 639, 479));
}

TEST_F(DrawingTest, WalkGeometryAndCounts) {
    auto map = LoadRecording(GridMap());
    struct Case {
        int mx, my, columns, rows, first_x, first_y;
    };
    // An unaligned start adds a partial column or row: mx 45 is 13 pixels into column 1, so the
    // first column is drawn at -13 and 653 pixels of width need 21 columns; mx 32, my 64 is
    // aligned and keeps 20 x 15 from 0, 0.
    const Case cases[] = {{0, 0, 20, 15, 0, 0},
                          {40, 0, 21, 15, -8, 0},
                          {32, 64, 20, 15, 0, 0},
                          {45, 37, 21, 16, -13, -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
        // Every cell drawn once: count the skipped ones (bg 0) to know how many draws to expect.
        int drawn = 0;
        for (int r = 0; r < c.rows; ++r)
            for (int k = 0; k < c.columns; ++k)
                if (CellValue(c.mx / 32 + k, c.my / 32 + r) != 0) ++drawn;
        map->simple.clear();
        map->MapDrawBGT(c.mx, c.my, 0, 0, 640, 480);
        EXPECT_EQ(static_cast<int>(map->simple.size()), drawn);
        float min_x = 1e9f, min_y = 1e9f, max_x = -1e9f, max_y = -1e9f;
        for (const auto& [n, x, y] : map->simple) {
            min_x = std::min(min_x, x);
            min_y = std::min(min_y, y);
            max_x = std::max(max_x, x);
            max_y = std::max(max_y, y);
        }
        // The extreme positions pin the first cell and, with a 32-pixel pitch, the last one.
        EXPECT_EQ(min_x, c.first_x);
        EXPECT_EQ(min_y, c.first_y);
        EXPECT_EQ(max_x, c.first_x + 32 * (c.columns - 1));
        EXPECT_EQ(max_y, c.first_y + 32 * (c.rows - 1));
    }
}

TEST_F(DrawingTest, ScrolledViewClipsItsLeftColumn) {
    auto map = Load(GridMap());
    map->MapDrawBGT(40, 0, 0, 0, 640, 480);
    // Column 1 spans map x 32 to 63, drawn at screen -8 to 23, so screen 23 and 24 fall either
    // side of the clipped column's edge.
    for (int x : {0, 7, 23, 24, 100, 631, 632, 639})
        for (int y : {0, 31, 32, 479})
            ASSERT_EQ(Pixel(x, y), Expected(40, 0, 0, 0, x, y)) << x;
}

TEST_F(DrawingTest, LowerRectangleIsPlacedAndClipped) {
    auto map = Load(GridMap());
    // The screen is filled grey first: pixels outside the rectangle, and cells of value 0 that BGT
    // skips, must stay grey rather than black.
    platform::SetColor(9, 9, 9);
    platform::SetBlend(platform::kBlendSolid);
    platform::DrawRect(0, 0, 640, 480);
    // The rectangle starts at screen y 240, so y 239 and the top row keep the grey.
    map->MapDrawBGT(70, 50, 0, 240, 640, 240);
    EXPECT_EQ(Pixel(100, 239), 0xFF090909u);
    EXPECT_EQ(Pixel(0, 0), 0xFF090909u);
    for (int y : {240, 250, 300, 479})
        for (int x : {0, 30, 333, 639}) {
            const uint32_t want = Expected(70, 50, 0, 240, x, y);
            ASSERT_EQ(Pixel(x, y), want == kBlack ? 0xFF090909u : want) << x << "," << y;
        }
}

TEST_F(DrawingTest, AnimatedCellDrawsItsCurrentFrame) {
    FmpMapDesc d = FlatMap(1, 1, 4);
    // The cell shows the record that walks aniseq from index 1 to 3: graphic 2 after init and
    // graphic 3 after one step.
    d.layers[0] = {-2};
    d.aniseq = {1, 2, 3};
    ANISTR a;
    a.antype = 1;
    a.anend = 1;
    ANISTR b;
    b.antype = 1;
    b.anstart = 1;
    b.anend = 3;
    d.anims = {a, b};
    auto map = Load(d);
    map->MapInitAnims();
    map->MapDrawBGT(0, 0, 0, 0, 32, 32);
    EXPECT_EQ(Pixel(5, 5), TileColour(2));
    map->MapUpdateAnims();
    map->MapDrawBGT(0, 0, 0, 0, 32, 32);
    EXPECT_EQ(Pixel(5, 5), TileColour(3));
}

TEST_F(DrawingTest, GraphicZeroIsSkippedByBGTAndDrawnSolidByBG) {
    FmpMapDesc d = FlatMap(2, 1, 2);
    // Tile 0 gets a key-colour first pixel, which only a solid draw shows.
    d.tiles[0][0] = 0xFFFF00FF;  // a key pixel in tile 0
    d.layers[0] = {0, 1};
    auto map = Load(d);
    map->MapDrawBGT(0, 0, 0, 0, 640, 480);
    // BGT skips graphic 0, so that cell keeps the backend's black.
    EXPECT_EQ(Pixel(5, 5), kBlack);
    EXPECT_EQ(Pixel(40, 5), TileColour(1));
    map->MapDrawBG(0, 0, 0, 0, 640, 480);
    EXPECT_EQ(Pixel(5, 5), TileColour(0));
    EXPECT_EQ(Pixel(0, 0), 0xFFFF00FFu);  // solid: the key pixel is drawn too
}

TEST_F(DrawingTest, ForegroundLayersByWhich) {
    FmpMapDesc d = FlatMap(1, 1, 4);
    d.blocks[0].fg = 1;
    d.blocks[0].fg2 = 2;
    d.blocks[0].fg3 = 3;
    auto map = Load(d);
    // which 5 draws nothing; 0, 1 and 2 pick fg, fg2 and fg3, shown as tiles 1 to 3.
    map->MapDrawFG(0, 0, 0, 0, 32, 32, 5);
    EXPECT_EQ(Pixel(5, 5), kBlack);
    for (int which : {0, 1, 2}) {
        map->MapDrawFG(0, 0, 0, 0, 32, 32, which);
        EXPECT_EQ(Pixel(5, 5), TileColour(which + 1));
    }
}

TEST_F(DrawingTest, ImageRectShowsOnlyThePart) {
    FmpMapDesc d = FlatMap(1, 1, 2);
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            d.tiles[1][y * 32 + x] = 0xFF0000FF;
    auto map = Load(d);
    // Only the tile's right half (rx 16, width 16) lands at 100, 50, so it covers screen x 100 to
    // 115 and y 50 to 81, and the pixels just outside stay black.
    map->MapDrawImageRect(1, 100, 50, 16, 0, 16, 32, 0);
    EXPECT_EQ(Pixel(100, 50), 0xFF0000FFu);
    EXPECT_EQ(Pixel(115, 81), 0xFF0000FFu);
    EXPECT_EQ(Pixel(99, 50), kBlack);
    EXPECT_EQ(Pixel(116, 50), kBlack);
    EXPECT_EQ(Pixel(100, 82), kBlack);
    EXPECT_EQ(Pixel(100, 49), kBlack);
}

TEST_F(DrawingTest, SimpleSolidDrawKeepsMaskBlending) {
    FmpMapDesc d = FlatMap(1, 1, 1);
    d.tiles[0][0] = 0xFFFF00FF;
    auto map = Load(d);
    platform::SetBlend(platform::kBlendMask);
    // solid 1 draws the key pixel, and the caller's mask blending is back in place afterwards.
    map->MapDrawImageSimple(0, 10, 10, 0, 1);
    EXPECT_EQ(platform::GetBlend(), platform::kBlendMask);
    EXPECT_EQ(Pixel(10, 10), 0xFFFF00FFu);
    EXPECT_EQ(Pixel(11, 11), TileColour(0));
}

TEST_F(DrawingTest, EveryDrawingCallRestoresTheCallersState) {
    FmpMapDesc d = GridMap();
    auto plain = Load(d);
    // The same grid with a stagger gives a second map, so the staggered drawing paths are checked
    // too.
    d.staggerx = 32;
    d.staggery = 16;
    auto staggered = LoadBytes(FmpWrite(d), 2, "staggered.fmp");
    // The last call asks for row 30, one past the last row of the 30-row map.
    const std::vector<std::function<void()>> calls = {
        [&] { plain->MapDrawBGT(3, 5, 10, 20, 300, 200); },
        [&] { plain->MapDrawBG(3, 5, 10, 20, 300, 200); },
        [&] { plain->MapDrawFG(3, 5, 10, 20, 300, 200, 1); },
        [&] { plain->MapDrawImage(2, 40, 40, 0, 1); },
        [&] { plain->MapDrawImageRect(2, 40, 40, 4, 4, 8, 8, 0); },
        [&] { staggered->MapDrawBGT(3, 5, 10, 20, 300, 200); },
        [&] { staggered->MapDrawStagger(3, 5, 10, 20, 300, 200, 2); },
        [&] { staggered->MapDrawRow(3, 5, 10, 20, 300, 200, 1); },
        [&] { staggered->MapDrawRow(0, 0, 10, 20, 300, 200, 30); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        // Colour, alpha, blend and viewport are set to odd values before each call and compared
        // afterwards.
        platform::SetColor(10, 20, 30);
        platform::SetAlpha(0.25f);
        platform::SetBlend(platform::kBlendMask);
        platform::SetViewport(5, 6, 100, 200);
        calls[i]();
        int r, g, b, x, y, w, h;
        platform::GetColor(r, g, b);
        platform::GetViewport(x, y, w, h);
        EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(10, 20, 30));
        EXPECT_EQ(platform::GetAlpha(), 0.25f);
        EXPECT_EQ(platform::GetBlend(), platform::kBlendMask);
        EXPECT_EQ(std::make_tuple(x, y, w, h), std::make_tuple(5, 6, 100, 200));
    }
}

TEST_F(DrawingTest, TilesDrawUnmodulatedWhateverTheCallersColour) {
    auto map = Load(GridMap());
    platform::SetColor(10, 20, 30);
    platform::SetAlpha(0.25f);
    map->MapDrawBGT(0, 0, 0, 0, 640, 480);
    // The tile keeps its own colour despite the caller's colour and alpha of 0.25.
    EXPECT_EQ(Pixel(40, 5), Expected(0, 0, 0, 0, 40, 5));
}

// --- Staggered maps ----------------------------------------------------------------------------

FmpMapDesc StaggeredMap() {
    // Blocks are 64 pixels wide, and each tile is widened to 64 x 32 by repeating its first pixel.
    FmpMapDesc d = FlatMap(12, 40, 9);
    d.blockwidth = 64;
    for (auto& t : d.tiles)
        t.resize(64 * 32, t[0]);
    d.gapx = 64;
    d.gapy = 32;
    d.staggerx = 32;
    d.staggery = 16;
    return d;
}

TEST_F(DrawingTest, StaggeredLayout) {
    auto map = LoadRecording(StaggeredMap());
    map->MapDrawStagger(0, 0, 0, 0, 640, 480, 0);
    std::vector<std::tuple<int, float, float>> expected;
    // Each k gives a shifted row of 11 tiles at (-32 + 64n, -16 + 32k), then an unshifted row of
    // 10 at (64n, 32k): 16 pairs of 21 tiles.
    for (int k = 0; k < 16; ++k) {
        for (int n = 0; n < 11; ++n)
            expected.emplace_back(0, -32.0f + 64 * n, -16.0f + 32 * k);
        for (int n = 0; n < 10; ++n)
            expected.emplace_back(0, 64.0f * n, 32.0f * k);
    }
    EXPECT_EQ(map->simple, expected);
    map->simple.clear();
    // Kind 4 is past the graphic kinds a block holds, so nothing is drawn.
    map->MapDrawStagger(0, 0, 0, 0, 640, 480, 4);
    EXPECT_TRUE(map->simple.empty());
    // The layer operations hand a staggered map on, graphic 0 included.
    map->MapDrawBGT(0, 0, 0, 0, 640, 480);
    EXPECT_EQ(map->simple, expected);
}

// On a staggered map MapDrawFG hands on graphic kind which + 1: which -1 reaches the bg graphics,
// which 3 and beyond draw nothing.
TEST_F(DrawingTest, StaggeredForegroundKinds) {
    FmpMapDesc d = StaggeredMap();
    d.blocks[0].bg = 5;
    d.blocks[0].fg = 6;
    d.blocks[0].fg2 = 7;
    d.blocks[0].fg3 = 8;
    auto map = LoadRecording(d);
    const std::pair<int, int> cases[] = {{-1, 5},  {0, 6},          {1, 7},
                                         {2, 8},   {3, -1},         {5, -1},
                                         {-2, -1}, {INT32_MAX, -1}, {INT32_MIN, -1}};
    for (const auto& [which, graphic] : cases) {
        SCOPED_TRACE(which);
        map->simple.clear();
        map->MapDrawFG(0, 0, 0, 0, 640, 480, which);
        if (graphic < 0) {
            EXPECT_TRUE(map->simple.empty());
            continue;
        }
        // 16 row pairs of 21 tiles make 336 draws, each of the chosen graphic.
        ASSERT_EQ(map->simple.size(), 16u * 21u);
        for (const auto& call : map->simple)
            EXPECT_EQ(std::get<0>(call), graphic);
    }
}

TEST_F(DrawingTest, LargeStaggerDrawsOnlyTilesThatReachTheRectangle) {
    FmpMapDesc d = FlatMap(4, 4, 2, 4);
    // A stagger of 30000 on 4-pixel blocks places almost every tile far off the 8 x 6 rectangle.
    d.staggerx = 30000;
    d.staggery = 30000;
    auto map = LoadRecording(d);
    map->MapDrawStagger(0, 0, 0, 0, 8, 6, 0);
    map->MapDrawRow(0, 0, 0, 0, 8, 6, 0);
    ASSERT_FALSE(map->simple.empty());
    // Fewer than 40 draws shows the walk does not range over the huge offsets.
    EXPECT_LT(map->simple.size(), 40u);
    // Tiles within one pitch (4) of the rectangle may still be walked over, none further.
    for (const auto& [n, x, y] : map->simple) {
        EXPECT_GT(x + 4 + 4, 0.0f);
        EXPECT_LT(x, 8.0f);
        EXPECT_GT(y + 4 + 4, 0.0f);
        EXPECT_LT(y, 6.0f + 4);
    }
}

TEST_F(DrawingTest, StaggeredRows) {
    FmpMapDesc d = StaggeredMap();
    d.layers[0][4 * 12 + 0] = 1;  // map row 4 = 2 x (my / gy) with my = 64
    d.layers[0][5 * 12 + 1] = 2;
    d.blocks[1].fg = 3;
    d.blocks[2].fg = 4;
    auto map = LoadRecording(d);
    // Row 4 is a shifted row, so its column 0 lands at (-32, -16); row 5 is unshifted, so its
    // column 1 lands at (64, 0).
    map->MapDrawRow(0, 64, 0, 0, 640, 480, 0);
    EXPECT_EQ(map->simple, (std::vector<std::tuple<int, float, float>>{{3, -32.0f, -16.0f}}));
    map->simple.clear();
    map->MapDrawRow(0, 64, 0, 0, 640, 480, 1);
    EXPECT_EQ(map->simple, (std::vector<std::tuple<int, float, float>>{{4, 64.0f, 0.0f}}));
    map->simple.clear();
    // A row equal to the map's height draws nothing.
    map->MapDrawRow(0, 0, 0, 0, 640, 480, d.height);
    EXPECT_TRUE(map->simple.empty());
}

TEST_F(DrawingTest, PillarOfTwoRecords) {
    FmpMapDesc d = StaggeredMap();
    d.layers[0][1] = 1;  // map row 0, column 1 (row 0 is shifted by (-32, -16))
    d.blocks[1] = BLKSTR{};
    d.blocks[1].bg = 8;  // not drawn: the cell's own bg
    d.blocks[1].fg = 2;
    d.blocks[1].fg2 = 3;
    d.blocks[1].fg3 = 4;
    // unused1 carries the pillar into block 2: block 1's fg, fg2, fg3 and then block 2's bg, fg,
    // fg2, fg3 stack as graphics 2 to 8, each 32 pixels above the last.
    d.blocks[1].unused1 = 1;
    d.blocks[2] = BLKSTR{};
    d.blocks[2].bg = 5;
    d.blocks[2].fg = 6;
    d.blocks[2].fg2 = 7;
    d.blocks[2].fg3 = 8;
    auto map = LoadRecording(d);
    map->MapDrawRow(0, 0, 0, 0, 640, 480, 0);
    std::vector<std::tuple<int, float, float>> expected;
    for (int level = 0; level < 7; ++level)
        expected.emplace_back(2 + level, 32.0f, -16.0f - 32 * level);
    EXPECT_EQ(map->simple, expected);
}

TEST_F(DrawingTest, HalfTilesOfAPillar) {
    FmpMapDesc d = StaggeredMap();
    // Tile 1: left half red, right half blue.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            d.tiles[1][y * 64 + x] = x < 32 ? 0xFFFF0000 : 0xFF0000FF;
    d.layers[0][12 + 1] = 2;      // map row 1 (unshifted), column 1: x 64, y 0 with my = 0
    d.layers[0][3 * 12 + 3] = 3;  // map row 3, column 3: x 192, y 32
    d.layers[0][5 * 12 + 5] = 4;  // map row 5, column 5: x 320, y 64
    for (int b : {2, 3, 4})
        d.blocks[b] = BLKSTR{};
    d.blocks[2].fg = 1;
    d.blocks[2].unused2 = 1;  // left half only
    d.blocks[3].fg = 1;
    d.blocks[3].unused3 = 1;  // right half only
    d.blocks[4].fg = 1;
    d.blocks[4].unused2 = d.blocks[4].unused3 = 1;  // nothing
    auto map = LoadRecording(d);
    for (int row : {1, 3, 5})
        map->MapDrawRow(0, 0, 0, 0, 640, 480, row);
    // Half tiles go through MapDrawImageRect, never MapDrawImageSimple, and block 4 draws neither
    // half, so only two rect draws are recorded.
    EXPECT_TRUE(map->simple.empty());
    EXPECT_EQ(Pixel(64, 5), 0xFFFF0000u);
    EXPECT_EQ(Pixel(95, 31), 0xFFFF0000u);
    // x 96 is where the tile's right half would begin, and that half is left undrawn.
    EXPECT_EQ(Pixel(96, 5), kBlack);
    EXPECT_EQ(Pixel(192 + 31, 40), kBlack);
    EXPECT_EQ(Pixel(192 + 32, 40), 0xFF0000FFu);
    EXPECT_EQ(Pixel(192 + 63, 63), 0xFF0000FFu);
    // Block 4 has both flags set, so nothing appears around its cell at x 320.
    EXPECT_EQ(Pixel(330, 70), kBlack);
    EXPECT_EQ(Pixel(370, 70), kBlack);
    EXPECT_EQ(map->rects.size(), 2u);
}

}  // namespace
}  // namespace tmtest
