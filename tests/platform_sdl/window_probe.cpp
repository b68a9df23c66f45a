// Opens the game's 960 x 720 window and keeps presenting a known picture on the logical
// 640 x 480 screen, for xvfb_window_test.sh to photograph.
// Usage: window_probe READY_FILE STOP_FILE [wide]. Writes READY_FILE once the picture has been
// shown a few times, then presents until STOP_FILE exists (at most 30 s). With "wide" the window
// is 1000 x 600, which shows the logical screen letterboxed as a full screen of that shape would.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace {

// The picture: four coloured quarters, a yellow square and an image (a cyan frame around black).
void DrawPicture(int framed) {
    using namespace platform;
    SetClearColor(0, 0, 0);
    Cls();
    SetBlend(kBlendSolid);
    const struct {
        int x, y, w, h, r, g, b;
    } rects[] = {
        {0, 0, 320, 240, 255, 0, 0},     {320, 0, 320, 240, 0, 255, 0},
        {0, 240, 320, 240, 0, 0, 255},   {320, 240, 320, 240, 255, 255, 255},
        {100, 100, 20, 20, 255, 255, 0},
    };
    for (const auto& r : rects) {
        SetColor(r.r, r.g, r.b);
        DrawRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                 static_cast<float>(r.h));
    }
    SetColor(255, 255, 255);
    DrawImage(framed, 400, 300);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "wide")) {
        std::fprintf(stderr, "usage: window_probe READY_FILE STOP_FILE [wide]\n");
        return 2;
    }
    const bool wide = argc == 4;
    const std::filesystem::path ready = argv[1], stop = argv[2];
    if (!platform::Init()) return 1;
    platform::SetAppTitle("Glimmerfen window test");
    if (!platform::OpenDisplay(wide ? 1000 : 960, wide ? 600 : 720, false, 60)) return 1;
    platform::SetLogicalSize(640, 480);

    const int pixmap = platform::CreatePixmap(40, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 10 && y < 30;
            platform::WritePixel(pixmap, x, y, inside ? 0xFF000000u : 0xFF00FFFFu);
        }
    }
    const int framed = platform::LoadImageFromPixmap(pixmap);

    const int timer = platform::CreateTimer(60);
    for (int frame = 0; frame < 30 * 60; ++frame) {
        DrawPicture(framed);
        platform::Flip();
        if (frame == 10) std::fclose(std::fopen(ready.c_str(), "w"));
        if (frame > 10 && std::filesystem::exists(stop)) break;
        platform::WaitTimer(timer);
    }
    platform::End(0);
}
