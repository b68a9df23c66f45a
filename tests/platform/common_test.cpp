// Tests of the code both backends share: the handle table, cutting strips, the mask colour and
// PNG decoding.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/handles.hpp"
#include "platform/common/image_data.hpp"
#include "tests/support/png_write.hpp"

namespace {

using platform::HandleTable;

std::string TempPath(const std::string& name) {
    // Every test writes its pictures into one shared folder under the system temporary directory.
    // The folder is created on demand and reused, and files are overwritten in place.
    const auto dir = std::filesystem::temp_directory_path() / "glimmerfen_common_test";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Handles are counted up from 1, so 0 and negative numbers never name an entry. Removing an entry
// leaves a gap that later Adds skip: after removing 1, the next handle is still 3. Only Clear
// restarts the count at 1.
TEST(HandleTable, HandlesStartAtOneAndAreNotReusedUntilClear) {
    HandleTable<std::string> table;
    const int a = table.Add("a");
    const int b = table.Add("b");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    table.Remove(a);
    EXPECT_EQ(table.Get(a), nullptr);
    EXPECT_EQ(table.Add("c"), 3);
    EXPECT_EQ(table.Get(0), nullptr);
    EXPECT_EQ(table.Get(-5), nullptr);
    ASSERT_NE(table.Get(b), nullptr);
    EXPECT_EQ(*table.Get(b), "b");
    std::vector<int> seen;
    // ForEach visits the live entries in handle order and skips the removed handle 1.
    table.ForEach([&](int h, std::string&) { seen.push_back(h); });
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    table.Clear();
    EXPECT_EQ(table.Get(b), nullptr);
    EXPECT_EQ(table.Add("d"), 1);
}

// A 3 x 2 picture whose pixel values are their index, cut in 1 x 1 or bigger cells.
TEST(CutCells, CutsRowByRowAndGivesWhatThePictureHas) {
    const std::vector<uint32_t> pic{0, 1, 2, 3, 4, 5};
    struct Case {
        int cw, ch, first, count;
        std::vector<std::vector<uint32_t>> cells;
    };
    // Cells run row by row. With 2 x 1 cells in the 3-wide picture, each row holds 3 / 2 = 1 cell,
    // so two rows give cell 0 = {0, 1} and cell 1 = {3, 4}. Any size or start outside the picture
    // gives no cells rather than an error, as does a count of 0.
    const Case cases[] = {
        {1, 1, 0, 6, {{0}, {1}, {2}, {3}, {4}, {5}}},
        {1, 1, 2, 2, {{2}, {3}}},        // row by row: cell 3 starts the second row
        {1, 1, 4, 10, {{4}, {5}}},       // fewer cells than asked: what there is
        {2, 1, 0, 4, {{0, 1}, {3, 4}}},  // the odd column left over is not a cell
        {3, 2, 0, 1, {{0, 1, 2, 3, 4, 5}}},
        {1, 1, 6, 1, {}},  // first beyond the last cell
        {4, 1, 0, 1, {}},  // wider than the picture
        {1, 3, 0, 1, {}},  // taller than the picture
        {0, 1, 0, 1, {}},
        {1, -1, 0, 1, {}},
        {1, 1, -1, 2, {}},
        {1, 1, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const platform::ImageData d = platform::CutCells(pic, 3, 2, c.cw, c.ch, c.first, c.count);
        EXPECT_EQ(d.cells, c.cells) << c.cw << "x" << c.ch << " from " << c.first;
        // Cut cells start with their handle at the top-left corner.
        EXPECT_EQ(d.handle_x, 0.0f);
    }
}

TEST(ApplyMask, MaskColourBecomesTransparentBlackWhateverItsAlpha) {
    std::vector<uint32_t> px{0xFFFF00FF, 0x80FF00FF, 0xFFFF00FE, 0x00000000, 0xFF123456};
    // Only the red, green and blue bytes are compared with the mask colour. 0xFF... and 0x80... of
    // the same RGB both become 0, while a blue off by one keeps its pixel unchanged.
    platform::ApplyMask(px, 0xFF00FF);
    EXPECT_EQ(px, (std::vector<uint32_t>{0, 0, 0xFFFF00FE, 0, 0xFF123456}));
}

TEST(DecodePng, ReadsBackWhatWasWrittenIncludingAlpha) {
    const std::string path = TempPath("roundtrip.png");
    const std::vector<uint32_t> px{0xFF102030, 0x00FF00FF, 0x80406080,
                                   0xFFFFFFFF, 0x01020304, 0xFF000000};
    ASSERT_TRUE(test_support::WritePng(path, 3, 2, px));
    std::vector<uint32_t> got;
    int w = 0, h = 0;
    // w and h are reported separately from the pixels, and the pixels come back in the same
    // row-major ARGB order they were written in, alpha included.
    ASSERT_TRUE(platform::DecodePng(path, got, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(got, px);
}

TEST(DecodePng, ConvertsGreyAndPalettePicturesToArgb) {
    const std::string path = TempPath("grey.png");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_GRAY;
    const uint8_t grey[2] = {0, 200};
    // libpng's simplified writer is used here: a row stride of 0 lets it work out the row length
    // from the width, and the colour map is passed only for the palette picture.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, grey, 0, nullptr));
    std::vector<uint32_t> got;
    int w = 0, h = 0;
    ASSERT_TRUE(platform::DecodePng(path, got, w, h));
    // A grey level is copied into all three colours with full alpha: 200 is 0xC8, so it reads back
    // as 0xFFC8C8C8.
    EXPECT_EQ(got, (std::vector<uint32_t>{0xFF000000, 0xFFC8C8C8}));

    const std::string pal_path = TempPath("palette.png");
    png_image pal{};
    pal.version = PNG_IMAGE_VERSION;
    pal.width = 3;
    pal.height = 1;
    pal.format = PNG_FORMAT_RGBA_COLORMAP;
    pal.colormap_entries = 2;
    // Entry 0 is opaque (255, 0, 255), and entry 1 has alpha 0. Only the alpha of a pixel using
    // entry 1 is checked, so its colour bytes are left open.
    const uint8_t colormap[8] = {255, 0, 255, 255, 10, 20, 30, 0};
    const uint8_t indexes[3] = {0, 1, 0};
    ASSERT_TRUE(png_image_write_to_file(&pal, pal_path.c_str(), 0, indexes, 0, colormap));
    ASSERT_TRUE(platform::DecodePng(pal_path, got, w, h));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], 0xFFFF00FFu);
    EXPECT_EQ(got[1] >> 24, 0u);
}

TEST(DecodePng, RefusesMissingBrokenAndOversizedPictures) {
    // The outputs start out non-empty so that the test can see a failure reset them: pixels
    // emptied and the width set to 0.
    std::vector<uint32_t> got{1, 2};
    int w = 7, h = 7;
    EXPECT_FALSE(platform::DecodePng(TempPath("does-not-exist.png"), got, w, h));
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(w, 0);

    const std::string junk = TempPath("junk.png");
    std::FILE* f = std::fopen(junk.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The file opens like a PNG, but what follows is not a valid PNG stream.
    std::fputs("\x89PNG\r\n\x1a\n not really a picture", f);
    std::fclose(f);
    EXPECT_FALSE(platform::DecodePng(junk, got, w, h));

    // A truncated copy of a valid picture.
    const std::string whole = TempPath("whole.png");
    ASSERT_TRUE(test_support::WritePng(whole, 40, 40, std::vector<uint32_t>(1600, 0xFF336699)));
    const auto size = std::filesystem::file_size(whole);
    const std::string cut = TempPath("cut.png");
    std::filesystem::copy_file(whole, cut, std::filesystem::copy_options::overwrite_existing);
    // Halving the file keeps a valid header but cuts the compressed data, so the failure has to
    // come from decoding itself.
    std::filesystem::resize_file(cut, size / 2);
    EXPECT_FALSE(platform::DecodePng(cut, got, w, h));

    // Wider than the cap (written directly: the fixture writer refuses it too).
    const std::string wide = TempPath("wide.png");
    png_image big{};
    big.version = PNG_IMAGE_VERSION;
    // One pixel past the side cap.
    big.width = platform::kMaxPictureSide + 1;
    big.height = 1;
    big.format = PNG_FORMAT_GRAY;
    const std::vector<uint8_t> row(big.width, 0);
    ASSERT_TRUE(png_image_write_to_file(&big, wide.c_str(), 0, row.data(), 0, nullptr));
    EXPECT_FALSE(platform::DecodePng(wide, got, w, h));
    EXPECT_TRUE(got.empty());
}

TEST(DecodePng, FromMemoryMatchesTheFileAndRefusesBrokenBytes) {
    const std::string path = TempPath("memory.png");
    const std::vector<uint32_t> px{0xFF102030, 0x00FF00FF, 0x80406080, 0xFFFFFFFF};
    ASSERT_TRUE(test_support::WritePng(path, 2, 2, px));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<uint32_t> got;
    int w = 0, h = 0;
    ASSERT_TRUE(platform::DecodePngMemory(bytes.data(), bytes.size(), got, w, h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(got, px);
    // Cut short, or nothing at all: refused, and the result left empty.
    for (size_t size : {bytes.size() / 2, size_t{8}, size_t{0}}) {
        EXPECT_FALSE(platform::DecodePngMemory(bytes.data(), size, got, w, h)) << size;
        EXPECT_TRUE(got.empty());
        EXPECT_EQ(w, 0);
    }
}

// A picture is judged from its header and the amount of its compressed data, before decoding.
TEST(CheckPng, RefusesSizesBeyondTheCapsAndDataTooSmallForTheSize) {
    using platform::PngCheck;
    // A single colour compresses very well, so this picture has about as little data per pixel as
    // a real picture can have, and it must still pass the data-amount check.
    const std::string solid = TempPath("solid.png");  // compresses about as well as anything
    ASSERT_TRUE(
        test_support::WritePng(solid, 1024, 1024, std::vector<uint32_t>(1024 * 1024, 0xFF336699)));
    std::ifstream in(solid, std::ios::binary);
    const std::vector<uint8_t> solid_bytes{std::istreambuf_iterator<char>(in), {}};
    const std::vector<uint8_t> not_png = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0};
    const struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        PngCheck result;
        int w, h;
    } cases[] = {
        {"1024 x 1024 of one colour", solid_bytes, PngCheck::kOk, 1024, 1024},
        {"1 x 1 over 8 bytes", test_support::PngDeclaring(1, 1), PngCheck::kOk, 1, 1},
        {"40000 x 40000", test_support::PngDeclaring(40000, 40000), PngCheck::kTooLarge, 40000,
         40000},
        {"beyond int", test_support::PngDeclaring(0x80000000u, 1), PngCheck::kTooLarge, INT32_MAX,
         1},
        {"no pixels", test_support::PngDeclaring(0, 5), PngCheck::kTooLarge, 0, 5},
        {"8000 x 8000 over 8 bytes", test_support::PngDeclaring(8000, 8000),
         PngCheck::kTooLittleData, 8000, 8000},
        {"a GIF", not_png, PngCheck::kNotPng, 0, 0},
        {"cut before the end chunk",
         std::vector<uint8_t>(solid_bytes.begin(), solid_bytes.end() - 12), PngCheck::kCutShort,
         1024, 1024},
        {"a chunk longer than the data",
         [] {
             auto b = test_support::PngDeclaring(1, 1);
             // The 8-byte signature and the 25-byte header chunk put the data chunk's 4-byte
             // big-endian length at bytes 33 to 36. Setting the low byte to 0xFF declares more
             // data than the bytes that follow.
             b[33 + 3] = 0xFF;  // the image data chunk's length
             return b;
         }(),
         PngCheck::kCutShort, 1, 1},
        {"the header cut short",
         std::vector<uint8_t>(solid_bytes.begin(), solid_bytes.begin() + 28), PngCheck::kNotPng, 0,
         0},
    };
    for (const Case& c : cases) {
        int w = -1, h = -1;
        // Each case also checks the size CheckPng reports: read from the header even when it
        // refuses, 0 x 0 when the bytes are not a PNG, and clamped to INT32_MAX when a side does
        // not fit an int.
        EXPECT_EQ(platform::CheckPng(c.bytes.data(), c.bytes.size(), w, h), c.result) << c.what;
        EXPECT_EQ(w, c.w) << c.what;
        EXPECT_EQ(h, c.h) << c.what;
        std::vector<uint32_t> argb{1};
        // Decoding from memory must succeed exactly when the check gives kOk, so every refusal by
        // CheckPng is also a refusal to decode.
        EXPECT_EQ(platform::DecodePngMemory(c.bytes.data(), c.bytes.size(), argb, w, h),
                  c.result == PngCheck::kOk)
            << c.what;
    }
}

TEST(PictureSizeAllowed, CapsEachSideAndTheTotal) {
    EXPECT_TRUE(platform::PictureSizeAllowed(1, 1));
    // 16384 x 4096 is 67,108,864 pixels, exactly at the 64 M total.
    EXPECT_TRUE(platform::PictureSizeAllowed(16384, 4096));
    // 16384 x 4097 goes 16384 pixels past the total, even though each side on its own is allowed.
    EXPECT_FALSE(platform::PictureSizeAllowed(16384, 4097));  // 64 M pixels exceeded
    EXPECT_FALSE(platform::PictureSizeAllowed(16385, 1));
    // A side of zero or less is never a picture.
    EXPECT_FALSE(platform::PictureSizeAllowed(0, 5));
    EXPECT_FALSE(platform::PictureSizeAllowed(5, -1));
}

}  // namespace
