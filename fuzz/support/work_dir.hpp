// The private working directory of a fuzz target.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_support {

// Makes a private directory "<name>_XXXXXX" in memory-backed /dev/shm where there is one (every
// input rewrites files, and on a disk each truncation can wait for the device), else in /tmp;
// it is removed with everything in it when the run ends. Returns its path, "" when none could be
// made. Call once per run.
inline std::string MakeWorkDir(const char* name) {
    static std::string dir;
    for (const char* base : {"/dev/shm", "/tmp"}) {
        std::string path = std::string(base) + "/" + name + "_XXXXXX";
        if (mkdtemp(path.data())) {
            dir = path;
            break;
        }
    }
    if (!dir.empty()) std::atexit([] { std::filesystem::remove_all(dir); });
    return dir;
}

}  // namespace fuzz_support
