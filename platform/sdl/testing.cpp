// Test controls of the SDL backend.
#include "platform/sdl/testing.hpp"

#include <map>

#include "platform/sdl/sdl_internal.hpp"

namespace platform::sdl {

namespace {
// Virtual pads attached by tests: our id -> SDL's device joystick, opened for setting its state.
std::map<int, SDL_Joystick*>& VirtualPads() {
    static std::map<int, SDL_Joystick*> pads;
    return pads;
}
int g_next_pad = 1;

SDL_Joystick* Virtual(int pad) {
    auto it = VirtualPads().find(pad);
    return it == VirtualPads().end() ? nullptr : it->second;
}
}  // namespace

int ScancodeFromName(const std::string& name) {
    return static_cast<int>(SDL_GetScancodeFromName(name.c_str()));
}

int KeyCodeOfScancode(int scancode) {
    return sdl_detail::KeyCodeOfScancode(scancode);
}

void PushKeyEvent(int scancode, bool down, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    e.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    SDL_PushEvent(&e);
}

void PushQuitEvent() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

int AttachVirtualPad(bool controller, int buttons) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Before Init the pad is there when the backend starts, as a pad plugged in before the game.
    if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return -1;
    const int device = controller
                           ? SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0)
                           : SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, buttons, 1);
    if (device < 0) return -1;
    SDL_Joystick* j = SDL_JoystickOpen(device);
    if (!j) {
        SDL_JoystickDetachVirtual(device);
        return -1;
    }
    const int id = g_next_pad++;
    VirtualPads()[id] = j;
    sdl_detail::PumpInput(true);  // the backend sees the new pad now, before the test presses
    return id;
}

// The virtual pad's new state reaches the backend's next query as a real pad's would.
void SetVirtualPadButton(int pad, int button, bool down) {
    if (SDL_Joystick* j = Virtual(pad)) SDL_JoystickSetVirtualButton(j, button, down ? 1 : 0);
    sdl_detail::PumpInput(true);
}

void SetVirtualPadAxis(int pad, int axis, int value) {
    if (SDL_Joystick* j = Virtual(pad))
        SDL_JoystickSetVirtualAxis(j, axis, static_cast<Sint16>(value));
    sdl_detail::PumpInput(true);
}

void SetVirtualPadHat(int pad, int hat_bits) {
    if (SDL_Joystick* j = Virtual(pad))
        SDL_JoystickSetVirtualHat(j, 0, static_cast<Uint8>(hat_bits));
    sdl_detail::PumpInput(true);
}

void DetachVirtualPad(int pad) {
    SDL_Joystick* j = Virtual(pad);
    if (!j) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(j);
    SDL_JoystickClose(j);
    VirtualPads().erase(pad);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    sdl_detail::PumpInput(true);
}

int PresentCount() {
    return sdl_detail::PresentCount();
}

int64_t LastPresentTick() {
    return sdl_detail::FrameGrid().TickIndex(sdl_detail::LastPresentTime());
}

std::string WindowTitle() {
    SDL_Renderer* r = sdl_detail::Renderer();
    SDL_Window* w = r ? SDL_RenderGetWindow(r) : nullptr;
    return w ? SDL_GetWindowTitle(w) : "";
}

bool PointerShown() {
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

bool AudioOutputOpen() {
    return sdl_detail::AudioOutputOpen();
}

bool AudioSystemUp() {
    return SDL_WasInit(SDL_INIT_AUDIO) != 0;
}

}  // namespace platform::sdl
