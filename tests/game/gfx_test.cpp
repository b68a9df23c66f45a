// Graphics mode, bitmap fonts and sprite strips on the headless screen.
#include <gtest/gtest.h>

#include "game/gfx/graphics.hpp"
#include "game/gfx/sprite.hpp"
#include "game/gfx/text.hpp"
#include "game_test_support.hpp"
#include "platform/platform.hpp"
#include "tests/support/png_write.hpp"

namespace {

using game_test::GameTest;
using platform::headless::Pixel;

// Colours are in ARGB order with full alpha, the form Pixel returns.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kBlack = 0xFF000000;  // the cleared screen

// Each test opens the headless platform, sets windowed mode 0 and clears to black, so any pixel
// not drawn reads kBlack.
class Gfx : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(platform::Init());
        ASSERT_TRUE(game::loadgraphics(0));
        platform::Cls();
    }

    // A font of 16 x 16 cells in a 16 x 16 grid: "!" red, '"' green, every other character blue.
    game::typ_text MakeFont(int charsize) {
        // Only the top 16 pixel rows are coloured: x 0-15 red and x 16-31 green, which are the
        // first two cells of the grid. Everything else is blue.
        std::vector<uint32_t> px(256 * 256, kBlue);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                px[static_cast<size_t>(y * 256 + x)] = x < 16 ? kRed : kGreen;
        std::filesystem::create_directories("media/fonts");
        EXPECT_TRUE(test_support::WritePng("media/fonts/f.png", 256, 256, px));
        return game::typ_text::make("f.png", 16, 16, charsize);
    }

    // Leftmost x in row y whose pixel is `argb`, scanning from 0; -1 when none.
    static int FirstX(int y, uint32_t argb) {
        // The scan covers the 640-pixel logical width that loadgraphics sets.
        for (int x = 0; x < 640; ++x)
            if (Pixel(x, y) == argb) return x;
        return -1;
    }
};

TEST_F(Gfx, TextAlignmentPlacesThePen) {
    const game::typ_text font = MakeFont(16);
    struct Case {
        int xalign;
        int first;  // x of the first cell for two characters at x = 320
    };
    // Two 16-pixel cells make the text 32 wide. Align 0 starts at x, align 1 centres (320 - 16 =
    // 304) and align 2 ends at x (320 - 32 = 288).
    for (const Case& c : {Case{0, 320}, Case{1, 304}, Case{2, 288}}) {
        platform::Cls();
        font.draw("!\"", 320, 100, c.xalign, 0, 1, 1);
        EXPECT_EQ(FirstX(100, kRed), c.first) << "xalign " << c.xalign;
        EXPECT_EQ(FirstX(100, kGreen), c.first + 16) << "xalign " << c.xalign;
        // Black 32 pixels after the first cell shows that exactly two cells were drawn.
        EXPECT_EQ(Pixel(c.first + 32, 100), kBlack) << "xalign " << c.xalign;
    }
}

TEST_F(Gfx, ScaledTextAdvancesByTheScaledAdvanceAndEndsAtXWhenRightAligned) {
    const game::typ_text font = MakeFont(16);
    // At x scale 1.5 each cell is 24 wide: the first covers 100-123 and the second 124-147. The
    // probes sit just inside those edges.
    font.draw("!\"", 100, 100, 0, 0, 1.5f, 1);
    EXPECT_EQ(Pixel(101, 105), kRed);
    EXPECT_EQ(Pixel(122, 105), kRed);
    EXPECT_EQ(Pixel(125, 105), kGreen);  // second pen at 100 + 24
    EXPECT_EQ(Pixel(146, 105), kGreen);
    EXPECT_EQ(Pixel(149, 105), kBlack);

    platform::Cls();
    // Right-aligned, the 48-pixel text spans 252-299, so x 301 is black. Vertically the 16-pixel
    // cell scaled by 2 spans 184-215, and 182 lies above it.
    font.draw("!\"", 300, 200, 2, 2, 1.5f, 2);  // cells start 16 (ysize) above y, not 32
    EXPECT_EQ(Pixel(253, 185), kRed);
    EXPECT_EQ(Pixel(298, 214), kGreen);
    EXPECT_EQ(Pixel(301, 185), kBlack);
    EXPECT_EQ(Pixel(253, 182), kBlack);
}

