/*
 * Checks level sources and the levels.dat table and returns readable problem messages instead of
 * stopping at the first one. ReadDataTable turns key=value text into numbered rows of keys,
 * started by a selector line. CheckLevel scans every map cell for object and terrain rules, runs
 * the elevator, standing and cage checks, then checks the level's table row through CheckRow.
 * CheckStandingTops and CheckCarriedSpans also read the compiled map's pixels through Pictures,
 * and CheckVehiclesAtRest reads the vehicle look table. CheckLevelsTable runs CheckRow over a
 * whole table.
 */
#include "tools/levelc/checker.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "game/entities/elevator_track.hpp"
#include "game/level/object_codes.hpp"

namespace levelc {
namespace {

// Keys that every levels.dat row must carry; CheckRow reports each one that is absent.
const char* const kLevelKeys[] = {"name", "levelx", "levely", "fg", "mg", "bg", "time", "music"};

// Built by appending: GCC 12 at -O3 misreads "literal" + std::string as an overlapping copy.
std::string Cell(int x, int y) {
    // Cell(3, 7) gives "(3, 7)", the form every message uses for a map cell.
    std::string cell = "(";
    cell += std::to_string(x);
    cell += ", ";
    cell += std::to_string(y);
    cell += ")";
    return cell;
}

// Problems of one levels.dat row, each prefixed with the level.
void CheckRow(int level, const std::map<std::string, std::string>& row,
              std::vector<std::string>& problems) {
    std::string where = "levels.dat level " + std::to_string(level) + ": ";
    for (const char* key : kLevelKeys) {
        // Presence is tested with count, so a key with an empty value counts as present here and
        // is judged by the later checks.
        if (!row.count(key)) problems.push_back(where + "no " + key + " line (it would read 0)");
    }
    if (row.count("name")) {
        const std::string& name = row.at("name");
        // Length is counted in bytes of the std::string.
        if (name.empty() || name.size() > 15) {
            problems.push_back(where + "name must have 1 to 15 characters");
        } else if (name.front() == ' ' || name.back() == ' ') {
            problems.push_back(where + "name starts or ends with a blank");
        }
    }
    // Range check for one numeric key. A missing key was already reported above, so it is skipped.
    // For example, levelx "700" yields "levelx 700 lies off the 640-pixel map picture".
    auto number = [&](const char* key, int lo, int hi, const char* what) {
        if (!row.count(key)) return;
        int value = 0;
        if (!PlainInt(row.at(key), value)) {
            problems.push_back(where + key + " is not a plain whole number");
        } else if (value < lo || value > hi) {
            problems.push_back(where + key + " " + std::to_string(value) + " " + what);
        }
    };
    number("levelx", 0, 639, "lies off the 640-pixel map picture");
    number("levely", 0, 479, "lies off the 480-pixel map picture");
    for (const char* key : {"fg", "mg", "bg"}) {
        number(key, -1, 99, "is neither -1 (none) nor a backdrop number");
    }
    number("music", 1, 10, "is not a level track (1 to 10)");
    if (row.count("time")) {
        int time = 0;
        // Any plain number below 1 other than -1 gets the countdown message, so "-5" and "0" both
        // land here. Non-numeric text and values above 3600 fall through to number, which reports
        // them.
        if (PlainInt(row.at("time"), time) && time != -1 && time < 1) {
            problems.push_back(where +
                               "time must be -1 (no countdown) or a positive countdown; "
                               "0 would win the level at its first frame");
        } else {
            number("time", -1, 3600, "is out of range");
        }
    }
}

// Elevators that could never move: one that touches a stop marker or another elevator
// whichever way it travels along its axis turns round in every frame and stays put.
void CheckElevators(const LevelSource& level, const Legend& legend,
                    std::vector<std::string>& problems) {
    struct Track {
        int x, y, code;
    };
    // Elevators and stop markers collected in row-major order; the elevator test compares each
    // elevator against all of them.
    std::vector<Track> track;
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            int code = ObjectCode(level, legend, x, y);
            if (code == game::kCodeElevatorUpDown || code == game::kCodeElevatorSideways ||
                code == game::kCodeStopMarker) {
                track.push_back({x, y, code});
            }
        }
    }
    // Whether the elevator, at its start and moving at `speed` along its axis, would turn.
    auto turns = [&](const Track& self, float speed) {
        // A sideways elevator is probed along x only, any other elevator along y only.
        const bool sideways = self.code == game::kCodeElevatorSideways;
        int px = 0, py = 0;
        // The probe starts at the cell centre, 32 * x + 16 pixels; ElevatorProbe writes the probed
        // point into px and py.
        game::ElevatorProbe(static_cast<float>(32 * self.x + 16),
                            static_cast<float>(32 * self.y + 16), sideways ? speed : 0,
                            sideways ? 0 : speed, px, py);
        for (const Track& other : track) {
            // The elevator is skipped by address so it does not meet itself; stop markers are
            // flagged so InElevatorTurnBox can treat them apart from elevators.
            if (&other != &self &&
                game::InElevatorTurnBox(px, py, 32 * other.x + 16, 32 * other.y + 16,
                                        other.code == game::kCodeStopMarker)) {
                return true;
            }
        }
        return false;
    };
    for (const Track& e : track) {
        if (e.code == game::kCodeStopMarker) continue;
        // Only an elevator blocked in both directions at 1.5 pixels per frame is reported; one
        // free direction lets it move.
        if (turns(e, 1.5f) && turns(e, -1.5f)) {
            problems.push_back("elevator at " + Cell(e.x, e.y) +
                               " touches a stop marker or another elevator both ways along "
                               "its track: it would turn every frame and never move");
        }
    }
}

