// Drawing a level: backdrops, tiles, water, objects, one or two views, the wipe.
#pragma once

namespace game {

// Draws the whole level (one view, or two on a large map with two kiwis) and a black wipe
// covering fade x 640 pixels from the left. Returns 0.
int drawlevel(float fade);
// True when a death fall at level y has left sight of the views the last drawing showed: for a
// kiwi of `player` (0 or 1) whose player had a view of its own, once below that view and inside
// no view; for an enemy (`player` -1) or a kiwi whose player had no view, once below every view.
bool FallenOutOfSight(float y, int player);
// Draws the water cells of the view whose top is at screen y yoffset. Returns 0.
int drawwater(int yoffset);
// A chance of a new air bubble under water near a kiwi. Returns 0.
int makebubbles();
// Debug marks: checkpoints and the debug caption. Returns 0.
int drawdebug();
// The frame (0-19) the water surface shows at clock time `millis`: a new one every 100 ms, the
// same cycle for a clock that has wrapped to negative values.
int waterframe(int millis);

}  // namespace game
