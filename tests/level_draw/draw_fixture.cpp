/*
 * Builds the bench that the level drawing suites share. SetUp writes PNG strips into the working
 * folder, one colour per cell that encodes the cell's number, then makes the game's water,
 * collectable, kiwi and map icon sprites and its fonts from them. It does this after loadgraphics,
 * so these assignments override any that call made. MakeMap and SetCell build a tile map in memory
 * and install it as game::map. What, TextAt and TextInRow read screen pixels back into what was
 * drawn there by undoing those colour codes.
 */
#include "draw_fixture.hpp"

#include <functional>

#include "game/core/state.hpp"
#include "game/gfx/assets.hpp"
#include "game/gfx/graphics.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tests/support/png_write.hpp"

namespace draw_test {

namespace fs = std::filesystem;
using platform::headless::Pixel;

namespace {

// Full alpha; What and TextAt look only at the colour channels below this byte.
constexpr uint32_t kOpaque = 0xFF000000u;

// The column goes in red, the row in green and 0x40 in blue, the blue What uses to tell tiles
// apart; column 3, row 2 gives 0xFF030240, and the pair reads back exactly only while both are
// under 256.
uint32_t TileColour(int c, int r) {
    return kOpaque | static_cast<uint32_t>(c) << 16 | static_cast<uint32_t>(r) << 8 | 0x40u;
}

// Writes a strip of cols x rows cells of cw x ch pixels, cell n filled with colour(n).
void WriteStrip(const std::string& path, int cw, int ch, int cols, int rows,
                const std::function<uint32_t(int)>& colour) {
    // Cells are numbered row by row: with 5 columns of 32 pixels, pixel (70, 40) lies in row 1,
    // column 2 and gets colour(7).
    const int w = cw * cols, h = ch * rows;
    std::vector<uint32_t> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y * w + x)] = colour(y / ch * cols + x / cw);
    // The media folders may not exist yet in the test's fresh working folder.
    fs::create_directories(fs::path(path).parent_path());
    // A failed write ends only this helper; SetUp goes on to the next strip.
    ASSERT_TRUE(test_support::WritePng(path, w, h, px));
}

}  // namespace

BLKSTR& BenchMap::MapGetBlock(int32_t x, int32_t y) {
    // x equal to mapwidth, or y equal to mapheight, is not counted, since mappt holds one cell
    // more each way than the map.
    if (x < 0 || y < 0 || x > mapwidth || y > mapheight) ++outside_reads;
    return TileMap::MapGetBlock(x, y);
}

int32_t BenchMap::MapUpdateAnims() {
    ++anim_steps;
    return TileMap::MapUpdateAnims();
}

// The patterns are tried in order, black first; the collectable blues (40 to 200 in steps of 40)
// never equal a tile's 0x40.
Seen What(int x, int y) {
    const uint32_t p = Pixel(x, y);
    const int r = static_cast<int>(p >> 16 & 0xFF), g = static_cast<int>(p >> 8 & 0xFF),
              b = static_cast<int>(p & 0xFF);
    if ((p & 0xFFFFFF) == 0) return {Seen::kNothing};
    if (b == 0x40) return {Seen::kTile, r, g};
    // Water frames 0 to 19 sit in blue, hence b under 20.
    if (r == 0 && g == 0xC0 && b < 20) return {Seen::kWater, b};
    if (r == 0x90 && b == 0x90) return {Seen::kKiwi, g};
    if (r == 0xE0 && b == 0xE0) return {Seen::kMapIcon, g};
    return {Seen::kOther};
}

// Each cell is sampled at its centre, 8 pixels in from its corner; a font pixel has green 0x80 and
// blue 0x10, and its red is taken as the character.
std::string TextAt(int x, int y, int cells) {
    std::string text;
    for (int i = 0; i < cells; ++i) {
        const uint32_t p = Pixel(x + 16 * i + 8, y + 8);
        text +=
            (p >> 8 & 0xFF) == 0x80 && (p & 0xFF) == 0x10 ? static_cast<char>(p >> 16 & 0xFF) : ' ';
    }
    // Only trailing spaces go; leading blanks stay in the result.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string TextInRow(int y) {
    for (int x = 0; x < 640; ++x) {
        const uint32_t p = Pixel(x, y);
        if ((p >> 8 & 0xFF) == 0x80 && (p & 0xFF) == 0x10) {
            // The cell's top row is y minus however far down it this row lies.
            int top = y;
            // Walking up while the green still matches finds the top of the glyph cell; the first
            // match's x is already the cell's left edge because the strip cells are solid.
            while (top > 0 && (Pixel(x, top - 1) >> 8 & 0xFF) == 0x80)
                --top;
            // 40 cells of 16 pixels span the whole 640-pixel row.
            return TextAt(x, top, 40);
        }
    }
    return "";
}