// Scenery drawn standing (pillars, signs, bushes) with nothing under its foot floats in the air.
// A standing cell rests on a cell whose upper half is solid (ground, rock, a ledge), on another
// cell of the same character (a pillar several blocks tall) or on the bottom edge of the map.
void CheckStanding(const LevelSource& level, const Legend& legend,
                   std::vector<std::string>& problems) {
    // The last row is never tested, because the bottom edge of the map holds whatever stands
    // there.
    for (int y = 0; y + 1 < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            const TerrainKind* cell = Terrain(level, legend, 0, x, y);
            if (!cell || !cell->stands) continue;
            // Raw layer-0 characters are compared, so every upper cell of a stacked pillar passes
            // and only its lowest cell is judged.
            if (level.At(0, x, y + 1) == level.At(0, x, y)) continue;
            const TerrainKind* below = Terrain(level, legend, 0, x, y + 1);
            // Quarters 0 and 1 are the upper half of the cell below; both must be solid.
            if (below && below->quarters[0] == 1 && below->quarters[1] == 1) continue;
            problems.push_back(cell->role + " at " + Cell(x, y) +
                               " stands on nothing solid: its foot floats above " + Cell(x, y + 1));
        }
    }
}

constexpr int kSize = 32;  // pixels a side of a cell

