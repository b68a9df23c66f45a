// Pictures on the SDL backend: a tiny file that declares a huge picture is refused from its
// header, before SDL_image allocates the picture.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/common.hpp"
#include "platform/common/image_data.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/picture_decode.hpp"
#include "tests/platform_sdl/sdl_test_env.hpp"
#include "tests/support/png_write.hpp"

namespace {

TEST(SdlImages, AHugeDeclaredPictureIsRefusedWithoutAllocatingIt) {
    sdl_test::UseTestDrivers();
    // 12000 x 12000 (beyond the caps) and 8000 x 8000 (within them, but over 8 bytes of data):
    // decoding either whole would take hundreds of megabytes.
    for (const auto& [w, h] : {std::pair{12000u, 12000u}, std::pair{8000u, 8000u}}) {
        const std::string path =
            sdl_test::WriteTempFile("declared", "png", test_support::PngDeclaring(w, h));
        // In a child process, so that its peak memory is the load's alone.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::vector<std::string> printed;
            platform::RecordPrintedLines(&printed);
            const long before = sdl_test::PeakKiB();
            const int image = platform::LoadImage(path);
            const long grown = sdl_test::PeakKiB() - before;
            std::fprintf(stderr, "%u x %u: peak memory grew by %ld KiB\n", w, h, grown);
            const bool ok = image == 0 && printed.size() == 1 &&
                            printed[0] == "Cannot load image: " + path && grown < 64 * 1024;
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << w << " x " << h;
        std::filesystem::remove(path);
    }
}

// A palette picture whose transparency chunk claims more bytes than the file holds: SDL_image
// does not notice the end of the data and reads the same bytes as chunks forever.
TEST(SdlImages, APictureCutShortIsRefusedAndDoesNotHang) {
    const std::vector<uint8_t> bytes = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x04, 0x02, 0x03, 0x00, 0x00, 0x00, 0x3b,
        0x5d, 0x1d, 0xd3, 0x00, 0x00, 0x00, 0x0c, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0xff, 0x00,
        0x80, 0x00, 0x0a, 0x14, 0x1e, 0xc8, 0xc8, 0x00, 0xa9, 0x2e, 0xbc, 0x0b, 0x72, 0x00, 0x00,
        0x01, 0x74, 0x52, 0x4e, 0x53, 0x00, 0x40, 0xe6, 0xd8, 0x66, 0x00, 0x00, 0x00, 0x14, 0x49,
        0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x90, 0x66, 0x60, 0xc8, 0x71, 0x60, 0xd8, 0xd8, 0xc0,
        0x70, 0xec, 0x00, 0x00, 0x0e, 0x16, 0x03, 0x7f, 0x94, 0x49, 0x95, 0xd5, 0x00, 0x00, 0x00,
        0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    EXPECT_FALSE(platform::sdl_detail::DecodePngBytes(bytes.data(), bytes.size(), argb, w, h));
    EXPECT_TRUE(argb.empty());
}

TEST(SdlImages, DecodesWhatItsHeaderPromises) {
    const std::vector<uint32_t> px{0xFF102030, 0xFF00FF00, 0x80406080, 0xFFFFFFFF, 0, 0xFF0000FF};
    const std::string path =
        (std::filesystem::temp_directory_path() / ("small_" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(test_support::WritePng(path, 3, 2, px));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadPictureFile(path, bytes));
    std::filesystem::remove(path);
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    ASSERT_TRUE(platform::sdl_detail::DecodePngBytes(bytes.data(), bytes.size(), argb, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(argb[0], px[0]);
    EXPECT_EQ(argb[5], px[5]);
    EXPECT_EQ(argb[2] >> 24, 0x80u);
    // Cut short: refused, outputs empty.
    EXPECT_FALSE(platform::sdl_detail::DecodePngBytes(bytes.data(), 30, argb, w, h));
    EXPECT_TRUE(argb.empty());
    EXPECT_EQ(w, 0);
}

}  // namespace
