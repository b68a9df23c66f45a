// What the files of the SDL backend share among themselves. Not part of the contract: only
// platform/sdl/*.cpp include this.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/common/frame_clock.hpp"

namespace platform::sdl_detail {

// --- Runtime (runtime.cpp) ---------------------------------------------------------------------
// True between a successful Init and Shutdown.
bool Started();

// Performance-counter ticks per second, and the counter now.
uint64_t CounterFrequency();
uint64_t CounterNow();
// Blocks until the performance counter reaches `deadline`: sleeps to 0.1 ms before it, then
// spins. Returns at once when the deadline has passed.
void WaitUntil(uint64_t deadline);
// The ticks presents keep to: those of the newest 60 Hz timer, else 60 Hz from the first present
// since Init.
TickGrid FrameGrid();

// --- Display (display.cpp) ---------------------------------------------------------------------
// The renderer of the open display, or nullptr while no display is open.
SDL_Renderer* Renderer();
// Closes the display (called by Shutdown).
void CloseDisplayForShutdown();
// Presents made since Init, and the counter value when the last Flip had presented (for tests).
int PresentCount();
uint64_t LastPresentTime();
// Puts the drawing state, the logical size and the pointer's visibility back to their start
// values (called by Shutdown, after the display has closed).
void ResetDrawingState();

// The screen rectangle covering the pixels whose centres lie between x0 and x1 and between y0
// and y1 (either order). False when it covers no pixel or the values are out of all reason.
// Snapping to whole pixels makes every renderer cover the same pixels.
inline bool SnapToPixels(double x0, double x1, double y0, double y1, SDL_FRect& out) {
    const double left = std::ceil(std::min(x0, x1) - 0.5),
                 right = std::ceil(std::max(x0, x1) - 0.5);
    const double top = std::ceil(std::min(y0, y1) - 0.5),
                 bottom = std::ceil(std::max(y0, y1) - 0.5);
    constexpr double kFar = 1e7;
    if (!(right > left) || !(bottom > top) || !(std::fabs(left) < kFar) ||
        !(std::fabs(top) < kFar) || !(right - left < kFar) || !(bottom - top < kFar))
        return false;
    out = SDL_FRect{static_cast<float>(left), static_cast<float>(top),
                    static_cast<float>(right - left), static_cast<float>(bottom - top)};
    return true;
}

// --- Images (images.cpp) -----------------------------------------------------------------------
// Destroys every texture made for the current renderer (before the renderer goes away); the CPU
// copies stay and textures are made again on the next draw.
void ReleaseImageTextures();
// Frees every image (called by Shutdown).
void FreeAllImages();
// The drawing state an image is drawn in: colour (limited to 0..255), alpha (limited to 0..1),
// blend mode and scale.
struct DrawState {
    uint8_t r, g, b;
    float alpha;
    int blend;
    float sx, sy;
};
// Draws cell `frame` of an image with its handle at (x, y) in pixels of the back buffer, in the
// given state. Does nothing for unknown images or frames, or while no display is open.
void DrawImageCell(int image, int frame, double x, double y, const DrawState& state);

// --- Audio (audio.cpp) -------------------------------------------------------------------------
// Closes the audio output and frees every sound (called by Shutdown).
void ShutdownAudio();
// True while a sound output is open (false: the game plays silently).
bool AudioOutputOpen();

// --- Input (input.cpp) -------------------------------------------------------------------------
// Opens the joysticks attached now (called by Init).
void OpenJoysticks();
// Closes the joysticks and forgets all input state (called by Shutdown).
void ShutdownInput();
// Takes in every pending event: keys, pads, window events, quit. Events still with the system
// are gathered when `force` is set or half a millisecond has passed since they last were.
void PumpInput(bool force = false);
// Windows virtual-key code of an SDL scancode, 0 when it has none.
int KeyCodeOfScancode(int scancode);

}  // namespace platform::sdl_detail