// The pictures of a compiled map's cells, first frame of each.
struct Pictures {
    // Held by reference, so a Pictures must not outlive the map it reads.
    const FmpMapDesc& map;
    // The picture of a cell of layer 0 or 2, or nullptr where it shows nothing.
    const std::vector<uint32_t>* At(int layer, int x, int y) const {
        int32_t value = map.layers[layer][static_cast<size_t>(y) * map.width + x];
        // A negative value names an animation: -1 picks anims[0], -2 picks anims[1], and the first
        // frame is read from aniseq at that animation's anstart.
        if (value < 0) value = map.aniseq[map.anims[-value - 1].anstart];
        const int32_t bg = map.blocks[value].bg;
        // A bg of zero or below is taken as no picture.
        return bg > 0 ? &map.tiles[bg] : nullptr;
    }
    static bool Opaque(const std::vector<uint32_t>* tile, int px, int py) {
        constexpr uint32_t kKey = 0x00FF00FFu;  // the compiled map's transparent pixel
        // A missing tile counts as transparent; pixels are stored row by row, 32 to a row.
        return tile && (*tile)[py * kSize + px] != kKey;
    }
    // Whether cell (x, y) as drawn (layers 0 and 2) meets the cell below it: some column shows
    // both the upper cell's bottom row and the lower cell's top row.
    bool MeetsBelow(int x, int y) const {
        // Only layers 0 and 2 are drawn here; layer 1 is never consulted.
        const std::vector<uint32_t>* upper[] = {At(0, x, y), At(2, x, y)};
        const std::vector<uint32_t>* lower[] = {At(0, x, y + 1), At(2, x, y + 1)};
        for (int px = 0; px < kSize; ++px) {
            // The same column must be opaque in both rows; opaque pixels in different columns do
            // not count as meeting.
            if ((Opaque(upper[0], px, kSize - 1) || Opaque(upper[1], px, kSize - 1)) &&
                (Opaque(lower[0], px, 0) || Opaque(lower[1], px, 0)))
                return true;
        }
        return false;
    }
};

// A cage is drawn standing: it rests on a solid top (ground, a ledge) or floats on water, never
// on air, a slab or scenery. The bottom edge of the map holds it too.
void CheckCages(const LevelSource& level, const Legend& legend,
                std::vector<std::string>& problems) {
    // The last row is skipped, because the map's bottom edge holds a cage.
    for (int y = 0; y + 1 < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            if (ObjectCode(level, legend, x, y) != game::kCodeCage) continue;
            const TerrainKind* below = Terrain(level, legend, 0, x, y + 1);
            // user2 == 2 marks water, which holds a cage as a solid upper half does.
            if (below &&
                (below->user2 == 2 || (below->quarters[0] == 1 && below->quarters[1] == 1)))
                continue;
            problems.push_back("the cage at " + Cell(x, y) +
                               " stands on nothing: no solid top, ledge or water at " +
                               Cell(x, y + 1));
        }
    }
}

}  // namespace

bool PlainInt(const std::string& text, int& value) {
    // Accepts an optional leading minus followed by 1 to 9 digits. A plus sign, blanks, an empty
    // string or a lone "-" all fail. With at most nine digits std::stoi always fits in an int, and
    // value is left untouched on failure.
    size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == start || text.size() - start > 9) return false;
    for (size_t i = start; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    value = std::stoi(text);
    return true;
}

LevelsTable ReadLevelsTable(const std::string& text, std::vector<std::string>& problems) {
    // Rows are selected by "id" lines, numbered 0 to 17.
    return ReadDataTable(text, "id", 17, problems);
}

