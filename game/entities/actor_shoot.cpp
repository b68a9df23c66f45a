// Shooting: the reload and shoot-delay countdowns, a kiwi's shoot presses and an enemy's aim.
#include "game/core/data_tables.hpp"
#include "game/core/settings.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/actor_kind.hpp"
#include "game/entities/projectile.hpp"
#include "game/entities/vehicle.hpp"
#include "game/input/controls.hpp"
#include "game/level/collision.hpp"
#include "platform/platform.hpp"

namespace game {

namespace {

// True when an enemy at the shooter's place would hit the target with its weapon: a weapon that
// drops its shots needs the target below and within 8 pixels, any other the shooter facing it.
bool Aimed(const typ_actor& shooter, const typ_actor& target, float weaponxspeed) {
    if (weaponxspeed == 0)
        return shooter.y <= target.y && shooter.x >= target.x - 8 && shooter.x <= target.x + 8;
    if (shooter.x > target.x && shooter.dir == 1) return false;
    if (shooter.x < target.x && shooter.dir == 0) return false;
    return true;
}

}  // namespace

int typ_actor::armed() {
    return (reload > 0 || (typ != 0 && shootdelay < 15)) ? 1 : 0;
}

int typ_actor::handleshooting() {
    if (onscreen(Whole(x), Whole(y), 0.5f) == 0) return 0;
    // Only weapons 1 to 7 fire; any other number is carried as no weapon at all.
    if (weapon < 1 || weapon >= static_cast<int>(data_weapons.size())) return 0;
    const auto& row = data_weapons[static_cast<std::size_t>(weapon)];
    reload = Whole(reload - 1.0);
    shootdelay = Whole(shootdelay - 1.0);
    if (inwater() != 0) {
        if (typ == 0) controlshoot(playernum);  // presses made in water are lost
        return 0;
    }
    if (reload >= 0) return 0;
    if (typ == 0) {
        if (controlshoot(playernum) <= 0) return 0;
    } else {
        if (shootdelay >= 0) return 0;
        const std::shared_ptr<typ_actor> target = findplayer(x, y);
        if (!target || !Aimed(*this, *target, row[kWeaponXSpeed])) return 0;
        shootdelay = Whole(platform::Rnd(actor_kind::Column(typ, kActorMinShootDelay),
                                         actor_kind::Column(typ, kActorMaxShootDelay)) *
                           60.0f);
        if (easymode != 0) shootdelay = Whole(shootdelay * 2.0);
    }
    typ_projectile::Make(*this, weapon);
    reload = Whole(row[kWeaponReload] * 60.0f);
    if (weapon == 2 && vehicle) vehicle->xspeed += dir == 0 ? 1.5f : -1.5f;
    return 0;
}

}  // namespace game
