/*
 * Helpers and the fixture base shared by the game's test suites. GameTest::SetUp resets the
 * headless backend and the game's globals, then moves the process into a fresh temporary
 * directory. Relative paths in WriteText, ReadText and WriteSolidPng therefore land there, and
 * TearDown restores the previous directory before deleting it. Fixture files are found through
 * SourceDir instead, which does not depend on that working directory.
 */
#include "game_test_support.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/png_write.hpp"

namespace game_test {

namespace fs = std::filesystem;

fs::path SourceDir() {
    const char* dir = std::getenv("GLIMMERFEN_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

fs::path Fixture(const std::string& name) {
    return SourceDir() / "tests/game/fixtures" / name;
}

void WriteText(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // Binary mode keeps bytes such as "\r\n" exactly as given, which the data-file grammar tests
    // depend on.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteSolidPng(const fs::path& path, int w, int h, uint32_t argb) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // As a void function, a failed ASSERT here ends only this helper; the calling test goes on.
    ASSERT_TRUE(test_support::WritePng(path.string(), w, h,
                                       std::vector<uint32_t>(static_cast<size_t>(w * h), argb)));
}

int PrintedLinesContaining(const std::string& text) {
    int n = 0;
    for (const std::string& line : platform::headless::PrintedLines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

void GameTest::SetUp() {
    platform::headless::Reset();
    game::ResetGameState();
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "glimmerfen-game-XXXXXX").string();
    // mkdtemp replaces the XXXXXX with a unique suffix and creates the directory, so parallel or
    // repeated runs never share files.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
}

void GameTest::TearDown() {
    // The old directory is restored first so that the temporary one is not the current directory
    // while it is removed. The error_code overload reports a failed removal there instead of
    // throwing.
    fs::current_path(previous_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
    game::ResetGameState();
    platform::headless::Reset();
}

}  // namespace game_test
