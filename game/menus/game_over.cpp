/*
 * Shows the game-over screen. It asks a Yes/No continue question over the game-over music, then
 * plays a fixed run of 241 frames whose picture depends on the answer. It returns the level to
 * resume at, or 0 for the title.
 */
#include <array>
#include <string>

#include "game/core/language.hpp"
#include "game/core/state.hpp"
#include "game/gfx/assets.hpp"
#include "game/input/controls.hpp"
#include "game/menus/menu_screens.hpp"
#include "game/menus/menus.hpp"
#include "game/sound/sound.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

constexpr int kGameOverMusic = 11;
constexpr int kAnimationFrames = 241;

// The continue question: returns true for "Yes".
bool AskToContinue() {
    const std::array<std::string, 2> items = {Translate("Yes"), Translate("No")};
    int selected = 0;
    for (;;) {
        handlemusic(kGameOverMusic, 1.0f);
        selected = ArrowSelection(selected, 0, 1);
        const bool chosen = menuenter() != 0;
        // Only Yes stops the music, and it does so on the frame it is chosen, before that frame is
        // drawn.
        if (chosen && selected == 0) stopmusic();

        platform::Cls();
        DrawMenuItems({&txt_tiny, 320, 320, 16, 1, 1, false}, items, selected);
        txt_main.draw(Translate("Continue"), 320, 64, 1, 0);
        spr_misc.draw(320, 240, 0);
        PresentAndWait();
        if (chosen) return selected == 0;
    }
}

}  // namespace

int gameover(int level) {
    flushcontrols();
    stopmusic();
    const bool continues = AskToContinue();
    for (int f = 0; f < kAnimationFrames; ++f) {
        platform::Cls();
        if (continues) {
            // Frames 0-19 show picture 0 and frames 20-39 show picture 1. After that, pictures 2
            // and 3 alternate every 20 frames: f = 60 gives 60 / 20 % 2 + 2 = 3.
            const int frame = f < 20 ? 0 : f < 40 ? 1 : f / 20 % 2 + 2;
            spr_misc.draw(320, 240, frame);
        } else {
            txt_main.draw(Translate("GameOver"), 320, 96, 1, 0);
            spr_misc.draw(320, 240, 0);
        }
        platform::WaitTimer(timer);
        platform::Flip();
    }
    return continues ? level : 0;
}

}  // namespace game
