// The four data files: the grammar of key=value lines, row selectors and conversions.
#include "game/core/data_tables.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "game_test_support.hpp"

namespace {

using game_test::GameTest;
using game_test::WriteText;

// Each test starts from tables built by CreateDataTables on top of GameTest's reset globals and
// empty working directory, so no cell carries over from an earlier test.
class DataTables : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::CreateDataTables();
    }
};

// Each case writes a one-file actors table and checks one cell. A blank before the key or before
// the '=' leaves the key unrecognised, so its cell keeps 0. A blank after the '=' is skipped. The
// key match ignores letter case. A whole-number column truncates, so 2.9 becomes 2. A '$' prefix
// reads hexadecimal, so $A gives 10.
TEST_F(DataTables, ActorLinesFollowTheGrammar) {
    struct Case {
        const char* what;
        const char* file;
        int row, column;
        float expected;
    };
    const Case cases[] = {
        {"capitals in the key", "Speed=2.5\r\n", 0, game::kActorSpeed, 2.5f},
        {"blank before the key", " speed=2.5\r\n", 0, game::kActorSpeed, 0},
        {"blank between key and =", "speed =2.5\r\n", 0, game::kActorSpeed, 0},
        {"blank after = is skipped", "speed= 2.5\r\n", 0, game::kActorSpeed, 2.5f},
        {"whole column drops the fraction", "health=2.9\r\n", 0, game::kActorHealth, 2},
        {"negative whole value", "vehicle=-1\r\n", 0, game::kActorVehicle, -1},
        {"lines before the first selector fill row 0", "breath=9\nactorid=3\nbreath=4\n", 0,
         game::kActorBreath, 9},
        {"the selector moves to its row", "breath=9\nactorid=3\nbreath=4\n", 3, game::kActorBreath,
         4},
        {"a row selected twice: later lines overwrite",
         "actorid=2\nfly=1\nyspeed=1.5\n"
         "actorid=5\nfly=0\nactorid=2\nfly=0\n",
         2, game::kActorFly, 0},
        {"a row selected twice keeps what was not overwritten",
         "actorid=2\nyspeed=1.5\n"
         "actorid=5\nactorid=2\nfly=1\n",
         2, game::kActorYSpeed, 1.5f},
        {"a key given twice keeps the last", "speed=1\nspeed=3\n", 0, game::kActorSpeed, 3},
        {"a last line without a line end", "actorid=1\r\nspeed=4.25", 1, game::kActorSpeed, 4.25f},
        {"a value that is not a number", "speed=fast\n", 0, game::kActorSpeed, 0},
        {"a hexadecimal whole number", "weapon=$A\n", 0, game::kActorWeapon, 10},
        {"rows outside the table are skipped", "actorid=12\nspeed=9\nactorid=-1\nspeed=8\n", 0,
         game::kActorSpeed, 0},
        {"a column the file does not name stays 0", "top=5\n", 0, 1, 0},
    };
    for (const Case& c : cases) {
        // Rebuilt per case because reading writes only the cells a file names. Without this, speed
        // 2.5 from the first case would still sit in row 0 when the second case expects 0.
        game::CreateDataTables();
        WriteText("actors.dat", c.file);
        // The read succeeds even when a value is not a number ("speed=fast"); such a cell just
        // stays 0.
        ASSERT_TRUE(game::ReadActorsFile("actors.dat")) << c.what;
        // The "rows outside the table" case relies on actorid=12 and actorid=-1 selecting no row.
        // Their speed lines are dropped instead of landing in row 0.
        EXPECT_EQ(game::data_actors[static_cast<size_t>(c.row)][static_cast<size_t>(c.column)],
                  c.expected)
            << c.what;
    }
}

TEST_F(DataTables, LevelNamesKeepEverythingAfterTheFirstEquals) {
    WriteText("data/levels.dat",
              "id=1\r\nname= Misty = Marsh \r\nlevelx=120\r\nMUSIC=3\r\ntime=-1\r\n"
              "id=17\r\nname=The End\r\nmusic=9\r\n"
              "id=18\r\nname=Nowhere\r\n");
    // The file is written with a forward slash but read through a backslash path, so the reader
    // has to accept backslash separators.
    ASSERT_TRUE(game::ReadLevelsFile("data\\levels.dat"));
    // The value is everything after the first '=', with its leading and trailing blanks and any
    // further '=' kept.
    EXPECT_EQ(game::data_levelnames[1], " Misty = Marsh ");
    EXPECT_EQ(game::data_levels[1][game::kLevelX], 120);
    EXPECT_EQ(game::data_levels[1][game::kLevelMusic], 3);
    EXPECT_EQ(game::data_levels[1][game::kLevelTime], -1);
    EXPECT_EQ(game::data_levels[1][game::kLevelFg], 0);      // no fg line: backdrop 0, not none
    EXPECT_EQ(game::data_levelnames[17], "The End");         // replaces "End cutscene"
    EXPECT_EQ(game::data_levels[16][game::kLevelMusic], 0);  // row 17 has only a name
}

// CreateDataTables blanks every level name and zeroes every cell that earlier code set, then puts
// "End cutscene" into name 17.
TEST_F(DataTables, CreatingTheTablesNamesTheEndSequence) {
    game::data_levelnames[3] = "old";
    game::data_weapons[1][2] = 5;
    game::CreateDataTables();
    EXPECT_EQ(game::data_levelnames[17], "End cutscene");
    EXPECT_EQ(game::data_levelnames[3], "");
    EXPECT_EQ(game::data_weapons[1][2], 0);
}

