// Command-line handling shared by the fuzz targets.
#pragma once

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace fuzz_support {

// Makes the paths on a fuzz target's command line absolute (corpus folders and files, and the
// flags that name files), so a target that moves to a working directory of its own still finds
// a corpus given as a relative folder. Adds `extra` flags that are not given already (matched
// by the text before "="). Call from LLVMFuzzerInitialize, before anything changes directory.
inline void AbsolutePaths(int* argc, char*** argv, const std::vector<const char*>& extra = {}) {
    static std::vector<std::string> owned;
    static std::vector<char*> args;
    const auto absolute = [](const std::string& path) {
        if (path.empty() || path[0] == '/') return path;
        char cwd[PATH_MAX];
        return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
    };
    static const char* const kPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                             "-merge_control_file=", "-features_dir="};
    owned.reserve(static_cast<size_t>(*argc) + extra.size());
    for (int i = 0; i < *argc; ++i) {
        const std::string arg = (*argv)[i];
        std::string fixed = arg;
        if (i > 0 && !arg.empty() && arg[0] != '-') {
            fixed = absolute(arg);
        } else {
            for (const char* flag : kPathFlags) {
                const size_t n = std::strlen(flag);
                if (arg.compare(0, n, flag) == 0 && arg.size() > n && arg[n] != '@')
                    fixed = flag + absolute(arg.substr(n));
            }
        }
        owned.push_back(fixed);
    }
    for (const char* flag : extra) {
        const std::string name = std::string(flag).substr(0, std::string(flag).find('=') + 1);
        bool given = false;
        for (int i = 1; i < *argc; ++i)
            if (std::strncmp((*argv)[i], name.c_str(), name.size()) == 0) given = true;
        if (!given) owned.push_back(flag);
    }
    for (std::string& s : owned)
        args.push_back(s.data());
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

}  // namespace fuzz_support
