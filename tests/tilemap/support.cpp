/*
 * Each test gets a freshly reset headless platform and its own emptied temporary folder. Fixture
 * maps are written there as bytes and loaded into a new TileMap through MapLoad. FlatMap builds
 * the plain description most tests start from, coloured by TileColour. Body and SetBody reach
 * chunk bodies by id, and Put16 and Put32 write values in either byte order.
 */
#include "tests/tilemap/support.hpp"

#include <filesystem>

namespace tmtest {

// Reset comes before Init so each test starts from a fresh backend.
void MapTest::SetUp() {
    platform::headless::Reset();
    ASSERT_TRUE(platform::Init());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // A '/' in a test name would otherwise create nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    dir_ = ::testing::TempDir() + "tilemap_" + name;
    // Removing first clears files left from an earlier run, so each test starts empty.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
}

std::string MapTest::Path(const std::string& name) const {
    return dir_ + "/" + name;
}

std::shared_ptr<TileMap> MapTest::LoadBytes(const std::vector<uint8_t>& bytes, int32_t maxlayers,
                                            const std::string& name) {
    // EXPECT rather than ASSERT, so the load is still tried and the map is returned. Callers read
    // maperror to see failures.
    EXPECT_TRUE(FmpSaveBytes(bytes, Path(name)));
    auto map = std::make_shared<TileMap>();
    map->MapLoad(Path(name), maxlayers);
    return map;
}

// Example for k = 7: r = 40 + 100 = 140, g = 30 + 40 = 70, b = 20, giving 0xFF8C4614. The colours
// repeat every 5 * 5 * 4 = 100 tiles.
uint32_t TileColour(int k) {
    const uint32_t r = static_cast<uint32_t>(40 + 50 * (k % 5));
    const uint32_t g = static_cast<uint32_t>(30 + 40 * ((k / 5) % 5));
    const uint32_t b = static_cast<uint32_t>(20 + 60 * ((k / 25) % 4));
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

std::vector<uint32_t> FlatTile(int w, int h, uint32_t colour) {
    return std::vector<uint32_t>(static_cast<size_t>(w) * h, colour);
}

FmpMapDesc FlatMap(int w, int h, int ntiles, int tile) {
    FmpMapDesc d;
    d.width = w;
    d.height = h;
    d.blockwidth = d.blockheight = tile;
    for (int k = 0; k < ntiles; ++k) {
        d.tiles.push_back(FlatTile(tile, tile, TileColour(k)));
        BLKSTR b;
        b.bg = k;
        d.blocks.push_back(b);
    }
    // Only layer 0 is filled. The size_t cast keeps w * h from overflowing int.
    d.layers[0].assign(static_cast<size_t>(w) * h, 0);
    return d;
}

std::vector<uint8_t>& Body(std::vector<FmpChunk>& chunks, const std::string& id) {
    for (auto& c : chunks)
        if (c.id == id) return c.body;
    // A missing id records a failure and returns one shared static vector, so writes through it
    // land there.
    ADD_FAILURE() << "no chunk " << id;
    static std::vector<uint8_t> none;
    return none;
}

void SetBody(std::vector<FmpChunk>& chunks, const std::string& id, std::vector<uint8_t> body) {
    Body(chunks, id) = std::move(body);
}

void Put16(std::vector<uint8_t>& out, int v, bool le) {
    // Only the low 16 bits are kept. For example, -32 becomes 0xFFE0 and is written as E0 FF when
    // le is set.
    const auto u = static_cast<uint16_t>(v);
    if (le) {
        out.push_back(static_cast<uint8_t>(u));
        out.push_back(static_cast<uint8_t>(u >> 8));
    } else {
        out.push_back(static_cast<uint8_t>(u >> 8));
        out.push_back(static_cast<uint8_t>(u));
    }
}

void Put32(std::vector<uint8_t>& out, int64_t v, bool le) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(le ? u >> (8 * i) : u >> (8 * (3 - i))));
}

}  // namespace tmtest
