// Images of the SDL backend: a CPU copy of every cell (read back by ReadImagePixel, and the
// source of every texture), and textures made from it on demand for the open renderer.
//
// Each cell has up to two textures:
// - `plain`, the cell as loaded, for solid (blend disabled, alpha ignored) and alpha drawing
//   (blended by image alpha x drawing alpha through SDL's alpha modulation);
// - `masked`, the cell binarised for mask drawing: a pixel is opaque where image alpha x drawing
//   alpha >= 0.5 and fully transparent elsewhere. That test only depends on the smallest image
//   alpha that passes for the current drawing alpha, so the texture is rebuilt only when that
//   threshold changes (drawing alpha 1 gives the usual "alpha >= 128"). Mask drawing always
//   samples the nearest pixel, so a scaled masked image stays all-or-nothing at its edges.
// Textures belong to a renderer: closing the display destroys them and the next draw makes them
// again from the CPU copy, so images stay usable across display changes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/common/backend_images.hpp"
#include "platform/common/handles.hpp"
#include "platform/common/image_data.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/picture_decode.hpp"
#include "platform/sdl/sdl_internal.hpp"

namespace platform {

namespace {

struct CellTextures {
    SDL_Texture* plain = nullptr;
    SDL_ScaleMode plain_mode = SDL_ScaleModeNearest;
    SDL_Texture* masked = nullptr;
    int masked_threshold = -1;
};

struct Image {
    ImageData data;
    std::vector<CellTextures> textures;  // one per cell; empty until first drawn
};

HandleTable<Image>& Images() {
    static HandleTable<Image> table;
    return table;
}

void DestroyTextures(Image& image) {
    for (CellTextures& t : image.textures) {
        if (t.plain) SDL_DestroyTexture(t.plain);
        if (t.masked) SDL_DestroyTexture(t.masked);
    }
    image.textures.clear();
}

SDL_Texture* MakeTexture(SDL_Renderer* r, int w, int h, const uint32_t* pixels) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels, w * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

// Smallest image alpha (0 to 255) drawn by mask blending at this drawing alpha; 256 when no
// pixel is. The same test as the drawing rule: image alpha x drawing alpha >= 0.5.
int MaskThreshold(float alpha) {
    static float cached_alpha = -1.0f;
    static int cached_threshold = 256;
    if (alpha == cached_alpha) return cached_threshold;
    int threshold = 256;
    for (int a = 255; a >= 0; --a) {
        if (static_cast<float>(a) * alpha >= 127.5f)
            threshold = a;
        else
            break;
    }
    cached_alpha = alpha;
    cached_threshold = threshold;
    return threshold;
}

// The masked texture of a cell, binarised for `threshold`.
SDL_Texture* MaskedTexture(SDL_Renderer* r, const ImageData& data, int frame, CellTextures& t,
                           int threshold) {
    if (t.masked && t.masked_threshold == threshold) return t.masked;
    const std::vector<uint32_t>& cell = data.cells[static_cast<size_t>(frame)];
    std::vector<uint32_t> binary(cell.size());
    const auto limit = static_cast<uint32_t>(threshold);
    std::transform(cell.begin(), cell.end(), binary.begin(),
                   [limit](uint32_t p) { return (p >> 24) >= limit ? (p | 0xFF000000u) : 0u; });
    if (t.masked) {
        SDL_RenderFlush(r);  // earlier draws of this texture must use its previous pixels
        SDL_UpdateTexture(t.masked, nullptr, binary.data(), data.cell_w * 4);
    } else {
        t.masked = MakeTexture(r, data.cell_w, data.cell_h, binary.data());
    }
    t.masked_threshold = threshold;
    return t.masked;
}

}  // namespace

namespace sdl_detail {

void ReleaseImageTextures() {
    Images().ForEach([](int, Image& image) { DestroyTextures(image); });
}

void FreeAllImages() {
    ReleaseImageTextures();
    Images().Clear();
}

void DrawImageCell(int handle, int frame, double x, double y, const DrawState& s) {
    SDL_Renderer* r = Renderer();
    Image* image = Images().Get(handle);
    if (!r || !image || frame < 0 || frame >= static_cast<int>(image->data.cells.size())) return;
    if (s.sx == 0.0f || s.sy == 0.0f) return;
    const ImageData& d = image->data;
    // Cell pixel u lands at x + (u - handle) * scale: a negative scale mirrors about the handle.
    // The edges are snapped to whole pixels: a screen pixel is covered when its centre lies
    // inside, whichever renderer SDL picked, and no image is smeared by a fractional offset.
    const double cw = d.cell_w, ch = d.cell_h;
    const double xa = x - d.handle_x * double{s.sx};
    const double xb = x + (cw - d.handle_x) * double{s.sx};
    const double ya = y - d.handle_y * double{s.sy};
    const double yb = y + (ch - d.handle_y) * double{s.sy};
    SDL_FRect dst;
    if (!SnapToPixels(xa, xb, ya, yb, dst)) return;
    if (image->textures.empty()) image->textures.resize(d.cells.size());
    CellTextures& t = image->textures[static_cast<size_t>(frame)];

    SDL_Texture* texture = nullptr;
    if (s.blend == kBlendMask) {
        const int threshold = MaskThreshold(s.alpha);
        if (threshold > 255) return;
        texture = MaskedTexture(r, d, frame, t, threshold);
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        if (!t.plain) {
            t.plain =
                MakeTexture(r, d.cell_w, d.cell_h, d.cells[static_cast<size_t>(frame)].data());
            t.plain_mode = SDL_ScaleModeNearest;
        }
        texture = t.plain;
        if (!texture) return;
        // Filtered when drawn scaled; one to one (mirrored or not) keeps its exact pixels.
        const SDL_ScaleMode mode = (std::fabs(s.sx) != 1.0f || std::fabs(s.sy) != 1.0f)
                                       ? SDL_ScaleModeLinear
                                       : SDL_ScaleModeNearest;
        if (mode != t.plain_mode) {
            SDL_RenderFlush(r);  // queued draws of this texture keep the mode they were made with
            SDL_SetTextureScaleMode(texture, mode);
            t.plain_mode = mode;
        }
        if (s.blend == kBlendSolid) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureAlphaMod(texture, 255);
        } else {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(texture, static_cast<uint8_t>(std::lround(s.alpha * 255.0f)));
        }
    }
    SDL_SetTextureColorMod(texture, s.r, s.g, s.b);

    const int flip = (s.sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (s.sy < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(r, texture, nullptr, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace sdl_detail

// --- Hooks of the shared image code -------------------------------------------------------------

bool backend::DecodePicture(const std::string& path, std::vector<uint32_t>& argb, int& w, int& h) {
    std::vector<uint8_t> bytes;
    return ReadPictureFile(HostPath(path), bytes) &&
           sdl_detail::DecodePngBytes(bytes.data(), bytes.size(), argb, w, h);
}

int backend::AddImage(ImageData data) {
    if (data.cells.empty()) return 0;
    Image image;
    image.data = std::move(data);
    return Images().Add(std::move(image));
}

ImageData* backend::FindImage(int image) {
    Image* i = Images().Get(image);
    return i ? &i->data : nullptr;
}

void FreeImage(int image) {
    Image* i = Images().Get(image);
    if (!i) return;
    if (sdl_detail::Renderer()) SDL_RenderFlush(sdl_detail::Renderer());
    DestroyTextures(*i);
    Images().Remove(image);
}

}  // namespace platform
