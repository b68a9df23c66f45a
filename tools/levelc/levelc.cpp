/*
 * Drives the level compiler from files on disk: it finds level sources, reads the legend, a level
 * and the data files, runs the checks and compiles a level into map bytes. BuildLevel goes through
 * parsing, the levels.dat checks, vehicle rest and cage reach, tile set loading, compiling and the
 * compiled-map checks, then writes. It returns empty at the first stage that adds a problem.
 * VerifyMapFile reloads a written map through the game's tile map loader and compares its cells
 * with the source. WritePreview renders a description to a PNG with a marked square for each
 * object.
 */
#include "tools/levelc/levelc.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "game/gfx/assets.hpp"
#include "game/level/level_load.hpp"
#include "game/level/object_codes.hpp"
#include "platform/common/image_data.hpp"
#include "platform/platform.hpp"
#include "tilemap/fmp_writer.hpp"
#include "tilemap/tilemap.hpp"
#include "tools/levelc/compiler.hpp"
#include "tools/levelc/reach.hpp"
#include "tools/levelc/tileset.hpp"

namespace levelc {

std::vector<int> SourceLevels(const Paths& paths) {
    std::vector<int> levels;
    // Only names of one or two digits followed by ".txt" count, such as 3.txt or 16.txt; other
    // files are ignored, and the numbers come back sorted.
    for (const std::string& name : platform::ReadDir(paths.root + "/levels")) {
        if (name.size() < 5 || name.substr(name.size() - 4) != ".txt") continue;
        std::string stem = name.substr(0, name.size() - 4);
        if (stem.size() > 2 || !std::all_of(stem.begin(), stem.end(), ::isdigit)) continue;
        levels.push_back(std::stoi(stem));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

namespace {

// The mark of an object in the preview picture.
uint32_t PreviewColour(game::ObjectKind kind) {
    switch (kind) {
        case game::ObjectKind::kKiwis:
            return 0xFF00C000u;
        case game::ObjectKind::kCage:
            return 0xFFFFD000u;
        case game::ObjectKind::kEnemy:
            return 0xFFE02020u;
        case game::ObjectKind::kPortal:
            return 0xFF9030C0u;
        case game::ObjectKind::kBoss:
            return 0xFF600000u;
        case game::ObjectKind::kLetter:
            return 0xFF00E0E0u;
        case game::ObjectKind::kVehicle:
            return 0xFFFF8000u;
        case game::ObjectKind::kFriend:
            return 0xFFFFFFFFu;
        default:
            return 0xFF808080u;  // elevators, stop markers, unknown codes
    }
}

// The kiwi's speed and breath from row 0 of actors.dat.
bool ReadKiwi(const Paths& paths, KiwiMoves& kiwi, std::vector<std::string>& problems) {
    std::string text;
    if (!ReadTextFile(paths.ActorsDat(), text)) {
        problems.push_back("cannot read " + paths.ActorsDat());
        return false;
    }
    // Rows 0 to 11 of actors.dat are read; the kiwi is row 0.
    LevelsTable actors = ReadDataTable(text, "actorid", 11, problems);
    // operator[] yields an empty row when there is no row 0, which the check below then reports as
    // missing.
    const auto& kiwi_row = actors[0];
    int breath = 0;
    if (!kiwi_row.count("speed") || !kiwi_row.count("breath") ||
        !PlainInt(kiwi_row.at("breath"), breath)) {
        problems.push_back(paths.ActorsDat() + ": the kiwi's speed or breath is missing");
        return false;
    }
    kiwi.speed = std::stof(kiwi_row.at("speed"));
    kiwi.breath = static_cast<float>(breath);
    return true;
}

// Whether the level places any vehicle.
bool PlacesVehicles(const LevelSource& source, const Legend& legend) {
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            if (game::DecodeObjectCode(ObjectCode(source, legend, x, y)).kind ==
                game::ObjectKind::kVehicle)
                return true;
        }
    }
    return false;
}

}  // namespace

std::vector<VehicleLook> ReadVehicleLooks(const Paths& paths, std::vector<std::string>& problems) {
    std::string text;
    if (!ReadTextFile(paths.VehiclesDat(), text)) {
        problems.push_back("cannot read " + paths.VehiclesDat());
        return {};
    }
    const LevelsTable rows = ReadDataTable(text, "id", 7, problems);
    // The game draws vehicle kind k as cell k of its vehicle strip, centred on the vehicle.
    const game::SpriteAsset* strip = nullptr;
    // The loop has no break, so it keeps the last entry whose sprite is the vehicle strip.
    for (const game::SpriteAsset& asset : game::kSpriteAssets)
        if (asset.sprite == &game::spr_vehicles) strip = &asset;
    if (!strip) {
        problems.push_back("the game's asset table names no vehicle strip");
        return {};
    }
    const std::string picture = paths.Images() + "/" + strip->file;
    const int image = platform::LoadAnimImage(picture, strip->w, strip->h, 0, strip->frames);
    if (image == 0) {
        problems.push_back("cannot load " + picture);
        return {};
    }
    std::vector<VehicleLook> looks;
    for (const auto& [kind, row] : rows) {
        // Looks are built for kinds 0, 1, 2 in order and stop at the first kind missing from the
        // table or beyond the strip's frames, so looks[k] is always kind k.
        if (kind != static_cast<int>(looks.size()) || kind >= platform::ImageFrames(image)) break;
        VehicleLook look;
        look.falls = row.count("fall") && row.at("fall") == "1";
        // Scanning top to bottom leaves bottom at the lowest row with a non-zero-alpha pixel,
        // measured from the centre: with a strip 32 high and a lowest drawn row of 27, bottom is
        // 27 - 16 = 11. A wholly transparent frame keeps 0.
        for (int y = 0; y < strip->h; ++y) {
            for (int x = 0; x < strip->w; ++x) {
                if (platform::ReadImagePixel(image, kind, x, y) >> 24 != 0)
                    look.bottom = y - strip->h / 2;
            }
        }
        looks.push_back(look);
    }
    platform::FreeImage(image);
    return looks;
}

bool ReadLevel(const Paths& paths, int level, Legend& legend, LevelSource& source,
               std::vector<std::string>& problems) {
    std::string text;
    if (!ReadTextFile(paths.Legend(), text)) {
        problems.push_back("cannot read " + paths.Legend());
        return false;
    }
    // Only problems added from here decide the result, so entries already in the list do not make
    // it fail.
    size_t before = problems.size();
    legend = ParseLegend(text, problems);
    if (!ReadTextFile(paths.Source(level), text)) {
        problems.push_back("cannot read " + paths.Source(level));
        return false;
    }
    source = ParseLevelSource(text, legend, problems);
    return problems.size() == before;
}

std::vector<uint8_t> BuildLevel(const Paths& paths, int level, std::vector<std::string>& problems,
                                FmpMapDesc* out) {
    Legend legend;
    LevelSource source;
    if (!ReadLevel(paths, level, legend, source, problems)) return {};
    std::string text;
    if (!ReadTextFile(paths.LevelsDat(), text)) {
        problems.push_back("cannot read " + paths.LevelsDat());
        return {};
    }
    // Each later stage is skipped once this count grows, so map bytes come back only when every
    // check from here on found nothing.
    size_t before = problems.size();
    LevelsTable table = ReadLevelsTable(text, problems);
    for (const std::string& p : CheckLevel(level, source, legend, table))
        problems.push_back(p);
    // Vehicle rest is checked only for a level that passes the level checks and places a vehicle,
    // as it needs vehicles.dat and the strip image.
    if (problems.size() == before && PlacesVehicles(source, legend)) {
        const std::vector<VehicleLook> looks = ReadVehicleLooks(paths, problems);
        for (const std::string& p : CheckVehiclesAtRest(source, legend, looks))
            problems.push_back(p);
    }
    if (problems.size() != before) return {};
    KiwiMoves kiwi;
    if (!ReadKiwi(paths, kiwi, problems)) return {};
    // Reach on foot uses the kiwi's speed and breath and runs only when every check above passed.
    for (const auto& [x, y] : FindUnreachableCages(source, legend, kiwi).unreachable_cages) {
        problems.push_back("the cage at (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") cannot be reached on foot from the start");
    }
    if (problems.size() != before) return {};
    TileSet tiles = LoadTileSet(paths.Tiles(), source.tileset, problems);
    FmpMapDesc desc = CompileLevel(source, legend, tiles, problems);
    if (problems.size() != before) return {};
    // These checks read pictures as drawn in the compiled map, so they must follow CompileLevel.
    for (const std::string& p : CheckStandingTops(source, legend, desc))
        problems.push_back(p);
    for (const std::string& p : CheckCarriedSpans(source, legend, desc))
        problems.push_back(p);
    if (problems.size() != before) return {};
    // The caller gets the description before writing, so it has it even if FmpWrite then refuses
    // the map.
    if (out) *out = desc;
    try {
        return FmpWrite(desc);
    } catch (const std::invalid_argument& e) {
        problems.push_back(std::string("the map cannot be written: ") + e.what());
        return {};
    }
}

std::shared_ptr<TileMap> LoadAsTheGame(const std::string& path,
                                       std::vector<std::string>& problems) {
    auto map = std::make_shared<TileMap>();
    map->MapLoad(path, 2);
    map->MapInitAnims();
    if (map->maperror != kMapOk) {
        problems.push_back(path + ": the tile map refuses it (maperror " +
                           std::to_string(map->maperror) + ")");
        return nullptr;
    }
    // What the game asks of a map before it plays it.
    const std::string unplayable = game::LevelMapProblem(*map);
    // The map is returned even when the game refuses it, so the caller can still compare its
    // cells; the refusal is recorded as a problem.
    if (!unplayable.empty()) problems.push_back(path + ": the game refuses it: " + unplayable);
    return map;
}

void VerifyMapFile(const std::string& path, const LevelSource& level, const Legend& legend,
                   std::vector<std::string>& problems) {
    const std::shared_ptr<TileMap> map = LoadAsTheGame(path, problems);
    if (!map) return;
    if (map->mapwidth != level.width || map->mapheight != level.height ||
        map->mapblockwidth != kTileSize || map->mapblockheight != kTileSize) {
        problems.push_back(path + ": size or block size differs from the source");
        return;
    }
    int wrong = 0;
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            // Layer 1 carries codes and no picture; layer 2 pictures and no collision.
            map->mapcurlyr = 1;
            // MapGetBlock reads the layer named by mapcurlyr, so the layer is switched before each
            // read.
            const BLKSTR& object = map->MapGetBlock(x, y);
            int code = object.user1;
            bool plain = object.bg == 0 && object.user2 == 0;
            map->mapcurlyr = 2;
            const BLKSTR& front = map->MapGetBlock(x, y);
            plain = plain && front.user1 == 0 && front.user2 == 0 &&
                    front.tl + front.tr + front.bl + front.br == 0;
            map->mapcurlyr = 0;
            const BLKSTR& b = map->MapGetBlock(x, y);
            const TerrainKind* kind = Terrain(level, legend, 0, x, y);
            TerrainKind none;
            // A '.' cell compares against an empty kind, with no solid quarter and user2 0.
            if (!kind) kind = &none;
            // A deadly kind keeps the quarters its picture is drawn for.
            bool quarters =
                kind->user2 == 1 || (b.tl == kind->quarters[0] && b.tr == kind->quarters[1] &&
                                     b.bl == kind->quarters[2] && b.br == kind->quarters[3]);
            bool same =
                code == ObjectCode(level, legend, x, y) && b.user2 == kind->user2 && quarters;
            // Every differing cell is counted, but only the first five are reported, so a wholly
            // wrong map does not flood the list.
            if (!same && wrong++ < 5) {
                problems.push_back(path + ": cell (" + std::to_string(x) + ", " +
                                   std::to_string(y) + ") differs from the source");
            }
        }
    }
    map->mapcurlyr = 0;
}

