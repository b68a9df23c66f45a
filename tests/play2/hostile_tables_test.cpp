// Hostile data tables: huge, negative, infinite and NaN values in every column of the actor,
// weapon and vehicle tables, played on real levels with wandering input. The sanitizer build
// checks every float-to-int conversion and every signed counter on the way; every build checks
// that the view stays on the map and the level's exit state is one the game knows, and that no
// object whose values came from a data file ever stands at a NaN place.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/data_tables.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/projectile.hpp"
#include "game/entities/vehicle.hpp"
#include "game/input/controls.hpp"
#include "platform/headless/headless.hpp"
#include "tests/support/level_fixture.hpp"

namespace {

enum class Table { kActors, kWeapons, kVehicles };

struct Column {
    Table table;
    int column;
};

std::string TableName(Table t) {
    switch (t) {
        case Table::kActors:
            return "actors";
        case Table::kWeapons:
            return "weapons";
        case Table::kVehicles:
            return "vehicles";
    }
    return "?";
}

// Every column of the three tables.
std::vector<Column> EveryColumn() {
    std::vector<Column> columns;
    for (int c = 0; c < static_cast<int>(game::data_actors[0].size()); ++c)
        columns.push_back({Table::kActors, c});
    for (int c = 0; c < static_cast<int>(game::data_weapons[0].size()); ++c)
        columns.push_back({Table::kWeapons, c});
    for (int c = 0; c < static_cast<int>(game::data_vehicles[0].size()); ++c)
        columns.push_back({Table::kVehicles, c});
    return columns;
}

// The key of each column in its data file ("" for a column no key fills).
const std::vector<std::string> kActorKeys = {
    "speed",  "",        "walkoffledges", "breath", "weapon", "minshootdelay", "maxshootdelay",
    "deadly", "vehicle", "health",        "fly",    "yspeed", "yaccel",        ""};
const std::vector<std::string> kWeaponKeys = {"xspeed", "yspeed", "xaccel",    "yaccel",
                                              "reload", "pickup", "explosion", "power"};
const std::vector<std::string> kVehicleKeys = {"changeto", "xspeed",  "yspeed", "",         "top",
                                               "topx",     "topy",    "bot",    "botx",     "boty",
                                               "",         "fragile", "fall",   "explosion"};

std::string ColumnKey(const Column& c) {
    const std::vector<std::string>& keys = c.table == Table::kActors    ? kActorKeys
                                           : c.table == Table::kWeapons ? kWeaponKeys
                                                                        : kVehicleKeys;
    return keys.at(static_cast<size_t>(c.column));
}

// The columns a data file fills.
std::vector<Column> KeyedColumns() {
    std::vector<Column> keyed;
    for (const Column& c : EveryColumn())
        if (!ColumnKey(c).empty()) keyed.push_back(c);
    return keyed;
}

// Values as a data file can give them: the largest floats ("1e99" reads as the largest one),
// the ends of the int range and beyond, a small negative one (an index below every table), and
// words that are no numbers.
const std::vector<std::string> kHostileTexts = {"1e99",        "-1e99", "3e9", "2147483647",
                                                "-2147483648", "-7",    "nan", "inf"};

// Values no data file can give (the reader never makes them), set straight into the tables:
// still no fault, though the places they move objects to are theirs.
constexpr float kInf = std::numeric_limits<float>::infinity();
const std::array<float, 3> kHostileValues = {kInf, -kInf, std::numeric_limits<float>::quiet_NaN()};

// Levels with balloons and portals (3), water and shooters (13), and the two bosses (8, 16).
constexpr std::array<int, 4> kLevels = {3, 8, 13, 16};
constexpr int kFrames = 300;

class HostileTables : public level_fixture::LevelTest,
                      public ::testing::WithParamInterface<Column> {
  protected:
    // Writes `text` as the column's value in every row of a data file of the column's table
    // (beside the shipped one, which stays) and reads it over the shipped tables.
    bool ReadColumnText(const std::string& text) {
        const Column c = GetParam();
        const std::string key = ColumnKey(c);
        const char* selector = c.table == Table::kActors ? "actorid" : "id";
        const size_t rows = c.table == Table::kActors    ? game::data_actors.size()
                            : c.table == Table::kWeapons ? game::data_weapons.size()
                                                         : game::data_vehicles.size();
        const std::string path = (dir_ / "hostile.dat").string();
        {
            std::ofstream file(path, std::ios::binary);
            for (size_t r = 0; r < rows; ++r)
                file << selector << "=" << r << "\r\n" << key << "=" << text << "\r\n";
        }
        switch (c.table) {
            case Table::kActors:
                return game::ReadActorsFile(path);
            case Table::kWeapons:
                return game::ReadWeaponsFile(path);
            case Table::kVehicles:
                return game::ReadVehiclesFile(path);
        }
        return false;
    }

    void SetColumn(float value) {
        const Column c = GetParam();
        const auto col = static_cast<size_t>(c.column);
        switch (c.table) {
            case Table::kActors:
                for (auto& row : game::data_actors)
                    row[col] = value;
                break;
            case Table::kWeapons:
                for (auto& row : game::data_weapons)
                    row[col] = value;
                break;
            case Table::kVehicles:
                for (auto& row : game::data_vehicles)
                    row[col] = value;
                break;
        }
    }

    // The first object of any list whose place is not a number, described; empty when none.
    static std::string NanPlace() {
        std::ostringstream found;
        auto check = [&](const char* what, float x, float y) {
            if (found.tellp() == 0 && (std::isnan(x) || std::isnan(y)))
                found << what << " at " << x << ", " << y;
        };
        game::typ_actor::list.Walk(
            [&](const std::shared_ptr<game::typ_actor>& a) { check("actor", a->x, a->y); });
        game::typ_vehicle::list.Walk(
            [&](const std::shared_ptr<game::typ_vehicle>& v) { check("vehicle", v->x, v->y); });
        game::typ_projectile::list.Walk([&](const std::shared_ptr<game::typ_projectile>& p) {
            check("projectile", p->x, p->y);
        });
        game::typ_misc::list.Walk(
            [&](const std::shared_ptr<game::typ_misc>& m) { check("misc", m->x, m->y); });
        game::typ_collectable::list.Walk([&](const std::shared_ptr<game::typ_collectable>& c) {
            check("collectable", c->x, c->y);
        });
        check("camera", game::scrlx, game::scrly);
        return found.str();
    }

    // What must hold whatever the tables hold, described when it does not: the view's scroll is
    // a whole pixel place on the map (a NaN place never reaches it) and the level's exit state
    // one the game knows.
    static std::string BrokenFrame() {
        std::ostringstream found;
        const float mapw = static_cast<float>(game::map->mapwidth * game::map->mapblockwidth);
        const float maph = static_cast<float>(game::map->mapheight * game::map->mapblockheight);
        const bool on_map = game::scrlx >= 0 && game::scrlx <= mapw && game::scrly >= 0 &&
                            game::scrly <= maph && game::scrlx == std::trunc(game::scrlx) &&
                            game::scrly == std::trunc(game::scrly);
        if (!on_map) found << "view at " << game::scrlx << ", " << game::scrly;
        if (game::levelexit < 0 || game::levelexit > 5 + 17)
            found << "levelexit " << game::levelexit;
        return found.str();
    }

    // Plays `level` with both kiwis wandering: every 20 frames each holds a new random set of
    // its direction, jump and shoot keys (never Escape). Stops early when the level ends.
    void Play(int level, uint32_t seed, bool nan_checked) {
        game::CurrentPlayers = 1;
        game::CurrentLives = {99, 99};
        Start(level, true);  // the intro places the view, as in the game
        uint32_t state = seed;
        auto next = [&] {
            state = state * 1664525u + 1013904223u;
            return state >> 16;
        };
        const std::array<int, 6> controls = {game::kCtrlLeft, game::kCtrlRight, game::kCtrlUp,
                                             game::kCtrlDown, game::kCtrlShoot, game::kCtrlJump};
        for (int f = 0; f < kFrames; ++f) {
            if (f % 20 == 0) {
                for (int p = 0; p < 2; ++p)
                    for (int control : controls) {
                        if (next() % 3 == 0)
                            Hold(control, p);
                        else
                            Release(control, p);
                    }
            }
            const bool going = Frame();
            const std::string broken = BrokenFrame();
            ASSERT_TRUE(broken.empty()) << "level " << level << " frame " << f << ": " << broken;
            const std::string nan = nan_checked ? NanPlace() : std::string();
            ASSERT_TRUE(nan.empty()) << "level " << level << " frame " << f << ": " << nan;
            if (!going) break;
        }
    }

    // Fresh tables from the shipped files.
    static void ShippedTables() {
        game::CreateDataTables();
        std::string failed;
        ASSERT_TRUE(game::ReadDataFiles(failed)) << failed;
    }
};

// Whatever a data file holds in the column, play stays free of faults and no object stands at
// a NaN place.
using HostileFiles = HostileTables;

TEST_P(HostileFiles, ValuesFromFilesPlayWithoutFaultOrNanPlace) {
    platform::headless::SetPixelFree(true);
    for (const std::string& text : kHostileTexts) {
        for (int level : kLevels) {
            SCOPED_TRACE(::testing::Message() << "value " << text << " level " << level);
            ShippedTables();
            ASSERT_TRUE(ReadColumnText(text));
            Play(level, static_cast<uint32_t>(level) * 7919u, true);
            if (HasFatalFailure()) return;
        }
    }
}

// Infinite and NaN values set in the tables play without a fault, the view on the map.
TEST_P(HostileTables, NonFiniteValuesPlayWithoutFault) {
    platform::headless::SetPixelFree(true);
    for (float value : kHostileValues) {
        for (int level : kLevels) {
            SCOPED_TRACE(::testing::Message() << "value " << value << " level " << level);
            ShippedTables();
            SetColumn(value);
            Play(level, static_cast<uint32_t>(level) * 7919u, false);
            if (HasFatalFailure()) return;
        }
    }
}

std::string ColumnName(const ::testing::TestParamInfo<Column>& info) {
    return TableName(info.param.table) + "_column" + std::to_string(info.param.column);
}

INSTANTIATE_TEST_SUITE_P(EveryColumn, HostileTables, ::testing::ValuesIn(EveryColumn()),
                         ColumnName);
INSTANTIATE_TEST_SUITE_P(EveryKey, HostileFiles, ::testing::ValuesIn(KeyedColumns()), ColumnName);

}  // namespace
