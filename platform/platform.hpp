// The platform contract: the services of a 2D game framework that the tile map and the game
// stand on. Two backends implement it: platform/sdl (the real game, over SDL2) and
// platform/headless (tests: drawing into memory, scripted input, a virtual clock, recorded audio).
// A program links exactly one backend. No SDL type appears here.
//
// Objects are held as handles: plain ints, 0 meaning "none". Every operation given a handle that
// names nothing does nothing and answers 0 / false / empty.
//
// Paths are relative to the working directory and may use backslashes, which the file layer
// treats as the directory separator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// ---------------------------------------------------------------------------------------------
// Runtime

// Starts the backend's services (video subsystem, image and sound loaders, joysticks, timers).
// Safe to call more than once. Returns false when the backend cannot start at all.
bool Init();

// Closes the display and audio and releases every object. Init may be called again afterwards.
void Shutdown();

// Thrown by End() on the headless backend, so a test regains control where the game would exit.
struct ProgramEnd {
    int status;
};

// Ends the program with the given status (closing display and audio first). The SDL backend
// exits the process; the headless backend throws ProgramEnd{status}.
[[noreturn]] void End(int status = 0);

// Writes one line (a line end is added) to standard output.
void Print(const std::string& text);

// ---------------------------------------------------------------------------------------------
// Display

// Text of the window's title bar; kept and given to the window each time the display opens.
void SetAppTitle(const std::string& title);
const std::string& AppTitle();

// Opens the display: full screen (letterboxed desktop full screen) or a window of width x height
// pixels, asking for the given refresh rate. Closes an open display first. Returns false when no
// display could be opened. Images loaded earlier stay usable.
bool OpenDisplay(int width, int height, bool fullscreen, int hz);
void CloseDisplay();
bool DisplayIsOpen();
bool DisplayIsFullscreen();

// Logical resolution: every drawing coordinate is in these pixels, scaled to the display.
void SetLogicalSize(int width, int height);
int LogicalWidth();
int LogicalHeight();

void ShowMouse();
void HideMouse();
bool MouseVisible();

// Fills the whole back buffer with the clear colour (black unless set), ignoring the viewport.
void SetClearColor(int r, int g, int b);
void Cls();

// Shows the back buffer as soon as it is drawn, then waits for the next tick of the game's 60 Hz
// timer (or of a 60 Hz clock of its own when there is none) not yet reached, so a WaitTimer
// right after it returns at once. A frame that comes after that tick has passed waits no more.
// At most one present falls in a 1/60 s tick: a frame drawn within the tick of the previous
// present is held to the next.
void Flip();

// Reads one pixel of the back buffer as ARGB (alpha 255), in logical coordinates; 0 outside.
// For tests and screenshots, not for use on a per-frame path.
uint32_t ReadBackBufferPixel(int x, int y);

// ---------------------------------------------------------------------------------------------
// Drawing state. Colour, alpha, blend mode and viewport read back exactly as set.

enum Blend : int { kBlendMask = 1, kBlendSolid = 2, kBlendAlpha = 3 };

// Colour that modulates every image drawn and fills rectangles; components 0 to 255.
void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
// Drawing alpha, 0 to 1.
void SetAlpha(float alpha);
float GetAlpha();
// Blend mode: 1 mask (a pixel is drawn fully where image alpha x drawing alpha >= 0.5, else not),
// 2 solid (alpha ignored entirely), 3 alpha (blended by image alpha x drawing alpha).
void SetBlend(int mode);
int GetBlend();
// Drawing scale; a negative scale mirrors about the image's handle.
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
// Viewport: a clip rectangle in screen coordinates; coordinates are not moved by it.
// Initially, and after OpenDisplay, the whole logical screen.
void SetViewport(int x, int y, int w, int h);
void GetViewport(int& x, int& y, int& w, int& h);
// Origin added to every drawing position.
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
// Pixels of this colour become fully transparent in every picture loaded afterwards.
void SetMaskColor(int r, int g, int b);

