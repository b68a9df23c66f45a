// The contract tests' hooks for the headless backend.
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tests/platform/contract/backend.hpp"

// Reset comes first so nothing from an earlier test survives Init. The display opens at 960 x 720
// while drawing goes into a 640 x 480 logical size.
void BackendSetUp() {
    platform::headless::Reset();
    platform::Init();
    platform::OpenDisplay(960, 720, false, 60);
    platform::SetLogicalSize(640, 480);
    platform::Cls();
}

void BackendTearDown() {
    platform::Shutdown();
}

// The headless backend lets tests script their input.
bool BackendHasScriptedInput() {
    return true;
}
