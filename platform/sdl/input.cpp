// Keyboard and pads of the SDL backend.
//
// Key and button state is kept here from events, not read from SDL's own state tables: events
// pushed into the queue (by tests, or by other code) never reach SDL_GetKeyboardState. Every
// query first takes in the pending events, so loops that poll without presenting still end.
#include <array>
#include <cmath>
#include <vector>

#include "platform/platform.hpp"
#include "platform/sdl/sdl_internal.hpp"

namespace platform {

namespace {

constexpr int kKeyCodes = 256;
constexpr int kPadButtons = 32;

// SDL scancodes (positions on a US keyboard) to Windows virtual-key codes. Nothing produces
// codes 1 to 4 (the mouse buttons and Ctrl+Break in Windows' numbering): the mouse takes no part
// in the game's input, so key code 2 and 3 hits are always 0.
struct KeyPair {
    SDL_Scancode scancode;
    int code;
};
constexpr KeyPair kKeyTable[] = {
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_CLEAR, 12},
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_RETURN2, 13},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_LANG1, 21},
    {SDL_SCANCODE_LANG2, 25},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_SELECT, 41},
    {SDL_SCANCODE_EXECUTE, 43},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_HELP, 47},
    {SDL_SCANCODE_0, 48},
    {SDL_SCANCODE_1, 49},
    {SDL_SCANCODE_2, 50},
    {SDL_SCANCODE_3, 51},
    {SDL_SCANCODE_4, 52},
    {SDL_SCANCODE_5, 53},
    {SDL_SCANCODE_6, 54},
    {SDL_SCANCODE_7, 55},
    {SDL_SCANCODE_8, 56},
    {SDL_SCANCODE_9, 57},
    {SDL_SCANCODE_A, 65},
    {SDL_SCANCODE_B, 66},
    {SDL_SCANCODE_C, 67},
    {SDL_SCANCODE_D, 68},
    {SDL_SCANCODE_E, 69},
    {SDL_SCANCODE_F, 70},
    {SDL_SCANCODE_G, 71},
    {SDL_SCANCODE_H, 72},
    {SDL_SCANCODE_I, 73},
    {SDL_SCANCODE_J, 74},
    {SDL_SCANCODE_K, 75},
    {SDL_SCANCODE_L, 76},
    {SDL_SCANCODE_M, 77},
    {SDL_SCANCODE_N, 78},
    {SDL_SCANCODE_O, 79},
    {SDL_SCANCODE_P, 80},
    {SDL_SCANCODE_Q, 81},
    {SDL_SCANCODE_R, 82},
    {SDL_SCANCODE_S, 83},
    {SDL_SCANCODE_T, 84},
    {SDL_SCANCODE_U, 85},
    {SDL_SCANCODE_V, 86},
    {SDL_SCANCODE_W, 87},
    {SDL_SCANCODE_X, 88},
    {SDL_SCANCODE_Y, 89},
    {SDL_SCANCODE_Z, 90},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_MENU, 93},
    {SDL_SCANCODE_SLEEP, 95},
    {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_1, 97},
    {SDL_SCANCODE_KP_2, 98},
    {SDL_SCANCODE_KP_3, 99},
    {SDL_SCANCODE_KP_4, 100},
    {SDL_SCANCODE_KP_5, 101},
    {SDL_SCANCODE_KP_6, 102},
    {SDL_SCANCODE_KP_7, 103},
    {SDL_SCANCODE_KP_8, 104},
    {SDL_SCANCODE_KP_9, 105},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_COMMA, 108},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_F1, 112},
    {SDL_SCANCODE_F2, 113},
    {SDL_SCANCODE_F3, 114},
    {SDL_SCANCODE_F4, 115},
    {SDL_SCANCODE_F5, 116},
    {SDL_SCANCODE_F6, 117},
    {SDL_SCANCODE_F7, 118},
    {SDL_SCANCODE_F8, 119},
    {SDL_SCANCODE_F9, 120},
    {SDL_SCANCODE_F10, 121},
    {SDL_SCANCODE_F11, 122},
    {SDL_SCANCODE_F12, 123},
    {SDL_SCANCODE_F13, 124},
    {SDL_SCANCODE_F14, 125},
    {SDL_SCANCODE_F15, 126},
    {SDL_SCANCODE_F16, 127},
    {SDL_SCANCODE_F17, 128},
    {SDL_SCANCODE_F18, 129},
    {SDL_SCANCODE_F19, 130},
    {SDL_SCANCODE_F20, 131},
    {SDL_SCANCODE_F21, 132},
    {SDL_SCANCODE_F22, 133},
    {SDL_SCANCODE_F23, 134},
    {SDL_SCANCODE_F24, 135},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_RSHIFT, 161},
    {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_RCTRL, 163},
    {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_AC_BACK, 166},
    {SDL_SCANCODE_AC_FORWARD, 167},
    {SDL_SCANCODE_AC_REFRESH, 168},
    {SDL_SCANCODE_AC_STOP, 169},
    {SDL_SCANCODE_AC_SEARCH, 170},
    {SDL_SCANCODE_AC_BOOKMARKS, 171},
    {SDL_SCANCODE_AC_HOME, 172},
    {SDL_SCANCODE_MUTE, 173},
    {SDL_SCANCODE_AUDIOMUTE, 173},
    {SDL_SCANCODE_VOLUMEDOWN, 174},
    {SDL_SCANCODE_VOLUMEUP, 175},
    {SDL_SCANCODE_AUDIONEXT, 176},
    {SDL_SCANCODE_AUDIOPREV, 177},
    {SDL_SCANCODE_AUDIOSTOP, 178},
    {SDL_SCANCODE_AUDIOPLAY, 179},
    {SDL_SCANCODE_MAIL, 180},
    {SDL_SCANCODE_MEDIASELECT, 181},
    {SDL_SCANCODE_COMPUTER, 182},
    {SDL_SCANCODE_CALCULATOR, 183},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_NONUSHASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// The table above as a lookup by scancode.
