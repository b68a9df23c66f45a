// The settings file config.dat in the working directory: display mode, volumes, language, both
// players' controls, easy mode and the highest level reached, twenty key=value lines.
#pragma once

#include <string>

namespace game {

// 0 window, anything else full screen.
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

// The settings file and the temporary file a write goes through.
inline constexpr const char* kConfigFile = "config.dat";
inline constexpr const char* kConfigTempFile = "config.dat.tmp";

// Reads config.dat and sets every setting it names; the rest keep their values. Values the game
// cannot use (key codes outside 0-255, a negative port, volumes outside 0-10) become their
// defaults. An unreadable file leaves every setting as it was, with one message. Returns 0.
int readconfig();

// Replaces config.dat with the twenty lines of the current settings, through a temporary file
// renamed over it, so the previous file stays whole if the write is cut short. Returns 0, or -1
// (with one message) when the file could not be written.
int writeconfig();

// Writes the twenty settings lines into `path` (created or emptied); false when it cannot be
// opened. writeconfig's first half; the file is only complete once this returns.
bool WriteSettingsTo(const std::string& path);

}  // namespace game
