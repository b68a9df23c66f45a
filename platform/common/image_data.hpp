// Backend-independent picture handling: cutting strips into cells, the mask colour, PNG decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Largest picture or pixel buffer the platform accepts (each side, and in total), so a hostile
// file or request cannot make it allocate gigabytes.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;

// Largest picture file read (the game's are well below 1 MB).
constexpr size_t kMaxPictureFileBytes = 64u * 1024 * 1024;

// True when a w x h picture is non-empty and within the size caps above.
bool PictureSizeAllowed(int w, int h);

// What the start of a PNG file tells before anything is decoded.
enum class PngCheck {
    kOk,
    kNotPng,         // no PNG signature followed by a well-formed header chunk
    kTooLarge,       // the size the header declares is beyond the caps above
    kTooLittleData,  // the compressed image data cannot hold that many pixels
    kCutShort,       // a chunk runs past the end of the data, or no end chunk (IEND) follows
};
// Reads the PNG signature and header chunk, walks the chunks to the end chunk and adds up the
// compressed image data: a picture whose pixels would need more than deflate's largest ratio
// (1032 to 1) of that data cannot decode, and is refused before its pixels are allocated. A file
// cut short is refused too: SDL_image does not notice the end of its data and would read the
// same bytes as chunks forever. `w` and `h` give the declared size
// (clamped to int) when there is a header.
PngCheck CheckPng(const uint8_t* data, size_t size, int& w, int& h);

// Reads a whole picture file of at most kMaxPictureFileBytes; false when it cannot be read or is
// larger.
bool ReadPictureFile(const std::string& host_path, std::vector<uint8_t>& bytes);

// The CPU copy of an image: equal cells, each ARGB row by row, and the image's handle.
struct ImageData {
    int cell_w = 0, cell_h = 0;
    float handle_x = 0, handle_y = 0;
    std::vector<std::vector<uint32_t>> cells;  // ARGB per cell, row by row
};

// Cuts `count` cells of cell_w x cell_h from an ARGB picture, starting at cell `first`, cells
// numbered row by row, left to right, top to bottom. A picture holding fewer cells gives those it
// has; a cell size <= 0 or larger than the picture, a negative `first` or a `count` <= 0 give
// no cells.
ImageData CutCells(const std::vector<uint32_t>& argb, int width, int height, int cell_w, int cell_h,
                   int first, int count);

// The whole w x h picture as the one cell of an image, taking its pixels over (no copy). No cells
// when the picture is empty or `argb` does not hold w x h pixels.
ImageData WholePicture(std::vector<uint32_t>&& argb, int width, int height);

// Makes every pixel whose RGB equals mask_rgb (0xRRGGBB) fully transparent black (alpha 0 and
// colour 0), so that filtered drawing never bleeds the mask colour into its neighbours.
void ApplyMask(std::vector<uint32_t>& argb, uint32_t mask_rgb);

// Decodes a PNG file of any colour type and depth into 8-bit ARGB. Returns false (leaving the
// outputs empty/0) on any failure, including pictures beyond the size caps, which are refused
// from their header (CheckPng) before any pixel is decoded.
bool DecodePng(const std::string& host_path, std::vector<uint32_t>& argb, int& width, int& height);

// Decodes a PNG held in memory (`size` bytes at `data`) as DecodePng does a file; false (outputs
// empty/0) on any failure.
bool DecodePngMemory(const uint8_t* data, size_t size, std::vector<uint32_t>& argb, int& width,
                     int& height);

// Writes a w x h ARGB picture (row by row) as an 8-bit RGBA PNG; false on failure.
bool EncodePng(const std::string& host_path, int w, int h, const std::vector<uint32_t>& argb);

}  // namespace platform
