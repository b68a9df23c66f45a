#include "game/entities/collectable.hpp"

#include <vector>

#include "game/core/state.hpp"
#include "game/core/whole.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/misc.hpp"
#include "game/gfx/assets.hpp"
#include "game/level/camera.hpp"
#include "game/sound/sound.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

constexpr int kLetterKinds = 5;
constexpr float kFirstWeapon = 13;  // kinds 13-19 are the pickups of weapons 1-7
constexpr float kLastWeapon = 19;

// The slots of the word that each letter kind fills, first free slot first.
const std::vector<int> kLetterSlots[kLetterKinds] = {{0, 4, 7}, {1, 6}, {2}, {3}, {5}};

// The letter kind of a collectable, or -1 for an item or weapon pickup.
int LetterKind(float typ) {
    for (int k = 0; k < kLetterKinds; ++k)
        if (typ == static_cast<float>(k)) return k;
    return -1;
}

}  // namespace

std::shared_ptr<typ_collectable> typ_collectable::make(int typ, int x, int y) {
    auto c = std::make_shared<typ_collectable>();
    c->x = static_cast<float>(x);
    c->y = static_cast<float>(y);
    c->typ = static_cast<float>(typ);
    c->sprite = &spr_collectables;
    return list.Append(c);
}

int typ_collectable::draw(int yoffset) {
    platform::SetScale(1, 1);
    if (sprite) {
        sprite->draw(ScreenX(x), ScreenY(y, yoffset), Whole(typ));
    }
    platform::SetScale(1, 1);
    return 0;
}

int typ_collectable::get(typ_actor& actor) {
    const int letter = LetterKind(typ);
    if (letter >= 0) {
        int* free_slot = nullptr;
        for (int slot : kLetterSlots[letter]) {
            if (currentumbrulmu[slot] == 0) {
                free_slot = &currentumbrulmu[slot];
                break;
            }
        }
        if (!free_slot) return 0;  // every slot of this letter is full: it stays
        *free_slot = 1;
    } else {
        // Only the strip's weapon cells arm; a kind beyond them counts as an item.
        if (typ >= kFirstWeapon && typ <= kLastWeapon) actor.weapon = Whole(typ - 12);
        currentscore += 1;
    }
    typ_sound::make(snd_collect, 1);
    list.Remove(this);
    return 0;
}

int xtralife() {
    typ_actor::list.Walk([](const std::shared_ptr<typ_actor>& actor) {
        if (actor->typ != 0) return;
        const int x = Whole(actor->x);
        const int y = Whole(actor->y);
        typ_misc::make(kMiscOneUpText, x, y, 0, 0);
        for (int k = 0; k < 8; ++k)
            typ_misc::make(kMiscOneUpSpark, x, y, 0, k);
    });
    return 0;
}

}  // namespace game
