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

// A stretch of one picture row whose pixels all have alpha 0, all have alpha 255, or neither.
struct Run {
    enum Kind : uint8_t { kClear, kOpaqueRun, kMixed };
    int begin, end;
    Kind kind;
};

// An image and, per cell, the runs of each of its rows (found once, when the image is added:
// an image's pixels never change afterwards).
struct Image {
    ImageData data;
    std::vector<std::vector<Run>> runs;            // per cell, all rows' runs in order
    std::vector<std::vector<uint32_t>> row_start;  // per cell, per row (and one past), run index
    std::vector<bool> opaque;                      // per cell: every pixel has alpha 255
};

Run::Kind KindOf(uint32_t pixel) {
    const uint32_t a = pixel >> 24;
    return a == 0 ? Run::kClear : a == 255 ? Run::kOpaqueRun : Run::kMixed;
}

Image WithRuns(ImageData data) {
    Image image;
    const int w = data.cell_w, h = data.cell_h;
    for (const std::vector<uint32_t>& cell : data.cells) {
        std::vector<Run> runs;
        std::vector<uint32_t> starts;
        for (int y = 0; y < h; ++y) {
            starts.push_back(static_cast<uint32_t>(runs.size()));
            const uint32_t* row = &cell[static_cast<size_t>(y) * w];
            for (int x = 0; x < w;) {
                const Run::Kind kind = KindOf(row[x]);
                int end = x + 1;
                while (end < w && KindOf(row[end]) == kind)
                    ++end;
                runs.push_back({x, end, kind});
                x = end;
            }
        }
        starts.push_back(static_cast<uint32_t>(runs.size()));
        image.opaque.push_back(static_cast<int>(runs.size()) == h &&
                               std::all_of(runs.begin(), runs.end(),
                                           [](const Run& r) { return r.kind == Run::kOpaqueRun; }));
        image.runs.push_back(std::move(runs));
        image.row_start.push_back(std::move(starts));
    }
    image.data = std::move(data);
    return image;
}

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
    // Flip swaps the buffers; until the next drawing the back buffer's picture is the front's.
    // Drawing that keeps pixels copies it back first; Cls, which keeps none, does not.
    bool back_in_front = false;
    // Cls only notes its colour; the fill happens when a drawing or a reading needs it, and not
    // at all when an opaque picture covering the whole buffer comes first (a backdrop).
    bool clear_pending = false;
    uint32_t clear_colour = kOpaque;
    int flips = 0;
    bool pixel_free = false;  // drawing writes no pixel
    HandleTable<Image> images;
};

Screen& S() {
    static Screen screen;
    return screen;
}

