#include <array>
#include <span>
#include <string>

#include "game/core/data_tables.hpp"
#include "game/core/language.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/gfx/assets.hpp"
#include "game/input/controls.hpp"
#include "game/level/level_draw.hpp"
#include "game/menus/menu_screens.hpp"
#include "game/menus/menus.hpp"
#include "game/sound/sound.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

constexpr int kPauseItems = 5;
constexpr int kListEntries = 17;
constexpr int kKeyF11 = 122;
constexpr int kKeyF12 = 123;

// Exit states the pause menu hands to the level loop.
constexpr int kPlayOn = 0;
constexpr int kQuitToTitle = 3;
constexpr int kRetry = 4;
constexpr int kJumpToLevel = 5;  // + the level

}  // namespace

int gamemenu() {
    int selected = 0;
    flushcontrols();
    for (;;) {
        menuoptions[0] = Translate("Resume");
        menuoptions[1] = Translate("Options");
        menuoptions[2] = Translate("EasyMode") + ": " + Translate(easymode == 1 ? "Yes" : "No");
        menuoptions[3] = Translate("Retry");
        menuoptions[4] = Translate("ExitTitle");
        if (platform::KeyHit(kKeyF11)) return levelmenu() + kJumpToLevel;
        if (platform::KeyHit(kKeyF12)) debugmode = toggle(debugmode);
        if (menuescape()) return kPlayOn;

        const int moved = static_cast<int>(
            wrapvalue(static_cast<float>(selected + menumove()), 0, kPauseItems - 1));
        if (moved != selected) typ_sound::make(snd_menumove, 1);
        selected = moved;

        if (menuenter()) {
            typ_sound::make(snd_menuenter, 1);
            switch (selected) {
                case 0:
                    return kPlayOn;
                case 1:
                    options();
                    break;
                case 2:
                    easymode = toggle(easymode);
                    break;
                case 3:
                    return kRetry;
                default:
                    return kQuitToTitle;
            }
        }

        platform::Cls();
        drawlevel(0);
        DrawMenuItems({&txt_tiny, 320, 224, 16, 1, 1, true},
                      std::span<const std::string>(menuoptions.data(), kPauseItems), selected);
        PresentAndWait();
    }
}

int levelmenu() {
    std::array<std::string, kListEntries> entries;
    for (int i = 1; i <= kListEntries; ++i)
        entries[static_cast<size_t>(i - 1)] =
            std::to_string(i) + ":" + data_levelnames[static_cast<size_t>(i)];
    int selected = 0;  // below the list: the first frame wraps it to the last entry
    flushcontrols();
    for (;;) {
        selected = ArrowSelectionWithSound(selected, 1, kListEntries);
        if (menuenter()) {
            // The list reads no Escape, yet one hit here would still be counted: the level
            // loop would read it next and reopen the pause menu over the chosen jump.
            flushcontrols();
            return selected;
        }

        platform::Cls();
        DrawMenuItems({&txt_tiny, 320, 48, 16, 1, 1, true}, entries, selected - 1);
        PresentAndWait();
    }
}

}  // namespace game