const std::array<int, SDL_NUM_SCANCODES>& KeyLookup() {
    static const std::array<int, SDL_NUM_SCANCODES> lookup = [] {
        std::array<int, SDL_NUM_SCANCODES> l{};
        for (const KeyPair& p : kKeyTable)
            l[static_cast<size_t>(p.scancode)] = p.code;
        return l;
    }();
    return lookup;
}

// SDL's game-controller buttons in the XInput order the game numbers them by: 0 A, 1 B, 2 X,
// 3 Y, 4 LB, 5 RB, 6 Back, 7 Start, then the stick buttons and the guide button.
constexpr SDL_GameControllerButton kPadButtonOrder[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
};
constexpr int kMappedPadButtons = static_cast<int>(std::size(kPadButtonOrder));

// The game's number of an SDL game-controller button, or -1.
int PadButtonNumber(int sdl_button) {
    for (int i = 0; i < kMappedPadButtons; ++i) {
        if (kPadButtonOrder[i] == sdl_button) return i;
    }
    return -1;
}

// A pad found at start-up, on its port: a game controller where SDL's database knows it, else
// the raw joystick. While it is unplugged, `joystick` is null; `guid` names its kind, so that the
// same kind of pad plugged in again takes the port back.
struct Pad {
    SDL_JoystickID id = -1;
    SDL_JoystickGUID guid{};
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
    std::array<int, kPadButtons> hits{};
};

struct Input {
    std::array<int, kKeyCodes> hits{};
    std::array<bool, kKeyCodes> down{};
    std::vector<Pad> pads;  // one per port, counted at start-up
};

Input& In() {
    static Input input;
    return input;
}

Pad* PadOfInstance(SDL_JoystickID id) {
    for (Pad& p : In().pads) {
        if (p.joystick && p.id == id) return &p;
    }
    return nullptr;
}

// The pad on a port while it is plugged in; nullptr for an unplugged pad or no port.
Pad* PadOfPort(int port) {
    std::vector<Pad>& pads = In().pads;
    if (port < 0 || port >= static_cast<int>(pads.size())) return nullptr;
    Pad& pad = pads[static_cast<size_t>(port)];
    return pad.joystick ? &pad : nullptr;
}

