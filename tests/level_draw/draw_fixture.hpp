// A small drawing bench for the level drawing suites: the game suites' fresh backend, globals and
// working folder, the screen open, a tile map made in memory whose every tile shows its own cell,
// and sprite strips and a font whose cells carry their number in their colour, so a pixel read
// back tells what was drawn there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "game/entities/actor.hpp"
#include "game_test_support.hpp"
#include "tilemap/tilemap.hpp"

namespace draw_test {

// A tile map that notes the cells read outside its cell array and counts its animation steps.
class BenchMap : public TileMap {
  public:
    BLKSTR& MapGetBlock(int32_t x, int32_t y) override;
    int32_t MapUpdateAnims() override;

    int outside_reads = 0;
    int anim_steps = 0;
};

// What a screen pixel shows.
struct Seen {
    enum Kind { kNothing, kTile, kWater, kLetter, kKiwi, kMapIcon, kOther } kind = kOther;
    int a = 0;  // tile column, water frame, sprite cell
    int b = 0;  // tile row
};
Seen What(int x, int y);

// Text drawn with the bench font whose first cell's top-left corner is at (x, y), `cells`
// characters long (cells showing nothing read as spaces; trailing spaces dropped).
std::string TextAt(int x, int y, int cells);
// The first text in pixel row y (scanning from the left), or "" when none.
std::string TextInRow(int y);

class DrawTest : public game_test::GameTest {
  protected:
    void SetUp() override;

    // Makes the level map: cols x rows cells of 32 pixels, every cell of layer 0 showing its own
    // tile (or none when tiles is false). Also sets game::map.
    BenchMap& MakeMap(int cols, int rows, bool tiles = true);
    // Puts a block record with the given user2 and solid quarters into cell (c, r) of layer 0;
    // it draws no tile.
    void SetCell(int c, int r, int user2, int tl = 0, int tr = 0, int bl = 0, int br = 0);
    // Appends a kiwi of player p at (x, y), its camera target and centre on that point.
    std::shared_ptr<game::typ_actor> AddKiwi(int p, float x, float y);
};

}  // namespace draw_test
