// The level compiler and checker: the checker's rules on small sources, a compiled map loaded
// back through the game's tile map, and the delivered levels (each passes the checker, and its
// map file is exactly what its source compiles to).
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.hpp"
#include "tests/support/level_files.hpp"
#include "tests/support/png_write.hpp"
#include "tilemap/fmp_writer.hpp"
#include "tilemap/tilemap.hpp"
#include "tools/levelc/checker.hpp"
#include "tools/levelc/compiler.hpp"
#include "tools/levelc/level_source.hpp"
#include "tools/levelc/levelc.hpp"
#include "tools/levelc/reach.hpp"
#include "tools/levelc/tileset.hpp"

namespace fs = std::filesystem;

namespace {

std::string SourceDir() {
    const char* dir = std::getenv("GLIMMERFEN_SOURCE_DIR");
    return dir ? dir : ".";
}

levelc::Legend RealLegend() {
    std::string text;
    EXPECT_TRUE(levelc::ReadTextFile(SourceDir() + "/levels/legend.txt", text));
    std::vector<std::string> problems;
    levelc::Legend legend = levelc::ParseLegend(text, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return legend;
}

const char* const kGoodRow =
    "id=4\r\nname=Test Level\r\nlevelx=100\r\nlevely=200\r\nfg=-1\r\nmg=-1\r\nbg=1\r\n"
    "time=-1\r\nmusic=1\r\n";

// A 20 x 16 level: ground in the two bottom rows, the given objects on row 13 from column 1.
std::string SmallLevel(const std::string& objects, const std::string& terrain_row13 = "") {
    std::string text = "# test\ntileset test\nsize 20 16\nlayer 0\n";
    for (int y = 0; y < 16; ++y) {
        std::string row(20, y >= 14 ? '#' : '.');
        if (y == 13 && !terrain_row13.empty()) row.replace(1, terrain_row13.size(), terrain_row13);
        text += row + "\n";
    }
    text += "layer 1\n";
    for (int y = 0; y < 16; ++y) {
        std::string row(20, '.');
        if (y == 13) row.replace(1, objects.size(), objects);
        text += row + "\n";
    }
    text += "layer 2\n";
    for (int y = 0; y < 16; ++y)
        text += std::string(20, '.') + "\n";
    return text;
}

// `source` with row y of a layer (0 or 2) overwritten from column 1 by `cells`.
std::string WithCells(std::string source, int layer, int y, const std::string& cells) {
    size_t row =
        source.find("layer " + std::to_string(layer) + "\n") + 8 + static_cast<size_t>(y) * 21;
    source.replace(row + 1, cells.size(), cells);
    return source;
}

std::string WithTerrain(const std::string& source, int y, const std::string& cells) {
    return WithCells(source, 0, y, cells);
}

// A 50 x 30 level: the start and a cage on row 27 over two rows of ground, and `count` objects
// `c` from the top-left corner, row by row, in rows 0 to 26.
std::string CrowdedLevel(char c, int count) {
    std::string text = "# test\ntileset test\nsize 50 30\nlayer 0\n";
    for (int y = 0; y < 30; ++y)
        text += std::string(50, y >= 28 ? '#' : '.') + "\n";
    text += "layer 1\n";
    for (int y = 0; y < 30; ++y) {
        std::string row(50, '.');
        for (int x = 0; x < 50 && y < 27; ++x)
            if (y * 50 + x < count) row[static_cast<size_t>(x)] = c;
        if (y == 27) row.replace(1, 3, "S.C");
        text += row + "\n";
    }
    text += "layer 2\n";
    for (int y = 0; y < 30; ++y)
        text += std::string(50, '.') + "\n";
    return text;
}

std::vector<std::string> Check(const std::string& source, int level = 4,
                               const std::string& row = kGoodRow) {
    levelc::Legend legend = RealLegend();
    std::vector<std::string> problems;
    levelc::LevelSource parsed = levelc::ParseLevelSource(source, legend, problems);
    if (!problems.empty()) return problems;
    levelc::LevelsTable table = levelc::ReadLevelsTable(row, problems);
    for (const std::string& p : levelc::CheckLevel(level, parsed, legend, table)) {
        problems.push_back(p);
    }
    return problems;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const std::string& p : problems) {
        if (p.find(part) != std::string::npos) return true;
    }
    return false;
}

class Levelc : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(TileMapModuleInit());
        platform::SetMaskColor(255, 0, 255);
    }
};

}  // namespace