void DrawTest::SetUp() {
    GameTest::SetUp();
    ASSERT_TRUE(platform::Init());
    ASSERT_TRUE(game::loadgraphics(0));

    // Water: 20 frames in one row, each with its frame number in blue.
    WriteStrip("media/images/water.png", 32, 32, 20, 1,
               [](int n) { return kOpaque | 0xC000u | static_cast<uint32_t>(n); });
    WriteStrip("media/images/collectables.png", 32, 32, 5, 4, [](int n) {
        return kOpaque | 0xFFFF00u | static_cast<uint32_t>(40 + 40 * (n % 5));
    });
    // Kiwi cells, 10 by 6, carry their cell number in green, which What returns for kKiwi.
    WriteStrip("media/images/rezo.png", 32, 32, 10, 6,
               [](int n) { return kOpaque | 0x900090u | static_cast<uint32_t>(n) << 8; });
    WriteStrip("media/images/mapicons.png", 16, 16, 3, 1,
               [](int n) { return kOpaque | 0xE000E0u | static_cast<uint32_t>(n) << 8; });
    // 256 font cells; cell n has red (n + 33) & 0xFF, the value TextAt reads as its character.
    WriteStrip("media/fonts/bench.png", 16, 16, 16, 16, [](int n) {
        return kOpaque | static_cast<uint32_t>((n + 33) & 0xFF) << 16 | 0x8010u;
    });
    game::spr_water = game::typ_sprite::make("water.png", 1, 32, 32, 20);
    game::spr_collectables = game::typ_sprite::make("collectables.png", 1, 32, 32, 20);
    game::spr_rezo = game::typ_sprite::make("rezo.png", 1, 32, 32, 60);
    game::spr_mapicons = game::typ_sprite::make("mapicons.png", 1, 16, 16, 3);
    game::txt_tiny = game::typ_text::make("bench.png", 16, 16, 16);
    // Both text globals share the bench font, so any text drawn can be decoded.
    game::txt_main = game::txt_tiny;
    platform::Cls();
}

BenchMap& DrawTest::MakeMap(int cols, int rows, bool tiles) {
    auto m = std::make_shared<BenchMap>();
    m->mapwidth = cols;
    m->mapheight = rows;
    m->mapblockwidth = m->mapblockheight = 32;
    // One cell more each way than the map, and 3 layers; only layer 0 is filled here.
    m->mappt.Resize(cols + 1, rows + 1, 3);
    // Block 0 and image 0 are placeholders: every cell starts at index 0, so a cell left alone
    // shows no tile.
    m->blks.push_back(std::make_shared<BLKSTR>());
    m->tilegfx.push_back(0);
    if (tiles) {
        // One pixmap is refilled with each cell's colour and loaded as that cell's own image.
        const int pixmap = platform::CreatePixmap(32, 32);
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r) {
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x)
                        platform::WritePixel(pixmap, x, y, TileColour(c, r));
                auto block = std::make_shared<BLKSTR>();
                // bg is the index the new image gets in tilegfx, and the cell is pointed at the
                // new block's index in blks.
                block->bg = static_cast<int32_t>(m->tilegfx.size());
                m->tilegfx.push_back(platform::LoadImageFromPixmap(pixmap));
                m->mappt(c, r, 0) = static_cast<int32_t>(m->blks.size());
                m->blks.push_back(block);
            }
        platform::FreePixmap(pixmap);
    }
    // The counts are taken after all the pushes, so they match both vectors.
    m->mapnumblockstr = static_cast<int32_t>(m->blks.size());
    m->mapnumblockgfx = static_cast<int32_t>(m->tilegfx.size());
    // game::map shares ownership, which keeps the returned reference valid until the map is
    // replaced.
    game::map = m;
    return *m;
}

void DrawTest::SetCell(int c, int r, int user2, int tl, int tr, int bl, int br) {
    auto block = std::make_shared<BLKSTR>();
    block->user2 = user2;
    block->tl = tl;
    block->tr = tr;
    block->bl = bl;
    block->br = br;
    // Each call appends a fresh block, even for a cell already set, and updates the block count;
    // the graphics count stays as it was.
    game::map->mappt(c, r, 0) = static_cast<int32_t>(game::map->blks.size());
    game::map->blks.push_back(block);
    game::map->mapnumblockstr = static_cast<int32_t>(game::map->blks.size());
}

std::shared_ptr<game::typ_actor> DrawTest::AddKiwi(int p, float x, float y) {
    auto kiwi = std::make_shared<game::typ_actor>();
    kiwi->typ = 0;
    kiwi->playernum = p;
    kiwi->x = kiwi->targetx = x;
    kiwi->y = kiwi->targety = y;
    kiwi->health = 1;
    // With the camera centre on the kiwi, a following camera starts with nothing to catch up.
    game::tscrlx[static_cast<size_t>(p)] = x;
    game::tscrly[static_cast<size_t>(p)] = y;
    return game::typ_actor::list.Append(kiwi);
}

}  // namespace draw_test
