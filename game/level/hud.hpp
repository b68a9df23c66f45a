// The on-screen display (letters, lives, items, countdown) and the minimap.
#pragma once

namespace game {

// Draws letters, lives and the item count, and gives the extra lives they earn.
void drawlives();
// Draws the minimap of cages and kiwis.
void drawmap();

}  // namespace game
