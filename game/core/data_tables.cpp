/*
 * Fills the game's actor, level, weapon and vehicle tables from key=value text files.
 * CreateDataTables resets every table; ReadDataFiles then reads the four files in order, each
 * through ReadDataFile, which keeps a current row picked by a selector key and hands each known
 * key's value to a store that writes one cell. The rows that got a value are marked and compared
 * with RowsInUse, and any rows the game uses but never got are reported in one printed line built
 * by MissingRowsLine. A missing row never fails the load; only a file that cannot be read does.
 */
#include "game/core/data_tables.hpp"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "game/core/text_file.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

// The kind decides how a value is read: whole through ToInt, fractional through ToFloat, text kept
// as written.
enum class Kind { kWhole, kFractional, kText };

struct DataKey {
    const char* key;
    int column;
    Kind kind;
};

// Keys are lower case, because each line's key is lowered before it is matched.
constexpr DataKey kActorKeys[] = {
    {"speed", kActorSpeed, Kind::kFractional},
    {"walkoffledges", kActorWalkOffLedges, Kind::kWhole},
    {"breath", kActorBreath, Kind::kWhole},
    {"weapon", kActorWeapon, Kind::kWhole},
    {"minshootdelay", kActorMinShootDelay, Kind::kFractional},
    {"maxshootdelay", kActorMaxShootDelay, Kind::kFractional},
    {"deadly", kActorDeadly, Kind::kWhole},
    {"vehicle", kActorVehicle, Kind::kWhole},
    {"health", kActorHealth, Kind::kWhole},
    {"fly", kActorFly, Kind::kWhole},
    {"yspeed", kActorYSpeed, Kind::kFractional},
    {"yaccel", kActorYAccel, Kind::kFractional},
};

// Column -1 stands for the level's name in data_levelnames.
constexpr DataKey kLevelKeys[] = {
    {"name", -1, Kind::kText},          {"levelx", kLevelX, Kind::kWhole},
    {"levely", kLevelY, Kind::kWhole},  {"fg", kLevelFg, Kind::kWhole},
    {"mg", kLevelMg, Kind::kWhole},     {"bg", kLevelBg, Kind::kWhole},
    {"time", kLevelTime, Kind::kWhole}, {"music", kLevelMusic, Kind::kWhole},
};

constexpr DataKey kWeaponKeys[] = {
    {"xspeed", kWeaponXSpeed, Kind::kFractional},
    {"yspeed", kWeaponYSpeed, Kind::kFractional},
    {"xaccel", kWeaponXAccel, Kind::kFractional},
    {"yaccel", kWeaponYAccel, Kind::kFractional},
    {"reload", kWeaponReload, Kind::kFractional},
    {"pickup", kWeaponPickup, Kind::kFractional},
    {"explosion", kWeaponExplosion, Kind::kFractional},
    {"power", kWeaponPower, Kind::kFractional},
};

constexpr DataKey kVehicleKeys[] = {
    {"changeto", kVehicleChangeTo, Kind::kWhole},
    {"xspeed", kVehicleXSpeed, Kind::kFractional},
    {"yspeed", kVehicleYSpeed, Kind::kFractional},
    {"top", kVehicleTop, Kind::kWhole},
    {"topx", kVehicleTopX, Kind::kWhole},
    {"topy", kVehicleTopY, Kind::kWhole},
    {"bot", kVehicleBot, Kind::kWhole},
    {"botx", kVehicleBotX, Kind::kWhole},
    {"boty", kVehicleBotY, Kind::kWhole},
    {"fragile", kVehicleFragile, Kind::kWhole},
    {"fall", kVehicleFall, Kind::kWhole},
    {"explosion", kVehicleExplosion, Kind::kWhole},
};

// Stores one value into [row, key's column] of a table; the row is already known to be >= 0.
using Store = std::function<void(std::size_t row, const DataKey& key, const std::string& value)>;

// Reads one data file: the selector's value picks the current row (0 at the start), every other
// known key stores its value into the current row. Rows that received a value are marked in
// `filled` (when given, and when they lie within it).
bool ReadDataFile(const std::string& path, const char* selector, std::span<const DataKey> keys,
                  const Store& store, std::vector<bool>* filled) {
    // A file that cannot be read returns false before any store is called, so the tables stay as
    // they were.
    const auto lines = ReadTextLines(path);
    if (!lines) return false;
    // Lines that come before any selector line go into row 0.
    int row = 0;
    std::string key, value;
    for (const std::string& line : *lines) {
        if (!SplitAtFirst(line, '=', key, value)) continue;
        key = platform::Lower(key);
        if (key == selector) {
            // A selector line only moves to another row; it stores nothing itself.
            row = platform::ToInt(value);
            continue;
        }
        // After a negative selector such as "id=-3", every line up to the next selector line is
        // skipped.
        if (row < 0) continue;
        // Unknown keys are ignored; the first matching key stores its value and ends the search.
        for (const DataKey& k : keys) {
            if (key == k.key) {
                const auto r = static_cast<std::size_t>(row);
                store(r, k, value);
                // A row past the end of `filled` is still handed to the store, which drops it when
                // it also lies outside the table.
                if (filled && r < filled->size()) (*filled)[r] = true;
                break;
            }
        }
    }
    return true;
}

