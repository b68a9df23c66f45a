// Loads one file the way the game would and exits, for measuring the time and peak memory of
// loading a hostile file with /usr/bin/time -v:
//   load_probe image|effect|music FILE
// It runs on the SDL backend (the real game's), on SDL's dummy audio output.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.hpp"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: load_probe image|effect|music FILE\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const std::string what = argv[1], path = argv[2];
    platform::Init();
    int handle = 0;
    if (what == "image") {
        handle = platform::LoadImage(path);
    } else if (what == "effect" || what == "music") {
        platform::SetAudioDriver("freeaudio");
        handle = platform::LoadSound(path, what == "music");
    } else {
        std::fprintf(stderr, "load_probe: unknown kind %s\n", what.c_str());
        return 2;
    }
    std::printf("%s %s: %s\n", what.c_str(), path.c_str(), handle ? "loaded" : "refused");
    platform::Shutdown();
    return 0;
}
