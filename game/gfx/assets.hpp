// The pictures start-up loads once and keeps: sprite strips, the menu backdrops and the two fonts.
#pragma once

#include <array>

#include "game/gfx/sprite.hpp"
#include "game/gfx/text.hpp"

namespace game {

inline typ_sprite spr_rezo;          // the kiwis, 32 x 32, 60 cells (30 per player)
inline typ_sprite spr_projectiles;   // 32 x 32, 16 cells
inline typ_sprite spr_vehicles;      // 64 x 64, 16 cells
inline typ_sprite spr_collectables;  // 32 x 32, 20 cells
inline typ_sprite spr_enemies;       // 32 x 32, 60 cells
inline typ_sprite spr_waterenemies;  // 64 x 32, 18 cells
inline typ_sprite spr_misc;          // 64 x 64, 8 cells
inline typ_sprite spr_water;         // 32 x 32, 20 cells
inline typ_sprite spr_mapicons;      // 16 x 16, 3 cells
inline typ_sprite spr_levelicons;    // 32 x 32, 18 cells
inline typ_sprite spr_accessories;   // 32 x 32, 8 cells
inline typ_sprite spr_elevator;      // single picture
inline typ_sprite spr_explosion;     // 32 x 32, 6 cells
inline typ_sprite spr_1up;           // 32 x 32, 4 cells
inline typ_sprite spr_bubble;        // single picture
inline typ_sprite spr_logo;          // single picture
inline typ_sprite spr_bosses;        // 256 x 128, 2 cells
inline typ_sprite spr_damage;        // 8 x 128, 64 cells

inline int img_map = 0;  // backdrop of the level-selection map (image handle)
inline int img_end = 0;  // backdrop of the end sequence (image handle)

inline typ_text txt_main;  // 32 x 32 cells, advance 16
inline typ_text txt_tiny;  // 16 x 16 cells, advance 8

// A sprite strip (mode 1: cells of w x h) or single picture (mode 0) of media\images\.
struct SpriteAsset {
    typ_sprite* sprite;
    const char* file;
    int mode, w, h, frames;
};
// The strips and pictures start-up loads before the backdrops and fonts, in loading order.
extern const std::array<SpriteAsset, 16> kSpriteAssets;
// The boss strips, loaded after the fonts.
extern const std::array<SpriteAsset, 2> kBossSpriteAssets;

}  // namespace game
