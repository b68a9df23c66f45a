// The memory screen: display state, drawing state, images and the software blitter.
//
// Drawing follows the rules the SDL backend renders with: the viewport only clips, the origin is
// added to every position, scale works about the image's handle (negative scale mirrors), and a
// screen pixel is drawn when its centre lies inside the drawn rectangle. Images are sampled
// nearest-neighbour here (the SDL backend filters scaled images linearly; at scale 1 and whole
// positions both give the same pixels).
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/common/backend_images.hpp"
#include "platform/common/drawing_state.hpp"
#include "platform/common/handles.hpp"
#include "platform/common/image_data.hpp"
#include "platform/headless/headless.hpp"
#include "platform/headless/internal.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace {
constexpr uint32_t kOpaque = 0xFF000000u;

struct Screen {
    // Display.
    bool open = false;
    bool fullscreen = false;
    bool mouse_visible = true;
    bool fullscreen_available = true;  // false: opening a full screen fails
    std::string title;
    int width = 640, height = 480;  // logical size: the buffers' size
    std::vector<uint32_t> back = std::vector<uint32_t>(640 * 480, kOpaque);
    std::vector<uint32_t> front = std::vector<uint32_t>(640 * 480, kOpaque);
    int flips = 0;
    HandleTable<ImageData> images;
};

Screen& S() {
    static Screen screen;
    return screen;
}

// First and one-past-last pixel whose centre lies in [a, b), limited to [lo, hi).
void PixelSpan(double a, double b, int lo, int hi, int& first, int& last) {
    const double f = std::ceil(a - 0.5), l = std::ceil(b - 0.5);
    first = static_cast<int>(std::clamp<double>(f, lo, hi));
    last = static_cast<int>(std::clamp<double>(l, lo, hi));
}

// Per-draw lookup tables for the current colour, alpha and blend mode: each source pixel goes
// through them to its colour and its weight (0 skip, 255 replace, else blend).
struct Painter {
    std::array<uint8_t, 256> mod_r, mod_g, mod_b;  // colour modulation
    std::array<uint8_t, 256> weight;               // by source alpha
    bool ignore_alpha = false;                     // solid: every pixel replaces
    bool plain = false;                            // white: colours pass unchanged

    Painter() {
        const DrawingState& s = Drawing();
        const int cr = Clamp255(s.r), cg = Clamp255(s.g), cb = Clamp255(s.b);
        const float a = std::clamp(s.alpha, 0.0f, 1.0f);
        for (int v = 0; v < 256; ++v) {
            mod_r[v] = static_cast<uint8_t>((v * cr + 127) / 255);
            mod_g[v] = static_cast<uint8_t>((v * cg + 127) / 255);
            mod_b[v] = static_cast<uint8_t>((v * cb + 127) / 255);
            const float coverage =
                static_cast<float>(v) * a;  // image alpha x drawing alpha, 0..255
            if (s.blend == kBlendMask) {
                weight[v] = coverage >= 127.5f ? 255 : 0;
            } else {
                weight[v] = static_cast<uint8_t>(std::lround(coverage));
            }
        }
        ignore_alpha = s.blend == kBlendSolid;
        plain = cr == 255 && cg == 255 && cb == 255;
    }

    // Paints one source pixel onto dst. Plain: the colour is white, so colours pass unchanged.
    template <bool Plain>
    void Put(uint32_t src, uint32_t& dst) const {
        const int w = ignore_alpha ? 255 : weight[src >> 24];
        if (w == 0) return;
        if (Plain && w == 255) {
            dst = kOpaque | src;
            return;
        }
        const int r = Plain ? (src >> 16) & 0xFF : mod_r[(src >> 16) & 0xFF];
        const int g = Plain ? (src >> 8) & 0xFF : mod_g[(src >> 8) & 0xFF];
        const int b = Plain ? src & 0xFF : mod_b[src & 0xFF];
        if (w == 255) {
            dst = kOpaque | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
            return;
        }
        const int dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
        const int iw = 255 - w;
        dst = kOpaque | (uint32_t((r * w + dr * iw + 127) / 255) << 16) |
              (uint32_t((g * w + dg * iw + 127) / 255) << 8) |
              uint32_t((b * w + db * iw + 127) / 255);
    }

