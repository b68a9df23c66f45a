#include "game/level/level_load.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "game/core/data_tables.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/portal.hpp"
#include "game/entities/projectile.hpp"
#include "game/entities/vehicle.hpp"
#include "game/level/object_codes.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

// The three backdrop layers: file prefix, level table column and image.
struct BackdropLayer {
    const char* prefix;
    int column;
    int* image;
};
const std::array<BackdropLayer, 3> kBackdropLayers = {{{"fg", kLevelFg, &img_foreground},
                                                       {"mg", kLevelMg, &img_midground},
                                                       {"bg", kLevelBg, &img_background}}};

// "media\backdrops\<layer><n>.png".
std::string BackdropPath(const char* layer, int n) {
    return std::string("media\\backdrops\\") + layer + std::to_string(n) + ".png";
}

// The backdrop number a level shows on each layer; a table value of -1 and below is none.
std::array<int, 3> BackdropsOf(int level) {
    std::array<int, 3> numbers = {-1, -1, -1};
    if (level < 0 || level >= static_cast<int>(data_levels.size())) return numbers;
    for (size_t i = 0; i < kBackdropLayers.size(); ++i)
        numbers[i] =
            std::max(-1, data_levels[static_cast<size_t>(level)][kBackdropLayers[i].column]);
    return numbers;
}

// True when layer i holds an image of backdrop `number`.
bool Holds(size_t i, int number) {
    return number >= 0 && *kBackdropLayers[i].image != 0 && backdropnumbers[i] == number;
}

// Frees every loaded backdrop other than the one `keep` names for its layer.
void ReleaseBackdropsBut(const std::array<int, 3>& keep) {
    for (size_t i = 0; i < kBackdropLayers.size(); ++i) {
        if (Holds(i, keep[i])) continue;
        int& image = *kBackdropLayers[i].image;
        if (image != 0) platform::FreeImage(image);
        image = 0;
        backdropnumbers[i] = -1;
    }
}

}  // namespace

std::string LevelMapProblem(TileMap& m) {
    if (m.mapwidth < 1 || m.mapheight < 1)
        return "no cells (" + std::to_string(m.mapwidth) + " x " + std::to_string(m.mapheight) +
               ")";
    // Objects are placed, and quarters tested, on a grid of 32-pixel blocks.
    if (m.mapblockwidth != 32 || m.mapblockheight != 32)
        return "tile size " + std::to_string(m.mapblockwidth) + " x " +
               std::to_string(m.mapblockheight) + ", not 32 x 32";
    if (m.mapblockstaggerx != 0 || m.mapblockstaggery != 0)
        return "staggered rows (" + std::to_string(m.mapblockstaggerx) + ", " +
               std::to_string(m.mapblockstaggery) + ")";
    // Without its ground layer every kiwi falls out of the level; without the tile pictures
    // the ground is there but cannot be seen. The tile map reads no layer of a map of type 3
    // (it says so itself), whose BODY chunk may well be there.
    if (m.maptype >= 3)
        return "map type " + std::to_string(m.maptype) + ", whose layers the game does not read";
    if (!m.LayerRead(0)) return "no ground layer (no BODY chunk)";
    if (!m.GraphicsRead()) return "no tile pictures (no BGFX chunk)";
    LevelObjectCounts counts;
    const int32_t layer = m.mapcurlyr;
    m.mapcurlyr = 1;
    for (int cy = 0; cy < m.mapheight; ++cy)
        for (int cx = 0; cx < m.mapwidth; ++cx)
            counts.Add(m.MapGetBlock(cx, cy).user1);
    m.mapcurlyr = layer;
    return counts.Problem();
}

void PrepareLevel(int level) {
    const std::array<int, 3> wanted = BackdropsOf(level);
    // What was decoded for an earlier selection would only wait in memory.
    platform::DropPreloads();
    ReleaseBackdropsBut(wanted);
    for (size_t i = 0; i < kBackdropLayers.size(); ++i) {
        if (wanted[i] >= 0 && !Holds(i, wanted[i]))
            platform::PreloadImage(BackdropPath(kBackdropLayers[i].prefix, wanted[i]));
    }
}

int loadLevel(int level) {
    // The previous level's backdrops go first, so each level holds only its own; one it shares
    // with this level stays loaded.
    const std::array<int, 3> wanted = BackdropsOf(level);
    ReleaseBackdropsBut(wanted);
    const std::string path = "data\\levels\\" + std::to_string(level) + ".fmp";
    map = std::make_shared<TileMap>();
    map->MapLoad(path, 2);
    // A map the tile map refused (it printed one line naming the file), or one that cannot be
    // played as a level (refused here in the same words), is not played and shows no backdrops.
    const std::string problem = map->maperror >= kMapUnreadable ? "" : LevelMapProblem(*map);
    if (!problem.empty()) {
        platform::Print(path + ": map refused: " + problem);
        map = std::make_shared<TileMap>();
    }
    if (map->maperror >= kMapUnreadable || !problem.empty()) {
        ReleaseBackdropsBut({-1, -1, -1});
        return 0;
    }
    for (size_t i = 0; i < kBackdropLayers.size(); ++i) {
        if (wanted[i] < 0 || Holds(i, wanted[i])) continue;
        *kBackdropLayers[i].image =
            platform::LoadImage(BackdropPath(kBackdropLayers[i].prefix, wanted[i]));
        backdropnumbers[i] = wanted[i];
    }
    map->MapInitAnims();

    // Column by column, each column from the top: objects enter their lists in this order.
    int friends = 0;
    for (int cx = 0; cx < map->mapwidth; ++cx) {
        for (int cy = 0; cy < map->mapheight; ++cy) {
            // Making an object may test collision, which puts the current layer back to 0.
            map->mapcurlyr = 1;
            const int code = map->MapGetBlock(cx, cy).user1;
            PlaceObject(code, cx, cy, level, friends);
        }
    }
    map->mapcurlyr = 0;

    if (level == 1) typ_misc::make(kMiscUfo, -1200, 200, 0, 0);
    return 1;
}

int Clearlevel() {
    platform::Cls();
    platform::Flip();
    typ_portal::list.Clear();
    typ_projectile::list.Clear();
    typ_actor::list.Clear();
    typ_vehicle::list.Clear();
    typ_collectable::list.Clear();
    typ_misc::list.Clear();
    scrlx = 0;
    scrly = 0;
    viewcount = 0;  // the new level has not been drawn yet
    return 0;
}

int grid(int v) {
    return (v + 8) / 16 * 16;
}

}  // namespace game
