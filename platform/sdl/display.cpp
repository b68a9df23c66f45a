// The display and the drawing state of the SDL backend.
//
// Every frame is drawn into a render-target texture of the logical size, one to one, and Flip
// copies that texture once to the window, scaled and letterboxed with linear filtering. Drawing
// straight into a scaled window would leave gaps between adjacent tiles. The viewport only clips
// (SDL's clip rectangle in target pixels); it never moves the origin.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/common/drawing_state.hpp"
#include "platform/common/image_data.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/renderer_choice.hpp"
#include "platform/sdl/sdl_internal.hpp"

namespace platform {

namespace {

constexpr int kDefaultLogicalWidth = 640;
constexpr int kDefaultLogicalHeight = 480;

struct Display {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;  // the back buffer, logical size
    bool fullscreen = false;
    bool clip_empty = false;  // the viewport lies wholly off the back buffer
};

Display g_display;
std::string g_title;
int g_logical_w = kDefaultLogicalWidth;
int g_logical_h = kDefaultLogicalHeight;
bool g_mouse_visible = true;
PresentPacer g_pacer;         // when presents come, and the waits after them
int g_presents = 0;           // since Init
uint64_t g_last_present = 0;  // counter value when the last Flip had presented

// Sets SDL's clip rectangle to the viewport cut to the back buffer.
void ApplyClip() {
    if (!g_display.renderer) return;
    const PixelRect c = ViewportClip(g_logical_w, g_logical_h);
    g_display.clip_empty = c.Empty();
    if (g_display.clip_empty) return;
    const SDL_Rect clip{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    SDL_RenderSetClipRect(g_display.renderer, &clip);
}

// Makes the back-buffer texture for the current logical size; false on failure.
bool CreateBackBuffer() {
    if (g_display.target) SDL_DestroyTexture(g_display.target);
    g_display.target = SDL_CreateTexture(g_display.renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, g_logical_w, g_logical_h);
    if (!g_display.target) return false;
    SDL_SetTextureScaleMode(g_display.target, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(g_display.target, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(g_display.renderer, g_display.target);
    SDL_SetRenderDrawBlendMode(g_display.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(g_display.renderer, 0, 0, 0, 255);
    SDL_RenderSetClipRect(g_display.renderer, nullptr);
    SDL_RenderClear(g_display.renderer);
    ApplyClip();
    return true;
}

// The pointer shows when asked for, and never over a full screen.
void ApplyMouse() {
    if (!sdl_detail::Started()) return;
    const bool show = g_mouse_visible && !(g_display.renderer && g_display.fullscreen);
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// Where the back buffer goes in the window: as large as fits at its aspect, centred.
SDL_FRect LetterboxRect() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(g_display.renderer, &ow, &oh);
    const float scale = std::min(static_cast<float>(ow) / static_cast<float>(g_logical_w),
                                 static_cast<float>(oh) / static_cast<float>(g_logical_h));
    const float w = static_cast<float>(g_logical_w) * scale;
    const float h = static_cast<float>(g_logical_h) * scale;
    return SDL_FRect{(static_cast<float>(ow) - w) / 2, (static_cast<float>(oh) - h) / 2, w, h};
}

// SDL's software renderer, presenting straight to the window; nullptr on failure.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    // Its pictures go to the window as they are, not through a texture of an OpenGL renderer
    // (SDL's default on X11), which a CPU would rasterize once more.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Asked for by index: SDL_RENDER_DRIVER only names the driver when nothing else is asked.
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name &&
            std::string(info.name) == "software")
            return SDL_CreateRenderer(window, i, SDL_RENDERER_SOFTWARE);
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

namespace sdl_detail {

SDL_Renderer* Renderer() {
    return g_display.renderer;
}

void CloseDisplayForShutdown() {
    CloseDisplay();
    g_presents = 0;
    g_last_present = 0;
    g_pacer = PresentPacer{};
}

int PresentCount() {
    return g_presents;
}

uint64_t LastPresentTime() {
    return g_last_present;
}

void ResetDrawingState() {
    Drawing() = DrawingState{};
    g_logical_w = kDefaultLogicalWidth;
    g_logical_h = kDefaultLogicalHeight;
    g_mouse_visible = true;
    ApplyClip();
}

}  // namespace sdl_detail

void backend::ViewportChanged() {
    ApplyClip();
}

void SetAppTitle(const std::string& title) {
    g_title = title;
}

const std::string& AppTitle() {
    return g_title;
}

bool OpenDisplay(int width, int height, bool fullscreen, int hz) {
    (void)hz;  // presents are paced to 60 Hz by Flip itself; the desktop keeps its own rate
    CloseDisplay();
    if (!sdl_detail::Started()) return false;
    if (!fullscreen && (width <= 0 || height <= 0)) return false;
    const Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    g_display.window = SDL_CreateWindow(g_title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, fullscreen ? g_logical_w : width,
                                        fullscreen ? g_logical_h : height, flags);
    if (!g_display.window) {
        Print(std::string("Cannot open the display: ") + SDL_GetError());
        return false;
    }
    // Without a graphics card, SDL's own software renderer draws the same pictures for far less
    // CPU time and memory than OpenGL rasterized on the CPU (bench/README.md). No vsync: the
    // frame timer is the game's clock and Flip paces presents itself.
    const sdl_detail::RendererKind kind = sdl_detail::ChooseRenderer(
        SDL_GetPlatform(), sdl_detail::UsableEntries("/dev/dri"), std::getenv("SDL_RENDER_DRIVER"));
    if (kind == sdl_detail::RendererKind::kAccelerated)
        g_display.renderer = SDL_CreateRenderer(g_display.window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!g_display.renderer) g_display.renderer = CreateSoftwareRenderer(g_display.window);
    g_display.fullscreen = fullscreen;
    if (!g_display.renderer || !CreateBackBuffer()) {
        Print(std::string("Cannot open the display: ") + SDL_GetError());
        CloseDisplay();
        return false;
    }
    ResetViewport(g_logical_w, g_logical_h);
    ApplyClip();
    ApplyMouse();
    return true;
}

void CloseDisplay() {
    if (g_display.renderer) {
        sdl_detail::ReleaseImageTextures();
        if (g_display.target) SDL_DestroyTexture(g_display.target);
        SDL_DestroyRenderer(g_display.renderer);
    }
    if (g_display.window) SDL_DestroyWindow(g_display.window);
    g_display = Display{};
}

bool DisplayIsOpen() {
    return g_display.renderer != nullptr;
}

bool DisplayIsFullscreen() {
    return g_display.renderer != nullptr && g_display.fullscreen;
}

void SetLogicalSize(int width, int height) {
    if (!PictureSizeAllowed(width, height)) return;
    if (width == g_logical_w && height == g_logical_h) return;
    g_logical_w = width;
    g_logical_h = height;
    ResetViewport(width, height);
    if (g_display.renderer && !CreateBackBuffer()) {
        Print(std::string("Cannot make the back buffer: ") + SDL_GetError());
        CloseDisplay();
    }
    ApplyClip();
}

int LogicalWidth() {
    return g_logical_w;
}

int LogicalHeight() {
    return g_logical_h;
}

void ShowMouse() {
    g_mouse_visible = true;
    ApplyMouse();
}

void HideMouse() {
    g_mouse_visible = false;
    ApplyMouse();
}

bool MouseVisible() {
    return g_mouse_visible;
}

void Cls() {
    SDL_Renderer* r = g_display.renderer;
    if (!r) return;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const DrawingState& d = Drawing();
    SDL_SetRenderDrawColor(r, Clamp255(d.clear_r), Clamp255(d.clear_g), Clamp255(d.clear_b), 255);
    SDL_RenderClear(r);
    ApplyClip();
}

void Flip() {
    sdl_detail::PumpInput(true);
    SDL_Renderer* r = g_display.renderer;
    // Shown as soon as it is drawn, unless the tick already had its present (right after a late
    // frame), then a wait for the next tick of the frame clock not yet reached.
    g_pacer.Show(sdl_detail::FrameGrid(), &sdl_detail::CounterNow, &sdl_detail::WaitUntil, [r] {
        if (r) {
            SDL_SetRenderTarget(r, nullptr);
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            const SDL_FRect dst = LetterboxRect();
            SDL_RenderCopyF(r, g_display.target, nullptr, &dst);
            SDL_RenderPresent(r);
            ++g_presents;
            // Going back to the target resets SDL's clip rectangle.
            SDL_SetRenderTarget(r, g_display.target);
            ApplyClip();
        }
        g_last_present = sdl_detail::CounterNow();
    });
}

uint32_t ReadBackBufferPixel(int x, int y) {
    SDL_Renderer* r = g_display.renderer;
    if (!r || x < 0 || y < 0 || x >= g_logical_w || y >= g_logical_h) return 0;
    const SDL_Rect rect{x, y, 1, 1};
    uint32_t pixel = 0;
    if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return 0;
    return pixel | 0xFF000000u;
}

void DrawImage(int image, float x, float y, int frame) {
    if (!g_display.renderer || g_display.clip_empty) return;
    const DrawingState& d = Drawing();
    sdl_detail::DrawState s{
        Clamp255(d.r), Clamp255(d.g), Clamp255(d.b), std::clamp(d.alpha, 0.0f, 1.0f),
        d.blend,       d.sx,          d.sy};
    sdl_detail::DrawImageCell(image, frame, double{x} + d.ox, double{y} + d.oy, s);
}

void DrawRect(float x, float y, float w, float h) {
    SDL_Renderer* r = g_display.renderer;
    if (!r || g_display.clip_empty || !(w > 0) || !(h > 0)) return;
    const DrawingState& d = Drawing();
    const float alpha = std::clamp(d.alpha, 0.0f, 1.0f);
    uint8_t a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (d.blend == kBlendMask) {
        if (!(255.0f * alpha >= 127.5f)) return;  // an opaque rectangle: drawn from half alpha
    } else if (d.blend != kBlendSolid) {
        a = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        mode = SDL_BLENDMODE_BLEND;
    }
    SDL_SetRenderDrawBlendMode(r, mode);
    SDL_SetRenderDrawColor(r, Clamp255(d.r), Clamp255(d.g), Clamp255(d.b), a);
    const double left = double{x} + d.ox, top = double{y} + d.oy;
    SDL_FRect rect;
    if (!sdl_detail::SnapToPixels(left, left + w, top, top + h, rect)) return;
    SDL_RenderFillRectF(r, &rect);
}

}  // namespace platform
