// Drawing on the back buffer, read back pixel by pixel: viewport, blend modes, modulation,
// scale and mirroring about the handle, origin, strips and masked pictures.
#include <climits>
#include <cmath>

#include "platform/platform.hpp"
#include "tests/platform/contract/contract.hpp"
#include "tests/support/png_write.hpp"

namespace contract {
namespace {

using namespace platform;

constexpr uint32_t kGrey = 0xFF646464;  // (100, 100, 100): the background of blend tests

class Drawing : public Contract {
  protected:
    void ClearTo(int r, int g, int b) {
        SetClearColor(r, g, b);
        Cls();
    }
};

TEST_F(Drawing, StateReadsBackExactlyAsSet) {
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({0, 0, 640, 480}));
    SetColor(12, 34, 56);
    SetAlpha(0.3f);
    SetBlend(kBlendSolid);
    SetViewport(5, -6, 700, 8);
    SetScale(-1.5f, 2.0f);
    SetOrigin(3.25f, -4.0f);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({12, 34, 56}));
    EXPECT_EQ(GetAlpha(), 0.3f);
    EXPECT_EQ(GetBlend(), kBlendSolid);
    GetViewport(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({5, -6, 700, 8}));
    float sx, sy, ox, oy;
    GetScale(sx, sy);
    GetOrigin(ox, oy);
    EXPECT_EQ(std::vector<float>({sx, sy, ox, oy}),
              std::vector<float>({-1.5f, 2.0f, 3.25f, -4.0f}));
    // Reopening the display gives the whole screen back as the viewport.
    ASSERT_TRUE(OpenDisplay(960, 720, false, 60));
    GetViewport(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({0, 0, 640, 480}));
}

TEST_F(Drawing, ClsFillsTheWholeScreenIgnoringTheViewport) {
    SetViewport(10, 10, 5, 5);
    ClearTo(1, 2, 3);
    EXPECT_EQ(ReadBackBufferPixel(0, 0), 0xFF010203u);
    EXPECT_EQ(ReadBackBufferPixel(639, 479), 0xFF010203u);
    EXPECT_EQ(ReadBackBufferPixel(640, 0), 0u);
    EXPECT_EQ(ReadBackBufferPixel(-1, 0), 0u);
}

TEST_F(Drawing, ViewportClipsWithoutMovingCoordinates) {
    SetBlend(kBlendSolid);
    SetColor(255, 0, 0);
    SetViewport(10, 20, 5, 4);
    DrawRect(0, 0, 640, 480);
    EXPECT_EQ(ReadBackBufferPixel(10, 20), 0xFFFF0000u);
    EXPECT_EQ(ReadBackBufferPixel(14, 23), 0xFFFF0000u);
    for (auto [x, y] : {std::pair{9, 20}, {15, 20}, {10, 19}, {10, 24}, {0, 0}}) {
        EXPECT_EQ(ReadBackBufferPixel(x, y), 0xFF000000u) << x << "," << y;
    }
    // An image drawn inside the viewport lands at its own screen position.
    SetColor(255, 255, 255);
    const int image = ImageOf(1, 1, {0xFF00FF00});
    DrawImage(image, 12, 21);
    EXPECT_EQ(ReadBackBufferPixel(12, 21), 0xFF00FF00u);
    DrawImage(image, 30, 30);
    EXPECT_EQ(ReadBackBufferPixel(30, 30), 0xFF000000u);
}

