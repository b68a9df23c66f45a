// Writing small PNG fixtures from tests (link the `test_support` target).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/image_data.hpp"

namespace test_support {

// Writes a w x h picture of ARGB pixels (row by row) as an 8-bit RGBA PNG; false on failure.
inline bool WritePng(const std::string& path, int w, int h, const std::vector<uint32_t>& argb) {
    return platform::EncodePng(path, w, h, argb);
}

}  // namespace test_support

namespace test_support {

// A tiny PNG whose header declares w x h pixels (8-bit RGBA) over a few bytes of image data: the
// size of a hostile file that would make a decoder allocate the whole declared picture.
inline std::vector<uint8_t> PngDeclaring(uint32_t w, uint32_t h) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto u32 = [&out](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(static_cast<uint8_t>(v >> s));
    };
    auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
        u32(static_cast<uint32_t>(body.size()));
        const size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), body.begin(), body.end());
        uint32_t crc = 0xFFFFFFFFu;  // CRC-32 of type and body
        for (size_t i = start; i < out.size(); ++i) {
            crc ^= out[i];
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        u32(~crc);
    };
    std::vector<uint8_t> ihdr;
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            ihdr.push_back(static_cast<uint8_t>(v >> s));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", ihdr);
    // zlib stream of eight zero bytes (one filter byte and a black pixel's worth).
    chunk("IDAT", {0x78, 0xDA, 0x63, 0x60, 0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x01});
    chunk("IEND", {});
    return out;
}

}  // namespace test_support
