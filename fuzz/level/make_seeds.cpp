// Writes the unplayable level maps of the tests (level_fixture::UnplayableMaps) as seeds of the
// level fuzz target: DIR/<name>.fmp for each.
// Usage: make_level_seeds DIR     (run from the source root: the grids use levels/legend.txt)
#include <cstdio>
#include <string>

#include "tests/support/level_files.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_level_seeds DIR\n");
        return 2;
    }
    for (const level_fixture::UnplayableMap& m : level_fixture::UnplayableMaps()) {
        const std::string path = std::string(argv[1]) + "/" + m.name + ".fmp";
        if (!FmpSaveBytes(m.bytes, path)) {
            std::fprintf(stderr, "make_level_seeds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
