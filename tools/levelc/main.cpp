// levelc: compiles the level sources into the game's tile maps, or checks them.
//
//   levelc [--root DIR] [LEVEL...]          compile levels/<n>.txt into content/data/levels/<n>.fmp
//   levelc --check [--root DIR] [LEVEL...]  check each level, and that its map file is the one the
//                                           source compiles to and loads as the source says
//   levelc --preview DIR [LEVEL...]         also write a picture DIR/<n>.png of each map
//
// Without LEVEL numbers every levels/<n>.txt is taken. DIR is the repository root (default: the
// working directory). The exit status is 0 when every level passed.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "tilemap/fmp_writer.hpp"
#include "tilemap/tilemap.hpp"
#include "tools/levelc/levelc.hpp"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: levelc [--check] [--root DIR] [LEVEL...]\n");
    return 2;
}

bool ReadBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes.clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string preview;
    levelc::Paths paths{"."};
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--preview" && i + 1 < argc) {
            preview = argv[++i];
        } else if (arg == "--root" && i + 1 < argc) {
            paths.root = argv[++i];
        } else if (!arg.empty() && arg.size() <= 2 &&
                   arg.find_first_not_of("0123456789") == std::string::npos) {
            levels.push_back(std::stoi(arg));
        } else {
            return Usage();
        }
    }
    if (!TileMapModuleInit()) {
        std::fprintf(stderr, "levelc: the platform does not start\n");
        return 1;
    }
    platform::SetMaskColor(255, 0, 255);
    if (levels.empty()) levels = levelc::SourceLevels(paths);
    if (levels.empty()) {
        std::fprintf(stderr, "levelc: no level sources in %s/levels\n", paths.root.c_str());
        return 1;
    }
    int failed = 0;
    for (int level : levels) {
        std::vector<std::string> problems;
        FmpMapDesc desc;
        std::vector<uint8_t> bytes = levelc::BuildLevel(paths, level, problems, &desc);
        const std::string out = paths.Map(level);
        const std::string picture = preview + "/" + std::to_string(level) + ".png";
        if (problems.empty() && !preview.empty() && !levelc::WritePreview(desc, picture)) {
            problems.push_back("cannot write " + picture);
        }
        if (problems.empty() && check) {
            std::vector<uint8_t> existing;
            if (!ReadBytes(out, existing)) {
                problems.push_back(out + " is missing");
            } else if (existing != bytes) {
                problems.push_back(out + " is not what the source compiles to (run levelc)");
                levelc::LoadAsTheGame(out, problems);  // and why the game would not play it
            }
            levelc::Legend legend;
            levelc::LevelSource source;
            if (problems.empty() && levelc::ReadLevel(paths, level, legend, source, problems)) {
                levelc::VerifyMapFile(out, source, legend, problems);
            }
        } else if (problems.empty()) {
            std::error_code error;
            std::filesystem::create_directories(std::filesystem::path(out).parent_path(), error);
            if (!FmpSaveBytes(bytes, out)) problems.push_back("cannot write " + out);
        }
        for (const std::string& p : problems)
            std::fprintf(stderr, "level %d: %s\n", level, p.c_str());
        if (problems.empty()) {
            std::printf("level %d: %s %s (%zu bytes)\n", level, check ? "checked" : "wrote",
                        out.c_str(), bytes.size());
        } else {
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