// Draws cell `frame` of an image with its handle at (x, y), in the current state.
void DrawImage(int image, float x, float y, int frame = 0);
// Fills a rectangle with the drawing colour, honouring alpha, blend mode and viewport.
void DrawRect(float x, float y, float w, float h);

// ---------------------------------------------------------------------------------------------
// Images. Each keeps a CPU copy of its pixels; pixels are ARGB (0xAARRGGBB).

// Loads a picture (PNG) as one cell. Returns 0 and prints one line naming the file on failure.
int LoadImage(const std::string& path);
// Loads a picture as `count` cells of w x h cut row by row from cell `first` on. A picture holding
// fewer cells gives the cells it has (at least one), else 0 with a message.
int LoadAnimImage(const std::string& path, int w, int h, int first, int count);
void FreeImage(int image);
// Starts decoding a picture ahead on a worker thread, so that a later LoadImage or LoadAnimImage
// of the same file takes its pixels instead of decoding it then (the mask colour still applies at
// that load). Prints nothing: a picture that cannot be read is reported by its load, as always.
// At most six pictures are kept waiting for their load, the oldest dropped first.
void PreloadImage(const std::string& path);
// Forgets every picture decoded ahead that no load has taken; those not yet decoded never are.
void DropPreloads();
int ImageWidth(int image);   // cell width
int ImageHeight(int image);  // cell height
int ImageFrames(int image);  // number of cells
// The drawing point inside each cell; top-left (0, 0) when loaded.
void SetImageHandle(int image, float x, float y);
void MidHandleImage(int image);  // handle at half the cell width and height
void GetImageHandle(int image, float& x, float& y);
// Reads a pixel of a cell as ARGB (after masking); 0 outside the cell.
uint32_t ReadImagePixel(int image, int frame, int x, int y);

// Pixel buffers (32-bit RGBA, ARGB values).
int CreatePixmap(int width, int height);
void FreePixmap(int pixmap);
int PixmapWidth(int pixmap);
int PixmapHeight(int pixmap);
void WritePixel(int pixmap, int x, int y, uint32_t argb);  // ignored outside
uint32_t ReadPixel(int pixmap, int x, int y);              // 0 outside
// Makes a one-cell image from a buffer; its alpha channel carries the transparency (the mask
// colour is not applied).
int LoadImageFromPixmap(int pixmap);

// ---------------------------------------------------------------------------------------------
// Audio. Without an audio device every operation still answers consistently and plays nothing.

// Chooses the audio output by name, once, before any sound loads. Unknown names select the
// default output.
void SetAudioDriver(const std::string& name);
// Loads an OGG sound. Returns 0 and prints one line naming the file on failure.
int LoadSound(const std::string& path, bool loop);
void FreeSound(int sound);
// Length of a sound in milliseconds (one pass of a looping sound).
int SoundLength(int sound);
// Prepares a sound on a new channel, paused; returns the channel (0 when none).
int CueSound(int sound);
// Starts a sound on a new channel at full volume; returns the channel.
int PlaySound(int sound);
void SetChannelVolume(int channel, float volume);  // 0 to 1
void ResumeChannel(int channel);
void StopChannel(int channel);
// True while the channel's sound is playing (a cued, not yet resumed channel counts as playing).
bool ChannelPlaying(int channel);

// ---------------------------------------------------------------------------------------------
// Input. Keys are Windows virtual-key codes 0 to 255. Each query first takes in pending input.

// Presses of the key since the last KeyHit of that code or the last flush; resets the count.
int KeyHit(int code);
// True while the key is held.
bool KeyDown(int code);
// Clears every key's hit count and held state.
void FlushKeys();

// Number of pads found when the backend started (Init); pads are counted once. Each keeps its
// port (0 to JoyCount() - 1) until Shutdown: a pad unplugged since reads as centred with no
// buttons, and the same kind of pad plugged in again may take its port back. A pad attached
// after Init gets no port and is never read.
int JoyCount();
// Stick axes, -1 to +1; the vertical axis is positive downward.
float JoyX(int port);
float JoyY(int port);
// Hat: -1 centred, else a fraction of a turn clockwise from up (0 up, 0.25 right, 0.5 down...).
float JoyHat(int port);
// Buttons numbered XInput-style: 0 A, 1 B, 2 X, 3 Y, 4 LB, 5 RB, 6 Back, 7 Start.
int JoyHit(int port, int button);  // presses since the last JoyHit of that button; resets
bool JoyDown(int port, int button);
// Clears the pending button hits of every joystick.
void FlushJoy();

