// The SDL backend's display and drawing details that the shared contract leaves open: filtered
// scaling, the mask test at drawing alphas below 1, the clip across presents, textures across
// display changes, the window's title and the mouse pointer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/common/common.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/testing.hpp"
#include "tests/platform_sdl/sdl_test_env.hpp"
#include "tests/support/png_write.hpp"

namespace {

using namespace platform;

constexpr uint32_t kBlack = 0xFF000000u;

class SdlDisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        sdl_test::UseTestDrivers();
        Shutdown();
        ASSERT_TRUE(Init());
        ASSERT_TRUE(OpenDisplay(960, 720, false, 60));
        Cls();
    }
    void TearDown() override { Shutdown(); }

    // A one-cell image of w x h ARGB pixels, made through a pixel buffer.
    static int ImageOf(int w, int h, const std::vector<uint32_t>& argb) {
        const int pixmap = CreatePixmap(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                WritePixel(pixmap, x, y, argb[static_cast<size_t>(y * w + x)]);
        }
        const int image = LoadImageFromPixmap(pixmap);
        FreePixmap(pixmap);
        return image;
    }
    static int Red(uint32_t c) { return (c >> 16) & 0xFF; }
};

TEST_F(SdlDisplay, ScaledImagesAreFilteredAndOneToOneImagesAreNot) {
    const int image = ImageOf(2, 1, {0xFF000000u, 0xFFFF0000u});  // black, red
    SetBlend(kBlendSolid);
    SetScale(8, 8);
    DrawImage(image, 100, 100);
    // Between the two texel centres the colour runs from black to red.
    const int left = Red(ReadBackBufferPixel(103, 104));
    const int middle = Red(ReadBackBufferPixel(108, 104));
    const int right = Red(ReadBackBufferPixel(112, 104));
    EXPECT_LT(left, middle);
    EXPECT_LT(middle, right);
    EXPECT_GT(middle, 40);
    EXPECT_LT(middle, 215);
    // Mirrored at scale -1 the pixels stay exact.
    Cls();
    SetScale(-1, 1);
    DrawImage(image, 50, 50);
    EXPECT_EQ(ReadBackBufferPixel(48, 50), 0xFFFF0000u);
    EXPECT_EQ(ReadBackBufferPixel(49, 50), kBlack);
}

TEST_F(SdlDisplay, MaskDrawingFollowsTheDrawingAlphaAndComesBackAtFullAlpha) {
    // Image alphas 100, 140, 220, 255 on white.
    const int image = ImageOf(4, 1, {0x64FFFFFFu, 0x8CFFFFFFu, 0xDCFFFFFFu, 0xFFFFFFFFu});
    SetBlend(kBlendMask);
    const struct {
        float alpha;
        std::vector<bool> drawn;  // per pixel: image alpha x drawing alpha >= 0.5
    } cases[] = {
        {1.0f, {false, true, true, true}},   {0.6f, {false, false, true, true}},
        {0.5f, {false, false, false, true}}, {0.4f, {false, false, false, false}},
        {1.0f, {false, true, true, true}},  // the same texture again at full alpha
    };
    for (const auto& c : cases) {
        Cls();
        SetAlpha(c.alpha);
        DrawImage(image, 10, 10);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(ReadBackBufferPixel(10 + x, 10), c.drawn[x] ? 0xFFFFFFFFu : kBlack)
                << "alpha " << c.alpha << " pixel " << x;
        }
    }
}

TEST_F(SdlDisplay, ScaledMaskDrawingStaysAllOrNothing) {
    const int image = ImageOf(2, 1, {0x00000000u, 0xFFFFFFFFu});
    SetBlend(kBlendMask);
    SetScale(6, 1);
    DrawImage(image, 0, 0);
    for (int x = 0; x < 12; ++x) {
        const uint32_t p = ReadBackBufferPixel(x, 0);
        EXPECT_TRUE(p == kBlack || p == 0xFFFFFFFFu) << x;
    }
}

TEST_F(SdlDisplay, TheViewportStillClipsAfterAPresent) {
    SetViewport(10, 10, 4, 4);
    Flip();
    SetBlend(kBlendSolid);
    SetColor(0, 255, 0);
    DrawRect(0, 0, 100, 100);
    EXPECT_EQ(ReadBackBufferPixel(10, 10), 0xFF00FF00u);
    EXPECT_EQ(ReadBackBufferPixel(9, 10), kBlack);
    EXPECT_EQ(ReadBackBufferPixel(14, 14), kBlack);
}

TEST_F(SdlDisplay, AViewportOffTheScreenDrawsNothingAndReadsBackAsSet) {
    SetViewport(700, 10, 50, 50);
    SetBlend(kBlendSolid);
    DrawRect(0, 0, 640, 480);
    EXPECT_EQ(ReadBackBufferPixel(639, 20), kBlack);
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({700, 10, 50, 50}));
}