// Opens device `device` into `pad`; false when SDL cannot open it.
bool OpenPad(int device, Pad& pad) {
    pad.controller = nullptr;
    pad.joystick = nullptr;
    if (SDL_IsGameController(device)) {
        pad.controller = SDL_GameControllerOpen(device);
        if (pad.controller) pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
    }
    if (!pad.joystick) pad.joystick = SDL_JoystickOpen(device);
    if (!pad.joystick) return false;
    pad.id = SDL_JoystickInstanceID(pad.joystick);
    pad.guid = SDL_JoystickGetGUID(pad.joystick);
    pad.hits.fill(0);
    return true;
}

void ClosePad(Pad& pad) {
    if (pad.controller)
        SDL_GameControllerClose(pad.controller);
    else if (pad.joystick)
        SDL_JoystickClose(pad.joystick);
    pad.controller = nullptr;
    pad.joystick = nullptr;
    pad.id = -1;
    pad.hits.fill(0);
}

// A device attached after start-up: the pad of an unplugged port coming back (the first port of
// its kind) is opened there; any other is left alone and never read.
void PadAttached(int device) {
    if (PadOfInstance(SDL_JoystickGetDeviceInstanceID(device))) return;  // ours already
    const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(device);
    for (Pad& p : In().pads) {
        if (!p.joystick && SDL_memcmp(&p.guid, &guid, sizeof guid) == 0) {
            OpenPad(device, p);
            return;
        }
    }
}

void PadRemoved(SDL_JoystickID id) {
    if (Pad* p = PadOfInstance(id)) ClosePad(*p);  // the port stays, reading as nothing
}

void PadButton(SDL_JoystickID id, int number, bool down, bool from_controller) {
    Pad* pad = PadOfInstance(id);
    // A game controller also reports its raw joystick buttons: count each press once.
    if (!pad || (pad->controller != nullptr) != from_controller) return;
    if (down && number >= 0 && number < kPadButtons) ++pad->hits[static_cast<size_t>(number)];
}

void HandleEvent(const SDL_Event& e) {
    Input& in = In();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // a hit is a new press, not the key repeating
            const int code = sdl_detail::KeyCodeOfScancode(e.key.keysym.scancode);
            if (code <= 0) break;
            if (e.type == SDL_KEYDOWN) {
                ++in.hits[static_cast<size_t>(code)];
                in.down[static_cast<size_t>(code)] = true;
            } else {
                in.down[static_cast<size_t>(code)] = false;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            PadButton(e.cbutton.which, PadButtonNumber(e.cbutton.button), true, true);
            break;
        case SDL_JOYBUTTONDOWN:
            PadButton(e.jbutton.which, e.jbutton.button, true, false);
            break;
        case SDL_JOYDEVICEADDED:
            PadAttached(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            PadRemoved(e.jdevice.which);
            break;
        case SDL_WINDOWEVENT:
            // Keys released while another window has the focus never report it here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.down.fill(false);
            break;
        case SDL_QUIT:
            // Closing the window (or an interrupt) ends the game as its own quit would.
            End(0);
        default:
            break;
    }
}

// A stick axis from SDL's -32768..32767 to -1..+1, with a small dead zone around the centre
// (the XInput one) so that a stick at rest reads exactly 0.
float AxisValue(Sint16 raw) {
    constexpr int kDeadZone = 7849;
    if (raw > -kDeadZone && raw < kDeadZone) return 0.0f;
    return std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
}

// Hat as a fraction of a turn clockwise from up, -1 when centred.
float HatValue(bool up, bool right, bool down, bool left) {
    const int dx = (right ? 1 : 0) - (left ? 1 : 0);
    const int dy = (down ? 1 : 0) - (up ? 1 : 0);
    if (dx == 0 && dy == 0) return -1.0f;
    // Eight directions, clockwise from up.
    static constexpr float kTurn[3][3] = {
        {0.875f, 0.0f, 0.125f},  // up-left, up, up-right
        {0.75f, -1.0f, 0.25f},   // left, centre, right
        {0.625f, 0.5f, 0.375f},  // down-left, down, down-right
    };
    return kTurn[dy + 1][dx + 1];
}

}  // namespace

