// Drawing a level: backdrops, tiles, water, objects, one or two views, the wipe.
#pragma once

namespace game {

// Draws the whole level (one view, or two on a large map with two kiwis) and a black wipe
// covering fade x 640 pixels from the left. Returns 0.
int drawlevel(float fade);
// True when level y lies below every view the last drawing of the level showed (before the first
// drawing of a level: below a screen-high view at scrly).
bool BelowEveryView(float y);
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
