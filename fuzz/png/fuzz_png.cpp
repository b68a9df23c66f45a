// libFuzzer target: the PNG decoders on arbitrary bytes. The SDL backend's (SDL_image, which the
// game uses) and the headless backend's (libpng, from memory and, for pictures that decode, from
// a file too, which must give the same picture) must both refuse what the header check refuses,
// and give pictures of the declared size within the caps; then the picture is cut into cells and
// masked, as image loading does.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/args.hpp"
#include "fuzz/support/check.hpp"
#include "fuzz/support/input_file.hpp"
#include "platform/common/image_data.hpp"
#include "platform/sdl/picture_decode.hpp"

namespace {

using fuzz_support::Check;

bool DecodeThroughFile(const uint8_t* data, size_t size, std::vector<uint32_t>& argb, int& w,
                       int& h) {
    const std::string& path = fuzz_support::InputFilePath("fuzz_png");
    return fuzz_support::WriteInputFile(path, data, size) && platform::DecodePng(path, argb, w, h);
}

// The SDL backend's decoder: refuses what the header check refuses, else gives the declared size.
void FuzzSdlDecoder(const uint8_t* data, size_t size, platform::PngCheck check, int declared_w,
                    int declared_h) {
    std::vector<uint32_t> argb;
    int w = -1, h = -1;
    if (!platform::sdl_detail::DecodePngBytes(data, size, argb, w, h)) {
        Check(argb.empty() && w == 0 && h == 0, "SDL: a refused picture left outputs behind");
        return;
    }
    Check(check == platform::PngCheck::kOk, "SDL: a picture the header check refuses decoded");
    Check(w == declared_w && h == declared_h, "SDL: the picture differs from its declared size");
    Check(platform::PictureSizeAllowed(w, h), "SDL: a decoded picture is beyond the size caps");
    Check(argb.size() == static_cast<size_t>(w) * h, "SDL: pixel count differs from the size");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::AbsolutePaths(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int declared_w = 0, declared_h = 0;
    const platform::PngCheck check = platform::CheckPng(data, size, declared_w, declared_h);
    FuzzSdlDecoder(data, size, check, declared_w, declared_h);

    std::vector<uint32_t> argb;
    int w = -1, h = -1;
    if (!platform::DecodePngMemory(data, size, argb, w, h)) {
        Check(argb.empty() && w == 0 && h == 0, "a refused picture left outputs behind");
        return 0;
    }
    Check(check == platform::PngCheck::kOk && w == declared_w && h == declared_h,
          "a picture decoded that its header check refuses, or of another size");
    Check(platform::PictureSizeAllowed(w, h), "a decoded picture is beyond the size caps");
    Check(argb.size() == static_cast<size_t>(w) * h, "pixel count differs from the size");

    std::vector<uint32_t> from_file;
    int fw = 0, fh = 0;
    const bool file_ok = DecodeThroughFile(data, size, from_file, fw, fh);
    Check(file_ok && fw == w && fh == h && from_file == argb,
          "decoding from a file and from memory differ");

    // Cell sizes from the picture's first pixel, so the fuzzer can steer them.
    const int cw = 1 + static_cast<int>(argb[0] & 0xFF) % w;
    const int ch = 1 + static_cast<int>((argb[0] >> 8) & 0xFF) % h;
    const platform::ImageData cells = platform::CutCells(argb, w, h, cw, ch, 0, 1 << 20);
    Check(cells.cells.size() == static_cast<size_t>(w / cw) * static_cast<size_t>(h / ch),
          "a picture was cut into the wrong number of cells");
    for (const auto& cell : cells.cells)
        Check(cell.size() == static_cast<size_t>(cw) * ch, "a cell has the wrong size");
    platform::ApplyMask(argb, 0xFF00FF);
    for (uint32_t p : argb)
        Check((p & 0xFFFFFFu) != 0xFF00FFu, "the mask colour survived masking");
    return 0;
}
