// The settings file config.dat in the working directory: display mode, volumes, language, both
// players' controls, easy mode and the highest level reached, twenty key=value lines.
#pragma once

#include <string>

namespace game {

// 0 window, 1 full screen.
inline int fullscreen = 0;
// Music and effect volumes, 0 to 10.
inline int volume_music = 10;
inline int volume_sound = 10;
// Highest level unlocked.
inline int level_reached = 1;
// Code of the chosen language.
inline std::string language = "en";
// Easy mode, 0 off, 1 on.
inline int easymode = 0;

// The settings file.
inline constexpr const char* kConfigFile = "config.dat";

// The temporary file this process writes the settings into before renaming it over config.dat:
// beside it, named after the process, so two copies of the game started in one folder never
// write or rename each other's file.
std::string ConfigTempFile();

// Removes the temporary settings files (config.dat.<process id>.tmp) that copies of the game left
// behind when they ended during a save: those whose process no longer runs. Another running
// copy's file, and every other file, stays.
void RemoveStaleConfigTempFiles();

// True when config.dat is a file of no bytes: unreadable, as a missing one, and rewritten with
// the defaults at start-up.
bool ConfigFileEmpty();

// Reads config.dat and sets every setting it names; the rest keep their values. Every value is
// then brought into its range: volumes held within 0-10, full screen and easy mode 0 or 1 (any
// number but 0 is on), the highest level reached within 1-17; key codes outside 0-255 and ports
// other than 0 and 1 become their defaults. An unreadable or empty file leaves every setting as it
// was, with one message. Returns 0.
int readconfig();

// Replaces config.dat with the twenty lines of the current settings, through this process's
// temporary file, synced to the disk and then renamed over it, so the previous file stays whole
// if the write fails (a full disk) or is cut short. Returns 0, or -1 (with one message, the old
// file untouched and the temporary file removed) when the file could not be written.
int writeconfig();

// Writes the twenty settings lines into `path` (created or emptied) and syncs it to the disk;
// false when it cannot be opened, or any write, the sync or the close failed. writeconfig's
// first half; the file is only complete once this returns true.
bool WriteSettingsTo(const std::string& path);

}  // namespace game
