// Loading a level: backdrops, the map, the object codes and clearing the level again.
#include "game/level/level_load.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/core/data_tables.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/level/object_codes.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tests/support/level_fixture.hpp"

namespace {

using game::ObjectKind;

class LevelLoad : public level_fixture::LevelTest {};

TEST(ObjectCodes, TheTableNamesWhatEachCodeMakes) {
    struct Case {
        int code;
        ObjectKind kind;
        int number;
    };
    // Enemy codes 3 to 10 give numbers 1 to 8 (code minus 2), portals 11 to 17 give 1 to 7,
    // letters 19 to 23 give 0 to 4, and vehicles and elevators count from 0; boss, stop marker and
    // friend keep the code itself; 24, 25, 30, 33 and negative codes give kNone with number 0.
    const Case cases[] = {
        {0, ObjectKind::kNone, 0},      {1, ObjectKind::kKiwis, 1},
        {2, ObjectKind::kCage, 2},      {3, ObjectKind::kEnemy, 1},
        {10, ObjectKind::kEnemy, 8},    {11, ObjectKind::kPortal, 1},
        {17, ObjectKind::kPortal, 7},   {18, ObjectKind::kBoss, 18},
        {19, ObjectKind::kLetter, 0},   {23, ObjectKind::kLetter, 4},
        {24, ObjectKind::kNone, 0},     {25, ObjectKind::kNone, 0},
        {26, ObjectKind::kVehicle, 0},  {27, ObjectKind::kVehicle, 1},
        {28, ObjectKind::kElevator, 0}, {29, ObjectKind::kElevator, 1},
        {30, ObjectKind::kNone, 0},     {31, ObjectKind::kStopMarker, 31},
        {32, ObjectKind::kFriend, 32},  {33, ObjectKind::kNone, 0},
        {-1, ObjectKind::kNone, 0},     {-3, ObjectKind::kNone, 0},
    };
    for (const Case& c : cases) {
        const game::ObjectCodeInfo info = game::DecodeObjectCode(c.code);
        EXPECT_EQ(info.kind, c.kind) << c.code;
        EXPECT_EQ(info.number, c.number) << c.code;
    }
    EXPECT_EQ(game::BossKindOfLevel(9), 9);
    EXPECT_EQ(game::BossKindOfLevel(10), 10);
}

TEST(Grid, RoundsToSixteen) {
    // The expected values fit adding 8 and then truncating toward zero to a multiple of 16, so a
    // negative value does not round to the nearest multiple: -25 becomes -17 and then -16,
    // although -32 is nearer.
    const int cases[][2] = {{7, 0}, {8, 16}, {23, 16}, {24, 32}, {-8, 0}, {-24, -16}, {-25, -16}};
    for (const auto& c : cases)
        EXPECT_EQ(game::grid(c[0]), c[1]) << c[0];
}

TEST_F(LevelLoad, LoadsTheMapAndLeavesLayerZeroCurrent) {
    WriteLevel(4, {"....................", "..S.......C.........", "####################"});
    EXPECT_EQ(game::loadLevel(4), 1);
    ASSERT_NE(game::map, nullptr);
    EXPECT_EQ(game::map->mapwidth, 20);
    EXPECT_EQ(game::map->mapheight, 3);
    EXPECT_EQ(game::map->mapcurlyr, 0);
    // A handle of 0 means no picture is held for that layer.
    EXPECT_EQ(game::img_foreground, 0);
    EXPECT_EQ(game::img_midground, 0);
    EXPECT_EQ(game::img_background, 0);
}

TEST_F(LevelLoad, ARefusedMapIsNamedAndMakesNothing) {
    // Level 1 is loaded first so that a map object exists whose maperror the refused load must
    // set.
    EXPECT_EQ(game::loadLevel(1), 1);  // the real map loads
    level_fixture::WriteGridLevel(dir_, 16, {"#"});
    // Cutting the file to 20 bytes makes it a map the tile map cannot read.
    std::filesystem::resize_file(dir_ / "data/levels/16.fmp", 20);
    EXPECT_EQ(game::loadLevel(16), 0);
    EXPECT_GE(game::map->maperror, 2);
    int lines = 0;
    // Exactly one printed line may name the refused file.
    for (const std::string& line : platform::headless::PrintedLines())
        lines += line.find("16.fmp") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Maps the tile map reads but the game cannot play: each is refused with one line naming the
// file and why (after the tile map's own lines, if it prints any), nothing is made, no life is
// lost and no frame is played.
TEST_F(LevelLoad, UnplayableMapsAreRefusedWithOneLineAndCostNothing) {
    for (const level_fixture::UnplayableMap& m : level_fixture::UnplayableMaps()) {
        SCOPED_TRACE(m.name);
        level_fixture::WriteLevelFile(dir_, 6, m.bytes);
        SetLevelRow(6);
        // With a foreground set, the check below that img_foreground stays 0 shows that the
        // refusal comes before any backdrop is loaded.
        game::data_levels[6][game::kLevelFg] = 1;  // a backdrop a played level would load
        game::CurrentLives = {2, 2};
        // The printed count and the tick count are taken before the call, so the checks after it
        // show that no frame ran and that exactly the tile map's lines plus one refusal line were
        // printed.
        const size_t printed = platform::headless::PrintedLines().size();
        const int ticks = platform::headless::Ticks();
        EXPECT_EQ(game::playlevel(6), 0);
        EXPECT_EQ(platform::headless::Ticks(), ticks);
        EXPECT_EQ(game::CurrentLives, (std::array<int, 2>{2, 2}));
        EXPECT_EQ(game::levelexit, 0);
        EXPECT_TRUE(game::typ_actor::list.Empty());
        EXPECT_TRUE(game::typ_misc::list.Empty());
        EXPECT_EQ(game::img_foreground, 0);
        EXPECT_EQ(game::map->mapwidth, 0);
        const auto& lines = platform::headless::PrintedLines();
        ASSERT_EQ(lines.size(), printed + static_cast<size_t>(m.tile_map_lines) + 1);
        // The refusal line comes last, after any lines the tile map prints itself.
        EXPECT_NE(lines.back().find("6.fmp: map refused: " + m.reason), std::string::npos)
            << lines.back();
    }
}

// A map at every cap plays: 1000 actors (two kiwis, 998 beetles), 1000 letters.
TEST_F(LevelLoad, AMapAtTheCapsPlays) {
    // The 30 rows of 80 cells hold the start in cell 0, '1' in cells 1 to 998 and 'v' in cells 999
    // to 1998 (row 24, column 78); a solid row is added beneath them.
    std::vector<std::string> grid(30, std::string(80, '.'));
    grid[0][0] = 'S';
    for (int i = 1; i <= 998 + 1000; ++i)
        grid[static_cast<size_t>(i / 80)][static_cast<size_t>(i % 80)] = i <= 998 ? '1' : 'v';
    grid.push_back(std::string(80, '#'));
    game::CurrentPlayers = 1;
    game::CurrentLives = {3, 3};
    WriteLevel(6, grid);
    ASSERT_EQ(game::loadLevel(6), 1);
    EXPECT_EQ(game::typ_actor::list.Count(), 1000u);
    EXPECT_EQ(game::typ_collectable::list.Count(), 1000u);
    // One more letter is one too many.
    grid[29][79] = 'v';
    WriteLevel(6, grid);
    EXPECT_EQ(game::loadLevel(6), 0);
}

TEST_F(LevelLoad, BackdropsOfTheRowLoadAndThePreviousOnesAreFreed) {
    WriteLevel(4, {"S..................."});
    auto& row = game::data_levels[4];
    // Backdrop number 0 loads a picture, while -1 is the value that leaves a layer empty.
    row[game::kLevelFg] = 0;  // backdrop 0 is a picture, not none
    row[game::kLevelMg] = 1;
    row[game::kLevelBg] = -1;
    ASSERT_EQ(game::loadLevel(4), 1);
    const int fg = game::img_foreground;
    const int mg = game::img_midground;
    EXPECT_NE(fg, 0);
    EXPECT_NE(mg, 0);
    EXPECT_EQ(game::img_background, 0);
    // Reloading with both layers set to -1 must release the earlier pictures, which is why their
    // widths read 0 afterwards.
    row[game::kLevelFg] = row[game::kLevelMg] = -1;
    ASSERT_EQ(game::loadLevel(4), 1);
    EXPECT_EQ(game::img_foreground, 0);
    EXPECT_EQ(platform::ImageWidth(fg), 0);  // released
    EXPECT_EQ(platform::ImageWidth(mg), 0);
}

TEST_F(LevelLoad, ASharedBackdropStaysLoadedAndPreparedOnesLoadTheSamePixels) {
    WriteLevel(4, {"S..................."});
    WriteLevel(5, {"S..................."});
    auto& four = game::data_levels[4];
    auto& five = game::data_levels[5];
    // Both levels use foreground 2, so it is the only picture that may survive the change of
    // level.
    four[game::kLevelFg] = five[game::kLevelFg] = 2;  // shared
    four[game::kLevelMg] = 1;
    five[game::kLevelMg] = 3;
    four[game::kLevelBg] = -1;
    five[game::kLevelBg] = 3;
    ASSERT_EQ(game::loadLevel(4), 1);
    const int fg = game::img_foreground;
    const int mg = game::img_midground;
    ASSERT_NE(fg, 0);
    ASSERT_NE(mg, 0);
    // As the map does: level 5 is prepared, the unshared middle layer of level 4 goes at once.
    game::PrepareLevel(5);
    EXPECT_EQ(game::img_foreground, fg);
    EXPECT_EQ(game::img_midground, 0);
    EXPECT_EQ(platform::ImageWidth(mg), 0);
    ASSERT_EQ(game::loadLevel(5), 1);
    EXPECT_EQ(game::img_foreground, fg);
    ASSERT_NE(game::img_midground, 0);
    ASSERT_NE(game::img_background, 0);
    // The pictures decoded ahead are those a plain load gives.
    const int mg3 = platform::LoadImage("media\\backdrops\\mg3.png");
    const int bg3 = platform::LoadImage("media\\backdrops\\bg3.png");
    for (int y = 0; y < 480; y += 7) {
        for (int x = 0; x < 640; x += 5) {
            ASSERT_EQ(platform::ReadImagePixel(game::img_midground, 0, x, y),
                      platform::ReadImagePixel(mg3, 0, x, y));
            ASSERT_EQ(platform::ReadImagePixel(game::img_background, 0, x, y),
                      platform::ReadImagePixel(bg3, 0, x, y));
        }
    }
    // A refused map shows no backdrops, shared or not.
    level_fixture::WriteGridLevel(dir_, 5, {"#"});
    // A truncated level 5 is refused, and the refusal releases even the shared foreground.
    std::filesystem::resize_file(dir_ / "data/levels/5.fmp", 20);
    EXPECT_EQ(game::loadLevel(5), 0);
    EXPECT_EQ(game::img_foreground, 0);
    EXPECT_EQ(platform::ImageWidth(fg), 0);
}

}  // namespace
