// Globals of the state of play: the running level, the screen, players' lives and letters, menus,
// checkpoints, the camera and the physics constants. Their starting values are the ones the game
// has before start-up; ResetGameState (core/reset.hpp) puts them back.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "tilemap/tilemap.hpp"

namespace game {

// Exit state of the running level: 0 playing, 1 lost, 2 won, 3 quit to the title, 4 retry,
// 5 + n jump to level n.
inline int levelexit = 0;
// Countdown of a timed level, in seconds.
inline float leveltimer = 0;
// Logical screen size.
inline int xres = 640;
inline int yres = 480;
// Scroll position of the view being drawn.
inline float scrlx = 0;
inline float scrly = 0;
// One view the last drawing of the level showed: the level y of its upper and lower edges and
// the player whose kiwi it followed (-1 none).
struct ShownView {
    float top = 0;
    float bottom = 0;
    int player = -1;
};
// The views the last drawing of the level showed (1, or 2 in split screen; 0 before the first
// drawing of a level), in screen order: a death fall ends out of their sight.
inline int viewcount = 0;
inline std::array<ShownView, 2> views{};
// Tile map of the current level; none until a level loads.
inline std::shared_ptr<TileMap> map;
// Level backdrops (image handles, 0 no picture).
inline int img_foreground = 0;
inline int img_midground = 0;
inline int img_background = 0;
// The backdrop number (the level table's fg, mg and bg) each of those images shows; -1 none.
inline std::array<int, 3> backdropnumbers = {-1, -1, -1};
// The 60 Hz frame timer every frame loop waits on.
inline int timer = 0;
// Lives per player; below 0 the player is out of the game.
inline std::array<int, 2> CurrentLives{};
// Items toward the next extra life.
inline int currentscore = 0;
// The eight letter slots.
inline std::array<int, 8> currentumbrulmu{};
// Debug switch (players cannot die).
inline int debugmode = 0;
// Item texts of the menu on screen.
inline std::array<std::string, 11> menuoptions{};
// Lines of the end credits.
inline std::array<std::string, 100> endgamecredits{};
// Respawn points of each player; read and written only through CheckpointAt.
inline std::array<std::array<std::array<int, 2>, 3>, 2> checkpoint{};
// One value of a player's checkpoints: slot 1 the newest, slot 0 the one before; item 0 x, 1 y,
// 2 the riding flag; player 0 or 1.
inline int& CheckpointAt(int slot, int item, int player) {
    return checkpoint[player][item][slot];
}
// 1 once a boss of the running level has been killed: the level stays won, as open cages keep it.
inline int bossbeaten = 0;
// Camera centre per player.
inline std::array<float, 2> tscrlx{};
inline std::array<float, 2> tscrly{};
// Jump speed and vertical speed limit in pixels per frame (20/3 in single precision).
inline float jump = 20.0f / 3.0f;
// Downward acceleration per frame; start-up derives it from jump once.
inline float gravity = 0;
// 0 one player, 1 two players.
inline int CurrentPlayers = 0;

}  // namespace game
