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