LevelsTable ReadDataTable(const std::string& text, const std::string& selector, int last_row,
                          std::vector<std::string>& problems) {
    LevelsTable table;
    int row = 0;
    bool skipping = false;
    std::string line;
    int number = 0;
    // Handles one line. number counts every line, including lines without '=', so the line numbers
    // in messages match the file.
    auto take = [&](const std::string& l) {
        ++number;
        size_t eq = l.find('=');
        if (eq == std::string::npos) return;
        std::string key = l.substr(0, eq);
        // Only the key is lowercased, so "Name=" and "name=" are the same key. Neither side is
        // trimmed, so "name = x" stores the key "name ".
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string value = l.substr(eq + 1);
        if (key == selector) {
            // A bad selector turns on skipping, and the keys that follow are dropped until the
            // next valid selector. Keys before the first selector go to row 0.
            skipping = !PlainInt(value, row) || row < 0 || row > last_row;
            if (skipping) {
                problems.push_back("line " + std::to_string(number) + ": row outside 0 to " +
                                   std::to_string(last_row));
            } else {
                // Creates the row even if no key follows, so the level still counts as having a
                // row.
                table[row];
            }
            return;
        }
        // A repeated key overwrites the earlier value.
        if (!skipping) table[row][key] = value;
    };
    for (char c : text) {
        // A NUL also ends a line, and '\r' is dropped so CRLF text reads like LF text.
        if (c == '\n' || c == '\0') {
            take(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // Takes a last line that has no trailing newline.
    if (!line.empty()) take(line);
    return table;
}

bool KnownObjectCode(int code) {
    return game::DecodeObjectCode(code).kind != game::ObjectKind::kNone;
}

int BossKind(int level) {
    // Levels 8 and 16 end an act each; their map icons are the boss marks.
    if (level == 8 || level == 16) return game::BossKindOfLevel(level);
    return 0;
}

std::vector<std::string> CheckLevel(int number, const LevelSource& level, const Legend& legend,
                                    const LevelsTable& levels) {
    std::vector<std::string> problems;
    // Only the minimum size is checked; larger maps pass.
    if (level.width < 20 || level.height < 16) {
        problems.push_back(
            "the map must be at least 20 x 16 cells (a map of exactly 15 rows "
            "gives the backdrops no vertical scroll range)");
    }
    int starts = 0, cages = 0, bosses = 0, friends = 0;
    game::LevelObjectCounts counts;
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            const TerrainKind* ground = Terrain(level, legend, 0, x, y);
            // Water in row 0 is reported, because its surface would need the row above.
            if (y == 0 && ground && ground->user2 == 2) {
                problems.push_back("water in the top row at " + Cell(x, y) +
                                   " has no cell above for its surface");
            }
            int code = ObjectCode(level, legend, x, y);
            // Code 0 means the cell holds no object.
            if (code == 0) continue;
            if (!KnownObjectCode(code)) {
                problems.push_back("unknown object code " + std::to_string(code) + " at " +
                                   Cell(x, y));
                continue;
            }
            // A block is solid when all four of its quarters are solid. Stop markers are exempt
            // from the buried check.
            bool solid =
                ground && std::count(ground->quarters.begin(), ground->quarters.end(), 1) == 4;
            if (solid && code != game::kCodeStopMarker) {
                problems.push_back("object " + std::to_string(code) + " at " + Cell(x, y) +
                                   " is buried in a solid block");
            }
            if (ground && ground->user2 == 1) {
                problems.push_back("object " + std::to_string(code) + " at " + Cell(x, y) +
                                   " sits in a deadly block");
            }
            const game::ObjectCodeInfo what = game::DecodeObjectCode(code);
            // Enemies numbered 7 and up are treated as water enemies and must sit on a water cell.
            if (what.kind == game::ObjectKind::kEnemy && what.number >= 7 &&
                !(ground && ground->user2 == 2)) {
                problems.push_back("water enemy at " + Cell(x, y) + " is not in water");
            }
            // Only known codes reach the counts, so unknown codes affect neither the limits nor
            // the totals.
            counts.Add(code);
            // The comparisons add 1 on a match and 0 otherwise.
            starts += code == game::kCodeKiwis;
            cages += code == game::kCodeCage;
            bosses += code == game::kCodeBoss;
            friends += code == game::kCodeFriend;
        }
    }
    CheckElevators(level, legend, problems);
    CheckStanding(level, legend, problems);
    CheckCages(level, legend, problems);
    if (starts != 1) {
        problems.push_back("the level needs exactly one start cell, not " + std::to_string(starts));
    }
    // The game refuses a map with more objects of one list than a level may hold.
    if (starts > 0 && !counts.Problem().empty()) problems.push_back(counts.Problem());
    if (bosses > 0 && BossKind(number) == 0) {
        problems.push_back("a boss (code 18) on level " + std::to_string(number) +
                           ", which is not a boss level");
    }
    if (bosses > 1) problems.push_back("more than one boss");
    if (friends > kMaxFriends) {
        problems.push_back("more than " + std::to_string(kMaxFriends) +
                           " friends: there are seven accessories");
    }
    // Without a row, CheckRow and the win check are skipped and the problems so far are returned.
    auto row = levels.find(number);
    if (row == levels.end()) {
        problems.push_back("levels.dat has no row for level " + std::to_string(number));
        return problems;
    }
    CheckRow(number, row->second, problems);
    // time stays -1 when the key is missing or not a plain number, so it counts as no countdown.
    int time = -1;
    if (row->second.count("time")) PlainInt(row->second.at("time"), time);
    // A time of 0 is reported by CheckRow, and here it also counts as no countdown.
    if (cages == 0 && bosses == 0 && time <= 0) {
        problems.push_back("no way to win: no cage, no boss and no countdown in levels.dat");
    }
    return problems;
}

std::vector<std::string> CheckStandingTops(const LevelSource& level, const Legend& legend,
                                           const FmpMapDesc& map) {
    const Pictures pictures{map};
    std::vector<std::string> problems;
    // Row 0 is skipped because each cell is compared with the row above it.
    for (int y = 1; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            const TerrainKind* cell = Terrain(level, legend, 0, x, y);
            // Only the top cell of a stack of the same character is tested.
            if (!cell || !cell->stands || level.At(0, x, y - 1) == level.At(0, x, y)) continue;
            const std::vector<uint32_t>* self = pictures.At(0, x, y);
            const std::vector<uint32_t>* back = pictures.At(0, x, y - 1);
            const std::vector<uint32_t>* front = pictures.At(2, x, y - 1);
            // When nothing is drawn above, nothing needs to rest on this cell.
            if (!back && !front) continue;
            bool drawn = false, touches = false;
            for (int px = 0; px < kSize; ++px) {
                // Only columns where the cell's own top row is opaque are tested. A cell whose top
                // row is fully transparent is never reported.
                if (!Pictures::Opaque(self, px, 0)) continue;
                drawn = true;
                touches = touches || Pictures::Opaque(back, px, kSize - 1) ||
                          Pictures::Opaque(front, px, kSize - 1);
            }
            if (drawn && !touches) {
                problems.push_back(cell->role + " at " + Cell(x, y) +
                                   " stops short of the picture above it: nothing at the foot of " +
                                   Cell(x, y - 1) + " rests on its top");
            }
        }
    }
    return problems;
}

