// The graphics mode: opening the display in the chosen mode with the game's logical resolution.
#pragma once

namespace game {

// Closes the display if open, then opens it: fullscreen != 0 gives a 640 x 480 full-screen display
// without mouse pointer, 0 a 960 x 720 window with the pointer, both at 60 Hz; then sets the
// logical resolution to xres x yres. Returns false when no display could be opened.
bool loadgraphics(int fullscreen);

}  // namespace game
