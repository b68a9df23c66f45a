// Internal access to the pixel buffers for the backends (making an image from a buffer).
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The ARGB pixels of a pixel buffer (row by row) and its size, or nullptr for an unknown handle.
const std::vector<uint32_t>* PixmapPixels(int pixmap, int& w, int& h);

}  // namespace platform
