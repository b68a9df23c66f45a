/*
 * Loads 256-cell bitmap fonts and draws strings with them, one cell per character, aligned and
 * scaled around a point.
 */
#include "game/gfx/text.hpp"

#include "platform/platform.hpp"

namespace game {

typ_text typ_text::make(const std::string& file, int xsize, int ysize, int charsize) {
    typ_text font;
    font.image = platform::LoadAnimImage("media\\fonts\\" + file, xsize, ysize, 0, 256);
    font.xsize = xsize;
    font.ysize = ysize;
    font.charsize = charsize;
    return font;
}

void typ_text::draw(const std::string& text, int x, int y, int xalign, int yalign, float xscale,
                    float yscale) const {
    platform::SetBlend(platform::kBlendAlpha);
    platform::SetScale(xscale, yscale);
    const int length = static_cast<int>(text.size());
    // Half the unscaled text width: 5 characters at charsize 16 give 40, so xalign 1 at x 320
    // starts the pen at 280 and xalign 2 at 240.
    const int half = length * charsize / 2;
    int pen = static_cast<int>(static_cast<float>(x) - static_cast<float>(half * xalign) * xscale);
    // Vertical alignment ignores yscale: ysize 32 with yalign 1 puts the top at y - 16.
    const int top = y - ysize / 2 * yalign;
    for (const char c : text) {
        // Codes below 33, the space among them, have no cell and are skipped but still advance the
        // pen.
        const int cell = static_cast<unsigned char>(c) - 33;
        if (cell >= 0 && cell <= 255) {
            platform::DrawImage(image, static_cast<float>(pen), static_cast<float>(top), cell);
        }
        // The scaled advance is truncated to whole pixels after each character.
        pen = static_cast<int>(static_cast<float>(pen) + static_cast<float>(charsize) * xscale);
    }
    platform::SetScale(1, 1);
}

}  // namespace game