// Weapons and vehicles both select rows with "id", but each file converts its own columns. Weapon
// power keeps 2.5, while vehicle explosion truncates 2.5 to 2.
TEST_F(DataTables, WeaponsAndVehiclesUseTheirOwnKeysAndConversions) {
    WriteText("w.dat", "id=3\nxspeed=-4.5\npower=2.5\nspeed=7\n");
    WriteText("v.dat", "id=7\nchangeto=-1\nxspeed=1.75\nexplosion=2.5\nid=8\nfall=1\n");
    ASSERT_TRUE(game::ReadWeaponsFile("w.dat"));
    ASSERT_TRUE(game::ReadVehiclesFile("v.dat"));
    EXPECT_EQ(game::data_weapons[3][game::kWeaponXSpeed], -4.5f);
    EXPECT_EQ(game::data_weapons[3][game::kWeaponPower], 2.5f);  // fractional in this file
    EXPECT_EQ(game::data_vehicles[7][game::kVehicleChangeTo], -1);
    EXPECT_EQ(game::data_vehicles[7][game::kVehicleXSpeed], 1.75f);
    EXPECT_EQ(game::data_vehicles[7][game::kVehicleExplosion], 2);  // whole in this file
    EXPECT_EQ(game::data_vehicles[7][game::kVehicleFall], 0);       // id=8 lies outside
}

// Only actors.dat and levels.dat exist, so the set read fails at weapons.dat. That path is
// reported in `failed` in backslash form, while the file read before it keeps its values.
TEST_F(DataTables, AMissingFileIsReportedByName) {
    WriteText("data/actors.dat", "speed=1\n");
    WriteText("data/levels.dat", "id=1\n");
    std::string failed;
    EXPECT_FALSE(game::ReadDataFiles(failed));
    EXPECT_EQ(failed, "data\\weapons.dat");
    EXPECT_EQ(game::data_actors[0][game::kActorSpeed], 1);  // the files before it were read
}

// Every row the game reads, written as "<selector>=<row>" and one key line.
std::string AllRows(const char* selector, const char* key, int first, int last) {
    std::string text;
    // For example, AllRows("id", "xspeed", 1, 2) gives "id=1\r\nxspeed=1\r\nid=2\r\nxspeed=1\r\n".
    // Each row is selected and then given one line, so it counts as filled.
    for (int r = first; r <= last; ++r)
        text += std::string(selector) + "=" + std::to_string(r) + "\r\n" + key + "=1\r\n";
    return text;
}

// Missing rows never make ReadDataFiles fail; they yield one printed line. That line lists the
// gaps, with runs collapsed: rows 3, 9 and 10 missing print as "3, 9-10".
TEST_F(DataTables, AFileLackingRowsTheGameUsesIsNamedWithThoseRowsInOneLine) {
    struct Case {
        const char* what;
        std::string actors;  // data\actors.dat; the other three files hold every row
        const char* line;    // the one line printed, or "" for none
    };
    // Rows 0 to 10 are exactly the eleven actor rows that RowsInUse reports in use.
    const std::string complete = AllRows("actorid", "speed", 0, 10);
    const Case cases[] = {
        {"complete", complete, ""},
        {"empty", "", "data\\actors.dat lacks rows 0-10, which the game uses"},
        {"cut short", complete.substr(0, complete.find("actorid=4")),
         "data\\actors.dat lacks rows 4-10, which the game uses"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0=\xff\xfe", 14),
         "data\\actors.dat lacks rows 0-10, which the game uses"},
        {"gaps", AllRows("actorid", "health", 0, 2) + AllRows("actorid", "fly", 4, 8),
         "data\\actors.dat lacks rows 3, 9-10, which the game uses"},
        {"a row selected but never filled", AllRows("actorid", "speed", 0, 9) + "actorid=10\r\n",
         "data\\actors.dat lacks row 10, which the game uses"},
    };
    for (const Case& c : cases) {
        // The backend is reset per case so that PrintedLines holds only this case's output.
        platform::headless::Reset();
        game::CreateDataTables();
        WriteText("data/actors.dat", c.actors);
        // The other three files fill every row in use: level 1 (no maps exist, so only level 1
        // counts), weapons 1-7 and vehicles 0-7. Any printed line must therefore come from
        // actors.dat.
        WriteText("data/levels.dat", "id=1\r\nname=Reedbank\r\n");
        WriteText("data/weapons.dat", AllRows("id", "xspeed", 1, 7));
        WriteText("data/vehicles.dat", AllRows("id", "xspeed", 0, 7));
        std::string failed;
        EXPECT_TRUE(game::ReadDataFiles(failed)) << c.what;  // the game still starts
        const auto& lines = platform::headless::PrintedLines();
        if (*c.line == 0) {
            EXPECT_TRUE(lines.empty()) << c.what;
        } else {
            ASSERT_EQ(lines.size(), 1u) << c.what;
            // rfind at position 0 is a prefix test: the printed line must begin with the expected
            // text and may carry more after it.
            EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << c.what << ": " << lines[0];
        }
    }
}

TEST_F(DataTables, TheLevelsInUseAreLevelOneAndEveryLevelWithAMap) {
    WriteText("data/levels/1.fmp", "x");
    WriteText("data/levels/2.fmp", "x");
    WriteText("data/levels/5.fmp", "x");
    std::filesystem::create_directories("data/levels/6.fmp");  // not a map
    EXPECT_EQ(game::RowsInUse(game::kLevelsFile), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(game::RowsInUse(game::kWeaponsFile), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(game::RowsInUse(game::kVehiclesFile).size(), 8u);
    EXPECT_EQ(game::RowsInUse(game::kActorsFile).size(), 11u);
}

}  // namespace