TEST_F(Gfx, BlanksAndControlCharactersAdvanceWithoutDrawing) {
    const game::typ_text font = MakeFont(16);
    // The blank and the tab each advance one 16-pixel cell, so '"' starts at 100 + 2 * 16 = 132.
    font.draw(std::string(" \t\"", 3), 100, 100, 0, 0, 1, 1);
    EXPECT_EQ(FirstX(100, kGreen), 132);
    EXPECT_EQ(Pixel(100, 100), kBlack);
}

// The empty string is included to show the state is restored even when nothing is drawn.
TEST_F(Gfx, TextLeavesAlphaBlendingAndUnitScaleEvenWhenEmpty) {
    const game::typ_text font = MakeFont(16);
    for (const char* text : {"", "!"}) {
        platform::SetBlend(platform::kBlendSolid);
        platform::SetScale(2, 3);
        font.draw(text, 10, 10, 0, 0, 1, 1);
        float sx = 0, sy = 0;
        platform::GetScale(sx, sy);
        EXPECT_EQ(platform::GetBlend(), platform::kBlendAlpha) << '"' << text << '"';
        EXPECT_EQ(sx, 1);
        EXPECT_EQ(sy, 1);
    }
}

TEST_F(Gfx, SpritesAreCentredOnTheirPointInTheStateInEffect) {
    std::filesystem::create_directories("media/images");
    std::vector<uint32_t> px(64 * 32, kRed);
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x)
            px[static_cast<size_t>(y * 64 + x)] = kGreen;
    ASSERT_TRUE(test_support::WritePng("media/images/s.png", 64, 32, px));
    // Frame 1 is the green right half of the 64 x 32 image.
    const game::typ_sprite strip = game::typ_sprite::make("s.png", 1, 32, 32, 2);
    const game::typ_sprite single = game::typ_sprite::make("s.png", 0, 0, 0, 0);
    float hx = 0, hy = 0;
    // The handle of the whole image sits at its centre, (32, 16).
    platform::GetImageHandle(single.image, hx, hy);
    EXPECT_EQ(hx, 32);
    EXPECT_EQ(hy, 16);

    platform::SetBlend(platform::kBlendSolid);
    // Centred on (100, 50), the 32 x 32 frame covers x 84-115 and y 34-65. The black probes lie
    // one pixel outside each edge.
    strip.draw(100, 50, 1);
    EXPECT_EQ(Pixel(84, 34), kGreen);
    EXPECT_EQ(Pixel(115, 65), kGreen);
    EXPECT_EQ(Pixel(83, 34), kBlack);
    EXPECT_EQ(Pixel(116, 65), kBlack);
    EXPECT_EQ(Pixel(84, 66), kBlack);
    EXPECT_EQ(platform::GetBlend(), platform::kBlendSolid);  // drawing changes no state

    platform::Cls();
    platform::SetScale(2, 2);
    // At scale 2 the 32-pixel frame becomes 64 pixels wide and high, spanning y 18-81 as well.
    strip.draw(100, 50, 0);  // scaled about its centre: 68..131
    EXPECT_EQ(Pixel(69, 19), kRed);
    EXPECT_EQ(Pixel(130, 80), kRed);
    EXPECT_EQ(Pixel(66, 50), kBlack);
}

// Mode 1 is fullscreen with the mouse hidden; mode 0 is windowed with it shown. Both keep a 640 x
// 480 logical screen.
TEST_F(Gfx, GraphicsModes) {
    ASSERT_TRUE(game::loadgraphics(1));
    EXPECT_TRUE(platform::DisplayIsFullscreen());
    EXPECT_FALSE(platform::MouseVisible());
    EXPECT_EQ(platform::LogicalWidth(), 640);
    EXPECT_EQ(platform::LogicalHeight(), 480);
    ASSERT_TRUE(game::loadgraphics(0));
    EXPECT_FALSE(platform::DisplayIsFullscreen());
    EXPECT_TRUE(platform::MouseVisible());
    EXPECT_EQ(platform::LogicalWidth(), 640);
    EXPECT_EQ(platform::LogicalHeight(), 480);
}

}  // namespace
