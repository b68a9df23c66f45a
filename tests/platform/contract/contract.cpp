/*
 * Helpers shared by the contract tests: raw byte file round trips in the working directory, images
 * built from ARGB values through a pixel buffer, and a colour comparison with a tolerance.
 * Filtering and rounding can make a drawn pixel differ slightly between backends, which is why
 * Near exists.
 */
#include "tests/platform/contract/contract.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace contract {

void Contract::WriteBytesFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Contract::ReadBytesFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Contract::ImageOf(int w, int h, const std::vector<uint32_t>& argb) {
    // Pixels are written one at a time, row-major: argb must hold at least w * h values, and the
    // value at index y * w + x goes to (x, y).
    const int pixmap = platform::CreatePixmap(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            platform::WritePixel(pixmap, x, y, argb[y * w + x]);
    }
    const int image = platform::LoadImageFromPixmap(pixmap);
    // The pixel buffer is released as soon as the image exists; the drawing tests go on drawing
    // and reading the returned image, so it does not depend on the buffer.
    platform::FreePixmap(pixmap);
    return image;
}

::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance) {
    // Alpha is not compared. With the default tolerance of 1, 0xFF646400 against 0xFF656401
    // passes, while 0xFF646400 against 0xFF666400 fails on red.
    if (std::abs(Red(actual) - Red(expected)) <= tolerance &&
        std::abs(Green(actual) - Green(expected)) <= tolerance &&
        std::abs(Blue(actual) - Blue(expected)) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    char text[64];
    // Eight hex digits, the text and two more eight-digit numbers fit well inside 64 characters.
    std::snprintf(text, sizeof text, "%08X, expected %08X", actual, expected);
    return ::testing::AssertionFailure() << text;
}

}  // namespace contract
