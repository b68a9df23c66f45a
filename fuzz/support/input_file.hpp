// A private file through which fuzz targets hand their input to readers that take a path.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_support {

// The path of this run's input file: in memory-backed /dev/shm where there is one (rewriting a
// file on disk for every input is slow), named after the process. The file is removed when the
// run ends.
inline const std::string& InputFilePath(const char* name) {
    static const std::string path = [name] {
        std::string p = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/" +
                        name + "_" + std::to_string(getpid());
        return p;
    }();
    static const bool cleanup_registered = [] {
        return std::atexit([] { std::remove(path.c_str()); }) == 0;
    }();
    (void)cleanup_registered;
    return path;
}

// Writes the input to the run's file; false when it cannot be written.
inline bool WriteInputFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace fuzz_support
