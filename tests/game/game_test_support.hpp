// Shared set-up for the game's suites: a fresh headless backend, the game's globals at their
// starting values and a temporary working directory for the files a test writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/reset.hpp"
#include "platform/headless/headless.hpp"

namespace game_test {

// Root of the source tree (set by the test runner), or the current directory.
std::filesystem::path SourceDir();
// A file of tests/game/fixtures.
std::filesystem::path Fixture(const std::string& name);

// Writes bytes to a file under the working directory (parent folders are created).
void WriteText(const std::filesystem::path& path, const std::string& bytes);
// The bytes of a file; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);
// Writes a w x h PNG filled with one ARGB colour.
void WriteSolidPng(const std::filesystem::path& path, int w, int h, uint32_t argb);
// Lines printed through the platform that contain `text`.
int PrintedLinesContaining(const std::string& text);

// Each test runs in its own empty working directory with the backend and the globals reset.
class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path dir_;

  private:
    std::filesystem::path previous_;
};

}  // namespace game_test
