// What platform_common provides besides the contract functions it implements.
//
// platform_common implements, for both backends, these contract functions of platform.hpp:
// Print; the whole Files and streams section; the Text section; SeedRnd, Rand, Rnd; and the pixel
// buffers (CreatePixmap, FreePixmap, PixmapWidth, PixmapHeight, WritePixel, ReadPixel).
// drawing_state.cpp and images.cpp, compiled into each backend over that backend's hooks
// (drawing_state.hpp, backend_images.hpp), keep the drawing state (SetColor to SetMaskColor, and
// SetClearColor), load images and answer the image queries. A backend implements everything else.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Closes every open file and frees every pixel buffer (for a backend's Shutdown).
void ReleaseCommonObjects();

// ReleaseCommonObjects, then reseeds the random source with its start seed (for a backend's full
// reset).
void ResetCommonState();

// From now on, Print also appends every line to `into` (nullptr: to nothing, the default). For
// tests: the game itself keeps no record of what it printed.
void RecordPrintedLines(std::vector<std::string>* into);

}  // namespace platform
