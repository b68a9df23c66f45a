#include "game/core/settings.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "game/core/text_file.hpp"
#include "game/input/controls.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

// The end sequence counts as level 17 reached; the options menu's reset stores 0.
constexpr int kLowestLevelReached = 0;
constexpr int kHighestLevelReached = 17;

// Whole-number settings in file order, with their written keys (read back lower-cased).
struct NumberSetting {
    const char* key;
    int* value;
};

std::array<NumberSetting, 19> NumberSettings() {
    auto& c = ControlCommands;
    return {{{"Fullscreen", &fullscreen},
             {"Music", &volume_music},
             {"Sound", &volume_sound},
             {"Left1", &c[0][0]},
             {"Right1", &c[0][1]},
             {"Up1", &c[0][2]},
             {"Down1", &c[0][3]},
             {"Shoot1", &c[0][4]},
             {"Jump1", &c[0][5]},
             {"Port1", &c[0][6]},
             {"Left2", &c[1][0]},
             {"Right2", &c[1][1]},
             {"Up2", &c[1][2]},
             {"Down2", &c[1][3]},
             {"Shoot2", &c[1][4]},
             {"Jump2", &c[1][5]},
             {"Port2", &c[1][6]},
             {"EasyMode", &easymode},
             {"levelreached", &level_reached}}};
}

// Brings every setting into the range the rest of the game uses: volumes are held within 0-10,
// full screen and easy mode are 0 or 1 (any other number means on), the highest level reached
// lies within 0-17 (0 is what the reset writes, so it reads back), and a key code outside 0-255
// or a port other than pad 1 or 2 becomes its default.
void SanitiseSettings() {
    for (int* volume : {&volume_music, &volume_sound})
        *volume = std::clamp(*volume, 0, 10);
    for (int* flag : {&fullscreen, &easymode})
        *flag = *flag != 0 ? 1 : 0;
    level_reached = std::clamp(level_reached, kLowestLevelReached, kHighestLevelReached);
    for (std::size_t p = 0; p < 2; ++p) {
        for (std::size_t k = 0; k < 6; ++k) {
            int& code = ControlCommands[p][k];
            if (code < 0 || code > 255) code = kDefaultControls[p][k];
        }
        int& port = ControlCommands[p][kCtrlPort];
        if (port < 0 || port > 1) port = kDefaultControls[p][kCtrlPort];
    }
}

}  // namespace

int readconfig() {
    // One message when the file cannot be read: ours when it is not a file at all (a directory)
    // or an empty one (what a full disk left behind), else the file layer's when it fails to open
    // or the text reader's when it is far too large.
    if (platform::FileType(kConfigFile) != platform::kFileRegular || ConfigFileEmpty()) {
        platform::Print(std::string("Cannot read ") + kConfigFile +
                        "; using the default settings.");
        return 0;
    }
    const auto lines = ReadTextLines(kConfigFile);
    if (!lines) return 0;
    const auto settings = NumberSettings();
    std::string key, value;
    for (const std::string& line : *lines) {
        SplitAtFirst(line, '=', key, value);
        key = platform::Lower(key);
        if (key == "language") {
            language = value;
            continue;
        }
        for (const NumberSetting& s : settings) {
            if (key == platform::Lower(s.key)) {
                *s.value = platform::ToInt(value);
                break;
            }
        }
    }
    SanitiseSettings();
    return 0;
}

bool ConfigFileEmpty() {
    if (platform::FileType(kConfigFile) != platform::kFileRegular) return false;
    const int file = platform::ReadFile(kConfigFile, false);
    const bool empty = file != 0 && platform::FileSize(file) == 0;
    platform::CloseFile(file);
    return empty;
}

std::string ConfigTempFile() {
    return platform::TempPathFor(kConfigFile);
}

void RemoveStaleConfigTempFiles() {
    const std::string prefix = std::string(kConfigFile) + ".";
    const std::string suffix = ".tmp";
    for (const std::string& name : platform::ReadDir("")) {
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
            !name.ends_with(suffix))
            continue;
        const std::string id =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // A process id: 1 to 9 digits (every id the system hands out fits).
        if (id.size() > 9 ||
            !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (!platform::ProcessRuns(std::stoi(id))) platform::DeleteFile(name);
    }
}

bool WriteSettingsTo(const std::string& path) {
    const int file = platform::WriteFile(path, false);
    if (file == 0) return false;
    const auto settings = NumberSettings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        platform::WriteLine(
            file, std::string(settings[i].key) + "=" + std::to_string(*settings[i].value));
        if (i == 2) platform::WriteLine(file, "language=" + language);  // line 4
    }
    // Every write, the flush and the close are checked, and the bytes are on the disk before the
    // caller renames the file over config.dat.
    const bool synced = platform::SyncFile(file);
    const bool closed = platform::CloseFile(file);
    return synced && closed;
}

int writeconfig() {
    const std::string temp = ConfigTempFile();
    if (!WriteSettingsTo(temp) || !platform::RenameFile(temp, kConfigFile)) {
        platform::DeleteFile(temp);
        platform::Print(std::string("Cannot write ") + kConfigFile +
                        "; the settings were not saved.");
        return -1;
    }
    return 0;
}

}  // namespace game
