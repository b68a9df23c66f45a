#include "game/level/level_load.hpp"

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

// Loads "media\backdrops\<layer><n>.png" for a table value n of 0 or more; -1 and below is none.
int LoadBackdrop(const char* layer, int n) {
    if (n <= -1) return 0;
    return platform::LoadImage(std::string("media\\backdrops\\") + layer + std::to_string(n) +
                               ".png");
}

void FreeBackdrop(int& image) {
    if (image != 0) platform::FreeImage(image);
    image = 0;
}

}  // namespace

int loadLevel(int level) {
    // The previous level's backdrops go first, so each level holds only its own.
    FreeBackdrop(img_foreground);
    FreeBackdrop(img_midground);
    FreeBackdrop(img_background);
    map = std::make_shared<TileMap>();
    map->MapLoad("data\\levels\\" + std::to_string(level) + ".fmp", 2);
    // A refused map (the loader printed one line naming the file) is not played, and its
    // backdrops are not loaded.
    if (map->maperror >= kMapUnreadable) return 0;
    if (level >= 0 && level < static_cast<int>(data_levels.size())) {
        img_foreground = LoadBackdrop("fg", data_levels[level][kLevelFg]);
        img_midground = LoadBackdrop("mg", data_levels[level][kLevelMg]);
        img_background = LoadBackdrop("bg", data_levels[level][kLevelBg]);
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
    return 0;
}

int grid(int v) {
    return (v + 8) / 16 * 16;
}

}  // namespace game
