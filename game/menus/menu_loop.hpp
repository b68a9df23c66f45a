// The menu loop: the title menu, level selection, play, game over and the end sequence, in turn.
#pragma once

namespace game {

// Runs the menus until the player quits; ends the program through platform::End.
[[noreturn]] void menuloop();

}  // namespace game
