#include "game/menus/menu_loop.hpp"

#include "platform/platform.hpp"

namespace game {

void menuloop() {
    // The menus are the next piece of the game to be written; until then the game ends here.
    platform::Print("Glimmerfen: start-up complete; the menus are not built yet.");
    platform::End(0);
}

}  // namespace game
