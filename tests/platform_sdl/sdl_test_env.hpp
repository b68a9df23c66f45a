// Drivers and fixtures for tests of the SDL backend: no screen, no sound card needed.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sdl_test {

// Selects SDL's dummy (memory-only) video, its software renderer and the given audio driver
// ("dummy" plays into nothing in real time; an unknown name makes opening the sound output fail).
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

// Peak resident memory of this process in KiB.
inline long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Writes `bytes` to <temp folder>/<stem>_<process id>.<extension> and returns that path.
inline std::string WriteTempFile(const std::string& stem, const std::string& extension,
                                 const std::vector<uint8_t>& bytes) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              (stem + "_" + std::to_string(getpid()) + "." + extension))
                                 .string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace sdl_test
