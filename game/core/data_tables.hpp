// The data tables of actor types, levels, weapons and vehicle types, and the reading of the four
// key=value data files that fill them once at start-up. Cells are addressed [row][column].
#pragma once

#include <array>
#include <string>
#include <vector>

namespace game {

// Actor types 0 to 11 (0 player, 1-6 land enemies, 7-8 water enemies, 9-10 bosses) x 14 columns.
inline std::array<std::array<float, 14>, 12> data_actors{};
// Levels 0 to 16 x 8 columns.
inline std::array<std::array<int, 8>, 17> data_levels{};
// Level names 0 to 17; entry 17 is the end sequence.
inline std::array<std::string, 18> data_levelnames{};
// Weapons 0 to 7 (0 unarmed) x 8 columns.
inline std::array<std::array<float, 8>, 8> data_weapons{};
// Vehicle types 0 to 7 x 14 columns.
inline std::array<std::array<float, 14>, 8> data_vehicles{};

// Columns of data_actors, named by their keys in data\actors.dat.
enum ActorColumn : int {
    kActorSpeed = 0,
    kActorWalkOffLedges = 2,
    kActorBreath = 3,
    kActorWeapon = 4,
    kActorMinShootDelay = 5,
    kActorMaxShootDelay = 6,
    kActorDeadly = 7,
    kActorVehicle = 8,
    kActorHealth = 9,
    kActorFly = 10,
    kActorYSpeed = 11,
    kActorYAccel = 12,
};

// Columns of data_levels, named by their keys in data\levels.dat.
enum LevelColumn : int {
    kLevelX = 0,
    kLevelY = 1,
    kLevelFg = 2,
    kLevelMg = 3,
    kLevelBg = 4,
    kLevelTime = 6,
    kLevelMusic = 7,
};

// Columns of data_weapons, named by their keys in data\weapons.dat.
enum WeaponColumn : int {
    kWeaponXSpeed = 0,
    kWeaponYSpeed = 1,
    kWeaponXAccel = 2,
    kWeaponYAccel = 3,
    kWeaponReload = 4,
    kWeaponPickup = 5,
    kWeaponExplosion = 6,
    kWeaponPower = 7,
};

// Columns of data_vehicles, named by their keys in data\vehicles.dat.
enum VehicleColumn : int {
    kVehicleChangeTo = 0,
    kVehicleXSpeed = 1,
    kVehicleYSpeed = 2,
    kVehicleTop = 4,
    kVehicleTopX = 5,
    kVehicleTopY = 6,
    kVehicleBot = 7,
    kVehicleBotX = 8,
    kVehicleBotY = 9,
    kVehicleFragile = 11,
    kVehicleFall = 12,
    kVehicleExplosion = 13,
};

// The four data files, in the order start-up reads them.
inline constexpr const char* kActorsFile = "data\\actors.dat";
inline constexpr const char* kLevelsFile = "data\\levels.dat";
inline constexpr const char* kWeaponsFile = "data\\weapons.dat";
inline constexpr const char* kVehiclesFile = "data\\vehicles.dat";

// Sets every cell to 0 and every name empty, then names level 17 "End cutscene".
void CreateDataTables();

// Each reads one data file into its table(s); false when the file cannot be opened (the tables
// are then unchanged). Lines of a row outside the table are skipped. Rows that received a value
// are marked in `filled` when it is given (rows beyond its size are not marked).
bool ReadActorsFile(const std::string& path, std::vector<bool>* filled = nullptr);
bool ReadLevelsFile(const std::string& path, std::vector<bool>* filled = nullptr);
bool ReadWeaponsFile(const std::string& path, std::vector<bool>* filled = nullptr);
bool ReadVehiclesFile(const std::string& path, std::vector<bool>* filled = nullptr);

// The rows of a data file (one of the four paths above) that the game reads: every actor kind,
// weapons 1 to 7, every vehicle type, level 1 and each level whose map is in data\levels.
std::vector<int> RowsInUse(const std::string& path);

// Reads the four data files in order; on the first that cannot be opened returns false and puts
// its path into `failed`. A file that lacks rows the game uses (empty, cut short or not a data
// file at all) still loads, with one line naming it and those rows.
bool ReadDataFiles(std::string& failed);

}  // namespace game
