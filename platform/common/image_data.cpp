#include "platform/common/image_data.hpp"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <utility>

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

ImageData WholePicture(std::vector<uint32_t>&& argb, int width, int height) {
    ImageData out;
    if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * height) return out;
    out.cell_w = width;
    out.cell_h = height;
    out.cells.push_back(std::move(argb));
    return out;
}

void ApplyMask(std::vector<uint32_t>& argb, uint32_t mask_rgb) {
    mask_rgb &= 0xFFFFFFu;
    for (uint32_t& p : argb) {
        if ((p & 0xFFFFFFu) == mask_rgb) p = 0;
    }
}

namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

PngCheck CheckPng(const uint8_t* data, size_t size, int& w, int& h) {
    w = h = 0;
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the header chunk: length 13, "IHDR", width, height, depth, colour type...
    if (data == nullptr || size < 8 + 8 + 13 || std::memcmp(data, kSignature, 8) != 0 ||
        BigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        return PngCheck::kNotPng;
    }
    const uint32_t width = BigEndian32(data + 16), height = BigEndian32(data + 20);
    w = static_cast<int>(std::min<uint32_t>(width, INT32_MAX));
    h = static_cast<int>(std::min<uint32_t>(height, INT32_MAX));
    if (!PictureSizeAllowed(w, h)) return PngCheck::kTooLarge;
    const int depth = data[24], colour_type = data[25];
    int channels = 0;
    switch (colour_type) {
        case 0:
            channels = 1;
            break;  // grey
        case 2:
            channels = 3;
            break;  // RGB
        case 3:
            channels = 1;
            break;  // palette
        case 4:
            channels = 2;
            break;  // grey and alpha
        case 6:
            channels = 4;
            break;  // RGBA
        default:
            return PngCheck::kNotPng;
    }
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16)
        return PngCheck::kNotPng;
    // Every chunk (length, type, body and CRC) must lie within the data, up to the end chunk;
    // the image data chunks' bodies are added up.
    uint64_t compressed = 0;
    for (size_t at = 8;;) {
        if (size - at < 12) return PngCheck::kCutShort;
        const uint64_t length = BigEndian32(data + at);
        if (length > size - at - 12) return PngCheck::kCutShort;
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) compressed += length;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
        at += 12 + static_cast<size_t>(length);
    }
    // The filtered rows hold at least every pixel's bits; deflate packs at most 1032 bytes into
    // one (runs of 258 bytes coded in two bits), plus a few bytes of stream framing.
    const uint64_t pixel_bytes = uint64_t{width} * height * (uint64_t(channels) * depth) / 8;
    if (pixel_bytes > compressed * 1032 + 1024) return PngCheck::kTooLittleData;
    return PngCheck::kOk;
}

bool ReadPictureFile(const std::string& host_path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::FILE* f = std::fopen(host_path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> buffer(1 << 16);
    bool ok = true;
    for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;) {
        if (bytes.size() + got > kMaxPictureFileBytes) {
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<long>(got));
    }
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    if (!ok) bytes.clear();
    return ok;
}

namespace {

// Finishes a decode that png_image_begin_read_* has started: checks the size caps and decodes
// straight into the ARGB pixels (one 32-bit value per pixel: bytes B, G, R, A in memory on a
// little-endian machine, A, R, G, B on a big-endian one), any colour type and depth converted to
// 8 bits per channel. Frees the image's reader in every case.
bool FinishPngDecode(png_image& image, std::vector<uint32_t>& argb, int& width, int& height) {
    if (image.width > static_cast<png_uint_32>(kMaxPictureSide) ||
        image.height > static_cast<png_uint_32>(kMaxPictureSide) ||
        !PictureSizeAllowed(static_cast<int>(image.width), static_cast<int>(image.height))) {
        png_image_free(&image);
        return false;
    }
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    argb.resize(static_cast<size_t>(w) * h);
    if (!png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr)) {
        png_image_free(&image);
        argb.clear();
        return false;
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
    std::vector<uint8_t> bytes;
    if (!ReadPictureFile(host_path, bytes)) return false;
    return DecodePngMemory(bytes.data(), bytes.size(), argb, width, height);
}

bool DecodePngMemory(const uint8_t* data, size_t size, std::vector<uint32_t>& argb, int& width,
                     int& height) {
    argb.clear();
    width = height = 0;
    int declared_w = 0, declared_h = 0;
    if (CheckPng(data, size, declared_w, declared_h) != PngCheck::kOk) return false;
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
