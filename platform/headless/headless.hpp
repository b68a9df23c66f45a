// Test controls of the headless backend: scripted input, the virtual clock, the memory screen and
// the audio recorder. Only tests (and tools that render off-screen) include this.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::headless {

// Puts the whole backend back to its state before Init (objects, drawing state, input, clock,
// recordings, printed lines). Call at the start of every test.
void Reset();

// --- Screen -------------------------------------------------------------------------------------
// The back buffer as drawn so far (logical size, ARGB, row by row), and what the last Flip showed.
const std::vector<uint32_t>& BackBuffer();
const std::vector<uint32_t>& FrontBuffer();
uint32_t Pixel(int x, int y);  // back buffer, 0 outside
int FlipCount();
// Writes the back buffer as a PNG (for looking at a test's result); false on failure.
bool SaveScreenshot(const std::string& path);
// Pixel-free drawing: while on, Cls, drawing calls and Flip keep every effect they have on the
// drawing state and on the program (frame observer, flip count) but write no pixel: the buffers
// keep what they held. For fast headless runs; Reset turns it off.
void SetPixelFree(bool on);
bool PixelFree();
// When false, OpenDisplay in full screen fails (the display stays closed); a window still opens.
void SetFullscreenAvailable(bool available);

// --- Input --------------------------------------------------------------------------------------
// Immediate input: takes effect at once, as if the event had just arrived.
void PressKey(int code);    // key goes down: one more hit, held (no hit if already held: a repeat)
void ReleaseKey(int code);  // key goes up
void AttachJoysticks(int count);  // the pads JoyCount reports, on ports 0 to count - 1
void SetJoyAxes(int port, float x, float y);
void SetJoyHat(int port, float hat);
void PressJoyButton(int port, int button);
void ReleaseJoyButton(int port, int button);

// Scripted input: events delivered in order. An event with `tick` >= 0 arrives once the timer
// has ticked that many times since Reset; an event with tick -1 arrives at the next input query
// (one such event per query), so polling loops that never wait for the timer still see it.
// FlushKeys / FlushJoy first take in the tick events already due (they arrived before the flush
// and are dropped with it); tick -1 events stay pending for the next query.
struct InputEvent {
    enum Kind { kKeyDown, kKeyUp, kButtonDown, kButtonUp, kAxes, kHat } kind;
    int code = 0;  // key code, or button number
    int port = 0;
    float x = 0, y = 0;  // axes, or hat in x
    int tick = -1;
};
void Script(const InputEvent& event);
// Convenience: a key tapped (down, then up one tick later) at the given tick (-1: next queries).
void TapKey(int code, int tick = -1);
int PendingScriptedEvents();
// Calls of WaitInput since Reset, and the milliseconds they asked for in all. WaitInput returns
// at once here (no input can arrive while it would block, and the virtual clock does not move
// for it).
int InputWaits();
int64_t InputWaitMillis();

// --- Guard against waiting forever -------------------------------------------------------------
// A program that waits for input no test will give fails instead of hanging: while nothing is
// left in the script, more than `ticks` timer ticks without an input event (scripted or
// immediate), or ten million input queries without a tick (a polling loop), throw Stalled.
// The limit is 20000 ticks after Reset; 0 turns the guard off (for tools that run long on purpose).
struct Stalled : std::runtime_error {
    using std::runtime_error::runtime_error;
};
void SetStallLimit(int ticks);

// --- Frame observer ------------------------------------------------------------------------------
// Called at the start of every Flip (the back buffer still holds the picture about to be shown)
// and at the end of every WaitTimer; tools use it to take screenshots or end a run by throwing.
// Reset removes it.
enum class FrameEvent { kFlip, kWait };
void SetFrameObserver(std::function<void(FrameEvent)> observer);

// --- Clock --------------------------------------------------------------------------------------
// Virtual time: each WaitTimer advances to the next tick at once; Millisecs follows it. A
// Millisecs query with no WaitTimer since the previous query advances time by 1 ms.
int Ticks();  // timer ticks since Reset
int Now();    // virtual milliseconds
void AdvanceMillis(int ms);
// The system clock (SystemMillisecs) runs with the virtual clock and reads as Now() until this
// sets it: from here on it reads `ms` plus the virtual milliseconds that pass. Reset puts it back.
// A SystemMillisecs query moves virtual time as a Millisecs query does.
void SetSystemClock(int64_t ms);

// --- Audio --------------------------------------------------------------------------------------
struct AudioEvent {
    enum Kind { kCue, kPlay, kVolume, kResume, kStop } kind;
    int channel = 0;
    int sound = 0;
    std::string path;   // the sound's file
    bool loop = false;  // the sound was loaded looping
    float volume = 0;
    int time = 0;  // virtual milliseconds
};
const std::vector<AudioEvent>& AudioLog();
void ClearAudioLog();
std::string AudioDriver();
// When false, no audio device opens: sounds still load (length known) but channels never play:
// CueSound and PlaySound give 0 and nothing is logged.
void SetAudioDeviceAvailable(bool available);
float ChannelVolume(int channel);

// --- Output -------------------------------------------------------------------------------------
const std::vector<std::string>& PrintedLines();

}  // namespace platform::headless