// The back buffer with the picture drawn so far (for drawing on it or reading it).
std::vector<uint32_t>& Back() {
    Screen& s = S();
    if (s.back_in_front) {
        s.back = s.front;
        s.back_in_front = false;
    }
    if (s.clear_pending) {
        std::fill(s.back.begin(), s.back.end(), s.clear_colour);
        s.clear_pending = false;
    }
    return s.back;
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
    bool binary = false;                           // every weight is 0 or 255
    int threshold = 256;                           // binary: the first alpha that replaces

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
        // The weight never falls as alpha grows: when it is only ever 0 or 255, a pixel replaces
        // exactly when its alpha reaches the first alpha of weight 255.
        binary = true;
        threshold = 256;
        for (int v = 255; v >= 0; --v) {
            if (weight[v] == 255) threshold = v;
            if (weight[v] != 0 && weight[v] != 255) binary = false;
        }
        if (ignore_alpha) {
            binary = true;
            threshold = 0;
        }
    }

    // The colour of a source pixel drawn at full weight.
    template <bool Plain>
    uint32_t Full(uint32_t src) const {
        if (Plain) return kOpaque | src;
        return kOpaque | (uint32_t{mod_r[(src >> 16) & 0xFF]} << 16) |
               (uint32_t{mod_g[(src >> 8) & 0xFF]} << 8) | mod_b[src & 0xFF];
    }

    // Binary weights: each pixel is kept or replaced, chosen without a branch.
    template <bool Plain>
    void Select(uint32_t src, uint32_t& dst) const {
        const uint32_t keep = static_cast<uint32_t>(static_cast<int>(src >> 24) < threshold);
        const uint32_t m = keep - 1u;  // all ones when the pixel replaces
        dst = (dst & ~m) | (Full<Plain>(src) & m);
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
        if (binary) {
            if (cols) {
                for (int i = 0; i < n; ++i)
                    Select<Plain>(src[cols[i]], dst[i]);
            } else {
                for (int i = 0; i < n; ++i)
                    Select<Plain>(src[i], dst[i]);
            }
            return;
        }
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

    // Paints columns [x0, x1) of a source row (not mirrored, not stretched) to dst[0..], going
    // by the row's runs: pixels of alpha 0 weigh 0 unless alpha is ignored, so those runs are
    // skipped, and runs of alpha 255 at full weight are copied.
    void RowByRuns(const uint32_t* src, const Run* run, const Run* end, int x0, int x1,
                   uint32_t* dst) const {
        for (; run != end && run->end <= x0; ++run) {
        }
        for (; run != end && run->begin < x1; ++run) {
            const int a = std::max(run->begin, x0), b = std::min(run->end, x1);
            if (run->kind == Run::kClear && !ignore_alpha) continue;
            if (run->kind == Run::kOpaqueRun && plain && (ignore_alpha || weight[255] == 255)) {
                // Alpha 255 already: the pixels go as they are.
                std::copy(src + a, src + b, dst + (a - x0));
                continue;
            }
            Row(src + a, nullptr, dst + (a - x0), b - a);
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
          double sy, const Image* image = nullptr, int cell = 0) {
    if (S().pixel_free) return;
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
    // An opaque picture replacing every pixel of the buffer: a pending Cls need not fill it.
    if (s.clear_pending && image && image->opaque[static_cast<size_t>(cell)] &&
        (paint.ignore_alpha || paint.weight[255] == 255) && px0 == 0 && px1 == s.width &&
        py0 == 0 && py1 == s.height)
        s.clear_pending = false;
    std::vector<uint32_t>& back = Back();
    for (int py = py0; py < py1; ++py) {
        const int v = Texel((py + 0.5 - top) / sy, h);
        const uint32_t* src = &pixels[static_cast<size_t>(v) * w];
        uint32_t* dst = &back[static_cast<size_t>(py) * s.width];
        if (straight && image) {
            const std::vector<uint32_t>& starts = image->row_start[static_cast<size_t>(cell)];
            const Run* runs = image->runs[static_cast<size_t>(cell)].data();
            paint.RowByRuns(src, runs + starts[static_cast<size_t>(v)],
                            runs + starts[static_cast<size_t>(v) + 1], cols.front(),
                            cols.front() + (px1 - px0), dst + px0);
            continue;
        }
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
    s.back_in_front = false;
    s.clear_pending = false;
    ResetViewport(w, h);
}
}  // namespace

// --- Hooks of the shared image code ---------------------------------------------------------

bool backend::DecodePicture(const std::string& path, std::vector<uint32_t>& argb, int& w, int& h) {
    return DecodePng(HostPath(path), argb, w, h);
}

void backend::ViewportChanged() {}  // drawing reads the viewport as it goes

int backend::AddImage(ImageData data) {
    return S().images.Add(WithRuns(std::move(data)));
}

ImageData* backend::FindImage(int image) {
    Image* found = S().images.Get(image);
    return found ? &found->data : nullptr;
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

void headless::SetPixelFree(bool on) {
    S().pixel_free = on;
}

bool headless::PixelFree() {
    return S().pixel_free;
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
    if (s.pixel_free) return;
    const DrawingState& d = Drawing();
    const uint32_t c = kOpaque | (uint32_t{Clamp255(d.clear_r)} << 16) |
                       (uint32_t{Clamp255(d.clear_g)} << 8) | Clamp255(d.clear_b);
    s.clear_colour = c;
    s.clear_pending = true;
    s.back_in_front = false;
}

void Flip() {
    headless::detail::NotifyFrame(headless::FrameEvent::kFlip);
    Screen& s = S();
    // Nothing drawn since the last Flip: the front buffer shows the picture already.
    if (!s.pixel_free && !s.back_in_front) {
        Back();  // a pending Cls is filled in first
        std::swap(s.front, s.back);
        s.back_in_front = true;
    }
    ++s.flips;
}

uint32_t ReadBackBufferPixel(int x, int y) {
    return headless::Pixel(x, y);
}

// --- Drawing ---------------------------------------------------------------------------------

void DrawImage(int image, float x, float y, int frame) {
    const Image* found = S().images.Get(image);
    if (!found) return;
    const ImageData* img = &found->data;
    if (frame < 0 || frame >= static_cast<int>(img->cells.size())) return;
    const DrawingState& d = Drawing();
    const double sx = d.sx, sy = d.sy;
    const double left = double{x} + d.ox - img->handle_x * sx;
    const double top = double{y} + d.oy - img->handle_y * sy;
    Blit(img->cells[frame], img->cell_w, img->cell_h, left, top, sx, sy, found, frame);
}

void DrawRect(float x, float y, float w, float h) {
    if (!(w > 0) || !(h > 0)) return;
    static const std::vector<uint32_t> white{0xFFFFFFFFu};
    Blit(white, 1, 1, double{x} + Drawing().ox, double{y} + Drawing().oy, w, h);
}

// --- Images --------------------------------------------------------------------------------

void FreeImage(int image) {
    S().images.Remove(image);
}

// --- Test controls -------------------------------------------------------------------------

const std::vector<uint32_t>& headless::BackBuffer() {
    return Back();
}

const std::vector<uint32_t>& headless::FrontBuffer() {
    return S().front;
}

uint32_t headless::Pixel(int x, int y) {
    const Screen& s = S();
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
    // Read where the picture is, without copying it.
    if (s.clear_pending) return s.clear_colour;
    const std::vector<uint32_t>& picture = s.back_in_front ? s.front : s.back;
    return picture[static_cast<size_t>(y) * s.width + x];
}

int headless::FlipCount() {
    return S().flips;
}

bool headless::SaveScreenshot(const std::string& path) {
    // Every pixel of the back buffer is opaque, so the PNG shows exactly what was drawn.
    return EncodePng(HostPath(path), S().width, S().height, BackBuffer());
}

}  // namespace platform