std::vector<std::string> CheckCarriedSpans(const LevelSource& level, const Legend& legend,
                                           const FmpMapDesc& map) {
    const Pictures pictures{map};
    // A column outside the map is never solid; y is always a row of the map here.
    auto solid = [&](int x, int y) {
        const TerrainKind* cell =
            x >= 0 && x < level.width ? Terrain(level, legend, 0, x, y) : nullptr;
        return cell && std::count(cell->quarters.begin(), cell->quarters.end(), 1) == 4;
    };
    std::vector<std::string> problems;
    for (int y = 0; y + 1 < level.height; ++y) {
        // Walks row y in runs of equal characters, for example "..==.." gives the runs 0-1, 2-3
        // and 4-5. x0 jumps past the end of each run.
        for (int x0 = 0, x1 = 0; x0 < level.width; x0 = x1 + 1) {
            const char c = level.At(0, x0, y);
            x1 = x0;
            while (x1 + 1 < level.width && level.At(0, x1 + 1, y) == c)
                ++x1;
            const TerrainKind* kind = Terrain(level, legend, 0, x0, y);
            // Masses of rock and ground may overhang; standing scenery, water and thorns are
            // checked elsewhere. What is left is thin or drawn: ledges, slabs, planks, walls.
            if (!kind || kind->stands || kind->user2 != 0 || solid(x0, y)) continue;
            // held records, for each column of the run, whether its drawn picture meets the
            // picture below.
            std::vector<bool> held(static_cast<size_t>(x1 - x0 + 1));
            // A slab has an empty upper half and solid ground in its lower half. It counts as
            // carried even if no column touches anything below.
            bool carried = kind->quarters[0] == 0 && kind->quarters[1] == 0 &&
                           (kind->quarters[2] == 1 || kind->quarters[3] == 1);  // a slab
            for (int x = x0; x <= x1; ++x) {
                held[static_cast<size_t>(x - x0)] = pictures.MeetsBelow(x, y);
                carried = carried || held[static_cast<size_t>(x - x0)];
            }
            // A run that is neither a slab nor touching anything below is not checked for support.
            if (!carried) continue;
            // Each end rests within two blocks of it, or is built into a solid block beside it.
            auto rests = [&](int end, int step) {
                // Looks at the end column and up to two more columns inward, staying inside the
                // run. For the run 2 to 9, the left end looks at 2, 3 and 4.
                for (int x = end, n = 0; n < 3 && x >= x0 && x <= x1; x += step, ++n) {
                    if (held[static_cast<size_t>(x - x0)]) return true;
                }
                // Otherwise the end is held by a solid block just outside it: x0 - 1 for the left
                // end, x1 + 1 for the right end.
                return solid(end - step, y);
            };
            for (auto [end, step] : {std::pair{x0, 1}, std::pair{x1, -1}}) {
                if (rests(end, step)) continue;
                problems.push_back(kind->role + " from " + Cell(x0, y) + " to " + Cell(x1, y) +
                                   " hangs on nothing at its end " + Cell(end, y) +
                                   ": no support under it within two blocks");
            }
        }
    }
    return problems;
}

