// The drawing state both backends keep, and the contract functions that set and read it
// (drawing_state.cpp, compiled into each backend over that backend's hook below).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/platform.hpp"

namespace platform {

// The drawing state, kept exactly as set; values are limited only where they are used.
struct DrawingState {
    int r = 255, g = 255, b = 255;
    float alpha = 1;
    int blend = kBlendMask;
    float sx = 1, sy = 1;
    int vx = 0, vy = 0, vw = 640, vh = 480;  // the viewport: the whole default 640 x 480 screen
    float ox = 0, oy = 0;
    int clear_r = 0, clear_g = 0, clear_b = 0;
    std::optional<uint32_t> mask;  // mask colour 0xRRGGBB, none until set
};

// The drawing state of the program (a backend puts it back with `Drawing() = DrawingState{}`).
DrawingState& Drawing();

// A colour component limited to 0..255.
inline uint8_t Clamp255(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Half-open pixel ranges [x0, x1) x [y0, y1).
struct PixelRect {
    int x0, y0, x1, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// The viewport cut to a width x height back buffer: what drawing may touch.
PixelRect ViewportClip(int width, int height);

// Makes the viewport the whole width x height screen (without calling the backend's hook).
void ResetViewport(int width, int height);

namespace backend {

// Called after SetViewport has changed the viewport.
void ViewportChanged();

}  // namespace backend

}  // namespace platform