namespace sdl_detail {

int KeyCodeOfScancode(int scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return KeyLookup()[static_cast<size_t>(scancode)];
}

void OpenJoysticks() {
    if (!(SDL_WasInit(SDL_INIT_GAMECONTROLLER) & SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        Pad pad;
        if (OpenPad(i, pad)) In().pads.push_back(pad);
    }
}

void ShutdownInput() {
    for (Pad& p : In().pads)
        ClosePad(p);
    In() = Input{};
}

void PumpInput(bool force) {
    if (!Started()) return;
    // Gathering from the system costs microseconds (a round trip to the X server), and a loop
    // over all 256 key codes queries 256 times: gather at most every half millisecond. Events
    // already queued are taken in on every query.
    static uint64_t last_gather = 0;
    const uint64_t now = CounterNow();
    if (force || now - last_gather >= CounterFrequency() / 2000 || now < last_gather) {
        SDL_PumpEvents();
        last_gather = now;
    }
    SDL_Event events[64];
    int n = 0;
    while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < n; ++i)
            HandleEvent(events[i]);
    }
}

}  // namespace sdl_detail

int KeyHit(int code) {
    sdl_detail::PumpInput();
    if (code < 0 || code >= kKeyCodes) return 0;
    int& hits = In().hits[static_cast<size_t>(code)];
    const int n = hits;
    hits = 0;
    return n;
}

bool KeyDown(int code) {
    sdl_detail::PumpInput();
    if (code < 0 || code >= kKeyCodes) return false;
    return In().down[static_cast<size_t>(code)];
}

void FlushKeys() {
    sdl_detail::PumpInput();
    In().hits.fill(0);
    In().down.fill(false);
}

int JoyCount() {
    return static_cast<int>(In().pads.size());
}

namespace {
// One axis of a pad's left stick: the controller's axis, or raw axis `raw` of a joystick.
float StickAxis(int port, SDL_GameControllerAxis axis, int raw) {
    sdl_detail::PumpInput();
    const Pad* p = PadOfPort(port);
    if (!p) return 0.0f;
    if (p->controller) return AxisValue(SDL_GameControllerGetAxis(p->controller, axis));
    return SDL_JoystickNumAxes(p->joystick) > raw ? AxisValue(SDL_JoystickGetAxis(p->joystick, raw))
                                                  : 0.0f;
}
}  // namespace

float JoyX(int port) {
    return StickAxis(port, SDL_CONTROLLER_AXIS_LEFTX, 0);
}

float JoyY(int port) {
    return StickAxis(port, SDL_CONTROLLER_AXIS_LEFTY, 1);
}

float JoyHat(int port) {
    sdl_detail::PumpInput();
    const Pad* p = PadOfPort(port);
    if (!p) return -1.0f;
    if (p->controller) {
        auto held = [p](SDL_GameControllerButton b) {
            return SDL_GameControllerGetButton(p->controller, b) != 0;
        };
        return HatValue(held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                        held(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                        held(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    }
    if (SDL_JoystickNumHats(p->joystick) < 1) return -1.0f;
    const Uint8 hat = SDL_JoystickGetHat(p->joystick, 0);
    return HatValue(hat & SDL_HAT_UP, hat & SDL_HAT_RIGHT, hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT);
}

int JoyHit(int port, int button) {
    sdl_detail::PumpInput();
    Pad* p = PadOfPort(port);
    if (!p || button < 0 || button >= kPadButtons) return 0;
    int& hits = p->hits[static_cast<size_t>(button)];
    const int n = hits;
    hits = 0;
    return n;
}

bool JoyDown(int port, int button) {
    sdl_detail::PumpInput();
    const Pad* p = PadOfPort(port);
    if (!p || button < 0) return false;
    if (p->controller) {
        if (button >= kMappedPadButtons) return false;
        return SDL_GameControllerGetButton(p->controller, kPadButtonOrder[button]) != 0;
    }
    return button < SDL_JoystickNumButtons(p->joystick) &&
           SDL_JoystickGetButton(p->joystick, button) != 0;
}

void FlushJoy() {
    sdl_detail::PumpInput();
    for (Pad& p : In().pads)
        p.hits.fill(0);
}

void WaitInput(int ms) {
    if (!sdl_detail::Started()) return;
    // Returns at once when an event is queued, and leaves it there for the next query.
    SDL_WaitEventTimeout(nullptr, std::max(ms, 1));
}

}  // namespace platform