bool WritePreview(const FmpMapDesc& desc, const std::string& host_path) {
    const int w = desc.width * kTileSize, h = desc.height * kTileSize;
    // The picture starts as light blue, which shows wherever no tile is drawn.
    std::vector<uint32_t> picture(static_cast<size_t>(w) * h, 0xFF9CC8F0u);
    auto block = [&](int32_t value) -> const BLKSTR& {
        // An animated cell is drawn with the block of its animation's first frame.
        if (value < 0) value = desc.aniseq[desc.anims[-value - 1].anstart];
        return desc.blocks[value];
    };
    auto fill = [&](int x0, int y0, int size, uint32_t argb) {
        for (int y = y0; y < y0 + size; ++y) {
            for (int x = x0; x < x0 + size; ++x)
                picture[static_cast<size_t>(y) * w + x] = argb;
        }
    };
    // Layer 2 is drawn after layer 0, so front tiles cover the scenery; blocks with bg 0, the
    // transparent picture, are skipped.
    for (int layer : {0, 2}) {
        for (int cy = 0; cy < desc.height; ++cy) {
            for (int cx = 0; cx < desc.width; ++cx) {
                const BLKSTR& b =
                    block(desc.layers[layer][static_cast<size_t>(cy) * desc.width + cx]);
                if (b.bg <= 0) continue;
                const std::vector<uint32_t>& tile = desc.tiles[b.bg];
                for (int y = 0; y < kTileSize; ++y) {
                    for (int x = 0; x < kTileSize; ++x) {
                        uint32_t p = tile[y * kTileSize + x];
                        // Key colour pixels are transparent in the map and leave what lies below.
                        if (p == 0x00FF00FFu) continue;
                        picture[static_cast<size_t>(cy * kTileSize + y) * w + cx * kTileSize + x] =
                            p | 0xFF000000u;
                    }
                }
            }
        }
    }
    for (int cy = 0; cy < desc.height; ++cy) {
        for (int cx = 0; cx < desc.width; ++cx) {
            int code = block(desc.layers[1][static_cast<size_t>(cy) * desc.width + cx]).user1;
            if (code == 0) continue;
            const uint32_t colour = PreviewColour(game::DecodeObjectCode(code).kind);
            // Each object gets a 16 pixel black square 8 pixels in from the cell's corner, holding
            // a 12 pixel coloured square, which leaves a 2 pixel black border.
            fill(cx * kTileSize + 8, cy * kTileSize + 8, 16, 0xFF000000u);
            fill(cx * kTileSize + 10, cy * kTileSize + 10, 12, colour);
        }
    }
    return platform::EncodePng(host_path, w, h, picture);
}

}  // namespace levelc
