// typ_collectable: letters, items and weapon pickups (collectable.cpp), and the extra life.
#pragma once

#include <memory>

#include "game/entities/entity_list.hpp"

namespace game {

struct typ_actor;
struct typ_sprite;

struct typ_collectable {
    float x = 0;  // centre, level pixels
    float y = 0;
    float typ = 0;  // 0-4 letters, 5-12 items, 13-19 weapons 1-7; also the strip cell
    const typ_sprite* sprite = nullptr;  // spr_collectables once made

    // The collectables in play, in the order they were made.
    static inline EntityList<typ_collectable> list;

    // Makes a collectable of kind typ at (x, y), appends it and returns it.
    static std::shared_ptr<typ_collectable> make(int typ, int x, int y);

    int draw(int yoffset);
    int get(typ_actor& actor);  // the kiwi takes it: letters, score, weapon; removes it
};

// The extra-life effect: the one-up text and its eight sparks at every listed kiwi. Returns 0.
int xtralife();

}  // namespace game
