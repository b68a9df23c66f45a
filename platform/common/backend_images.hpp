// What the shared image code (platform/common/images.cpp) needs from a backend. Each backend
// compiles images.cpp into its own library and defines these functions; nothing else includes
// this header.
//
// images.cpp implements, for both backends, LoadImage, LoadAnimImage, LoadImageFromPixmap and the
// image queries (ImageWidth, ImageHeight, ImageFrames, SetImageHandle, MidHandleImage,
// GetImageHandle, ReadImagePixel). A backend keeps FreeImage and the drawing of images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/image_data.hpp"

namespace platform::backend {

// Decodes the picture file at game path `path` into ARGB pixels, row by row, and its size.
// False when it cannot be read (prints nothing: the caller reports the failure). Also called on
// a worker thread (PreloadImage) while the game goes on: it must touch no shared state.
bool DecodePicture(const std::string& path, std::vector<uint32_t>& argb, int& w, int& h);

// Stores a new image (at least one cell) and returns its handle; 0 when it cannot be stored.
int AddImage(ImageData data);

// The CPU copy of an image, or nullptr for 0 and unknown handles. The pointer stays valid until
// the image is freed.
ImageData* FindImage(int image);

}  // namespace platform::backend
