// Pieces the menu screens share: drawing a list of items, the end of a paced frame, and the
// reading of the end credits.
#pragma once

#include <span>
#include <string>

#include "game/gfx/text.hpp"

namespace game {

// Where a list of menu items stands and how it is drawn.
struct MenuLayout {
    const typ_text* font;
    int x, y0, step;     // item i at (x, y0 + step * i)
    int xalign, yalign;  // as typ_text::draw
    bool opaque;         // set the drawing alpha to 1 before each item
};

// Draws the items, the selected one in blue (0, 128, 255) and the others in white; the colour is
// white again after every item.
void DrawMenuItems(const MenuLayout& layout, std::span<const std::string> items, int selected);

// The selection after this frame's moves: hits of the Up and Down arrows (read first, so each
// press counts once) plus menumove's step, wrapped to low..high.
int ArrowSelection(int selected, int low, int high);
// As ArrowSelection, with the move sound when the selection changes.
int ArrowSelectionWithSound(int selected, int low, int high);

// Presents the back buffer, then waits for the next tick of the frame timer.
void PresentAndWait();

// The end credits' file.
inline constexpr const char* kEndCreditsFile = "data\\endgame.dat";
// Reads at most 100 lines of a credits file into endgamecredits from slot 0 on; a line beginning
// with "$" becomes the translation of the rest of the line. Slots after the lines read keep what
// they held. Returns the number of lines read, or -1 (the file layer prints one line naming it;
// every slot is emptied) when the file cannot be opened.
int ReadEndCredits(const std::string& path);

}  // namespace game
