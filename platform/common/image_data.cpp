#include "platform/common/image_data.hpp"

#include <png.h>

#include <algorithm>

namespace platform {

bool PictureSizeAllowed(int w, int h) {
    return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide &&
           static_cast<long long>(w) * h <= kMaxPicturePixels;
}

ImageData CutCells(const std::vector<uint32_t>& argb, int width, int height, int cell_w, int cell_h,
                   int first, int count) {
    ImageData out;
    if (cell_w <= 0 || cell_h <= 0 || cell_w > width || cell_h > height || first < 0 ||
        count <= 0 || argb.size() < static_cast<size_t>(width) * height) {
        return out;
    }
    out.cell_w = cell_w;
    out.cell_h = cell_h;
    const int across = width / cell_w;
    const long long total = static_cast<long long>(across) * (height / cell_h);
    const long long end = std::min<long long>(total, static_cast<long long>(first) + count);
    for (long long n = first; n < end; ++n) {
        const int x0 = static_cast<int>(n % across) * cell_w;
        const int y0 = static_cast<int>(n / across) * cell_h;
        std::vector<uint32_t> cell(static_cast<size_t>(cell_w) * cell_h);
        for (int y = 0; y < cell_h; ++y) {
            const uint32_t* row = &argb[static_cast<size_t>(y0 + y) * width + x0];
            std::copy(row, row + cell_w, cell.begin() + static_cast<size_t>(y) * cell_w);
        }
        out.cells.push_back(std::move(cell));
    }
    return out;
}

void ApplyMask(std::vector<uint32_t>& argb, uint32_t mask_rgb) {
    mask_rgb &= 0xFFFFFFu;
    for (uint32_t& p : argb) {
        if ((p & 0xFFFFFFu) == mask_rgb) p = 0;
    }
}

namespace {

// Finishes a decode that png_image_begin_read_* has started: checks the size caps, converts to
// 8-bit RGBA and packs ARGB. Frees the image's reader in every case.
bool FinishPngDecode(png_image& image, std::vector<uint32_t>& argb, int& width, int& height) {
    if (image.width > static_cast<png_uint_32>(kMaxPictureSide) ||
        image.height > static_cast<png_uint_32>(kMaxPictureSide) ||
        !PictureSizeAllowed(static_cast<int>(image.width), static_cast<int>(image.height))) {
        png_image_free(&image);
        return false;
    }
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    argb.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        argb[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    width = w;
    height = h;
    return true;
}

}  // namespace

// libpng's simplified reader reports every error through its return value (no longjmp reaches
// this code), and converts any colour type and bit depth to 8-bit RGBA.
bool DecodePng(const std::string& host_path, std::vector<uint32_t>& argb, int& width, int& height) {
    argb.clear();
    width = height = 0;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, host_path.c_str())) return false;
    return FinishPngDecode(image, argb, width, height);
}

bool DecodePngMemory(const uint8_t* data, size_t size, std::vector<uint32_t>& argb, int& width,
                     int& height) {
    argb.clear();
    width = height = 0;
    if (data == nullptr || size == 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    return FinishPngDecode(image, argb, width, height);
}

bool EncodePng(const std::string& host_path, int w, int h, const std::vector<uint32_t>& argb) {
    if (!PictureSizeAllowed(w, h) || argb.size() != static_cast<size_t>(w) * h) return false;
    std::vector<uint8_t> rgba(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        rgba[i * 4 + 0] = static_cast<uint8_t>(argb[i] >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(argb[i] >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(argb[i]);
        rgba[i * 4 + 3] = static_cast<uint8_t>(argb[i] >> 24);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    const bool ok =
        png_image_write_to_file(&image, host_path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

}  // namespace platform
