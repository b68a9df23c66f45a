// The camera: each player's view centre and the scroll of the view being drawn.
#pragma once

namespace game {

// Moves player p's camera centre toward (tx, ty) and sets scrlx, scrly for a view of w x h
// pixels, kept inside the map (f is not read). Returns 0.
int SnapTo(int p, float tx, float ty, int w, int h, int f);

}  // namespace game
