// Test controls of the SDL backend: feed it SDL input without including SDL. Only tests and
// test programs include this; the game never does.
#pragma once

#include <cstdint>
#include <string>

namespace platform::sdl {

// The SDL scancode of a key named as SDL names it ("A", "Left Shift", "Keypad 7"); 0 if unknown.
int ScancodeFromName(const std::string& name);
// The Windows virtual-key code the backend gives a scancode; 0 when it gives none.
int KeyCodeOfScancode(int scancode);
// Puts a key event into SDL's event queue, as the keyboard would (repeat: an auto-repeat).
void PushKeyEvent(int scancode, bool down, bool repeat = false);
// Puts a quit request (as from the window's close button) into SDL's event queue.
void PushQuitEvent();

// Attaches a virtual pad: with `controller` SDL knows it as a game controller (15 buttons in
// SDL's controller order, 6 axes, no hat), else a plain joystick with `buttons` buttons, 2 axes
// and 1 hat. Returns an id for the calls below, or -1. Lets pads report events without window
// focus. A pad attached before Init is one the backend finds at start-up and gives a port; one
// attached after Init has been seen by the backend when this returns (and is read only when it
// takes back the port of an unplugged pad of its kind). Detach every virtual pad before
// Shutdown, which removes them.
int AttachVirtualPad(bool controller, int buttons = 12);
void SetVirtualPadButton(int pad, int button, bool down);  // raw button of the virtual device
void SetVirtualPadAxis(int pad, int axis, int value);      // -32768 to 32767
void SetVirtualPadHat(int pad, int hat_bits);              // 1 up, 2 right, 4 down, 8 left
void DetachVirtualPad(int pad);

// Presents made since Init.
int PresentCount();
// The tick of the frame clock (of the newest 60 Hz timer, counted from its start) in which the last
// Flip had presented.
int64_t LastPresentTick();

// The title of the open window ("" when none is open).
std::string WindowTitle();
// True while SDL shows the mouse pointer.
bool PointerShown();

// True while a sound output is open; false when the game plays silently.
bool AudioOutputOpen();
// True while SDL's audio system is started (with or without an output).
bool AudioSystemUp();

}  // namespace platform::sdl
