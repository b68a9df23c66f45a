// Drivers and fixtures for tests of the SDL backend: no screen, no sound card needed.
#pragma once

#include <cstdlib>
#include <string>

namespace sdl_test {

// Selects SDL's dummy (memory-only) video, its software renderer and the given audio driver ("dummy"
// plays into nothing in real time; an unknown name makes opening the sound output fail).
inline void UseTestDrivers(const char* audio = "dummy") {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", audio, 1);
}

// Path of a fixture file of these tests.
inline std::string Fixture(const std::string& name) {
    const char* root = std::getenv("GLIMMERFEN_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/platform_sdl/fixtures/" + name;
}

}  // namespace sdl_test