TEST_F(Drawing, BlendModesOfAnImagePixel) {
    struct Case {
        int blend;
        uint32_t src;
        float alpha;
        uint32_t expected;
    };
    const Case cases[] = {
        {kBlendMask, 0xFFC81E0A, 1.0f, 0xFFC81E0A},
        {kBlendMask, 0x80C81E0A, 1.0f, 0xFFC81E0A},  // 128/255 is past half: drawn fully
        {kBlendMask, 0x7FC81E0A, 1.0f, kGrey},       // 127/255 is below half: not at all
        {kBlendMask, 0xFFC81E0A, 0.5f, 0xFFC81E0A},  // exactly half is drawn
        {kBlendMask, 0xFFC81E0A, 0.49f, kGrey},
        {kBlendSolid, 0x00C81E0A, 1.0f, 0xFFC81E0A},  // alpha ignored, stored colour written
        {kBlendSolid, 0x80C81E0A, 0.2f, 0xFFC81E0A},
        {kBlendAlpha, 0xFFC81E0A, 1.0f, 0xFFC81E0A},
        {kBlendAlpha, 0x00C81E0A, 1.0f, kGrey},
        {kBlendAlpha, 0xFFC81E0A, 0.5f, 0xFF964137},  // (200,30,10)/2 + (100,100,100)/2
        {kBlendAlpha, 0x80C81E0A, 0.5f, 0xFF7D524D},  // a = 128/255 * 0.5
        {kBlendAlpha, 0xFFC81E0A, 0.0f, kGrey},
    };
    for (const Case& c : cases) {
        ClearTo(100, 100, 100);
        const int image = ImageOf(1, 1, {c.src});
        SetBlend(c.blend);
        SetAlpha(c.alpha);
        DrawImage(image, 7, 9);
        EXPECT_TRUE(Near(ReadBackBufferPixel(7, 9), c.expected))
            << "blend " << c.blend << " alpha " << c.alpha << " src " << std::hex << c.src;
        EXPECT_EQ(ReadBackBufferPixel(8, 9), kGrey);
        FreeImage(image);
    }
}

TEST_F(Drawing, RectanglesFollowColourAlphaAndBlend) {
    struct Case {
        int blend;
        float alpha;
        uint32_t expected;
    };
    const Case cases[] = {
        {kBlendSolid, 0.1f, 0xFF00C850},
        {kBlendMask, 0.5f, 0xFF00C850},
        {kBlendMask, 0.4f, kGrey},
        {kBlendAlpha, 0.25f, 0xFF4B7D5F},  // (0,200,80) * .25 + (100,100,100) * .75
    };
    for (const Case& c : cases) {
        ClearTo(100, 100, 100);
        SetColor(0, 200, 80);
        SetBlend(c.blend);
        SetAlpha(c.alpha);
        DrawRect(2, 3, 4, 5);
        EXPECT_TRUE(Near(ReadBackBufferPixel(2, 3), c.expected)) << "blend " << c.blend;
        EXPECT_TRUE(Near(ReadBackBufferPixel(5, 7), c.expected)) << "blend " << c.blend;
        EXPECT_EQ(ReadBackBufferPixel(6, 7), kGrey);
        EXPECT_EQ(ReadBackBufferPixel(5, 8), kGrey);
    }
}

TEST_F(Drawing, ColourModulatesImages) {
    const int image = ImageOf(1, 1, {0xFFC86432});  // (200, 100, 50)
    SetBlend(kBlendSolid);
    SetColor(128, 255, 0);
    DrawImage(image, 0, 0);
    EXPECT_TRUE(Near(ReadBackBufferPixel(0, 0), 0xFF646400));  // (100, 100, 0)
    SetBlend(kBlendAlpha);
    SetColor(255, 255, 255);
    SetAlpha(0.5f);
    DrawImage(image, 0, 0);  // (200,100,50)/2 + (100,100,0)/2
    EXPECT_TRUE(Near(ReadBackBufferPixel(0, 0), 0xFF966419));
}

