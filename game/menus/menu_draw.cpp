/*
 * Shared menu helpers. They draw a vertical list of items with the selected one in blue, and move
 * a selection by the arrow keys and menumove through wrapvalue. They also present a frame and then
 * wait for the frame timer.
 */
#include <span>
#include <string>

#include "game/core/state.hpp"
#include "game/input/controls.hpp"
#include "game/menus/menu_screens.hpp"
#include "game/sound/sound.hpp"
#include "platform/platform.hpp"

namespace game {

void DrawMenuItems(const MenuLayout& layout, std::span<const std::string> items, int selected) {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (layout.opaque) platform::SetAlpha(1);
        if (i == selected) {
            platform::SetColor(0, 128, 255);
        } else {
            platform::SetColor(255, 255, 255);
        }
        layout.font->draw(items[static_cast<size_t>(i)], layout.x, layout.y0 + layout.step * i,
                          layout.xalign, layout.yalign);
        // White is restored after each item so that later drawing is not tinted blue.
        platform::SetColor(255, 255, 255);
    }
}

int ArrowSelection(int selected, int low, int high) {
    // Up subtracts its hits while Down and menumove add theirs, and the sum then goes through
    // wrapvalue with low and high.
    int moved = selected - platform::KeyHit(kKeyUp);
    moved += platform::KeyHit(kKeyDown);
    moved += menumove();
    return static_cast<int>(
        wrapvalue(static_cast<float>(moved), static_cast<float>(low), static_cast<float>(high)));
}

int ArrowSelectionWithSound(int selected, int low, int high) {
    const int moved = ArrowSelection(selected, low, high);
    // The sound plays only when the result differs from the old selection, so a move that comes
    // back to the same item is silent.
    if (moved != selected) typ_sound::make(snd_menumove, 1);
    return moved;
}

void PresentAndWait() {
    platform::Flip();
    platform::WaitTimer(timer);
}

}  // namespace game
