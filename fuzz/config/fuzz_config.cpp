// libFuzzer target: the game's text-file readers on arbitrary bytes. Every input is read as the
// settings file, as each of the four data files and as a language file, from a private working
// directory, and what the readers make of it is checked:
// - settings: every value the game uses lies in its range, and writing the settings then reading
//   them back gives the same settings;
// - data tables: every cell is a finite number;
// - languages: the file is listed once, under its code, with its first line as name, and loading
//   it gives one entry per further line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/support/args.hpp"
#include "fuzz/support/check.hpp"
#include "fuzz/support/work_dir.hpp"
#include "game/core/data_tables.hpp"
#include "game/core/language.hpp"
#include "game/core/settings.hpp"
#include "game/core/text_file.hpp"
#include "game/input/controls.hpp"
#include "platform/common/common.hpp"
#include "platform/platform.hpp"

namespace {

using fuzz_support::Check;

// The file that holds each input, and the language file's name in the game's form.
constexpr const char* kInputFile = "input";
constexpr const char* kLanguageFile = "language\\language.xx";

// Replaces a file's bytes in place, with plain system calls (under the sanitizers a stdio buffer
// for every write would cost more than the readers themselves).
void WriteInput(const char* host_path, const uint8_t* data, size_t size) {
    const int fd = open(host_path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Check(fd >= 0, "cannot write an input file");
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        Check(n > 0, "cannot write an input file");
        data += n;
        size -= static_cast<size_t>(n);
    }
    close(fd);
}

// Makes a private working directory (removed when the run ends) with the files and folders the
// readers look in, and moves into it. Memory-backed /dev/shm is preferred: every input rewrites
// files, and on a disk each truncation can wait for the device.
bool EnterWorkDir() {
    const std::string dir = fuzz_support::MakeWorkDir("fuzz_config");
    if (dir.empty() || chdir(dir.c_str()) != 0) return false;
    // A directory whose name looks like a language file: the language list must skip it.
    if (mkdir("data", 0700) != 0 || mkdir("language", 0700) != 0 ||
        mkdir("language/language.dir", 0700) != 0) {
        return false;
    }
    // The four data files and the language file are one file under five names, so each input is
    // written once for all of them (rewriting it in place keeps the links).
    WriteInput(kInputFile, nullptr, 0);
    for (const char* name : {game::kActorsFile, game::kLevelsFile, game::kWeaponsFile,
                             game::kVehiclesFile, kLanguageFile}) {
        if (link(kInputFile, platform::HostPath(name).c_str()) != 0) return false;
    }
    return true;
}

struct Settings {
    int fullscreen, music, sound, level, easy;
    std::string language;
    std::array<std::array<int, 7>, 2> controls;
    bool operator==(const Settings&) const = default;
};

Settings Current() {
    return {game::fullscreen, game::volume_music, game::volume_sound,   game::level_reached,
            game::easymode,   game::language,     game::ControlCommands};
}

void Set(const Settings& s) {
    game::fullscreen = s.fullscreen;
    game::volume_music = s.music;
    game::volume_sound = s.sound;
    game::level_reached = s.level;
    game::easymode = s.easy;
    game::language = s.language;
    game::ControlCommands = s.controls;
}

void FuzzSettings(const uint8_t* data, size_t size) {
    Set({0, 10, 10, 1, 0, "en", game::kDefaultControls});
    WriteInput(game::kConfigFile, data, size);
    Check(game::readconfig() == 0, "readconfig failed");
    const Settings read = Current();
    Check(read.music >= 0 && read.music <= 10 && read.sound >= 0 && read.sound <= 10,
          "a volume outside 0-10 survived reading");
    for (const auto& player : read.controls) {
        for (int k = 0; k < 6; ++k)
            Check(player[k] >= 0 && player[k] <= 255, "a key code outside 0-255 survived");
        Check(player[6] >= 0, "a negative port survived");
    }
    Check(game::writeconfig() == 0, "writeconfig failed");
    Set({7, 3, 4, -5, 9, "zz", {}});
    game::readconfig();
    Check(Current() == read, "settings written and read back differ");
}

template <typename Table>
void CheckFinite(const Table& table) {
    for (const auto& row : table)
        for (float v : row)
            Check(std::isfinite(v), "a data table cell is not a finite number");
}

void FuzzDataTables() {
    game::CreateDataTables();
    std::string failed;
    Check(game::ReadDataFiles(failed) && failed.empty(), "a data file was not read");
    CheckFinite(game::data_actors);
    CheckFinite(game::data_weapons);
    CheckFinite(game::data_vehicles);
}

void FuzzLanguage() {
    const auto lines = game::ReadTextLines(kLanguageFile);
    Check(lines.has_value(), "the language file cannot be read");

    game::Get_Languages();
    Check(game::CountOfLanguages == 1, "the language list is not exactly the one file");
    const auto listed = game::Language_Index(1);
    Check(listed && listed->code == "xx", "the language is listed under the wrong code");
    Check(listed->name == (lines->empty() ? std::string() : (*lines)[0]),
          "the language's name is not its file's first line");
    Check(game::Language_Code("XX") == 1 && game::Language_Code("xy") == 0,
          "looking a language up by code fails");
    Check(!game::Language_Index(0) && !game::Language_Index(2), "a language index out of range");

    game::SetLanguage("xx");
    size_t entries = 0;
    game::TString_list.Walk([&](const std::shared_ptr<game::TString>&) {
        ++entries;
        return true;
    });
    Check(entries == (lines->empty() ? 0 : lines->size() - 1),
          "the language does not have one entry per line after the first");
    Check(game::Translate("\x01no such key") == "\x01no such key", "an unknown key is translated");
}

// Frees what the readers keep between calls (lists, long texts, printed lines), so that every
// input frees what it allocates: the fuzzer's per-input leak check then stays quiet, and a real
// leak still shows.
void ReleaseGameState() {
    game::TString_list.Clear();
    game::TLanguage_list.Clear();
    game::CountOfLanguages = 0;
    std::string().swap(game::language);
    std::string().swap(game::LTitle);
    game::CreateDataTables();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The corpus may be given as a relative folder: made absolute before the move below.
    fuzz_support::AbsolutePaths(argc, argv);
    Check(platform::Init(), "the backend does not start");
    // Lines are printed for most inputs (a data file lacking rows, for one): none are kept.
    platform::RecordPrintedLines(nullptr);
    Check(EnterWorkDir(), "cannot make a private working directory");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInput(kInputFile, data, size);
    FuzzSettings(data, size);
    FuzzDataTables();
    FuzzLanguage();
    ReleaseGameState();
    return 0;
}