TEST_F(Drawing, WholePositionsCoverExactlyTheImage) {
    const int image = ImageOf(3, 2, std::vector<uint32_t>(6, 0xFFFFFFFF));
    DrawImage(image, 10, 20);
    EXPECT_EQ(ReadBackBufferPixel(10, 20), 0xFFFFFFFFu);
    EXPECT_EQ(ReadBackBufferPixel(12, 21), 0xFFFFFFFFu);
    for (auto [x, y] : {std::pair{9, 20}, {13, 20}, {10, 19}, {10, 22}}) {
        EXPECT_EQ(ReadBackBufferPixel(x, y), 0xFF000000u) << x << "," << y;
    }
    // Partly off screen: the visible part is drawn.
    DrawImage(image, -2, -1);
    EXPECT_EQ(ReadBackBufferPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(ReadBackBufferPixel(1, 0), 0xFF000000u);
}

TEST_F(Drawing, ScaleWorksAboutTheHandleAndNegativeScaleMirrors) {
    // Four blocks A B C D of four pixels each, the handle at the start of B, drawn at x = 100.
    // Scaled pictures may be filtered, so at scale 2 only the middle of each block is checked.
    const uint32_t A = 0xFFFF0000, B = 0xFF00FF00, C = 0xFF0000FF, D = 0xFFFFFFFF;
    std::vector<uint32_t> row;
    for (uint32_t colour : {A, B, C, D})
        row.insert(row.end(), 4, colour);
    const int image = ImageOf(16, 1, row);
    SetImageHandle(image, 4, 0);
    float hx, hy;
    GetImageHandle(image, hx, hy);
    EXPECT_EQ(hx, 4.0f);
    SetBlend(kBlendSolid);
    struct Case {
        float sx;
        std::vector<std::pair<int, uint32_t>> pixels;  // x on row 50, colour (0: background)
    };
    const Case cases[] = {
        {1, {{95, 0}, {96, A}, {99, A}, {100, B}, {103, B}, {104, C}, {111, D}, {112, 0}}},
        {-1, {{87, 0}, {88, D}, {91, D}, {92, C}, {96, B}, {99, B}, {100, A}, {103, A}, {104, 0}}},
        {2, {{90, 0}, {94, A}, {95, A}, {103, B}, {104, B}, {111, C}, {120, D}, {125, 0}}},
        {-2, {{74, 0}, {79, D}, {80, D}, {87, C}, {95, B}, {96, B}, {103, A}, {104, A}, {109, 0}}},
    };
    for (const Case& c : cases) {
        Cls();
        SetScale(c.sx, 1);
        DrawImage(image, 100, 50);
        for (auto [x, colour] : c.pixels) {
            EXPECT_EQ(ReadBackBufferPixel(x, 50), colour ? colour : 0xFF000000u)
                << "scale " << c.sx << " x " << x;
        }
    }
    // Vertical mirroring about a mid handle.
    const int column = ImageOf(1, 2, {A, B});
    MidHandleImage(column);
    GetImageHandle(column, hx, hy);
    EXPECT_EQ(hx, 0.5f);
    EXPECT_EQ(hy, 1.0f);
    Cls();
    SetScale(1, -1);
    DrawImage(column, 10.5f, 10);
    EXPECT_EQ(ReadBackBufferPixel(10, 9), B);
    EXPECT_EQ(ReadBackBufferPixel(10, 10), A);
}

TEST_F(Drawing, ExtremePositionsAndScalesNeverFault) {
    const int image = ImageOf(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
    const float big = 1e30f, nan = std::nanf("");
    const float positions[] = {big, -big, nan, 2147483648.0f, -2147483648.0f};
    for (float p : positions) {
        DrawImage(image, p, 10);
        DrawImage(image, 10, p);
        DrawRect(p, p, 5, 5);
    }
    const float scales[] = {1e-30f, -1e-30f, big, -big, nan, 0.0f};
    for (float s : scales) {
        SetScale(s, 1);
        DrawImage(image, 100, 100);
        SetScale(1, s);
        DrawImage(image, 100, 100);
    }
    SetScale(1, 1);
    DrawRect(0, 0, nan, 5);
    SetViewport(INT_MAX - 1, INT_MIN, INT_MAX, INT_MAX);
    DrawRect(0, 0, 640, 480);
    SetViewport(0, 0, 640, 480);
    // Huge but finite rectangles cover what they reach.
    Cls();
    SetBlend(kBlendSolid);
    DrawRect(600, 400, 1e6f, 1e6f);
    EXPECT_EQ(ReadBackBufferPixel(639, 479), 0xFFFFFFFFu);
    EXPECT_EQ(ReadBackBufferPixel(599, 479), 0xFF000000u);
}

TEST_F(Drawing, OriginIsAddedToEveryPosition) {
    SetBlend(kBlendSolid);
    SetOrigin(5, 7);
    DrawRect(1, 1, 1, 1);
    EXPECT_EQ(ReadBackBufferPixel(6, 8), 0xFFFFFFFFu);
    const int image = ImageOf(1, 1, {0xFF102030});
    DrawImage(image, 0, 0);
    EXPECT_EQ(ReadBackBufferPixel(5, 7), 0xFF102030u);
    EXPECT_EQ(ReadBackBufferPixel(0, 0), 0xFF000000u);
}

TEST_F(Drawing, StripsAreCutRowByRowAndDrawnByFrame) {
    // A 4 x 4 picture of 2 x 2 cells: 0 top-left red, 1 top-right green, 2 bottom-left blue,
    // 3 bottom-right white.
    const uint32_t R = 0xFFFF0000, G = 0xFF00FF00, Bl = 0xFF0000FF, W = 0xFFFFFFFF;
    ASSERT_TRUE(test_support::WritePng("strip.png", 4, 4,
                                       {R, R, G, G, R, R, G, G, Bl, Bl, W, W, Bl, Bl, W, W}));
    const int all = LoadAnimImage("strip.png", 2, 2, 0, 4);
    ASSERT_NE(all, 0);
    EXPECT_EQ(ImageFrames(all), 4);
    EXPECT_EQ(ImageWidth(all), 2);
    EXPECT_EQ(ImageHeight(all), 2);
    const uint32_t expected[] = {R, G, Bl, W};
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(ReadImagePixel(all, f, 1, 1), expected[f]) << f;

    const int part = LoadAnimImage("strip.png", 2, 2, 1, 10);  // fewer cells than asked
    ASSERT_NE(part, 0);
    EXPECT_EQ(ImageFrames(part), 3);
    SetBlend(kBlendSolid);
    DrawImage(part, 20, 20, 1);
    EXPECT_EQ(ReadBackBufferPixel(21, 21), Bl);
    DrawImage(part, 30, 30, 3);  // no such frame: nothing
    EXPECT_EQ(ReadBackBufferPixel(30, 30), 0xFF000000u);

    EXPECT_EQ(LoadAnimImage("strip.png", 8, 2, 0, 1), 0);  // cell wider than the picture
    EXPECT_EQ(LoadAnimImage("strip.png", 2, 2, 4, 1), 0);  // starts past the last cell
}

TEST_F(Drawing, MaskColourMakesLoadedPicturesTransparent) {
    const uint32_t M = 0xFFFF00FF, P = 0xFF336699;
    ASSERT_TRUE(test_support::WritePng("masked.png", 2, 1, {M, P}));
    SetMaskColor(255, 0, 255);
    const int image = LoadImage("masked.png");
    ASSERT_NE(image, 0);
    EXPECT_EQ(ReadImagePixel(image, 0, 0, 0) >> 24, 0u);
    EXPECT_EQ(ReadImagePixel(image, 0, 1, 0), P);
    EXPECT_EQ(ReadImagePixel(image, 0, 2, 0), 0u);  // outside the cell
    ClearTo(100, 100, 100);
    SetBlend(kBlendMask);
    DrawImage(image, 0, 0);
    EXPECT_EQ(ReadBackBufferPixel(0, 0), kGrey);
    EXPECT_EQ(ReadBackBufferPixel(1, 0), P);
    // A pixel buffer's own alpha decides; the mask colour is not applied to it.
    const int from_pixmap = ImageOf(2, 1, {M, 0x00336699});
    EXPECT_EQ(ReadImagePixel(from_pixmap, 0, 0, 0), M);
    EXPECT_EQ(ReadImagePixel(from_pixmap, 0, 1, 0), 0x00336699u);
    DrawImage(from_pixmap, 0, 1);
    EXPECT_EQ(ReadBackBufferPixel(0, 1), M);
    EXPECT_EQ(ReadBackBufferPixel(1, 1), kGrey);
}

TEST_F(Drawing, MissingOrBrokenPicturesGiveNoImage) {
    WriteBytesFile("broken.png", "not a picture");
    EXPECT_EQ(LoadImage("missing.png"), 0);
    EXPECT_EQ(LoadImage("broken.png"), 0);
    EXPECT_EQ(LoadAnimImage("missing.png", 2, 2, 0, 1), 0);
    EXPECT_EQ(LoadImage("."), 0);
    // Every operation on "none" does nothing.
    DrawImage(0, 0, 0);
    EXPECT_EQ(ImageWidth(0), 0);
    EXPECT_EQ(ImageFrames(0), 0);
    EXPECT_EQ(ReadImagePixel(0, 0, 0, 0), 0u);
    FreeImage(0);
    EXPECT_EQ(LoadImageFromPixmap(0), 0);
}

TEST_F(Drawing, PicturesAndBackslashPaths) {
    std::filesystem::create_directories("media/images");
    ASSERT_TRUE(
        test_support::WritePng("media/images/one.png", 2, 2, std::vector<uint32_t>(4, 0xFF010203)));
    const int image = LoadImage("media\\images\\one.png");
    ASSERT_NE(image, 0);
    EXPECT_EQ(ImageWidth(image), 2);
    EXPECT_EQ(ImageFrames(image), 1);
    FreeImage(image);
    EXPECT_EQ(ImageWidth(image), 0);
}

TEST_F(Drawing, PicturesDecodedAheadLoadAsTheFilesAreWhenLoaded) {
    const uint32_t M = 0xFFFF00FF, P = 0xFF336699, Q = 0xFF102030;
    std::filesystem::create_directories("media/backdrops");
    ASSERT_TRUE(test_support::WritePng("media/backdrops/a.png", 2, 1, {M, P}));
    ASSERT_TRUE(test_support::WritePng("media/backdrops/b.png", 1, 1, {P}));
    WriteBytesFile("broken.png", "not a picture");
    PreloadImage("media\\backdrops\\a.png");
    PreloadImage("media/backdrops/a.png");  // the same file: decoded once
    PreloadImage("media\\backdrops\\b.png");
    PreloadImage("broken.png");
    PreloadImage("missing.png");
    // The mask colour set after the preload still applies at the load.
    SetMaskColor(255, 0, 255);
    const int a = LoadImage("media\\backdrops\\a.png");
    ASSERT_NE(a, 0);
    EXPECT_EQ(ImageWidth(a), 2);
    EXPECT_EQ(ReadImagePixel(a, 0, 0, 0), 0u);
    EXPECT_EQ(ReadImagePixel(a, 0, 1, 0), P);
    // A file written again after its preload loads as it is now.
    ASSERT_TRUE(test_support::WritePng("media/backdrops/b.png", 2, 2, std::vector<uint32_t>(4, Q)));
    const int b = LoadAnimImage("media\\backdrops\\b.png", 1, 1, 0, 4);
    ASSERT_NE(b, 0);
    EXPECT_EQ(ImageFrames(b), 4);
    EXPECT_EQ(ReadImagePixel(b, 3, 0, 0), Q);
    // Files that cannot be read are refused at their load, as without a preload.
    EXPECT_EQ(LoadImage("broken.png"), 0);
    EXPECT_EQ(LoadImage("missing.png"), 0);
    // A preload is used once: a second load decodes the file again.
    const int again = LoadImage("media\\backdrops\\a.png");
    ASSERT_NE(again, 0);
    EXPECT_NE(again, a);
    EXPECT_EQ(ReadImagePixel(again, 0, 1, 0), P);
    // Dropped preloads are forgotten: the load decodes the file as it is.
    PreloadImage("media\\backdrops\\a.png");
    PreloadImage("media\\backdrops\\b.png");
    DropPreloads();
    const int dropped = LoadImage("media\\backdrops\\a.png");
    ASSERT_NE(dropped, 0);
    EXPECT_EQ(ReadImagePixel(dropped, 0, 1, 0), P);
    // Preloads never taken are dropped with the backend.
    PreloadImage("media\\backdrops\\a.png");
}

}  // namespace
}  // namespace contract
