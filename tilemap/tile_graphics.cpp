// Tile graphics: one image per graphic of the BGFX chunk, the key colour made transparent.
#include <string>

#include "platform/platform.hpp"
#include "tilemap/fmp_body.hpp"
#include "tilemap/tilemap.hpp"

uint32_t MapPackARGB(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    // Each component is cut to 8 bits before shifting. Example: (255, 0x12, 0x34, 0x56) gives
    // 0xFF123456, and a red of 256 contributes 0.
    return ((static_cast<uint32_t>(alpha) & 0xFFu) << 24) |
           ((static_cast<uint32_t>(red) & 0xFFu) << 16) |
           ((static_cast<uint32_t>(green) & 0xFFu) << 8) | (static_cast<uint32_t>(blue) & 0xFFu);
}

namespace {

// Widens a 5-bit or 6-bit colour component to 0 to 255 by repeating its top bits.
int32_t Widen5(int32_t v) {
    // Example: 31 becomes 248 + 7 = 255, and 16 becomes 128 + 4 = 132.
    return v * 8 + v / 4;
}
int32_t Widen6(int32_t v) {
    // Example: 63 becomes 252 + 3 = 255.
    return v * 4 + v / 16;
}

int32_t BytesPerPixel(int32_t depth) {
    switch (depth) {
        case 8:
            return 1;
        case 15:
        case 16:
            return 2;
        case 24:
            return 3;
        case 32:
            return 4;
        default:
            // 0 marks an unknown depth, which MapDecodeBGFX refuses.
            return 0;
    }
}

}  // namespace

int32_t TileMap::MapDecodeBGFX(int32_t stream, int32_t size) {
    std::vector<uint8_t> body;
    // The whole body is read first, so truncation is reported even when the header is also
    // missing.
    if (!tilemap_detail::ReadBody(stream, size, body)) {
        Refuse(kMapTruncated, "tile graphics chunk runs past the end of the file");
        return -1;
    }
    if (!hasheader_) {
        Refuse(kMapNoHeader, "tile graphics chunk before the header");
        return -1;
    }
    const int32_t bpp = BytesPerPixel(mapdepth);
    const int32_t w = mapblockwidth, h = mapblockheight;
    // Computed in 64 bits so large counts or tile sizes cannot overflow. A body longer than needed
    // is accepted.
    if (bpp == 0 || int64_t{mapnumblockgfx} * w * h * bpp > size) {
        Refuse(kMapTruncated,
               "tile graphics chunk shorter than " + std::to_string(mapnumblockgfx) + " graphics");
        return -1;
    }
    // Bytes of palette the colour map holds (its array has one spare entry).
    const int64_t palette = cmappt.empty() ? 0 : static_cast<int64_t>(cmappt.size()) - 1;
    // True when all three bytes of the entry fit. Example: with a 768-byte palette, index 255
    // needs byte 767 and passes, while 256 needs byte 770 and fails.
    auto in_palette = [&](int64_t index) { return 3 * index + 2 < palette; };

    const uint8_t* p = body.data();
    for (int32_t i = 0; i < mapnumblockgfx; ++i) {
        const int32_t pixmap = platform::CreatePixmap(w, h);
        // The key is written into a pixel and read back once, on the first graphic, so maptransval
        // holds the key in the form a stored pixel reads back. With no graphics it keeps its old
        // value.
        if (i == 0) {
            int32_t key;
            if (mapdepth == 8) {
                if (!in_palette(maptrans8)) {
                    platform::FreePixmap(pixmap);
                    Refuse(kMapBadReference, "key colour index outside the palette");
                    return -1;
                }
                key = cmappt[3 * maptrans8] * 65536 + cmappt[3 * maptrans8 + 1] * 256 +
                      cmappt[3 * maptrans8 + 2];
            } else {
                key = maptransr * 65536 + maptransg * 256 + maptransb;
            }
            platform::WritePixel(pixmap, 0, 0, static_cast<uint32_t>(key));
            maptransval = static_cast<int32_t>(platform::ReadPixel(pixmap, 0, 0));
        }
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x, p += bpp) {
                int32_t red, green, blue;
                switch (mapdepth) {
                    case 8:
                        if (!in_palette(p[0])) {
                            platform::FreePixmap(pixmap);
                            Refuse(kMapBadReference, "tile pixel outside the palette");
                            return -1;
                        }
                        red = cmappt[3 * p[0]];
                        green = cmappt[3 * p[0] + 1];
                        blue = cmappt[3 * p[0] + 2];
                        break;
                    case 15: {
                        // Both 15- and 16-bit pixels are read high byte first, whatever mapislsb
                        // says.
                        const int32_t v = (p[0] << 8) | p[1];
                        red = Widen5((v >> 10) & 31);
                        green = Widen5((v >> 5) & 31);
                        blue = Widen5(v & 31);
                        break;
                    }
                    case 16: {
                        const int32_t v = (p[0] << 8) | p[1];
                        // Example: 0xF800 gives red 31 (widened to 255), with green and blue 0.
                        red = Widen5((v >> 11) & 31);
                        green = Widen6((v >> 5) & 63);
                        blue = Widen5(v & 31);
                        break;
                    }
                    case 24:
                        red = p[0];
                        green = p[1];
                        blue = p[2];
                        break;
                    default:  // 32: the first byte is dropped
                        red = p[1];
                        green = p[2];
                        blue = p[3];
                        break;
                }
                const int32_t c = red * 65536 + green * 256 + blue;
                bool key = c == maptransval;
                // On 8-bit maps a pixel whose palette colour equals the RGB key fields is also
                // keyed, besides matching the looked-up key value.
                if (mapdepth == 8 && red == maptransr && green == maptransg && blue == maptransb)
                    key = true;
                // Key pixels are stored with alpha 0 and every other pixel fully opaque.
                platform::WritePixel(pixmap, x, y, MapPackARGB(key ? 0 : 255, red, green, blue));
            }
        }
        // tilegfx must already hold mapnumblockgfx entries. Any image previously stored at this
        // index is freed before it is replaced.
        platform::FreeImage(tilegfx[i]);
        tilegfx[i] = platform::LoadImageFromPixmap(pixmap);
        platform::FreePixmap(pixmap);
    }
    graphicsread_ = true;
    mapchunkdone = 1;
    return 0;
}