// A numeric value read as its key says, as a float (whole numbers stored exactly).
float NumberAsFloat(const DataKey& key, const std::string& value) {
    // A whole value goes through ToInt and is then widened, so it is stored as an integer, even in
    // a float table.
    return key.kind == Kind::kWhole ? static_cast<float>(platform::ToInt(value))
                                    : platform::ToFloat(value);
}

template <std::size_t Rows, std::size_t Cols>
Store FloatTableStore(std::array<std::array<float, Cols>, Rows>& table) {
    // The store keeps a reference to the table, which is fine because every table it is given is a
    // global array.
    return [&table](std::size_t row, const DataKey& key, const std::string& value) {
        if (row >= Rows) return;  // a row outside the table: its lines are skipped
        table[row][static_cast<std::size_t>(key.column)] = NumberAsFloat(key, value);
    };
}

}  // namespace

void CreateDataTables() {
    data_actors = {};
    data_levels = {};
    data_levelnames = {};
    data_weapons = {};
    data_vehicles = {};
    // Row 17 is the only name set here; a levels file can still replace it, since data_levelnames
    // has 18 entries.
    data_levelnames[17] = "End cutscene";
}

bool ReadActorsFile(const std::string& path, std::vector<bool>* filled) {
    return ReadDataFile(path, "actorid", kActorKeys, FloatTableStore(data_actors), filled);
}

bool ReadLevelsFile(const std::string& path, std::vector<bool>* filled) {
    return ReadDataFile(
        path, "id", kLevelKeys,
        [](std::size_t row, const DataKey& key, const std::string& value) {
            // Names go into data_levelnames (18 rows), numbers into data_levels (17 rows), so row
            // 17 can take a name while its numeric keys are dropped.
            if (key.kind == Kind::kText) {
                if (row < data_levelnames.size()) data_levelnames[row] = value;
            } else if (row < data_levels.size()) {
                data_levels[row][static_cast<std::size_t>(key.column)] = platform::ToInt(value);
            }
        },
        filled);
}

bool ReadWeaponsFile(const std::string& path, std::vector<bool>* filled) {
    return ReadDataFile(path, "id", kWeaponKeys, FloatTableStore(data_weapons), filled);
}

bool ReadVehiclesFile(const std::string& path, std::vector<bool>* filled) {
    return ReadDataFile(path, "id", kVehicleKeys, FloatTableStore(data_vehicles), filled);
}

std::vector<int> RowsInUse(const std::string& path) {
    std::vector<int> rows;
    const auto range = [&rows](int first, int last) {
        for (int r = first; r <= last; ++r)
            rows.push_back(r);
    };
    if (path == kActorsFile) {
        range(0, 10);  // the kiwi, the enemies and the two bosses
    } else if (path == kWeaponsFile) {
        range(1, 7);  // weapon 0 is unarmed and never fires
    } else if (path == kVehiclesFile) {
        range(0, 7);
    } else if (path == kLevelsFile) {
        // Level 1, and every level whose map is there to be played.
        for (int level = 1; level < static_cast<int>(data_levels.size()); ++level) {
            // Level 1 is always listed, even without its map; any other level is listed only when
            // its map is a regular file.
            if (level == 1 || platform::FileType("data\\levels\\" + std::to_string(level) +
                                                 ".fmp") == platform::kFileRegular)
                rows.push_back(level);
        }
    }
    return rows;
}

std::string MissingRowsLine(const std::string& path, const std::vector<int>& missing) {
    // Runs of rows are written as "4-10".
    std::string list;
    // For example, missing {2, 4, 5, 6, 9} gives "2, 4-6, 9": i=0 stops at j=0; i=1 runs to j=3
    // (4, 5, 6); i=4 gives 9.
    for (std::size_t i = 0; i < missing.size();) {
        std::size_t j = i;
        while (j + 1 < missing.size() && missing[j + 1] == missing[j] + 1)
            ++j;
        if (!list.empty()) list += ", ";
        list += std::to_string(missing[i]);
        if (j > i) {
            list += '-';
            list += std::to_string(missing[j]);
        }
        i = j + 1;
    }
    // "row" or "rows" follows the count, not the number of runs.
    return path + " lacks row" + (missing.size() > 1 ? "s " : " ") + list +
           ", which the game uses; their values are all 0.";
}

bool ReadDataFiles(std::string& failed) {
    const struct {
        const char* path;
        bool (*read)(const std::string&, std::vector<bool>*);
        // `filled` is as long as the table, and every row RowsInUse returns fits within it (actors
        // up to 10, levels up to 16, weapons and vehicles up to 7), so the lookup below stays in
        // bounds.
        std::size_t rows;
    } files[] = {{kActorsFile, ReadActorsFile, data_actors.size()},
                 {kLevelsFile, ReadLevelsFile, data_levelnames.size()},
                 {kWeaponsFile, ReadWeaponsFile, data_weapons.size()},
                 {kVehiclesFile, ReadVehiclesFile, data_vehicles.size()}};
    for (const auto& f : files) {
        std::vector<bool> filled(f.rows, false);
        // Reading stops at the first file that cannot be opened; tables read before it keep their
        // values.
        if (!f.read(f.path, &filled)) {
            failed = f.path;
            return false;
        }
        std::vector<int> missing;
        for (int row : RowsInUse(f.path))
            if (!filled[static_cast<std::size_t>(row)]) missing.push_back(row);
        // Missing rows are only reported, so the load still succeeds and those cells stay 0.
        if (!missing.empty()) platform::Print(MissingRowsLine(f.path, missing));
    }
    return true;
}

}  // namespace game
