// Start-up: brings up the framework and the tile-map module, creates every global of the game with
// its starting value, reads the settings, languages and data files, opens the display and loads
// every sprite strip, font and sound, then hands over to the menu loop.
#pragma once

#include <string>

namespace game {

// Name of the audio driver this build selects.
const char* AudioDriverName();

// Runs start-up steps 1 to 28 once, in order. A data file, picture or font that cannot be loaded,
// or a display that cannot open, ends the program (platform::End(1)) with one message naming it.
// With settings_file false the settings file is neither read nor written: the default settings
// stay (for tools that play a level with a known set-up).
void startup(bool settings_file = true);

// Start-up, then the menu loop; does not return (the menus end the program).
[[noreturn]] void RunGame();

// Prints "Glimmerfen cannot start: " + what and ends the program with status 1.
[[noreturn]] void StartupFailure(const std::string& what);

}  // namespace game
