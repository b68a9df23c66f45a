// The contract tests' hooks for the SDL backend: memory-only video, the software renderer and
// the dummy sound output, so the contract runs without a screen or a sound card.
#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "tests/platform/contract/backend.hpp"
#include "tests/platform_sdl/sdl_test_env.hpp"

void BackendSetUp() {
    sdl_test::UseTestDrivers();
    platform::Shutdown();
    platform::Init();
    platform::OpenDisplay(960, 720, false, 60);
    platform::SetLogicalSize(640, 480);
    platform::Cls();
}

void BackendTearDown() {
    platform::Shutdown();
}

bool BackendHasScriptedInput() {
    return false;
}
