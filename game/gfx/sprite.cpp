/*
 * Loads pictures of the images folder, as one picture or as a strip of cells, and draws a chosen
 * cell at a point.
 */
#include "game/gfx/sprite.hpp"

#include "platform/platform.hpp"

namespace game {

typ_sprite typ_sprite::make(const std::string& file, int mode, int w, int h, int frames) {
    const std::string path = "media\\images\\" + file;
    typ_sprite sprite;
    sprite.image =
        mode == 0 ? platform::LoadImage(path) : platform::LoadAnimImage(path, w, h, 0, frames);
    // With the handle centred, draw's (x, y) is the cell's middle, matching the centre positions
    // entities keep.
    platform::MidHandleImage(sprite.image);
    return sprite;
}

void typ_sprite::draw(int x, int y, int frame) const {
    platform::DrawImage(image, static_cast<float>(x), static_cast<float>(y), frame);
}

}  // namespace game
