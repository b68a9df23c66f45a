#include <cmath>
#include <cstddef>

#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/actor_kind.hpp"
#include "game/input/controls.hpp"
#include "game/level/collision.hpp"
#include "game/level/level_draw.hpp"
#include "game/sound/sound.hpp"

namespace game {

using actor_kind::Column;
using actor_kind::Whole;

namespace {

// One frame of invincibility, in seconds.
constexpr float kFrameSeconds = 0.016666668f;

}  // namespace

int typ_actor::kill() {
    if (levelexit == 2 && typ == 0) return 0;  // kiwis cannot die once the level is won
    if (invincible > 0) return 0;
    if (typ >= 9) {  // a boss: the level is won
        // Killed again while dying (falling out of the map), it only keeps the level won, as
        // the level loop does: an exit the player has chosen since holds.
        if (health != 0 || levelexit == 0) levelexit = 2;
        bossbeaten = 1;
    }
    if (typ == 0 && debugmode == 1) return 0;
    if (health == 0) return 0;  // already dying
    vehicle = nullptr;
    yspeed = jump / 2;
    health = 0;
    if (onscreen(Whole(x), Whole(y), 0.5f) == 1 && typ >= 0 &&
        static_cast<std::size_t>(typ) < snd_die.size())
        typ_sound::make(snd_die[static_cast<std::size_t>(typ)], 1);
    return 0;
}

int typ_actor::handle() {
    float look = 0;
    // A rider far from every player is frozen.
    if (vehicle && onscreen(Whole(x), Whole(y), 0.5f) == 0) return 0;
    if (typ == 0) {
        // Standing still on ground, the kiwi looks up or down.
        if (!vehicle && onplatform() == 1 && inwater() == 0 &&
            std::fabs(controlx(playernum)) < 0.2f)
            look = controly(playernum);
        if (health > 0) {
            targetx =
                dir == 0 ? x - static_cast<float>(xres / 4) : x + static_cast<float>(xres / 4);
            targety = y - look * static_cast<float>(yres / 2);
        }
    }
    if (invincible > 0) invincible = invincible - kFrameSeconds;
    if (BelowMap(y)) {
        invincible = 0;
        kill();
    }
    if (health > 0) {
        const float breathcolumn = Column(typ, kActorBreath);
        if (inwater() != 0) {
            reload = 0;
            if (breath < 0 && breathcolumn > -1) kill();
            breath = breath - (easymode != 0 ? 0.5f : 1.0f) / 60.0f;
        } else {
            breath = breathcolumn;  // air is refilled at once
        }
        if (!vehicle) {
            handlex();
            handley();
        } else {
            xspeed = 0;
            yspeed = 0;
            handlevehicle();
        }
        if (Collision(x, y, kCollideDeadly) != 0) kill();
        ActorCollision();
        handleshooting();
    } else {
        // The death hop and fall, through everything, until it has left sight: a kiwi once below
        // its own player's view and in no view, an enemy once below every view.
        vehicle = nullptr;
        y = y - yspeed;
        yspeed = yspeed - gravity;
        if (yspeed < -jump) yspeed = -jump;
        if (FallenOutOfSight(y, typ == 0 ? playernum : -1) && yspeed < 0) list.Remove(this);
    }
    return 0;
}

}  // namespace game
