// The object codes of a map's layer 1: which object a cell's code makes. One table, read by the
// level loader and by the level compiler (tools/levelc), which includes this header alone.
#pragma once

#include <array>
#include <string>
#include <utility>

namespace game {

// What a code makes.
enum class ObjectKind : int {
    kNone = 0,
    kKiwis,       // one kiwi per player
    kCage,        // misc kind 0
    kEnemy,       // actor kind code - 2 (1-6 land, 7-8 water)
    kPortal,      // portal kind code - 10
    kBoss,        // actor kind 9 on levels 1-9, 10 from level 10 on
    kLetter,      // collectable kind code - 19
    kVehicle,     // vehicle kind code - 26
    kElevator,    // misc kind 3; subtype code - 28 (0 up and down, 1 sideways)
    kStopMarker,  // misc kind 4
    kFriend,      // misc kind 1, numbered in scan order
};

// One row of the table: the codes first..last make `kind`, and the kind's number (actor kind,
// portal kind, letter, vehicle kind, elevator subtype) is code - base.
struct ObjectCodeRow {
    int first;
    int last;
    ObjectKind kind;
    int base;
};

inline constexpr std::array<ObjectCodeRow, 11> kObjectCodes{{
    {1, 1, ObjectKind::kKiwis, 0},
    {2, 2, ObjectKind::kCage, 0},
    {3, 10, ObjectKind::kEnemy, 2},
    {11, 17, ObjectKind::kPortal, 10},
    {18, 18, ObjectKind::kBoss, 0},
    {19, 23, ObjectKind::kLetter, 19},
    {26, 27, ObjectKind::kVehicle, 26},
    {28, 29, ObjectKind::kElevator, 28},
    {31, 31, ObjectKind::kStopMarker, 0},
    {32, 32, ObjectKind::kFriend, 0},
    {0, 0, ObjectKind::kNone, 0},  // 0 and every code not listed above make nothing
}};

// Named codes that the tools and the game test for.
inline constexpr int kCodeKiwis = 1;
inline constexpr int kCodeCage = 2;
inline constexpr int kCodeBoss = 18;
inline constexpr int kCodeElevatorUpDown = 28;
inline constexpr int kCodeElevatorSideways = 29;
inline constexpr int kCodeStopMarker = 31;
inline constexpr int kCodeFriend = 32;

// A decoded code: what it makes and the kind's number (0 where the kind has none).
struct ObjectCodeInfo {
    ObjectKind kind = ObjectKind::kNone;
    int number = 0;
};

// Looks a code up in the table; unknown codes (24, 25, 30, 33 and above, negatives) make nothing.
constexpr ObjectCodeInfo DecodeObjectCode(int code) {
    for (const ObjectCodeRow& row : kObjectCodes)
        if (row.kind != ObjectKind::kNone && code >= row.first && code <= row.last)
            return {row.kind, code - row.base};
    return {};
}

// The boss kind that code 18 makes on a level: 9 on levels up to 9, 10 on later levels.
constexpr int BossKindOfLevel(int level) {
    return level <= 9 ? 9 : 10;
}

// The most objects of one list that a level map may place: far above any level made for the
// game (the largest places 19 actors), low enough that a frame of a full level stays quick.
inline constexpr int kMaxLevelObjects = 1000;

// The objects a level map's codes make, counted by the list they enter.
struct LevelObjectCounts {
    int starts = 0;        // start cells
    int actors = 0;        // two kiwis per start cell, enemies, bosses, three per portal
    int portals = 0;       // (the enemies a portal may have out at once count as its actors)
    int misc = 0;          // cages, elevators, stop markers, friends
    int collectables = 0;  // letters
    int vehicles = 0;      // vehicles placed (actors made in the air may bring one more each)

    // Counts the object of one code.
    constexpr void Add(int code) {
        switch (DecodeObjectCode(code).kind) {
            case ObjectKind::kNone:
                break;
            case ObjectKind::kKiwis:
                ++starts;
                actors += 2;
                break;
            case ObjectKind::kEnemy:
            case ObjectKind::kBoss:
                ++actors;
                break;
            case ObjectKind::kPortal:
                ++portals;
                actors += 3;
                break;
            case ObjectKind::kLetter:
                ++collectables;
                break;
            case ObjectKind::kVehicle:
                ++vehicles;
                break;
            case ObjectKind::kCage:
            case ObjectKind::kElevator:
            case ObjectKind::kStopMarker:
            case ObjectKind::kFriend:
                ++misc;
                break;
        }
    }

    // Why a level with these objects cannot be played ("no start cell", "1001 actors, more than
    // the 1000 a level may hold", ...), or "" when it can.
    std::string Problem() const {
        if (starts == 0) return "no start cell";
        const std::pair<int, const char*> lists[] = {{actors, "actors"},
                                                     {portals, "portals"},
                                                     {misc, "cages, elevators and friends"},
                                                     {collectables, "letters"},
                                                     {vehicles, "vehicles"}};
        for (const auto& [count, what] : lists) {
            if (count > kMaxLevelObjects)
                return std::to_string(count) + " " + what + ", more than the " +
                       std::to_string(kMaxLevelObjects) + " a level may hold";
        }
        return "";
    }
};

// Places the object of `code` at cell (cx, cy) of level `level`: the creating call of its kind at
// the cell's centre taken as a 32 x 32 block. `friends` counts the level's friends so far (the
// next friend gets friends + 1). Returns what was made (kNone for nothing).
ObjectKind PlaceObject(int code, int cx, int cy, int level, int& friends);

}  // namespace game
