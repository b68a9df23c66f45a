// Player controls and menu input: the polled keyboard and joysticks turned into steering values,
// shoot and jump presses and menu steps, plus the small value helpers menus and actors share.
// Every function reads input afresh; reading a key or button hit consumes it.
#pragma once

#include <array>

namespace game {

// Key codes the game reads directly (Windows virtual-key numbering).
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;

// Entries of a ControlCommands row.
enum ControlEntry : int {
    kCtrlLeft = 0,
    kCtrlRight = 1,
    kCtrlUp = 2,
    kCtrlDown = 3,
    kCtrlShoot = 4,
    kCtrlJump = 5,
    kCtrlPort = 6,
};

// Default controls: per player the Left, Right, Up, Down, Shoot and Jump keys and the joystick
// port.
inline constexpr std::array<std::array<int, 7>, 2> kDefaultControls{{
    {37, 39, 38, 40, 90, 88, 0},
    {65, 68, 87, 83, 70, 71, 1},
}};

// Controls per player, [player][entry]; start-up fills the defaults, the settings file and the
// controls menu change them.
inline std::array<std::array<int, 7>, 2> ControlCommands{};
// Number of joysticks found at start-up; a player's joystick is read only while its port is below.
inline int joyon = 0;
// Menu joystick repeat counter (only menumove uses it).
inline int joycheck = 0;

// Horizontal steering of a player (0 or 1), positive to the right: stick plus hat plus keys.
float controlx(int player);
// Vertical steering of a player, positive up: stick (or the hat, which replaces it) plus keys.
float controly(int player);
// Shoot presses of a player since the last call: joystick button 1 hits plus Shoot key hits.
int controlshoot(int player);
// Jump state of a player: 2 pressed now, 1 held, 0 not pressed (joystick button 0 first).
int controljump(int player);
// 1 when player 0 confirms (Shoot, Jump press or Enter; reading stops at the first), else 0.
int menuenter();
// Menu step: arrow hits (and key codes 2 and 3) plus the first joystick's repeated step (stick or
// d-pad: one step at once after rest, then one every 16 calls while held).
int menumove();
// 1 for a back action (first joystick's button 6, else an Escape hit), else 0.
int menuescape();
// Drops every pending key state and joystick button hit; returns 0.
int flushcontrols();
// A value above high gives low, one below low gives high, others are kept.
float wrapvalue(float value, float low, float high);
// Clamps a value to low..high.
float limitvalue(float value, float low, float high);
// 1 when flag is 0, else 0.
int toggle(int flag);
// Flushes the keys, then polls until a key is hit and returns its code (without drawing); between
// passes over the key codes it waits for the next input event, at most a frame's time.
int keyhold();
// 1 when any key was hit (consuming only the lowest such code's hit), else 0.
int anykey();
// Flushes the keys and waits until `seconds` have passed on the millisecond clock or a key is hit;
// returns 0.
int wait(float seconds);
// Rounds: halves of positive values go up, negative values truncate toward zero.
int Round(double value);

}  // namespace game
