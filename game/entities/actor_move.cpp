#include <cmath>
#include <cstdint>

#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/actor_kind.hpp"
#include "game/entities/misc.hpp"
#include "game/input/controls.hpp"
#include "game/level/collision.hpp"
#include "game/level/level_loop.hpp"
#include "game/sound/sound.hpp"

namespace game {

using actor_kind::Column;
using actor_kind::Sign;
using actor_kind::Whole;

namespace {

// Half sizes of the box in which an actor's feet stand on an elevator.
constexpr int kElevatorHalfWidth = 32;
constexpr int kElevatorHalfHeight = 8;
// Share of the speed difference an enemy takes per frame, and a kiwi in the air.
constexpr float kAirSteering = 0.05f;
constexpr float kAirSpeedLimit = 2.4f;

// The first elevator whose box holds the point (x, y), all values truncated; none: nullptr.
std::shared_ptr<typ_misc> ElevatorUnder(float x, float y) {
    std::shared_ptr<typ_misc> found;
    typ_misc::list.Walk([&](const std::shared_ptr<typ_misc>& m) {
        if (m->typ != kMiscElevator) return true;
        if (InCollBox(Whole(x), Whole(y), Whole(m->x), Whole(m->y), kElevatorHalfWidth,
                      kElevatorHalfHeight) == 0)
            return true;
        found = m;
        return false;
    });
    return found;
}

}  // namespace

int typ_actor::handlex() {
    const float speed = actor_kind::BoundedSpeed(Column(typ, kActorSpeed));
    const float walkoffledges = Column(typ, kActorWalkOffLedges);
    if (typ == 0) {
        const int g = onplatform();
        const int w = inwater();
        float d = controlx(playernum);
        if (std::fabs(d) < 0.2f) d = 0;
        float k = kAirSteering;
        if (g > 0 || w > 0) {
            // Checkpoints follow a kiwi only while it stands or swims.
            updatecheckpoint(Whole(x), Whole(y), 0, playernum);
            if (w > 0) {
                k = 0.1f;
            } else {
                k = Sign(xspeed) == Sign(d) ? 0.2f : 0.5f;
            }
        }
        xspeed = xspeed + (d * speed - xspeed) * k;
    } else {
        // A walker in the air neither steers nor moves sideways.
        if (Column(typ, kActorFly) == 0 && onplatform() == 0 && walkoffledges != 2) return 0;
        const int l = pathblocked(0);
        const int r = pathblocked(1);
        if (l != 0 && r != 0) {
            faceplayer();
            return 0;
        }
        if ((l != 0 && walkingdir == 0) || (r != 0 && walkingdir == 1)) {
            Flipactor();
            return 0;
        }
        float d = walkingdir == 0 ? -1.0f : 1.0f;
        if (easymode != 0) d = d * 0.75f;
        xspeed = xspeed + (d * speed - xspeed) * kAirSteering;
    }

    if (std::fabs(xspeed) < 0.01f) {
        xspeed = 0;
        return 0;
    }
    const int before = onplatform();
    movex(xspeed);
    const int after = onplatform();
    if (before == 1 && after == 0) {  // just left solid ground (leaving an elevator does not count)
        if (typ == 0) xspeed = 0;
        if (walkoffledges == 2) yspeed = -jump;
    }
    return 0;
}

int typ_actor::movex(float dx) {
    if (dx == 0) return 0;
    const int hit = dx < 0 ? wallcollide(0, x + dx, y, kCollideSolid, 0)
                           : wallcollide(1, x + dx, y, kCollideSolid, 0);
    if (hit != 0) {
        // Against a wall: the centre of the block column the actor is in.
        x = static_cast<float>(Whole(x) / 32 * 32 + 16);
        if (typ != 0) Flipactor();
    } else {
        x = x + dx;
    }
    return 0;
}

int typ_actor::handley() {
    const float speed = actor_kind::BoundedSpeed(Column(typ, kActorSpeed));
    if (Column(typ, kActorFly) == 1) {
        yspeed = yspeed + Column(typ, kActorYAccel) * 0.016666668f * static_cast<float>(ydir);
        if (std::fabs(yspeed) > Column(typ, kActorYSpeed) && Sign(yspeed) == ydir) ydir = -ydir;
        // A swimmer turns back before it would leave the water.
        if (inwater() != 0 && Collision(x, y + static_cast<float>(32 * ydir), kCollideWater) == 0)
            ydir = -ydir;
        movey(yspeed);
        return 0;
    }
    if (inwater() != 0) {
        if (typ == 0) {
            yspeed = yspeed + (-controly(playernum) * speed - yspeed) * 0.1f;
            movey(yspeed);
        }
        if (inwater() == 0) {  // a leap out of the water
            typ_sound::make(snd_splashout, 1);
            jumpdelay = 0;
            yspeed = -jump;
        }
        return 0;
    }
    yspeed = yspeed + gravity;
    movey(yspeed);
    yspeed = limitvalue(yspeed, -jump, jump);
    if (inwater() != 0) {
        typ_sound::make(snd_splashin, 1);
        return 0;
    }
    if (onplatform() != 0) {
        if (typ == 0 && controljump(playernum) == 2) {
            jumpdelay = 1;
            yspeed = -jump;
            typ_sound::make(snd_jump, 1);
        }
        return 0;
    }
    // In the air: letting go of jump while rising after a jump of its own cuts the climb short.
    if (yspeed < 0 && typ == 0 && controljump(playernum) == 0 && jumpdelay == 1)
        yspeed = yspeed + gravity * 2.5f;
    xspeed = limitvalue(xspeed, -kAirSpeedLimit, kAirSpeedLimit);
    if (yspeed > jump) yspeed = jump;
    return 0;
}

int typ_actor::movey(float dy) {
    if (dy == 0) return 0;
    if (dy < 0) {
        // A ceiling holds the head on a 16-pixel line.
        // In 64 bits: the line below the last one of the int range lies beyond it.
        const float t = static_cast<float>(Whole(y + dy) / 16 * int64_t{16} + 16);
        if (wallcollide(2, x, y + dy, kCollideSolid, 0) == 1 && t <= y) {
            y = t;
            yspeed = 0;
        } else {
            y = y + dy;
        }
        return 0;
    }
    if (const auto elevator = ElevatorUnder(x, y + 16 + dy)) {
        movex(elevator->xspeed);
        y = elevator->y - 16 + elevator->yspeed;
        yspeed = 0;
        return 0;
    }
    // A floor holds the feet on a 16-pixel line, never lifting the actor.
    const float t = static_cast<float>(Whole(y + dy) / 16 * 16);
    if (wallcollide(3, x, y + dy, kCollideQuarter, 0) == 1 && t >= y) {
        y = t;
        yspeed = 0;
    } else {
        y = y + dy;
    }
    return 0;
}

int typ_actor::onplatform() {
    if (ElevatorUnder(x, y + 16)) return 2;
    if (wallcollide(3, x, y, kCollideQuarter, 0) == 1 && yspeed >= 0) return 1;
    return 0;
}

int typ_actor::pathblocked(int side) {
    const float o = side == 0 ? -32.0f : (side == 1 ? 32.0f : 0.0f);
    if (Collision(x + o, y, kCollideDeadly) != 0) return 1;
    if (Collision(x + o, y, kCollideSolid) != 0) return 1;
    if (wallcollide(3, x + o, y, kCollideQuarter, 0) == 0 && Column(typ, kActorFly) == 0) {
        // A ledge for a walker. Far from every player it never steps off.
        if (onscreen(Whole(x), Whole(y), 0.5f) == 0) return 1;
        const float walkoffledges = Column(typ, kActorWalkOffLedges);
        if (walkoffledges == 0) return 1;
        const auto p = findplayer(x, y);
        if (!p) return 0;
        // Only a step toward the player (a lower one, unless the kind leaps) is allowed.
        if (p->y > y || walkoffledges == 2) return Sign(x - p->x) == Sign(o) ? 1 : 0;
        return 1;
    }
    return 0;
}

int typ_actor::faceplayer() {
    if (const auto p = findplayer(x, y)) dir = x < p->x ? 1 : 0;
    walkingdir = dir;
    return 0;
}

}  // namespace game