TEST(Checker, AcceptsASmallWinnableLevel) {
    std::vector<std::string> problems = Check(SmallLevel("S..C..1"));
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Elevators with room to move between their stop markers.
    problems = Check(SmallLevel("S..C+.W.+.WW"));
    EXPECT_TRUE(problems.empty()) << problems.front();
    // As many objects of each list as a level may hold.
    for (const auto& [c, count] : {std::pair{'1', 998}, {'a', 332}, {'v', 1000}, {'+', 999}}) {
        problems = Check(CrowdedLevel(c, count));
        EXPECT_TRUE(problems.empty()) << c << " " << problems.front();
    }
}

TEST(Checker, RefusesWhatBreaksALevel) {
    struct Case {
        std::string source;
        int level;
        std::string row;
        std::string expected;
    };
    const std::string wide = SmallLevel("S..C");
    std::string small = wide;  // 20 x 15: one row too few
    const Case cases[] = {
        {SmallLevel("...C"), 4, kGoodRow, "exactly one start cell, not 0"},
        {SmallLevel("S.SC"), 4, kGoodRow, "exactly one start cell, not 2"},
        {SmallLevel("S..1"), 4, kGoodRow, "no way to win"},
        {SmallLevel("S..B"), 4, kGoodRow, "not a boss level"},
        {SmallLevel("S..C", "...#"), 4, kGoodRow, "buried in a solid block"},
        {SmallLevel("S..C", "^"), 4, kGoodRow, "deadly block"},
        {SmallLevel("S..C7"), 4, kGoodRow, "water enemy"},
        {SmallLevel("S..CFFFFFFFF"), 4, kGoodRow, "more than 7 friends"},
        {SmallLevel("S..C+W+"), 4, kGoodRow, "elevator at (6, 13) touches"},
        {SmallLevel("S..C.EE"), 4, kGoodRow, "elevator at (6, 13) touches"},
        {SmallLevel("S..C.WWW"), 4, kGoodRow, "elevator at (7, 13) touches"},
        {CrowdedLevel('1', 999), 4, kGoodRow, "1001 actors, more than the 1000"},
        {CrowdedLevel('a', 333), 4, kGoodRow, "1001 actors"},
        {CrowdedLevel('v', 1001), 4, kGoodRow, "1001 letters"},
        {CrowdedLevel('H', 1001), 4, kGoodRow, "1001 vehicles"},
        {CrowdedLevel('+', 1000), 4, kGoodRow, "1001 cages, elevators and friends"},
        {wide, 5, kGoodRow, "no row for level 5"},
        {wide, 4, "id=4\r\nname=Test\r\n", "no levelx line"},
        {wide, 4, std::string(kGoodRow) + "name=A name far too long\r\n", "1 to 15"},
        {wide, 4, std::string(kGoodRow) + "time=0\r\n", "first frame"},
        {wide, 4, std::string(kGoodRow) + "music=2.5\r\n", "plain whole number"},
        {wide, 4, std::string(kGoodRow) + "levelx=700\r\n", "640-pixel"},
        {wide, 4, std::string(kGoodRow) + "fg=-2\r\n", "backdrop number"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems = Check(c.source, c.level, c.row);
        EXPECT_TRUE(Mentions(problems, c.expected)) << c.expected;
    }
}

TEST(Checker, WinsByBossOrCountdown) {
    std::string boss_row = kGoodRow;
    boss_row.replace(0, 4, "id=8");
    EXPECT_TRUE(Check(SmallLevel("S..B"), 8, boss_row).empty());
    std::string timed = std::string(kGoodRow) + "time=60\r\n";
    EXPECT_TRUE(Check(SmallLevel("S..1"), 4, timed).empty());
}

TEST(Checker, BossKindsFollowTheLevel) {
    EXPECT_EQ(levelc::BossKind(8), 9);
    EXPECT_EQ(levelc::BossKind(16), 10);
    EXPECT_EQ(levelc::BossKind(1), 0);
    for (int code : {0, 24, 25, 30, 33, -1})
        EXPECT_FALSE(levelc::KnownObjectCode(code)) << code;
    for (int code : {1, 2, 10, 17, 18, 23, 26, 29, 31, 32}) {
        EXPECT_TRUE(levelc::KnownObjectCode(code)) << code;
    }
}

TEST(Checker, RefusesSmallMapsAndMalformedSources) {
    std::string source = SmallLevel("S..C");
    // Too low: drop the last row of every layer and say so in the size line.
    std::string low;
    {
        std::vector<std::string> problems;
        levelc::Legend legend = RealLegend();
        levelc::LevelSource parsed = levelc::ParseLevelSource(source, legend, problems);
        ASSERT_TRUE(problems.empty());
        low = "tileset test\nsize 20 15\n";
        for (int layer = 0; layer < 3; ++layer) {
            low += "layer " + std::to_string(layer) + "\n";
            for (int y = 1; y < 16; ++y)
                low += parsed.grids[layer][y] + "\n";
        }
    }
    EXPECT_TRUE(Mentions(Check(low), "at least 20 x 16"));
    std::string ragged = source;
    ragged.replace(ragged.find("layer 1\n") + 8, 1, "");  // one row a character short
    EXPECT_TRUE(Mentions(Check(ragged), "has 19 characters"));
    std::string unknown = source;
    unknown.replace(unknown.find("layer 1\n") + 8, 1, "Q");
    EXPECT_TRUE(Mentions(Check(unknown), "not in the legend"));
    EXPECT_TRUE(Mentions(Check("tileset test\nsize 20 16\nlayer 0\n"), "fewer than 16 rows"));
    std::string resized = source;
    resized.insert(resized.find("layer 1\n"), "size 30 30\n");
    EXPECT_TRUE(Mentions(Check(resized), "a second size line"));
}

TEST(Checker, RefusesStandingSceneryOverNothing) {
    // Columns 1-7 of rows 11, 12 and 13 (row 14 is ground).
    struct Case {
        std::string row11, row12, row13;
        std::string floating;  // the cell the checker must name, or "" for none
    };
    const Case cases[] = {
        {"", "i.s.b.f", "i.s.b.f", ""},       // on the ground, a pillar two blocks tall
        {"i.r", "=.=", "", ""},               // on a ledge
        {"", "%", "i", ""},                   // hanging under rock, standing on ground
        {"", "i", ".", "pillar at (1, 12)"},  // one block above the ground
        {"......i", "......s", "......#", "pillar at (7, 11)"},  // on a sign, which stands
        {"", "..b", "..~", "bush at (3, 12)"},                   // on water
        {"", "....r", "...._", "stone|rock at (5, 12)"},         // a slab has no solid top
        {"", "......f", "......^", "flowers at (7, 12)"},        // thorns have no solid top
    };
    for (const Case& c : cases) {
        std::string source = SmallLevel("S..C", c.row13);
        source = WithTerrain(WithTerrain(source, 12, c.row12), 11, c.row11);
        std::vector<std::string> problems = Check(source);
        if (c.floating.empty()) {
            EXPECT_TRUE(problems.empty()) << c.row12 << ": " << problems.front();
        } else {
            EXPECT_TRUE(Mentions(problems, c.floating + " stands on nothing solid")) << c.floating;
            EXPECT_EQ(problems.size(), 1u) << c.floating;
        }
    }
    // A cage stands too: on the ground, a ledge or water, never in the air over scenery. Column 3:
    // the cage on row 12, `under` on row 13.
    const std::pair<char, bool> cages[] = {{'#', true},  {'=', true},  {'~', true},
                                           {'s', false}, {'.', false}, {'_', false}};
    for (const auto& [under, stands] : cages) {
        std::string source = WithTerrain(SmallLevel("S"), 13, std::string("..") + under);
        source = WithCells(source, 1, 12, "..C");
        std::vector<std::string> problems = Check(source);
        if (stands) {
            EXPECT_TRUE(problems.empty()) << under << ": " << problems.front();
        } else {
            EXPECT_TRUE(Mentions(problems, "the cage at (3, 12) stands on nothing")) << under;
            EXPECT_EQ(problems.size(), 1u) << under;
        }
    }
    // The legend marks what stands; a word after "stands" is refused.
    std::vector<std::string> problems;
    levelc::Legend legend = levelc::ParseLegend(
        "terrain i pillar none stands\nterrain x pillar none\nterrain y pillar none leans\n",
        problems);
    EXPECT_TRUE(legend.terrain.at('i').stands);
    EXPECT_FALSE(legend.terrain.at('x').stands);
    EXPECT_EQ(legend.terrain.count('y'), 0u);
    EXPECT_TRUE(Mentions(problems, "line 3"));
}

// A small level's source parsed and compiled with the meadow tile set.
struct MeadowMap {
    levelc::LevelSource level;
    FmpMapDesc map;
};
MeadowMap CompileInMeadow(std::string source, const levelc::Legend& legend,
                          std::vector<std::string>& problems) {
    MeadowMap compiled;
    const levelc::TileSet tiles =
        levelc::LoadTileSet(SourceDir() + "/levels/tiles", "meadow", problems);
    source.replace(source.find("tileset test"), 12, "tileset meadow");
    compiled.level = levelc::ParseLevelSource(source, legend, problems);
    if (problems.empty())
        compiled.map = levelc::CompileLevel(compiled.level, legend, tiles, problems);
    return compiled;
}

// A pillar (or a trunk) meets what it carries: a ledge or a cornice over it fills only the
// upper half of its cell, so it needs an impost under it; a crown of leaves comes down to a trunk.
TEST_F(Levelc, StandingTopsMeetWhatTheyCarry) {
    std::vector<std::string> problems;
    const levelc::Legend legend = RealLegend();
    // Column 1: the cell of row 10 over a pillar or trunk standing on rows 11 to 13.
    struct Case {
        char carried, front, standing;
        bool meets;
    };
    const Case cases[] = {
        {'=', '.', 'i', false}, {'=', 'I', 'i', true},  {'q', '.', 'i', false},
        {'q', 'I', 'i', true},  {'%', '.', 'i', true},  {'.', '.', 'i', true},
        {'.', 'l', 'Y', true},  {'=', '.', 'Y', false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string{c.carried, c.front, c.standing};
        std::string source = SmallLevel("S..C");
        for (int y = 11; y <= 13; ++y)
            source = WithTerrain(source, y, std::string(1, c.standing));
        source = WithCells(WithTerrain(source, 10, std::string(1, c.carried)), 2, 10,
                           std::string(1, c.front));
        const MeadowMap compiled = CompileInMeadow(source, legend, problems);
        ASSERT_TRUE(problems.empty()) << what << ": " << problems.front();
        ASSERT_TRUE(levelc::CheckLevel(4, compiled.level, legend,
                                       levelc::ReadLevelsTable(kGoodRow, problems))
                        .empty())
            << what;
        const std::vector<std::string> found =
            levelc::CheckStandingTops(compiled.level, legend, compiled.map);
        if (c.meets) {
            EXPECT_TRUE(found.empty()) << what << ": " << found.front();
        } else {
            EXPECT_TRUE(Mentions(found, "at (1, 11) stops short")) << what;
            EXPECT_EQ(found.size(), 1u) << what;
        }
    }
}

// A span meant to be carried (a lintel on pillars, a slab) rests on something within two blocks of
// each end, or ends against a solid block; a ledge on no support at all floats as ledges do.
TEST_F(Levelc, CarriedSpansRestNearBothEnds) {
    std::vector<std::string> problems;
    const levelc::Legend legend = RealLegend();
    // Row 10 from column 1: the span; a pillar on rows 11 to 13 (with its impost over it) under
    // every 'i' of `pillars`.
    struct Case {
        std::string span, pillars;
        std::vector<std::string> hanging;  // the ends the checker names
    };
    const Case cases[] = {
        {"=====", "i...i", {}},                // a lintel on two pillars
        {"=====", "..i", {}},                  // on one pillar two blocks from each end
        {".....", "", {}},                     // nothing over nothing
        {"=====", "", {}},                     // a floating ledge is carried by nothing
        {"%====", "....i", {}},                // built into a rock at one end
        {"=====", "i", {"(5, 10)"}},           // on one pillar at one end
        {"======", "..i", {"(6, 10)"}},        // three blocks beyond its only pillar
        {"____", "", {"(1, 10)", "(4, 10)"}},  // a slab on nothing
        {"____", "i..i", {}},                  // a slab on two pillars
        // The long lintel of a hall with its one pillar near the left end and none near the
        // right (a second pillar that stops short carries nothing).
        {"============", "..i", {"(12, 10)"}},
    };
    for (const Case& c : cases) {
        const std::string what = c.span + "/" + c.pillars;
        std::string source = WithTerrain(SmallLevel("S..C"), 10, c.span);
        std::string imposts(c.pillars.size(), '.');
        for (size_t i = 0; i < c.pillars.size(); ++i) {
            if (c.pillars[i] == 'i' && c.span[i] != '.') imposts[i] = 'I';
        }
        source = WithCells(source, 2, 10, imposts);
        for (int y = 11; y <= 13; ++y)
            source = WithTerrain(source, y, c.pillars);
        const MeadowMap compiled = CompileInMeadow(source, legend, problems);
        ASSERT_TRUE(problems.empty()) << what << ": " << problems.front();
        ASSERT_TRUE(levelc::CheckStandingTops(compiled.level, legend, compiled.map).empty())
            << what;
        const std::vector<std::string> found =
            levelc::CheckCarriedSpans(compiled.level, legend, compiled.map);
        EXPECT_EQ(found.size(), c.hanging.size()) << what;
        for (const std::string& end : c.hanging) {
            EXPECT_TRUE(Mentions(found, "hangs on nothing at its end " + end)) << what;
        }
    }
}

// A vehicle that falls when nobody rides it (the propeller craft) is placed where it lies: its
// picture comes down onto a solid top or a water surface, neither hovering nor sunk; balloons
// float by themselves.
TEST_F(Levelc, VehiclesAtRestStandOnWhatHoldsThem) {
    std::vector<std::string> problems;
    const std::vector<levelc::VehicleLook> looks =
        levelc::ReadVehicleLooks(levelc::Paths{SourceDir()}, problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(looks.size(), 8u);
    EXPECT_FALSE(looks[0].falls);  // twin balloon
    EXPECT_TRUE(looks[1].falls);   // propeller craft
    const levelc::Legend legend = RealLegend();
    // Column 6: the vehicle on row `row` (12 or 13), the terrain of that column in rows 12 and 13
    // (row 14 is ground).
    struct Case {
        char vehicle;
        int row;
        std::string terrain;  // rows 12 and 13
        std::string found;    // what the checker says about it, or "" for nothing
    };
    const Case cases[] = {
        {'P', 13, "..", ""},                    // on the ground
        {'P', 12, "..", "(6, 12) falls when"},  // a block above it
        {'P', 12, ".=", ""},                    // on a ledge
        {'P', 12, ".~", ""},                    // floating on water
        {'P', 12, "._", "(6, 12) falls when"},  // over a slab, which has no solid top
        {'P', 13, "._", "sinks into (6, 13)"},  // in the slab's cell
        {'P', 13, ".~", "sinks into (6, 13)"},  // under water
        {'H', 12, "..", ""},                    // a balloon floats by itself
    };
    for (const Case& c : cases) {
        const std::string what = std::string{c.vehicle} + std::to_string(c.row) + c.terrain;
        std::string source = SmallLevel("S..C");
        source = WithTerrain(WithTerrain(source, 12, "....." + c.terrain.substr(0, 1)), 13,
                             "....." + c.terrain.substr(1, 1));
        source = WithCells(source, 1, c.row, "....." + std::string(1, c.vehicle));
        const levelc::LevelSource parsed = levelc::ParseLevelSource(source, legend, problems);
        ASSERT_TRUE(problems.empty()) << what << ": " << problems.front();
        const std::vector<std::string> found = levelc::CheckVehiclesAtRest(parsed, legend, looks);
        if (c.found.empty()) {
            EXPECT_TRUE(found.empty()) << what << ": " << found.front();
        } else {
            EXPECT_TRUE(Mentions(found, c.found)) << what;
            EXPECT_EQ(found.size(), 1u) << what;
        }
    }
    // A vehicle kind the table has no row for is named.
    const levelc::LevelSource parsed =
        levelc::ParseLevelSource(WithCells(SmallLevel("S..C"), 1, 13, ".....P"), legend, problems);
    EXPECT_TRUE(Mentions(levelc::CheckVehiclesAtRest(parsed, legend, {looks[0]}),
                         "vehicle 1 at (6, 13) has no row"));
}

TEST(Checker, LevelsTableRules) {
    std::vector<std::string> problems;
    levelc::LevelsTable table = levelc::ReadLevelsTable(
        std::string(kGoodRow) + "id=17\r\nname=End\r\nid=99\r\nname=x\r\n", problems);
    EXPECT_TRUE(Mentions(problems, "row outside 0 to 17"));
    EXPECT_TRUE(Mentions(levelc::CheckLevelsTable(table), "row 17"));
}

TEST_F(Levelc, CompiledMapLoadsAsTheSourceSays) {
    fs::path root = fs::temp_directory_path() / "levelc_test_root";
    fs::remove_all(root);
    fs::create_directories(root / "levels" / "tiles");
    fs::create_directories(root / "content" / "data" / "levels");
    fs::copy_file(SourceDir() + "/levels/legend.txt", root / "levels" / "legend.txt");
    // A strip of four tiles: ground, ground_t (its top edge) and two water frames.
    std::vector<uint32_t> strip(4 * 32 * 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 4 * 32; ++x) {
            uint32_t colours[] = {0xFF804020u, 0xFF20A020u, 0xFF2040C0u, 0xFF3050D0u};
            strip[y * 128 + x] = (x % 32 == 0) ? 0xFFFF00FFu : colours[x / 32];
        }
    }
    ASSERT_TRUE(test_support::WritePng((root / "levels/tiles/test.png").string(), 128, 32, strip));
    std::ofstream((root / "levels/tiles/test.txt").string())
        << "# cell name tl tr bl br kind frames delay\n0 ground 1 1 1 1 - 1 0\n"
           "1 ground_t 1 1 1 1 - 1 0\n2 water 0 0 0 0 water 2 5\n";
    std::ofstream((root / "content/data/levels.dat").string()) << kGoodRow;
    fs::copy_file(SourceDir() + "/content/data/actors.dat", root / "content/data/actors.dat");
    std::string source = SmallLevel("S..C.7", "....~~");
    std::ofstream((root / "levels/4.txt").string()) << source;

    levelc::Paths paths{root.string()};
    std::vector<std::string> problems;
    std::vector<uint8_t> bytes = levelc::BuildLevel(paths, 4, problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_TRUE(FmpSaveBytes(bytes, paths.Map(4)));
    levelc::Legend legend;
    levelc::LevelSource parsed;
    ASSERT_TRUE(levelc::ReadLevel(paths, 4, legend, parsed, problems));
    levelc::VerifyMapFile(paths.Map(4), parsed, legend, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // The same map with staggered rows: the game would refuse it, and so does the check.
    FmpMapDesc desc;
    levelc::BuildLevel(paths, 4, problems, &desc);
    desc.staggerx = desc.staggery = 16;
    ASSERT_TRUE(FmpWriteFile(desc, paths.Map(4)));
    levelc::VerifyMapFile(paths.Map(4), parsed, legend, problems);
    EXPECT_TRUE(Mentions(problems, "the game refuses it: staggered rows"));
    problems.clear();
    ASSERT_TRUE(FmpSaveBytes(bytes, paths.Map(4)));

    auto map = std::make_shared<TileMap>();
    map->MapLoad(paths.Map(4), 2);
    map->MapInitAnims();
    ASSERT_EQ(map->maperror, kMapOk);
    EXPECT_TRUE(map->maptype == 1 || map->maptype == 2);
    // The top row of the ground shows ground_t, the row below plain ground; the seam column of
    // magenta pixels is transparent in both.
    map->mapcurlyr = 0;
    const BLKSTR top = map->MapGetBlock(0, 14);
    const BLKSTR under = map->MapGetBlock(0, 15);
    EXPECT_EQ(platform::ReadImagePixel(map->tilegfx[top.bg], 0, 5, 5), 0xFF20A020u);
    EXPECT_EQ(platform::ReadImagePixel(map->tilegfx[under.bg], 0, 5, 5), 0xFF804020u);
    EXPECT_EQ(platform::ReadImagePixel(map->tilegfx[top.bg], 0, 0, 5) >> 24, 0u);
    // Water is animated: the two frames take turns every sixth update, both of them water.
    map->mapcurlyr = 0;
    const int32_t first = map->MapGetBlock(5, 13).bg;
    EXPECT_EQ(map->MapGetBlock(5, 13).user2, 2);
    for (int i = 0; i < 6; ++i)
        map->MapUpdateAnims();
    EXPECT_NE(map->MapGetBlock(5, 13).bg, first);
    EXPECT_EQ(map->MapGetBlock(5, 13).user2, 2);
    // The spare column and row answer empty air.
    EXPECT_EQ(map->MapGetBlock(20, 15).tl, 0);
    EXPECT_EQ(map->MapGetBlock(3, 16).user2, 0);
    fs::remove_all(root);
}

// Level 3's map without its ground layer, without its tile pictures, or of a layer type the tile
// map does not read: the game refuses to play it, and the check refuses it in the same words.
TEST_F(Levelc, MapsWithoutGroundOrTilePicturesOrOfAnUnreadTypeAreRefused) {
    levelc::Paths paths{SourceDir()};
    levelc::Legend legend;
    levelc::LevelSource parsed;
    std::vector<std::string> problems;
    ASSERT_TRUE(levelc::ReadLevel(paths, 3, legend, parsed, problems));
    const fs::path file =
        fs::temp_directory_path() / ("levelc_test_" + std::to_string(getpid()) + ".fmp");
    int checked = 0;
    for (const level_fixture::UnplayableMap& m : level_fixture::UnplayableMaps()) {
        if (!m.name.starts_with("level3_")) continue;
        SCOPED_TRACE(m.name);
        ++checked;
        ASSERT_TRUE(FmpSaveBytes(m.bytes, file.string()));
        problems.clear();
        levelc::VerifyMapFile(file.string(), parsed, legend, problems);
        EXPECT_TRUE(Mentions(problems, "the game refuses it: " + m.reason))
            << (problems.empty() ? "no problem" : problems.front());
    }
    EXPECT_EQ(checked, 3);
    fs::remove(file);
}

TEST_F(Levelc, MissingTilesAreReported) {
    levelc::Legend legend = RealLegend();
    std::vector<std::string> problems;
    levelc::LevelSource parsed = levelc::ParseLevelSource(SmallLevel("S..C"), legend, problems);
    ASSERT_TRUE(problems.empty());
    levelc::TileSet empty;
    empty.mood = "none";
    levelc::CompileLevel(parsed, legend, empty, problems);
    EXPECT_TRUE(Mentions(problems, "has no tile for ground"));
}

// Every delivered level passes the checker, and its map file is what its source compiles to and
// loads back as the source says.
TEST_F(Levelc, DeliveredLevelsAreCheckedAndUpToDate) {
    levelc::Paths paths{SourceDir()};
    std::vector<int> levels = levelc::SourceLevels(paths);
    ASSERT_FALSE(levels.empty());
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::vector<std::string> problems;
        std::vector<uint8_t> bytes = levelc::BuildLevel(paths, level, problems);
        ASSERT_TRUE(problems.empty()) << problems.front();
        std::ifstream in(paths.Map(level), std::ios::binary);
        std::vector<uint8_t> existing((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        EXPECT_TRUE(existing == bytes) << paths.Map(level) << " is stale: run levelc";
        levelc::Legend legend;
        levelc::LevelSource parsed;
        ASSERT_TRUE(levelc::ReadLevel(paths, level, legend, parsed, problems));
        levelc::VerifyMapFile(paths.Map(level), parsed, legend, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

// Edges of a ground shape pick the tile set's edge pieces; alternatives are taken in order, but
// only with the collision the legend asks for.
TEST(Compiler, ChoosesEdgePiecesAndFittingAlternatives) {
    levelc::TileSet set;
    auto add = [&](const std::string& name, std::array<int, 4> quarters, int user2 = 0) {
        levelc::TileEntry entry;
        entry.name = name;
        entry.cells = {0};
        entry.quarters = quarters;
        entry.user2 = user2;
        set.entries[name].push_back(entry);
    };
    for (const char* name :
         {"ground_tl", "ground_t", "ground_tr", "ground_l", "ground_fill", "ground_r", "ground_bl",
          "ground_b", "ground_br", "ground_single", "ground_tlr", "ground_lr", "inner_tl"}) {
        add(name, {1, 1, 1, 1});
    }
    add("ledge_left", {1, 1, 0, 0});
    add("ledge_mid", {1, 1, 0, 0});
    add("ledge_right", {1, 1, 0, 0});
    add("ledge_single", {1, 1, 0, 0});
    add("rock", {0, 0, 0, 0});  // a decoration in this set, so a solid "rock|wall" takes wall
    add("wall", {1, 1, 1, 1});
    levelc::LevelSource level;
    level.width = 6;
    level.height = 5;
    level.grids[0] = {"......", ".###..", ".####.", ".#.##.", "==#=%."};
    struct Case {
        int x, y;
        std::string role, flags, expected;
    };
    const Case cases[] = {
        {1, 1, "ground", "solid", "ground_tl"},  {2, 1, "ground", "solid", "ground_t"},
        {3, 1, "ground", "solid", "ground_tr"},  {1, 2, "ground", "solid", "ground_l"},
        {2, 2, "ground", "solid", "ground_b"},   {3, 2, "ground", "solid", "ground_fill"},
        {4, 2, "ground", "solid", "ground_tr"},  {1, 3, "ground", "solid", "ground_lr"},
        {3, 3, "ground", "solid", "ground_bl"},  {4, 3, "ground", "solid", "ground_br"},
        {2, 4, "ground", "solid", "ground_tlr"}, {0, 4, "ledge", "top", "ledge_mid"},
        {1, 4, "ledge", "top", "ledge_right"},   {3, 4, "ledge", "top", "ledge_single"},
        {4, 4, "rock|wall", "solid", "wall"},    {4, 4, "rock|wall", "none", "rock"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        levelc::Legend legend =
            levelc::ParseLegend("terrain X " + c.role + " " + c.flags + "\n", problems);
        ASSERT_TRUE(problems.empty());
        const levelc::TileEntry* tile =
            levelc::ChooseTile(level, legend.terrain.at('X'), set, 0, c.x, c.y);
        ASSERT_NE(tile, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(tile->name, c.expected) << c.x << "," << c.y;
    }
    // A fill cell whose top-left diagonal is open takes the inner corner; cells beyond the map
    // count as ground, so the bottom row is no edge.
    level.grids[0] = {"......", ".####.", ".####.", "######", "######"};
    std::vector<std::string> problems;
    levelc::Legend legend = levelc::ParseLegend("terrain X ground solid\n", problems);
    EXPECT_EQ(levelc::ChooseTile(level, legend.terrain.at('X'), set, 0, 1, 3)->name, "inner_tl");
    EXPECT_EQ(levelc::ChooseTile(level, legend.terrain.at('X'), set, 0, 3, 4)->name, "ground_fill");

    // The front layer carries no collision, so it may show any tile's picture: a ledge drawn
    // again in front of the objects takes its edge pieces like the ledge behind them.
    level.grids[2] = {"......", "......", "......", "......", "==.=.."};
    legend = levelc::ParseLegend("front = ledge\n", problems);
    ASSERT_TRUE(problems.empty());
    struct Front {
        int x;
        std::string expected;
    };
    for (const Front& c :
         {Front{0, "ledge_mid"}, Front{1, "ledge_right"}, Front{3, "ledge_single"}}) {
        const levelc::TileEntry* tile =
            levelc::ChooseTile(level, legend.front.at('='), set, 2, c.x, 4);
        ASSERT_NE(tile, nullptr) << c.x;
        EXPECT_EQ(tile->name, c.expected) << c.x;
    }
}

namespace {

// Whether the cage of a little level can be reached on foot. The picture's rows are the bottom
// rows of a 40 x 16 map; S, C, W and + are objects (start, cage, sideways elevator, stop marker)
// standing on empty terrain, every other character is terrain.
bool CageReachable(const std::vector<std::string>& picture, float breath = 10.0f) {
    const int w = 40, h = 16;
    std::vector<std::string> terrain(h, std::string(w, '.')), objects = terrain;
    for (size_t i = 0; i < picture.size(); ++i) {
        int y = h - static_cast<int>(picture.size()) + static_cast<int>(i);
        for (size_t x = 0; x < picture[i].size(); ++x) {
            char c = picture[i][x];
            (std::string("SCW+").find(c) != std::string::npos ? objects : terrain)[y][x] = c;
        }
    }
    std::string text = "tileset test\nsize 40 16\n";
    for (int layer = 0; layer < 3; ++layer) {
        text += "layer " + std::to_string(layer) + "\n";
        for (int y = 0; y < h; ++y) {
            text += (layer == 0   ? terrain[y]
                     : layer == 1 ? objects[y]
                                  : std::string(w, '.')) +
                    "\n";
        }
    }
    levelc::Legend legend = RealLegend();
    std::vector<std::string> problems;
    levelc::LevelSource level = levelc::ParseLevelSource(text, legend, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    levelc::KiwiMoves kiwi;
    kiwi.breath = breath;
    return levelc::FindUnreachableCages(level, legend, kiwi).unreachable_cages.empty();
}

}  // namespace

// The on-foot search follows the game's jump: three blocks up and four across are in reach, four
// up or six across are not; water is swum through while the breath lasts.
TEST(Reach, FollowsTheKiwisJumpsAndBreath) {
    // Steps up onto a block with the cage on top: three blocks take a full jump pressed against
    // the wall (it peaks 96.7 pixels up), four are out of reach.
    EXPECT_TRUE(CageReachable({"..........C.......", "..........##......", "..........##......",
                               ".S........##......", "##################"}));
    EXPECT_FALSE(CageReachable({"..........C.......", "..........##......", "..........##......",
                                "..........##......", ".S........##......", "##################"}));
    // Gaps over a pit to the bottom of the map.
    EXPECT_TRUE(CageReachable({".S..............C.......", "##########....##########"}));
    EXPECT_FALSE(CageReachable({".S..............C.......", "##########......########"}));
    // A ledge (solid top half) to jump up through and stand on, two blocks above the ground.
    EXPECT_TRUE(CageReachable(
        {"......C.....", "......===...", "............", ".S..........", "############"}));
    // A cage in an air pocket at the end of an underwater tunnel: in reach with enough breath.
    const std::vector<std::string> lake = {
        ".S..................................", "####~~##############################",
        "####~~##############################", "####~~##########################..C#",
        "####~~##########################~~~#", "####~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~#",
        "####################################"};
    EXPECT_TRUE(CageReachable(lake, 10.0f));
    EXPECT_FALSE(CageReachable(lake, 3.0f));
    // A sideways elevator between stop markers bridges a wide pit.
    EXPECT_TRUE(CageReachable({"+S...W........+..C...", "#####..........######"}));
    EXPECT_FALSE(CageReachable({".S...........C.......", "#####..........######"}));
}
