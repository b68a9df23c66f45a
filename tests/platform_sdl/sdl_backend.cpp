// The contract tests' hooks for the SDL backend: memory-only video, the software renderer and
// the dummy sound output, so the contract runs without a screen or a sound card.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/platform.hpp"
#include "tests/platform/contract/backend.hpp"
#include "tests/platform_sdl/sdl_test_env.hpp"

namespace {
// Contract tests whose exact pixels assume nearest-pixel sampling of scaled images. This backend
// filters scaled images linearly, as the game asks; tests/platform_sdl checks that instead.
constexpr const char* kNearestSamplingTests[] = {
    "ScaleWorksAboutTheHandleAndNegativeScaleMirrors",
};
}  // namespace

void BackendSetUp() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    for (const char* name : kNearestSamplingTests) {
        if (test && std::strcmp(test->name(), name) == 0)
            GTEST_SKIP() << "scaled images are filtered on the SDL backend";
    }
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
