// Helpers shared by the tile-map suites: a fixture on a fresh headless backend, writing fixture
// maps to files and loading them, and a small described map to start from.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tilemap/fmp_writer.hpp"
#include "tilemap/tilemap.hpp"

namespace tmtest {

// A fresh backend per test; files go to a folder of this test's own.
class MapTest : public ::testing::Test {
  public:
    void SetUp() override;
    // Path of a file in this test's folder.
    std::string Path(const std::string& name) const;
    // Writes bytes to a file of this test's folder and loads it into a new map.
    std::shared_ptr<TileMap> LoadBytes(const std::vector<uint8_t>& bytes, int32_t maxlayers = 2,
                                       const std::string& name = "map.fmp");
    std::shared_ptr<TileMap> Load(const FmpMapDesc& desc, int32_t maxlayers = 2) {
        return LoadBytes(FmpWrite(desc), maxlayers);
    }

  private:
    std::string dir_;
};

// A distinct opaque colour (0xFFRRGGBB) for tile k.
uint32_t TileColour(int k);

// A map of w x h cells of 32 x 32 tiles at depth 24: tiles 0..ntiles-1 each one flat colour
// TileColour(k); block records 0..ntiles-1 with bg = k, fg = fg2 = fg3 = 0; layer 0 all 0.
FmpMapDesc FlatMap(int w, int h, int ntiles, int tile = 32);

// A tile of one colour.
std::vector<uint32_t> FlatTile(int w, int h, uint32_t colour);

// Replaces the body of the first chunk named id.
void SetBody(std::vector<FmpChunk>& chunks, const std::string& id, std::vector<uint8_t> body);
// The body of the first chunk named id.
std::vector<uint8_t>& Body(std::vector<FmpChunk>& chunks, const std::string& id);

// 16-bit and 32-bit values as bytes, little-endian (le) or big-endian.
void Put16(std::vector<uint8_t>& out, int v, bool le);
void Put32(std::vector<uint8_t>& out, int64_t v, bool le);

}  // namespace tmtest