TEST_F(SdlDisplay, ImagesOutliveDisplayChanges) {
    CloseDisplay();
    const int early = ImageOf(1, 1, {0xFF0000FFu});  // made with no display open
    DrawImage(early, 5, 5);                          // nothing to draw on: ignored
    ASSERT_TRUE(OpenDisplay(960, 720, false, 60));
    Cls();
    SetBlend(kBlendSolid);
    DrawImage(early, 5, 5);
    EXPECT_EQ(ReadBackBufferPixel(5, 5), 0xFF0000FFu);
    ASSERT_TRUE(OpenDisplay(640, 480, true, 60));  // a new renderer: textures made again
    EXPECT_TRUE(DisplayIsFullscreen());
    Cls();
    DrawImage(early, 6, 6);
    EXPECT_EQ(ReadBackBufferPixel(6, 6), 0xFF0000FFu);
    EXPECT_EQ(ReadImagePixel(early, 0, 0, 0), 0xFF0000FFu);
}

TEST_F(SdlDisplay, ALogicalSizeChangeResizesTheBackBuffer) {
    SetLogicalSize(320, 200);
    EXPECT_EQ(LogicalWidth(), 320);
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({0, 0, 320, 200}));
    SetClearColor(9, 9, 9);
    Cls();
    EXPECT_EQ(ReadBackBufferPixel(319, 199), 0xFF090909u);
    EXPECT_EQ(ReadBackBufferPixel(320, 0), 0u);
    SetLogicalSize(0, 10);  // refused
    EXPECT_EQ(LogicalWidth(), 320);
    SetLogicalSize(640, 480);
}

TEST_F(SdlDisplay, TheTitleIsGivenToTheWindowEachTimeTheDisplayOpens) {
    SetAppTitle("Glimmerfen");
    EXPECT_EQ(sdl::WindowTitle(), "");  // the open window keeps its title until reopened
    ASSERT_TRUE(OpenDisplay(960, 720, false, 60));
    EXPECT_EQ(sdl::WindowTitle(), "Glimmerfen");
    CloseDisplay();
    EXPECT_FALSE(DisplayIsOpen());
    EXPECT_EQ(sdl::WindowTitle(), "");
}

TEST_F(SdlDisplay, ThePointerShowsInTheWindowOnlyAndNeverOverAFullScreen) {
    ShowMouse();
    EXPECT_TRUE(sdl::PointerShown());
    HideMouse();
    EXPECT_FALSE(sdl::PointerShown());
    EXPECT_FALSE(MouseVisible());
    ShowMouse();
    ASSERT_TRUE(OpenDisplay(640, 480, true, 60));
    EXPECT_TRUE(MouseVisible());  // reads back as asked
    EXPECT_FALSE(sdl::PointerShown());
    ASSERT_TRUE(OpenDisplay(960, 720, false, 60));
    EXPECT_TRUE(sdl::PointerShown());
}

TEST_F(SdlDisplay, MaskedPicturesGiveTransparentBlackAndDrawNothingThere) {
    char dir[] = "/tmp/glimmerfen-sdl-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/two.png";
    ASSERT_TRUE(test_support::WritePng(path, 2, 1, {0xFFFF00FFu, 0xFF123456u}));
    SetMaskColor(255, 0, 255);
    const int image = LoadImage(path);
    ASSERT_NE(image, 0);
    EXPECT_EQ(ReadImagePixel(image, 0, 0, 0), 0u);
    EXPECT_EQ(ReadImagePixel(image, 0, 1, 0), 0xFF123456u);
    // Alpha drawing, scaled and so filtered: no magenta creeps in at the masked pixel's edge.
    SetBlend(kBlendAlpha);
    SetScale(8, 8);
    DrawImage(image, 0, 0);
    for (int x = 0; x < 16; ++x) {
        const uint32_t p = ReadBackBufferPixel(x, 4);
        EXPECT_LE(Red(p), 0x12) << x;
    }
    std::remove(path.c_str());
    rmdir(dir);
}

TEST_F(SdlDisplay, EachFlipPresentsAtMostOnceAndNeverTwiceInATick) {
    // When a present comes, which frames are shown and how long Flip waits after it is tested on
    // a counter of the tests' own (tests/platform/frame_clock_test.cpp); here, that Flip keeps to
    // it. On a real clock a busy machine may make any frame late, so only the rules are checked.
    const int timer = CreateTimer(60);
    WaitTimer(timer);
    std::vector<int64_t> shown;  // the tick of each present
    for (int frame = 0; frame < 12; ++frame) {
        Cls();
        DrawRect(10, 10, 20, 20);
        // One frame comes late, after its tick has passed; the next comes right after it.
        if (frame == 6) std::this_thread::sleep_for(std::chrono::milliseconds(40));
        const int presents = sdl::PresentCount();
        Flip();
        EXPECT_LE(sdl::PresentCount(), presents + 1) << frame;
        if (sdl::PresentCount() > presents) shown.push_back(sdl::LastPresentTick());
        if (frame != 6) WaitTimer(timer);
    }
    ASSERT_GE(shown.size(), 2u);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GT(shown[i], shown[i - 1]) << i;
}

TEST(SdlDisplayClosed, DrawingWithoutADisplayDoesNothing) {
    sdl_test::UseTestDrivers();
    Shutdown();
    ASSERT_TRUE(Init());
    EXPECT_FALSE(DisplayIsOpen());
    Cls();
    DrawRect(0, 0, 10, 10);
    Flip();
    EXPECT_EQ(ReadBackBufferPixel(0, 0), 0u);
    Shutdown();
}

}  // namespace
