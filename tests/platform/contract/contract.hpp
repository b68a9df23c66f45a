// The fixture of the contract tests: a fresh backend and a private working directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "tests/platform/contract/backend.hpp"

namespace contract {

// Each test runs in a new empty working directory (paths in the contract are relative to it).
class Contract : public ::testing::Test {
  protected:
    void SetUp() override {
        old_cwd_ = std::filesystem::current_path();
        char pattern[] = "/tmp/glimmerfen-contract-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        BackendSetUp();
    }

    void TearDown() override {
        BackendTearDown();
        std::filesystem::current_path(old_cwd_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Writes raw bytes to a file in the working directory.
    static void WriteBytesFile(const std::string& name, const std::string& bytes);
    // Reads a file of the working directory as bytes.
    static std::string ReadBytesFile(const std::string& name);
    // Makes a one-cell image of w x h ARGB pixels through a pixel buffer.
    static int ImageOf(int w, int h, const std::vector<uint32_t>& argb);

  private:
    std::filesystem::path old_cwd_, dir_;
};

// Red, green and blue of an ARGB value.
inline int Red(uint32_t c) {
    return (c >> 16) & 0xFF;
}
inline int Green(uint32_t c) {
    return (c >> 8) & 0xFF;
}
inline int Blue(uint32_t c) {
    return c & 0xFF;
}

// True when two colours differ by at most `tolerance` in each component.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 1);

}  // namespace contract
