// Decoding the game's pictures with SDL_image, apart from the rest of the backend so that the
// PNG fuzz target can run the decoder the game really uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::sdl_detail {

// Decodes a PNG held in memory into 8-bit ARGB with SDL_image. The header is checked first
// (CheckPng): a picture beyond the size caps, or one whose data cannot hold its pixels, is
// refused before SDL_image allocates anything for it. Only PNG is decoded. False (outputs
// empty/0) on any failure.
bool DecodePngBytes(const uint8_t* data, size_t size, std::vector<uint32_t>& argb, int& w, int& h);

}  // namespace platform::sdl_detail
