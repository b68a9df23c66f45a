// Shared between the modules of the headless backend (not for tests: they use headless.hpp).
#pragma once

#include <cstdint>

#include "platform/headless/headless.hpp"

namespace platform::headless::detail {

// Virtual time in nanoseconds since Reset (exact enough that tick n of a 60 Hz timer lands at
// n * 1000 / 60 ms without drift).
int64_t NowNanos();

// The stall guard (see headless::SetStallLimit): counts a timer tick, and throws
// headless::Stalled when too many passed with nothing scripted and no input.
void NoteTick();

// Tells the frame observer, if any, of a Flip or a WaitTimer.
void NotifyFrame(FrameEvent event);

// Module resets, called by Reset (and, for the objects, by Shutdown).
void ResetScreen();    // display state, drawing state, images, buffers
void ReleaseImages();  // frees every image
void ResetInput();     // keys, pads, scripted events
void ResetClock();     // virtual time, timers, tick count
void ReleaseTimers();  // frees every timer
void ResetAudio();     // sounds, channels, log, driver, device
void ReleaseAudio();   // frees sounds and channels

}  // namespace platform::headless::detail
