/*
 * Reopens the display in the chosen mode; the earlier display is closed first, so a mode change
 * starts from no display.
 */
#include "game/gfx/graphics.hpp"

#include "game/core/state.hpp"
#include "platform/platform.hpp"

namespace game {

bool loadgraphics(int fullscreen) {
    platform::CloseDisplay();
    bool opened;
    if (fullscreen != 0) {
        platform::HideMouse();
        opened = platform::OpenDisplay(640, 480, true, 60);
    } else {
        platform::ShowMouse();
        opened = platform::OpenDisplay(960, 720, false, 60);
    }
    // On failure no display is left open and the logical size is not set.
    if (!opened) return false;
    platform::SetLogicalSize(xres, yres);
    return true;
}

}  // namespace game