std::vector<std::string> CheckVehiclesAtRest(const LevelSource& level, const Legend& legend,
                                             const std::vector<VehicleLook>& looks) {
    // Whether pixel row py of map column x holds a vehicle up: the solid half of a cell, or water.
    auto holds = [&](int x, int py) {
        // Pixel rows above or below the map hold nothing.
        if (py < 0 || py >= 32 * level.height) return false;
        const TerrainKind* cell = Terrain(level, legend, 0, x, py / 32);
        if (!cell) return false;
        // Quarters 0 and 1 cover the upper 16 pixel rows and quarters 2 and 3 the lower ones. For
        // example, py = 50 is row 1 with offset 18, so the lower half applies.
        const int half = py % 32 < 16 ? 0 : 2;
        return cell->user2 == 2 || cell->quarters[half] == 1 || cell->quarters[half + 1] == 1;
    };
    std::vector<std::string> problems;
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            const game::ObjectCodeInfo what =
                game::DecodeObjectCode(ObjectCode(level, legend, x, y));
            if (what.kind != game::ObjectKind::kVehicle) continue;
            const std::string where =
                "vehicle " + std::to_string(what.number) + " at " + Cell(x, y);
            // The vehicle number indexes the look table directly.
            if (what.number >= static_cast<int>(looks.size())) {
                problems.push_back(where + " has no row in the vehicle table");
                continue;
            }
            const VehicleLook& look = looks[static_cast<size_t>(what.number)];
            if (!look.falls) continue;
            // Made at the cell's centre. The lowest drawn row (an outline) may lie on the top row
            // of what holds the vehicle, as it does once the vehicle has come down on it.
            const int foot = 32 * y + 16 + look.bottom;
            // If the row just above the foot is held, the picture overlaps its support. Otherwise
            // the foot row or the row under it must be held, or the vehicle hovers.
            if (holds(x, foot - 1)) {
                problems.push_back(where + " sinks into " + Cell(x, (foot - 1) / 32) +
                                   ": its picture is drawn inside what holds it");
            } else if (!holds(x, foot) && !holds(x, foot + 1)) {
                problems.push_back(where +
                                   " falls when nobody rides it, but nothing solid and no water "
                                   "lies under its picture: it hovers at the start");
            }
        }
    }
    return problems;
}

std::vector<std::string> CheckLevelsTable(const LevelsTable& levels) {
    std::vector<std::string> problems;
    for (const auto& [number, row] : levels) {
        // ReadLevelsTable accepts rows 0 and 17; CheckLevelsTable reports them, since only 1 to 16
        // are levels.
        if (number < 1 || number > 16) {
            problems.push_back("levels.dat has a row " + std::to_string(number) +
                               "; levels are 1 to 16");
            continue;
        }
        CheckRow(number, row, problems);
    }
    return problems;
}

}  // namespace levelc