    // Paints n pixels of a source row (through a column map when cols is not null).
    template <bool Plain>
    void Row(const uint32_t* src, const int* cols, uint32_t* dst, int n) const {
        if (cols) {
            for (int i = 0; i < n; ++i)
                Put<Plain>(src[cols[i]], dst[i]);
        } else {
            for (int i = 0; i < n; ++i)
                Put<Plain>(src[i], dst[i]);
        }
    }

    void Row(const uint32_t* src, const int* cols, uint32_t* dst, int n) const {
        if (plain) {
            Row<true>(src, cols, dst, n);
        } else {
            Row<false>(src, cols, dst, n);
        }
    }
};

// The picture pixel (0 to n - 1) at picture coordinate u; rounding at the edges stays inside.
int Texel(double u, int n) {
    return static_cast<int>(std::clamp(std::floor(u), 0.0, static_cast<double>(n - 1)));
}

// The painter for the current drawing state, rebuilt only when colour, alpha or blend change.
const Painter& CurrentPainter() {
    static std::optional<Painter> painter;
    static int r = -1, g = -1, b = -1, blend = -1;
    static float alpha = -1;
    const DrawingState& s = Drawing();
    if (!painter || s.r != r || s.g != g || s.b != b || s.blend != blend || s.alpha != alpha) {
        painter.emplace();
        r = s.r;
        g = s.g;
        b = s.b;
        blend = s.blend;
        alpha = s.alpha;
    }
    return *painter;
}

// Draws a w x h picture whose left/top edge is at (left, top) on the screen, each picture pixel
// covering (sx, sy) screen pixels (negative: mirrored).
void Blit(const std::vector<uint32_t>& pixels, int w, int h, double left, double top, double sx,
          double sy) {
    const PixelRect clip = ViewportClip(S().width, S().height);
    if (clip.Empty() || sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy) ||
        !std::isfinite(left) || !std::isfinite(top)) {
        return;
    }
    const double right = left + w * sx, bottom = top + h * sy;
    int px0, px1, py0, py1;
    PixelSpan(std::min(left, right), std::max(left, right), clip.x0, clip.x1, px0, px1);
    PixelSpan(std::min(top, bottom), std::max(top, bottom), clip.y0, clip.y1, py0, py1);
    if (px0 >= px1 || py0 >= py1) return;
    // Source column of every screen column (the texel under the pixel's centre).
    static std::vector<int> cols;
    cols.resize(static_cast<size_t>(px1 - px0));
    for (int px = px0; px < px1; ++px) {
        cols[px - px0] = Texel((px + 0.5 - left) / sx, w);
    }
    const Painter& paint = CurrentPainter();
    Screen& s = S();
    const bool straight = sx == 1 && cols.front() + (px1 - px0) - 1 == cols.back();
    for (int py = py0; py < py1; ++py) {
        const int v = Texel((py + 0.5 - top) / sy, h);
        const uint32_t* src = &pixels[static_cast<size_t>(v) * w];
        uint32_t* dst = &s.back[static_cast<size_t>(py) * s.width];
        paint.Row(straight ? src + cols.front() : src, straight ? nullptr : cols.data(), dst + px0,
                  px1 - px0);
    }
}

void ResizeBuffers(int w, int h) {
    Screen& s = S();
    s.width = w;
    s.height = h;
    s.back.assign(static_cast<size_t>(w) * h, kOpaque);
    s.front.assign(static_cast<size_t>(w) * h, kOpaque);
    ResetViewport(w, h);
}
}  // namespace

// --- Hooks of the shared image code ---------------------------------------------------------

bool backend::DecodePicture(const std::string& path, std::vector<uint32_t>& argb, int& w, int& h) {
    return DecodePng(HostPath(path), argb, w, h);
}

void backend::ViewportChanged() {}  // drawing reads the viewport as it goes

