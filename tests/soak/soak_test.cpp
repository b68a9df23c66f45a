// A short soak of the whole game under random play, and resident memory over repeated play.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/soak/soak.hpp"

namespace {

namespace fs = std::filesystem;

std::string Content() {
    const char* root = std::getenv("GLIMMERFEN_SOURCE_DIR");
    return (fs::path(root ? root : ".") / "content").string();
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Every level with a map, one and two players, easy and normal, from a fixed seed: 64 sessions
// of 600 frames, split into four shares that CTest runs side by side (the sanitizer build plays
// them several times slower); the sanitizer build reports any fault as it happens.
constexpr int64_t kSoakShares = 4;

class SoakShare : public testing::TestWithParam<int64_t> {};

TEST_P(SoakShare, ShortRunPlaysEveryLevelThroughTheMenus) {
    const std::vector<int> levels = soak::LevelsWithMaps(Content());
    ASSERT_FALSE(levels.empty()) << "no level maps in content/";
    soak::Options options;
    options.content = Content();
    options.seed = 20261214;
    options.session_frames = 600;
    options.shares = kSoakShares;
    options.share = GetParam();
    const int64_t all_sessions = static_cast<int64_t>(levels.size()) * 4;
    const int64_t sessions = (all_sessions - options.share + kSoakShares - 1) / kSoakShares;
    soak::Figures figures;
    std::ostringstream out, err;
    ASSERT_TRUE(soak::Run(options, figures, out, err)) << err.str();
    std::cout << out.str();
    EXPECT_EQ(figures.sessions, sessions);
    EXPECT_EQ(figures.stalls, 0) << out.str();
    // Every session steers to its own level before playing at random.
    EXPECT_GE(figures.levels_entered, sessions);
    EXPECT_GE(figures.frames, sessions * options.session_frames * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakShare, testing::Range<int64_t>(0, kSoakShares));

// The same seed plays the same soak.
TEST(Soak, SameSeedSameFigures) {
    const std::vector<int> levels = soak::LevelsWithMaps(Content());
    ASSERT_FALSE(levels.empty()) << "no level maps in content/";
    soak::Options options;
    options.content = Content();
    options.seed = 7;
    options.session_frames = 400;
    options.only = 3;
    soak::Figures a, b;
    std::ostringstream out, err;
    ASSERT_TRUE(soak::Run(options, a, out, err)) << err.str();
    ASSERT_TRUE(soak::Run(options, b, out, err)) << err.str();
    EXPECT_EQ(a.sessions, 1);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.levels_entered, b.levels_entered);
    EXPECT_EQ(a.quits, b.quits);
}

// Playing every level several times in one game keeps resident memory flat: backdrops, maps and
// sounds of a level are released when the next one loads.
TEST(Soak, MemoryStaysFlatOverRepeatedLevels) {
    if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer holds freed memory back";
    const std::vector<int> levels = soak::LevelsWithMaps(Content());
    ASSERT_FALSE(levels.empty()) << "no level maps in content/";
    constexpr int kPasses = 5;
    soak::Tour tour;
    std::ostringstream err;
    ASSERT_TRUE(soak::PlayLevelsInTurn(Content(), levels, kPasses, tour, err)) << err.str();
    EXPECT_EQ(tour.levels_entered, 1 + kPasses * static_cast<int64_t>(levels.size()));
    ASSERT_EQ(tour.resident_kb.size(), static_cast<size_t>(kPasses));
    std::cout << "resident memory after each pass (KiB):";
    for (int64_t kb : tour.resident_kb)
        std::cout << " " << kb;
    std::cout << "\n";
    constexpr int64_t kMarginKb = 4096;
    EXPECT_LE(tour.resident_kb.back(), tour.resident_kb.front() + kMarginKb)
        << "resident memory after the first pass " << tour.resident_kb.front()
        << " KiB, after the last " << tour.resident_kb.back() << " KiB";
}

}  // namespace
