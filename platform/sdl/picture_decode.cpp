/*
 * Turns a PNG held in memory into row-major ARGB8888 pixels. CheckPng reads the declared size from
 * the header first. SDL_image then decodes from a read-only memory stream. SDL converts the result
 * to ARGB8888, and the rows are copied out without their pitch padding.
 */
#include "platform/sdl/picture_decode.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/common/image_data.hpp"

namespace platform::sdl_detail {

bool DecodePngBytes(const uint8_t* data, size_t size, std::vector<uint32_t>& argb, int& w, int& h) {
    argb.clear();
    w = h = 0;
    int declared_w = 0, declared_h = 0;
    // SDL_RWFromConstMem takes an int size, so larger buffers are refused rather than truncated.
    if (CheckPng(data, size, declared_w, declared_h) != PngCheck::kOk || size > INT32_MAX)
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return false;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return false;
    // The decoded size must match the header's declared size.
    bool ok = surface->w == declared_w && surface->h == declared_h &&
              PictureSizeAllowed(surface->w, surface->h) && SDL_LockSurface(surface) == 0;
    if (ok) {
        argb.resize(static_cast<size_t>(surface->w) * surface->h);
        const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y) {
            // Rows lie pitch bytes apart, which can exceed w*4, so only w pixels of each row are
            // copied.
            const auto* row =
                reinterpret_cast<const uint32_t*>(bytes + static_cast<size_t>(y) * surface->pitch);
            std::copy(row, row + surface->w,
                      argb.begin() + static_cast<std::ptrdiff_t>(y) * surface->w);
        }
        SDL_UnlockSurface(surface);
        // w and h are set only on success, so a failure leaves the outputs empty and 0.
        w = surface->w;
        h = surface->h;
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform::sdl_detail
