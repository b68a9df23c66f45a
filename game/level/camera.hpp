// The camera: each player's view centre and the scroll of the view being drawn.
#pragma once

namespace game {

// Moves player p's camera centre toward (tx, ty) and sets scrlx, scrly for a view of w x h
// pixels, kept inside the map (f is not read). Returns 0.
int SnapTo(int p, float tx, float ty, int w, int h, int f);

// Screen x of level x in the view being drawn: the whole pixel, less the scroll. Taken exactly,
// so a place far off the map is as far off the screen, never wrapped round.
int ScreenX(float x);
// Screen y of level y in the view being drawn whose top stands at screen y yoffset.
int ScreenY(float y, int yoffset);

}  // namespace game
