// typ_actor: every kiwi, enemy and boss of a level. The record, its list and its operations; the
// behaviour is split by role over actor_make.cpp (creation), actor_move.cpp (movement and enemy
// steering), actor_update.cpp (frame update and death), actor_shoot.cpp (shooting),
// actor_ride.cpp (riding vehicles), actor_contact.cpp (a player's contacts) and actor_draw.cpp
// (animation frames and drawing).
#pragma once

#include <memory>

#include "game/entities/entity_list.hpp"

namespace game {

struct typ_vehicle;
struct typ_portal;
struct typ_sprite;

struct typ_actor : std::enable_shared_from_this<typ_actor> {
    float frame = 0;  // animation position; the drawn cell is its whole part plus a base
    float x = 0;      // centre, level pixels
    float y = 0;      // centre, level pixels, growing downward
    int typ = 0;      // kind 0-10: 0 kiwi, 1-6 land enemies, 7-8 water enemies, 9-10 bosses
    float lastx = 0;  // a kiwi's position at the last frame drawn while it was alive
    float lasty = 0;
    int playernum = 0;   // 0 or 1 for kiwis, 0 for enemies
    int dir = 0;         // facing: 0 left, 1 right
    int walkingdir = 0;  // an enemy's walking direction: 0 left, 1 right
    float xspeed = 0;    // pixels per frame
    float yspeed = 0;    // pixels per frame, positive downward (upward while dying)
    std::shared_ptr<typ_vehicle> vehicle;  // the vehicle being ridden, or none
    int vehicleoff = 0;  // set after leaving or losing a vehicle; boarding waits for it to clear
    int reload = 0;      // frames until the next shot is allowed
    int shootdelay = 0;  // frames until an enemy may fire again
    int health = 0;      // hit points; 0 dying
    std::shared_ptr<typ_portal> portal;  // the portal that released the actor, or none
    int weapon = 0;                      // row of data_weapons; 0 unarmed
    int jumpdelay = 0;     // 1 after a jump of its own (the short hop pulls down harder)
    float breath = 0;      // seconds of air left under water
    float invincible = 0;  // seconds of invincibility left
    const typ_sprite* sprite = nullptr;  // the strip it is drawn from (one of the game's strips)
    int ydir = 0;                        // vertical direction of a flyer: 1 down, -1 up
    float targetx = 0;                   // a kiwi's camera target
    float targety = 0;

    // True for a player's kiwi (kind 0). An actor's kind is fixed once it is listed.
    static bool IsKiwi(const typ_actor& actor) { return actor.typ == 0; }

    // The live actors, in the order they were made; the kiwis among them are picked
    // (list.WalkPicked visits only them).
    static inline EntityList<typ_actor> list{&typ_actor::IsKiwi};

    // Makes an actor of kind typ centred at (x, y), appends it to the list and returns it. A kiwi
    // saves a checkpoint and moves its player's camera; an actor made in the air may get its kind's
    // vehicle (never when novehicle is 1, never a boss).
    static std::shared_ptr<typ_actor> make(int typ, int x, int y,
                                           std::shared_ptr<typ_portal> portal, int novehicle,
                                           int playernum);

    // Movement (actor_move.cpp).
    int handlex();              // steers and moves sideways
    int movex(float dx);        // moves by dx unless a wall is in the way
    int handley();              // vertical physics and the vertical move
    int movey(float dy);        // moves by dy unless a ceiling, floor or elevator stops it
    int onplatform();           // 2 on an elevator, 1 standing on ground and not rising, else 0
    int pathblocked(int side);  // 1 when an enemy must not walk on to side 0 left / 1 right
    int faceplayer();           // turns toward the nearest player; walkingdir follows

    // Creation helpers (actor_make.cpp).
    int Flipactor();  // reverses walkingdir
    int inwater();    // 1 when the centre is in water

    // Frame update and death (actor_update.cpp).
    int kill();    // starts the death unless a guard spares it
    int handle();  // one frame; may take the actor out of the list

    // Shooting (actor_shoot.cpp).
    int armed();           // 1 while the weapon is shown raised
    int handleshooting();  // one frame of shooting

    // Riding (actor_ride.cpp); needs vehicle set.
    int handlevehicle();

    // A kiwi's contacts with enemies, cages, items and vehicles (actor_contact.cpp).
    int ActorCollision();

    // Animation and drawing (actor_draw.cpp).
    int selectframe();      // advances and corrects frame for the actor's state
    int draw(int yoffset);  // draws into the view whose top is at screen y yoffset
};

}  // namespace game
