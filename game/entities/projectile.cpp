// Shots in flight: fired from an actor's weapon, they fly with their weapon's speeds, hurt the
// other side, mark vehicles as hit and end on a hit, at a wall or far from every player.
#include "game/entities/projectile.hpp"

#include "game/core/data_tables.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/actor_kind.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/vehicle.hpp"
#include "game/gfx/assets.hpp"
#include "game/level/camera.hpp"
#include "game/level/collision.hpp"
#include "game/sound/sound.hpp"
#include "platform/platform.hpp"

namespace game {

namespace {

using actor_kind::Sign;

bool IsWeapon(int weapon) {
    return weapon >= 1 && weapon < static_cast<int>(data_weapons.size());
}

float Column(int weapon, int column) {
    if (weapon < 0 || weapon >= static_cast<int>(data_weapons.size())) return 0;
    return data_weapons[static_cast<std::size_t>(weapon)][static_cast<std::size_t>(column)];
}

// The item a fallen enemy leaves: now and then the weapon it carried, else a score item. An
// actor without a weapon the table knows always leaves a score item, and draws only that number.
int DropKind(const typ_actor& fallen) {
    if (IsWeapon(fallen.weapon)) {
        if (platform::Rand(0, 4) == 0 && Column(fallen.weapon, kWeaponPickup) == 1)
            return fallen.weapon + 12;
    }
    return platform::Rand(5, 12);
}

// True when a listed actor of kind `typ` rides the vehicle.
bool RiddenByKind(const typ_vehicle* vehicle, int typ) {
    bool found = false;
    typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& a) {
        if (a->vehicle.get() == vehicle && a->typ == typ) found = true;
        return !found;
    });
    return found;
}

}  // namespace

std::shared_ptr<typ_projectile> typ_projectile::Make(typ_actor& shooter, int weapon) {
    if (!IsWeapon(weapon)) return nullptr;  // only weapons 1 to 7 fire
    auto p = std::make_shared<typ_projectile>();
    p->x = shooter.x;
    p->y = shooter.y;
    p->owner = shooter.typ;
    p->typ = weapon;
    p->xspeed = Column(weapon, kWeaponXSpeed);
    p->yspeed = Column(weapon, kWeaponYSpeed);
    if (shooter.typ != 0 && easymode != 0) {
        p->xspeed *= 0.75f;
        p->yspeed *= 0.75f;
    }
    typ_sound::make(snd_weapons[static_cast<std::size_t>(weapon)], 1);
    if (shooter.dir == 0) p->xspeed = -p->xspeed;
    if (shooter.vehicle)
        p->ownervehicle = shooter.vehicle;
    else
        p->y -= 6;
    return list.Append(p);
}

int typ_projectile::Handle() {
    x += xspeed;
    y += yspeed;
    float a = Column(typ, kWeaponXAccel) / 60 * static_cast<float>(Sign(xspeed));
    if (owner != 0) a *= 0.75f;
    xspeed += a;
    yspeed += Column(typ, kWeaponYAccel) / 60;

    const int px = actor_kind::Whole(x);
    const int py = actor_kind::Whole(y);
    bool ended = false;
    typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& target) {
        typ_actor& t = *target;
        if (t.health <= 0) return true;
        const int ax = Whole(t.x);
        const int ay = Whole(t.y);
        const bool touched = InCollBox(px, py, ax, ay, 16, -1) != 0 ||
                             (t.typ >= 9 && InCollBox(px, py, ax, ay, 64, -1) != 0);
        if (!touched) return true;
        if (owner == 0 && t.typ != 0) {
            if (!(t.invincible > 0)) {
                float damage = Column(typ, kWeaponPower) + 1;
                if (easymode != 0) damage *= 2;
                // Decided before health is written: a hit that would leave no whole hit point
                // fells the enemy like any other fatal hit.
                const float left = static_cast<float>(t.health) - damage;
                if (left >= 1) {
                    t.invincible = 0.25f;
                    t.health = Whole(left);
                } else {
                    if (t.typ < 9) typ_collectable::make(DropKind(t), ax, ay);
                    t.kill();
                }
            }
            if (t.typ > 9) typ_misc::make(kMiscExplosion, px, py, 0, 0);
        } else if (owner != 0 && t.typ == 0) {
            t.kill();
        } else {
            return true;  // a shot passes its own side
        }
        ended = true;
        return false;
    });
    if (ended) return kill();

    typ_vehicle::list.Walk([&](const std::shared_ptr<typ_vehicle>& v) {
        if (v == ownervehicle || v->hit != 0 ||
            InCollBox(px, py, Whole(v->x), Whole(v->y), 16, -1) == 0)
            return true;
        if (RiddenByKind(v.get(), owner)) return true;  // the shooter's side rides it
        v->hit = 1;
        ended = true;
        return false;
    });
    if (ended) return kill();

    // Below the map nothing is solid and, on a map that fits one screen, every point is near a
    // player: a shot falling out of the map ends there.
    if (Collision(x + 8.0f * static_cast<float>(Sign(xspeed)),
                  y + 8.0f * static_cast<float>(Sign(yspeed)), kCollideSolid) != 0 ||
        BelowMap(y) || onscreen(px, py, 1.0f) == 0)
        return kill();
    return 0;
}

int typ_projectile::draw(int yoffset) {
    const float sx = xspeed < 0 ? -1.0f : 1.0f;
    const float sy = yspeed < 0 ? -1.0f : 1.0f;
    platform::SetScale(-sx, -sy);
    spr_projectiles.draw(ScreenX(x), ScreenY(y, yoffset), typ - 1);
    platform::SetScale(1, 1);
    return 0;
}

int typ_projectile::kill() {
    if (Column(typ, kWeaponExplosion) > 0) typ_misc::make(kMiscExplosion, Whole(x), Whole(y), 0, 0);
    list.Remove(this);
    return 0;
}

}  // namespace game
