// typ_text: a bitmap font of 256 cells, cell n showing the character with code n + 33.
#pragma once

#include <string>

namespace game {

struct typ_text {
    int image = 0;     // the font picture (256 cells), image handle
    int xsize = 0;     // cell width in pixels
    int ysize = 0;     // cell height in pixels
    int charsize = 0;  // advance per character in pixels before scaling

    // Loads "media\fonts\" + file as 256 cells of xsize x ysize (drawing point at each cell's
    // top-left). The font's image is 0 when the picture could not be loaded.
    static typ_text make(const std::string& file, int xsize, int ysize, int charsize);

    // Draws text aligned on (x, y): align 0 left/top, 1 centre, 2 right/bottom; scaled by
    // (xscale, yscale). Leaves the blend mode at alpha blending and the scale at 1 x 1.
    void draw(const std::string& text, int x, int y, int xalign = 0, int yalign = 0,
              float xscale = 1, float yscale = 1) const;
};

}  // namespace game
