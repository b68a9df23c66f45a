// Keyboard and pads for tests: immediate and scripted input, hit counting per code.
//
// A press of a key that is already held (what a real keyboard sends as auto-repeat) is not a new
// press: it adds no hit. The same holds for pad buttons.
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.hpp"
#include "platform/headless/internal.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace {
constexpr int kKeys = 256;
constexpr int kButtons = 32;
constexpr int kMaxPads = 16;
constexpr int kDefaultStallTicks = 20000;
constexpr int64_t kStallPolls = 10000000;

struct Pad {
    float x = 0, y = 0;
    float hat = -1;
    std::array<bool, kButtons> down{};
    std::array<int, kButtons> hits{};
};

struct Input {
    std::array<bool, kKeys> key_down{};
    std::array<int, kKeys> key_hits{};
    std::vector<Pad> pads;
    std::deque<headless::InputEvent> script;
    // The stall guard: ticks and input queries since the last input event.
    int stall_limit = kDefaultStallTicks;
    int idle_ticks = 0;
    int64_t idle_polls = 0;
    int input_waits = 0;        // WaitInput calls since Reset
    int64_t input_wait_ms = 0;  // the milliseconds they asked for
};

Input& In() {
    static Input input;
    return input;
}

// Any input event restarts the stall guard's counts.
void NoteInput() {
    In().idle_ticks = 0;
    In().idle_polls = 0;
}

bool ValidKey(int code) {
    return code >= 0 && code < kKeys;
}

Pad* PadAt(int port) {
    auto& pads = In().pads;
    return port >= 0 && port < static_cast<int>(pads.size()) ? &pads[port] : nullptr;
}

bool ValidButton(int button) {
    return button >= 0 && button < kButtons;
}

void Apply(const headless::InputEvent& e) {
    using E = headless::InputEvent;
    NoteInput();
    switch (e.kind) {
        case E::kKeyDown:
            headless::PressKey(e.code);
            break;
        case E::kKeyUp:
            headless::ReleaseKey(e.code);
            break;
        case E::kButtonDown:
            headless::PressJoyButton(e.port, e.code);
            break;
        case E::kButtonUp:
            headless::ReleaseJoyButton(e.port, e.code);
            break;
        case E::kAxes:
            headless::SetJoyAxes(e.port, e.x, e.y);
            break;
        case E::kHat:
            headless::SetJoyHat(e.port, e.x);
            break;
    }
}

// Delivers the scripted events that are due, in order: those whose tick has come, and at most
// one "next query" event (tick -1). Stops at the first event that is not due yet.
void DeliverScript(bool with_query_event) {
    auto& script = In().script;
    bool query_event_used = !with_query_event;
    while (!script.empty()) {
        const headless::InputEvent e = script.front();
        if (e.tick < 0) {
            if (query_event_used) break;
            query_event_used = true;
        } else if (e.tick > headless::Ticks()) {
            break;
        }
        script.pop_front();
        Apply(e);
    }
}

// Every key and pad query first takes in the pending input.
void Pump() {
    DeliverScript(true);
    Input& in = In();
    if (in.stall_limit > 0 && in.script.empty() && ++in.idle_polls > kStallPolls)
        throw headless::Stalled("headless: input polled " + std::to_string(kStallPolls) +
                                " times without a timer tick and nothing scripted: the program "
                                "waits for input that no test gives");
}
}  // namespace

void headless::detail::ResetInput() {
    In() = Input{};
}

void headless::detail::NoteTick() {
    Input& in = In();
    in.idle_polls = 0;
    if (in.stall_limit <= 0 || !in.script.empty()) {
        in.idle_ticks = 0;
        return;
    }
    if (++in.idle_ticks > in.stall_limit)
        throw headless::Stalled("headless: " + std::to_string(in.stall_limit) +
                                " frames passed with nothing scripted and no input: the program "
                                "waits for input that no test gives");
}

void headless::SetStallLimit(int ticks) {
    In().stall_limit = ticks < 0 ? 0 : ticks;
    NoteInput();
}

int KeyHit(int code) {
    Pump();
    if (!ValidKey(code)) return 0;
    return std::exchange(In().key_hits[code], 0);
}

bool KeyDown(int code) {
    Pump();
    return ValidKey(code) && In().key_down[code];
}

void FlushKeys() {
    // Events already due arrived before the flush and are dropped with it; "next query" events
    // have not arrived yet and stay pending.
    DeliverScript(false);
    In().key_down.fill(false);
    In().key_hits.fill(0);
}

int JoyCount() {
    return static_cast<int>(In().pads.size());
}

float JoyX(int port) {
    Pump();
    const Pad* p = PadAt(port);
    return p ? p->x : 0.0f;
}

float JoyY(int port) {
    Pump();
    const Pad* p = PadAt(port);
    return p ? p->y : 0.0f;
}

float JoyHat(int port) {
    Pump();
    const Pad* p = PadAt(port);
    return p ? p->hat : -1.0f;
}

int JoyHit(int port, int button) {
    Pump();
    Pad* p = PadAt(port);
    if (!p || !ValidButton(button)) return 0;
    return std::exchange(p->hits[button], 0);
}

bool JoyDown(int port, int button) {
    Pump();
    const Pad* p = PadAt(port);
    return p && ValidButton(button) && p->down[button];
}

void FlushJoy() {
    DeliverScript(false);
    for (Pad& p : In().pads)
        p.hits.fill(0);
}

void WaitInput(int ms) {
    // Scripted input comes by queries and timer ticks, never while a wait blocks: waiting would
    // only stop time, so the wait returns at once and leaves the virtual clock where it is.
    ++In().input_waits;
    In().input_wait_ms += ms > 0 ? ms : 0;
}

int headless::InputWaits() {
    return In().input_waits;
}

int64_t headless::InputWaitMillis() {
    return In().input_wait_ms;
}

void headless::PressKey(int code) {
    NoteInput();
    if (!ValidKey(code)) return;
    Input& in = In();
    if (!in.key_down[code]) ++in.key_hits[code];
    in.key_down[code] = true;
}

void headless::ReleaseKey(int code) {
    NoteInput();
    if (ValidKey(code)) In().key_down[code] = false;
}

void headless::AttachJoysticks(int count) {
    In().pads.resize(static_cast<size_t>(std::clamp(count, 0, kMaxPads)));
}

void headless::SetJoyAxes(int port, float x, float y) {
    NoteInput();
    if (Pad* p = PadAt(port)) {
        p->x = std::clamp(x, -1.0f, 1.0f);
        p->y = std::clamp(y, -1.0f, 1.0f);
    }
}

void headless::SetJoyHat(int port, float hat) {
    NoteInput();
    if (Pad* p = PadAt(port)) p->hat = hat;
}

void headless::PressJoyButton(int port, int button) {
    NoteInput();
    Pad* p = PadAt(port);
    if (!p || !ValidButton(button)) return;
    if (!p->down[button]) ++p->hits[button];
    p->down[button] = true;
}

void headless::ReleaseJoyButton(int port, int button) {
    NoteInput();
    Pad* p = PadAt(port);
    if (p && ValidButton(button)) p->down[button] = false;
}

void headless::Script(const InputEvent& event) {
    In().script.push_back(event);
}

void headless::TapKey(int code, int tick) {
    InputEvent down{InputEvent::kKeyDown, code, 0, 0, 0, tick};
    InputEvent up{InputEvent::kKeyUp, code, 0, 0, 0, tick < 0 ? -1 : tick + 1};
    Script(down);
    Script(up);
}

int headless::PendingScriptedEvents() {
    return static_cast<int>(In().script.size());
}

}  // namespace platform
