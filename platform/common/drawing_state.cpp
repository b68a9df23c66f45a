// The contract's drawing-state functions, the same for every backend: they only store the state,
// which each backend reads when it draws.
#include "platform/common/drawing_state.hpp"

#include "platform/platform.hpp"

namespace platform {

DrawingState& Drawing() {
    // A function-local static, built on the first call, so calls made before any backend setup
    // still find the defaults.
    static DrawingState state;
    return state;
}

PixelRect ViewportClip(int width, int height) {
    const DrawingState& d = Drawing();
    // The sums are taken in 64 bits so a viewport near the int limit cannot overflow, and a
    // negative size counts as 0. For example, vx -10 and vw 100 on a 640-wide buffer clip to x
    // 0..90, while vx 600 and vw 100 clip to 600..640.
    const int64_t x1 = int64_t{d.vx} + std::max(d.vw, 0), y1 = int64_t{d.vy} + std::max(d.vh, 0);
    return PixelRect{std::max(d.vx, 0), std::max(d.vy, 0),
                     static_cast<int>(std::min<int64_t>(x1, width)),
                     static_cast<int>(std::min<int64_t>(y1, height))};
}

void ResetViewport(int width, int height) {
    DrawingState& d = Drawing();
    d.vx = d.vy = 0;
    d.vw = width;
    d.vh = height;
}

void SetClearColor(int r, int g, int b) {
    Drawing().clear_r = r;
    Drawing().clear_g = g;
    Drawing().clear_b = b;
}

void SetColor(int r, int g, int b) {
    Drawing().r = r;
    Drawing().g = g;
    Drawing().b = b;
}

void GetColor(int& r, int& g, int& b) {
    r = Drawing().r;
    g = Drawing().g;
    b = Drawing().b;
}

void SetAlpha(float alpha) {
    Drawing().alpha = alpha;
}

float GetAlpha() {
    return Drawing().alpha;
}

void SetBlend(int mode) {
    Drawing().blend = mode;
}

int GetBlend() {
    return Drawing().blend;
}

void SetScale(float sx, float sy) {
    Drawing().sx = sx;
    Drawing().sy = sy;
}

void GetScale(float& sx, float& sy) {
    sx = Drawing().sx;
    sy = Drawing().sy;
}

void SetViewport(int x, int y, int w, int h) {
    DrawingState& d = Drawing();
    d.vx = x;
    d.vy = y;
    d.vw = w;
    d.vh = h;
    // The hook runs after all four values are stored, so the backend reads the new viewport.
    backend::ViewportChanged();
}

void GetViewport(int& x, int& y, int& w, int& h) {
    x = Drawing().vx;
    y = Drawing().vy;
    w = Drawing().vw;
    h = Drawing().vh;
}

void SetOrigin(float x, float y) {
    Drawing().ox = x;
    Drawing().oy = y;
}

void GetOrigin(float& x, float& y) {
    x = Drawing().ox;
    y = Drawing().oy;
}

void SetMaskColor(int r, int g, int b) {
    // Each component is clamped on its own, so (300, -5, 16) gives 0xFF0010.
    Drawing().mask = (uint32_t{Clamp255(r)} << 16) | (uint32_t{Clamp255(g)} << 8) | Clamp255(b);
}

}  // namespace platform
