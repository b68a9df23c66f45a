// Loading images and reading their properties, the same for every backend over the hooks of
// backend_images.hpp (the backend decodes pictures, stores images and draws them).
#include <string>
#include <utility>
#include <vector>

#include "platform/common/backend_images.hpp"
#include "platform/common/drawing_state.hpp"
#include "platform/common/image_data.hpp"
#include "platform/common/pixmaps.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace {

// Reads a picture and turns its mask-coloured pixels transparent; on failure prints one line
// naming the file and gives false.
bool LoadPicture(const std::string& path, std::vector<uint32_t>& argb, int& w, int& h) {
    if (!backend::DecodePicture(path, argb, w, h)) {
        Print("Cannot load image: " + path);
        return false;
    }
    if (Drawing().mask) ApplyMask(argb, *Drawing().mask);
    return true;
}

}  // namespace

int LoadImage(const std::string& path) {
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    if (!LoadPicture(path, argb, w, h)) return 0;
    return backend::AddImage(WholePicture(std::move(argb), w, h));
}

int LoadAnimImage(const std::string& path, int w, int h, int first, int count) {
    std::vector<uint32_t> argb;
    int pw = 0, ph = 0;
    if (!LoadPicture(path, argb, pw, ph)) return 0;
    ImageData data = CutCells(argb, pw, ph, w, h, first, count);
    if (data.cells.empty()) {
        Print("Cannot cut image into cells: " + path);
        return 0;
    }
    return backend::AddImage(std::move(data));
}

int LoadImageFromPixmap(int pixmap) {
    int w = 0, h = 0;
    const std::vector<uint32_t>* pixels = PixmapPixels(pixmap, w, h);
    if (!pixels) return 0;
    return backend::AddImage(CutCells(*pixels, w, h, w, h, 0, 1));
}

int ImageWidth(int image) {
    const ImageData* img = backend::FindImage(image);
    return img ? img->cell_w : 0;
}

int ImageHeight(int image) {
    const ImageData* img = backend::FindImage(image);
    return img ? img->cell_h : 0;
}

int ImageFrames(int image) {
    const ImageData* img = backend::FindImage(image);
    return img ? static_cast<int>(img->cells.size()) : 0;
}

void SetImageHandle(int image, float x, float y) {
    if (ImageData* img = backend::FindImage(image)) {
        img->handle_x = x;
        img->handle_y = y;
    }
}

void MidHandleImage(int image) {
    if (ImageData* img = backend::FindImage(image)) {
        img->handle_x = static_cast<float>(img->cell_w) * 0.5f;
        img->handle_y = static_cast<float>(img->cell_h) * 0.5f;
    }
}

void GetImageHandle(int image, float& x, float& y) {
    const ImageData* img = backend::FindImage(image);
    x = img ? img->handle_x : 0.0f;
    y = img ? img->handle_y : 0.0f;
}

uint32_t ReadImagePixel(int image, int frame, int x, int y) {
    const ImageData* img = backend::FindImage(image);
    if (!img || frame < 0 || frame >= static_cast<int>(img->cells.size()) || x < 0 || y < 0 ||
        x >= img->cell_w || y >= img->cell_h) {
        return 0;
    }
    return img->cells[static_cast<size_t>(frame)][static_cast<size_t>(y) * img->cell_w + x];
}

}  // namespace platform