int backend::AddImage(ImageData data) {
    return S().images.Add(std::move(data));
}

ImageData* backend::FindImage(int image) {
    return S().images.Get(image);
}

void headless::detail::ReleaseImages() {
    S().images.Clear();
}

void headless::detail::ResetScreen() {
    S() = Screen{};
    Drawing() = DrawingState{};
}

// --- Display -------------------------------------------------------------------------------

void SetAppTitle(const std::string& title) {
    S().title = title;
}

const std::string& AppTitle() {
    return S().title;
}

bool OpenDisplay(int width, int height, bool fullscreen, int hz) {
    (void)width;
    (void)height;
    (void)hz;
    Screen& s = S();
    if (fullscreen && !s.fullscreen_available) {
        s.open = false;
        s.fullscreen = false;
        return false;
    }
    s.open = true;
    s.fullscreen = fullscreen;
    ResetViewport(s.width, s.height);
    return true;
}

void CloseDisplay() {
    S().open = false;
    S().fullscreen = false;
}

bool DisplayIsOpen() {
    return S().open;
}

void headless::SetFullscreenAvailable(bool available) {
    S().fullscreen_available = available;
}

bool DisplayIsFullscreen() {
    return S().open && S().fullscreen;
}

void SetLogicalSize(int width, int height) {
    if (!PictureSizeAllowed(width, height)) return;
    if (width != S().width || height != S().height) ResizeBuffers(width, height);
}

int LogicalWidth() {
    return S().width;
}

int LogicalHeight() {
    return S().height;
}

void ShowMouse() {
    S().mouse_visible = true;
}

void HideMouse() {
    S().mouse_visible = false;
}

bool MouseVisible() {
    return S().mouse_visible;
}

void Cls() {
    Screen& s = S();
    const DrawingState& d = Drawing();
    const uint32_t c = kOpaque | (uint32_t{Clamp255(d.clear_r)} << 16) |
                       (uint32_t{Clamp255(d.clear_g)} << 8) | Clamp255(d.clear_b);
    std::fill(s.back.begin(), s.back.end(), c);
}

void Flip() {
    headless::detail::NotifyFrame(headless::FrameEvent::kFlip);
    S().front = S().back;
    ++S().flips;
}

uint32_t ReadBackBufferPixel(int x, int y) {
    return headless::Pixel(x, y);
}

// --- Drawing ---------------------------------------------------------------------------------

void DrawImage(int image, float x, float y, int frame) {
    const ImageData* img = S().images.Get(image);
    if (!img || frame < 0 || frame >= static_cast<int>(img->cells.size())) return;
    const DrawingState& d = Drawing();
    const double sx = d.sx, sy = d.sy;
    const double left = double{x} + d.ox - img->handle_x * sx;
    const double top = double{y} + d.oy - img->handle_y * sy;
    Blit(img->cells[frame], img->cell_w, img->cell_h, left, top, sx, sy);
}

void DrawRect(float x, float y, float w, float h) {
    if (!(w > 0) || !(h > 0)) return;
    const std::vector<uint32_t> white{0xFFFFFFFFu};
    Blit(white, 1, 1, double{x} + Drawing().ox, double{y} + Drawing().oy, w, h);
}

// --- Images --------------------------------------------------------------------------------

void FreeImage(int image) {
    S().images.Remove(image);
}

// --- Test controls -------------------------------------------------------------------------

const std::vector<uint32_t>& headless::BackBuffer() {
    return S().back;
}

const std::vector<uint32_t>& headless::FrontBuffer() {
    return S().front;
}

uint32_t headless::Pixel(int x, int y) {
    const Screen& s = S();
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
    return s.back[static_cast<size_t>(y) * s.width + x];
}

int headless::FlipCount() {
    return S().flips;
}

bool headless::SaveScreenshot(const std::string& path) {
    // Every pixel of the back buffer is opaque, so the PNG shows exactly what was drawn.
    return EncodePng(HostPath(path), S().width, S().height, S().back);
}

}  // namespace platform