// Blocks until the next input event arrives or `ms` milliseconds have passed, whichever comes
// first; returns at once when input is already waiting. For loops that poll input without
// drawing, so that they leave the processor to others between polls.
void WaitInput(int ms);

// ---------------------------------------------------------------------------------------------
// Time and chance

// Creates a timer ticking `hz` times a second; returns its handle.
int CreateTimer(int hz);
void FreeTimer(int timer);
// Blocks until the timer's next tick (returns at once when a tick is already due); returns the
// number of ticks since the previous wait (at least 1).
int WaitTimer(int timer);
// Milliseconds since Init.
int Millisecs();
// Milliseconds of the system's clock (the wall clock, since 1970): unlike Millisecs it differs
// from one launch of the program to the next, so it can seed the random source.
int64_t SystemMillisecs();

void SeedRnd(int seed);
// A whole number from lo to hi, both included.
int Rand(int lo, int hi);
// A fractional number from lo up to (not including) hi.
float Rnd(float lo, float hi);

// ---------------------------------------------------------------------------------------------
// Files and streams. Text files are bytes, one byte per character (Latin-1).

enum FileKind : int { kFileNone = 0, kFileRegular = 1, kFileDirectory = 2 };

// Turns a path with backslashes into the host's form.
std::string HostPath(const std::string& path);

// Opens a file for reading / writing (truncating). Returns 0 when it cannot be opened, with one
// line naming the file unless `report` is false (the caller says it instead).
int ReadFile(const std::string& path, bool report = true);
int WriteFile(const std::string& path, bool report = true);
// Closes a file; false when it was not open, or when a write to it, or the close itself, failed
// (a full disk shows here: stdio keeps the last bytes until the close).
bool CloseFile(int file);
// Writes what a file opened for writing still holds to the disk itself (flush and sync); false
// when that or any earlier write to the file failed.
bool SyncFile(int file);
// Reads one line: up to LF, a zero byte or the end of the file; every CR is dropped.
std::string ReadLine(int file);
// Writes the text followed by CR LF.
void WriteLine(int file, const std::string& text);
// Reads one byte (0 at the end of the file).
int ReadByte(int file);
// Reads up to `count` bytes into `out`; returns the number read.
int ReadBytes(int file, uint8_t* out, int count);
void WriteBytes(int file, const uint8_t* data, int count);
bool Eof(int file);
int FilePos(int file);
// Moves to an absolute position; returns false when it lies outside the file.
bool SeekFile(int file, int pos);
int FileSize(int file);

FileKind FileType(const std::string& path);
// The names in a directory (without "." and ".."), sorted; empty when it cannot be read.
std::vector<std::string> ReadDir(const std::string& path);
// Replaces `to` with `from` in one step (for writing a file safely); false on failure.
bool RenameFile(const std::string& from, const std::string& to);
bool DeleteFile(const std::string& path);
// A name beside `path` that no other running process picks: `path` + "." + process id + ".tmp",
// for a file written there first and then renamed over `path`.
std::string TempPathFor(const std::string& path);
// True when a process with this id runs now (ours included); false for ids no process can have.
bool ProcessRuns(int pid);

// ---------------------------------------------------------------------------------------------
// Text

// Whole number: skips leading white space, an optional sign, then decimal digits up to the first
// other character; "$" reads hexadecimal, "%" binary; no digits give 0.
int ToInt(const std::string& text);
// Fractional number in the usual decimal notation up to the first character that does not fit
// (no number gives 0), rounded to single precision.
float ToFloat(const std::string& text);
// Lower-cases A to Z and the accented capitals from code 192 (except 215, the multiplication sign)
// to 222, one byte per character.
std::string Lower(const std::string& text);
std::string Upper(const std::string& text);

}  // namespace platform
