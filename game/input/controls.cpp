/*
 * Turns keyboard and joystick state into steering values, shoot and jump presses and menu actions,
 * using each player's ControlCommands row for keys and joystick port. A player's joystick is read
 * only when that port is below joyon, so port 1 needs two joysticks. menumove keeps its repeat
 * count in joycheck between calls. The file also holds blocking waits for a key and the small
 * number helpers.
 */
#include "game/input/controls.hpp"

#include <cmath>
#include <cstddef>

#include "platform/platform.hpp"

namespace game {
namespace {

constexpr int kPadJumpButton = 0;
constexpr int kPadShootButton = 1;
constexpr int kPadBackButton = 6;
// Integer division: 16 milliseconds.
constexpr int kFrameMillis = 1000 / 60;  // a frame's time, whole milliseconds

int Port(int player) {
    return ControlCommands[static_cast<std::size_t>(player)][kCtrlPort];
}
int Key(int player, ControlEntry entry) {
    return ControlCommands[static_cast<std::size_t>(player)][entry];
}
bool PadRead(int player) {
    return Port(player) < joyon;
}

}  // namespace

float controlx(int player) {
    float value = 0;
    if (PadRead(player)) {
        value = platform::JoyX(Port(player));
        const float hat = platform::JoyHat(Port(player));
        // A hat reading between 0 and 0.5 adds a right step and one above 0.5 a left step; 0, 0.5
        // or below add nothing. Stick, hat and keys add up, so the value can pass 1.
        if (hat > 0 && hat < 0.5f) value += 1;
        if (hat > 0.5f) value -= 1;
    }
    if (platform::KeyDown(Key(player, kCtrlRight))) value += 1;
    if (platform::KeyDown(Key(player, kCtrlLeft))) value -= 1;
    return value;
}

float controly(int player) {
    float value = 0;
    if (PadRead(player)) {
        // Negated so that up is positive.
        value = -platform::JoyY(Port(player));
        const float hat = platform::JoyHat(Port(player));
        if (hat > -1) {
            // The hat overwrites the stick value; a reading of exactly 0.25 or 0.75 leaves the
            // stick value in place.
            if (hat < 0.25f || hat > 0.75f) value = 1;
            if (hat > 0.25f && hat < 0.75f) value = -1;
        }
    }
    if (platform::KeyDown(Key(player, kCtrlUp))) value += 1;
    if (platform::KeyDown(Key(player, kCtrlDown))) value -= 1;
    return value;
}

int controlshoot(int player) {
    int hits = 0;
    // Hits are counted, so a button and a key press in the same frame give 2.
    if (PadRead(player)) hits = platform::JoyHit(Port(player), kPadShootButton);
    return hits + platform::KeyHit(Key(player, kCtrlShoot));
}

int controljump(int player) {
    if (PadRead(player)) {
        // The hit is checked before the held state, so a fresh press reports 2.
        if (platform::JoyHit(Port(player), kPadJumpButton)) return 2;
        if (platform::JoyDown(Port(player), kPadJumpButton)) return 1;
    }
    if (platform::KeyHit(Key(player, kCtrlJump))) return 2;
    if (platform::KeyDown(Key(player, kCtrlJump))) return 1;
    return 0;
}

int menuenter() {
    if (controlshoot(0) != 0) return 1;
    if (controljump(0) == 2) return 1;
    if (platform::KeyHit(kKeyEnter)) return 1;
    return 0;
}

int menumove() {
    int step = 0;
    if (joyon > 0) {
        ++joycheck;
        const float axis = platform::JoyY(0);
        // At rest (stick exactly 0, d-pad centred) the next deflection is answered at once. A
        // d-pad pressed while the stick reads 0 repeats as the stick does.
        if (axis == 0 && !(platform::JoyHat(0) > -1)) {
            // Example: at rest joycheck becomes 16, and the first deflected call raises it to 17
            // and steps at once. It then resets to 0, so the next step comes 16 calls later.
            joycheck = 16;
        } else if (joycheck > 15) {
            // The stick needs more than half deflection; a d-pad reading then overrides it.
            if (std::fabs(axis) > 0.5f) step = axis > 0 ? 1 : -1;
            const float hat = platform::JoyHat(0);
            if (hat > -1) {
                if (hat < 0.25f || hat > 0.75f) step = -1;
                if (hat > 0.25f && hat < 0.75f) step = 1;
            }
            joycheck = 0;
        }
    }
    // Hits are summed, so Up and Down in one frame cancel out.
    int result = platform::KeyHit(kKeyDown);
    result -= platform::KeyHit(kKeyUp);
    result -= platform::KeyHit(2);
    result += platform::KeyHit(3);
    return result + step;
}

int menuescape() {
    // The button is read only when a joystick exists.
    if (joyon > 0 && platform::JoyHit(0, kPadBackButton)) return 1;
    if (platform::KeyHit(kKeyEscape)) return 1;
    return 0;
}

int flushcontrols() {
    platform::FlushKeys();
    platform::FlushJoy();
    return 0;
}

float wrapvalue(float value, float low, float high) {
    // Not modular: wrapvalue(4, 0, 3) gives 0 and wrapvalue(-1, 0, 3) gives 3. A NaN gives high.
    if (value > high) return low;
    if (value >= low) return value;
    return high;
}

float limitvalue(float value, float low, float high) {
    if (value > high) return high;
    // A NaN fails both tests and gives low.
    if (value >= low) return value;
    return low;
}

int toggle(int flag) {
    return flag == 0 ? 1 : 0;
}

int keyhold() {
    platform::FlushKeys();
    for (;;) {
        // Codes are scanned from 0, so the lowest hit code is returned, and KeyHit consumes that
        // hit.
        for (int code = 0; code < 256; ++code)
            if (platform::KeyHit(code)) return code;
        // Asleep until the next event arrives (a key counts at once), waking at least once a frame.
        platform::WaitInput(kFrameMillis);
    }
}

int anykey() {
    for (int code = 0; code < 256; ++code)
        if (platform::KeyHit(code)) return 1;
    return 0;
}

int wait(float seconds) {
    platform::FlushKeys();
    // The deadline in double precision, so a clock hours into the run keeps whole milliseconds.
    const double until = platform::Millisecs() + static_cast<double>(seconds) * 1000.0;
    while (platform::Millisecs() < until) {
        // anykey consumes the hit that ends the wait.
        if (anykey()) break;
    }
    return 0;
}

int Round(double value) {
    const double whole = std::trunc(value);
    // Checked on the truncated value so the cast below stays in range; values beyond the range
    // clamp to the int limits.
    if (!(whole > -2147483648.0 && whole < 2147483647.0)) {  // out of range or NaN
        return std::isnan(whole) ? 0 : (whole > 0 ? 2147483647 : -2147483647 - 1);
    }
    const int result = static_cast<int>(whole);
    // Example: 2.5 gives whole 2 and fraction 0.5, so 3. For -2.7 the fraction is -0.7, so the
    // result is -2.
    return value - whole >= 0.5 ? result + 1 : result;
}

}  // namespace game
