// The screens around play: level selection, pause and level list, game over, the end sequence,
// options and controls. The menu loop and title menu are in menu_loop.hpp.
#pragma once

#include <string>

namespace game {

// The map of the land: returns the level to play (1-16) or 0 on Escape.
int selectlevel(int level);
// The pause menu: returns the new exit state (0 resume, 3 quit, 4 retry, 5 + n level n).
int gamemenu();
// The hidden level list: returns the level chosen, 1-17; the key hits made in it are dropped.
int levelmenu();
// The game-over screen: returns `level` when the player continues, else 0.
int gameover(int level);
// The end sequence and credits: returns 0 when the player ends it.
int endgame();
// The options menu and a player's controls menu; both return 0.
int options();
int playercontrols(int p);
// The name shown for a key code.
std::string keytostring(int code);

}  // namespace game
