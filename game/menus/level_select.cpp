/*
 * Runs the level map between levels and returns the chosen level, or 0 on Escape. The selection
 * starts at the given level, or at the next one when that level's map file is missing. It raises
 * level_reached to the selection and saves the settings. Each change of selection calls
 * PrepareLevel. Without any move, the selection starts by itself after about four seconds.
 */
#include <algorithm>
#include <string>

#include "game/core/data_tables.hpp"
#include "game/core/language.hpp"
#include "game/core/settings.hpp"
#include "game/gfx/assets.hpp"
#include "game/input/controls.hpp"
#include "game/level/level_load.hpp"
#include "game/menus/menu_screens.hpp"
#include "game/menus/menus.hpp"
#include "game/sound/sound.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

constexpr int kLevels = 16;
constexpr float kAutoStartSeconds = 4.0f;

bool MapExists(int level) {
    return platform::FileType("data\\levels\\" + std::to_string(level) + ".fmp") !=
           platform::kFileNone;
}

// Where level i's name stands: along a line slanting up to the right.
int NameY(int level) {
    // Level 1 stands at y 400 and level 16 at y 100.
    return 420 - 20 * level;
}
int NameX(int level) {
    // Here x grows as y falls. For level 1: 224 + 368 x 80 / 480 = 285, with integer division.
    return 224 + 368 * (480 - NameY(level)) / 480;
}

void DrawMap(int selected, bool moved) {
    platform::Cls();
    platform::DrawImage(img_map, 0, 0);
    txt_main.draw(Translate("Verdania"), 16, 16, 0, 0);
    txt_main.draw("Umbrulmu", 16, 48, 0, 0);
    for (int i = 1; i <= kLevels; ++i) {
        const std::string& name = data_levelnames[static_cast<size_t>(i)];
        if (name.empty()) continue;
        const int x = data_levels[static_cast<size_t>(i)][kLevelX];
        const int y = data_levels[static_cast<size_t>(i)][kLevelY];
        // Only levels 8 and 16 draw an icon of their own, picture 7 or 15.
        if (i == 8 || i == 16) spr_levelicons.draw(x, y, i - 1);
        // The selection marker blinks: it is drawn in the first 100 ms of every 200.
        if (i == selected && platform::Millisecs() % 200 < 100) spr_levelicons.draw(x, y, 16);
        if (i > level_reached) {
            platform::SetColor(128, 128, 128);
        } else if (i == selected) {
            platform::SetColor(0, 128, 255);
        } else {
            platform::SetColor(255, 255, 255);
        }
        txt_tiny.draw(name, NameX(i), NameY(i), 0, 1);
        platform::SetColor(255, 255, 255);
    }
    if (level_reached > 1) {
        txt_tiny.draw(Translate("SelectLevel"), 624, 464, 2, 1);
        if (moved) txt_tiny.draw(Translate("PressFire"), 624, 448, 2, 1);
    }
}

}  // namespace

int selectlevel(int level) {
    stopmusic();
    const int music =
        level >= 0 && level <= kLevels ? data_levels[static_cast<size_t>(level)][kLevelMusic] : 0;
    handlemusic(music, 1.0f);
    // This can give kLevels + 1 = 17 when level 16's map is missing, which PlayFromMap treats as
    // the end sequence.
    int a = MapExists(level) ? level : level + 1;
    if (a > level_reached) {
        level_reached = a;
        writeconfig();
    }
    menumove();       // a press made before the map appeared does not move the selection
    PrepareLevel(a);  // the selected level's backdrops decode while the map shows

    bool moved = false;
    float t = 0;
    for (;;) {
        DrawMap(a, moved);
        if (level_reached > 1) {
            const int d = menumove();
            if (d != 0) {
                moved = true;
                const int from = a;
                a = static_cast<int>(
                    wrapvalue(static_cast<float>(a - d), 1,
                              static_cast<float>(std::min(level_reached, kLevels))));
                // A missing map is skipped by one more step in the same direction, without
                // wrapping. For example, moving from 5 with d = 1 to a missing 4 lands on 3.
                if (!MapExists(a)) a -= d;
                // Stepping over a missing map must still land on a level that can be played.
                if (a < 1 || a > kLevels) a = from;
                if (a != from) PrepareLevel(a);
            }
        }
        // The auto-start clock adds one frame at 60 per second, and it stops for good once the
        // selection has moved.
        if (!moved) t += 1.0f / 60.0f;
        if (menuescape()) return 0;
        PresentAndWait();
        // Enter is read only after the frame has been presented.
        if (menuenter() || t > kAutoStartSeconds) return a;
    }
}

}  // namespace game
