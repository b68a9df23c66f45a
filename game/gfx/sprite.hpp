// typ_sprite: a sprite strip or single picture, drawn centred on the given point.
#pragma once

#include <string>

namespace game {

struct typ_sprite {
    int image = 0;  // the picture or strip, image handle; 0 until make loads it

    // Loads "media\images\" + file: mode 0 as one picture (w, h, frames unused), mode 1 as a strip
    // of `frames` cells of w x h; then moves the drawing point to the centre of each cell. The
    // sprite's image is 0 when the picture could not be loaded.
    static typ_sprite make(const std::string& file, int mode, int w, int h, int frames);

    // Draws cell `frame` centred at (x, y) in the drawing state in effect.
    void draw(int x, int y, int frame) const;
};

}  // namespace game
