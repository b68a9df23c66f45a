#include "game/gfx/assets.hpp"

namespace game {

// Loaded by start-up before the backdrops and fonts, in this order.
const std::array<SpriteAsset, 16> kSpriteAssets{{
    {&spr_rezo, "rezo.png", 1, 32, 32, 60},
    {&spr_projectiles, "projectiles.png", 1, 32, 32, 16},
    {&spr_vehicles, "vehicles.png", 1, 64, 64, 16},
    {&spr_collectables, "collectables.png", 1, 32, 32, 20},
    {&spr_enemies, "enemies.png", 1, 32, 32, 60},
    {&spr_waterenemies, "waterenemies.png", 1, 64, 32, 18},
    {&spr_misc, "misc.png", 1, 64, 64, 8},
    {&spr_water, "water.png", 1, 32, 32, 20},
    {&spr_mapicons, "mapicons.png", 1, 16, 16, 3},
    {&spr_levelicons, "levelicons.png", 1, 32, 32, 18},
    {&spr_accessories, "accessories.png", 1, 32, 32, 8},
    {&spr_elevator, "elevator.png", 0, 0, 0, 0},
    {&spr_explosion, "explosion.png", 1, 32, 32, 6},
    {&spr_1up, "xtralife.png", 1, 32, 32, 4},
    {&spr_bubble, "bubble.png", 0, 0, 0, 0},
    {&spr_logo, "logo.png", 0, 0, 0, 0},
}};

// Loaded by start-up after the fonts.
const std::array<SpriteAsset, 2> kBossSpriteAssets{{
    {&spr_bosses, "boss.png", 1, 256, 128, 2},
    {&spr_damage, "damage.png", 1, 8, 128, 64},
}};

}  // namespace game
