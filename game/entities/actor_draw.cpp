#include <cmath>
#include <string>

#include "game/core/data_tables.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/actor_kind.hpp"
#include "game/entities/vehicle.hpp"
#include "game/gfx/assets.hpp"
#include "game/level/camera.hpp"
#include "platform/platform.hpp"

namespace game {

using actor_kind::Column;
using actor_kind::Whole;

namespace {

// Cells of a kiwi's strip per player, and the boss damage overlay's slices per boss kind.
constexpr int kPlayerCells = 30;
constexpr int kDamageSlices = 32;

// Keeps frame within the looping range a..b: below a, or at b + 1 and beyond, it starts over.
void Loop(float& frame, float a, float b) {
    if (frame < a || frame >= b + 1) frame = a;
}

void DrawCell(const typ_sprite* sprite, float sx, float sy, int cell) {
    if (sprite != nullptr) platform::DrawImage(sprite->image, sx, sy, cell);
}

}  // namespace

int typ_actor::selectframe() {
    frame = frame + 0.1f;
    if (typ == 0) {
        if (health == 0) {
            frame = 7;
        } else if (vehicle && vehicle->posy > 0) {  // hanging below the vehicle
            Loop(frame, 9, 11);
        } else if (vehicle) {  // sitting on top
            Loop(frame, 16, 18);
            if (vehicle->xspeed == 0 && vehicle->yspeed == 0) frame = 16;
        } else if (inwater() != 0) {
            Loop(frame, 12, 15);
            if (xspeed == 0 && yspeed == 0) frame = 12;
        } else if (yspeed > 0) {
            frame = 6;
        } else if (yspeed < 0) {
            frame = 25;
        } else {
            Loop(frame, 0, 4);
            if (xspeed == 0) frame = 0;
        }
        return 0;
    }
    if (typ >= 7) {  // water enemies and bosses always swim
        Loop(frame, 0, 7);
        return 0;
    }
    const float speed = Column(typ, kActorSpeed);
    if (health == 0) {
        frame = 9;
    } else if (vehicle || (pathblocked(0) != 0 && pathblocked(1) != 0)) {
        frame = 0;
    } else if (std::fabs(xspeed) < 0.5f * speed) {
        frame = std::fabs(xspeed) < 0.25f * speed ? 5.0f : 4.0f;
    } else {
        Loop(frame, 0, 3);
    }
    return 0;
}

int typ_actor::draw(int yoffset) {
    // Blinking after a hit: hidden for about four frames in every ten, the animation paused.
    if (invincible > 0 && std::fmod(invincible * 60.0f, 10.0f) > 5) return 0;
    const float sx = static_cast<float>(Whole(x)) - scrlx;
    const float sy = static_cast<float>(Whole(y)) - scrly + static_cast<float>(yoffset);

    if (typ == 0 && inwater() != 0) {  // seconds of air left, over the kiwi's head
        const std::string seconds = std::to_string(Whole(std::ceil(breath)));
        txt_tiny.draw(seconds, ScreenX(x), ScreenY(y, yoffset) - 32, 1, 0, 1, 1);
    }
    if (xspeed < 0) dir = 0;
    if (xspeed > 0) dir = 1;
    platform::SetScale(static_cast<float>(1 - 2 * dir), 1);

    if (armed() != 0) DrawCell(&spr_projectiles, sx, sy, weapon + 7);  // behind the actor
    selectframe();

    if (typ != 0) {
        int base = typ - 9;
        if (typ <= 6) {
            base = (typ - 1) * 10;
        } else if (typ <= 8) {
            base = (typ - 7) * 9;
        } else {
            frame = 0;  // a boss shows one still picture
        }
        DrawCell(sprite, sx, sy, base + Whole(frame));
        const float full = static_cast<float>(Whole(Column(typ, kActorHealth)));
        if (typ >= 9 && full != 0) {
            // The damage overlay: slices from the picture's left edge, more as health runs out.
            // Facing right, the whole picture is mirrored about the boss's centre, and so is
            // each slice's place.
            int n = Whole((full - static_cast<float>(health)) / full * 32.0f - 1.0f);
            if (n > kDamageSlices - 1) n = kDamageSlices - 1;
            const int facing = 1 - 2 * dir;
            for (int i = 0; i <= n; ++i)
                DrawCell(&spr_damage, sx + static_cast<float>(facing * (8 * i - 124)),
                         sy + static_cast<float>(base), base * kDamageSlices + i);
        }
    } else {
        DrawCell(sprite, std::floor(x) - scrlx, std::floor(y) - scrly + static_cast<float>(yoffset),
                 Whole(frame) + playernum * kPlayerCells);
    }
    platform::SetScale(1, 1);
    return 0;
}

}  // namespace game
