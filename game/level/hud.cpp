#include "game/level/hud.hpp"

#include <array>
#include <string>

#include "game/core/language.hpp"
#include "game/core/state.hpp"
#include "game/core/whole.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/gfx/assets.hpp"
#include "platform/platform.hpp"

namespace game {

namespace {

// The letter kind (cell of spr_collectables) each of the eight slots shows, top to bottom.
constexpr std::array<int, 8> kSlotCell{0, 1, 2, 3, 0, 4, 1, 0};
constexpr int kSlotX = 32, kSlotTop = 120, kSlotStep = 40;
constexpr int kItemsForLife = 50;
constexpr float kLetterInvincibility = 10.0f;  // seconds

// The minimap's box: 100 pixels wide, 16 from the screen's top and right edges.
constexpr int kMapLeft = 524, kMapTop = 16;
constexpr float kMapSize = 100.0f;

// One more life for both players (also in a one-player game), with the effect at the kiwis.
void ExtraLife() {
    ++CurrentLives[0];
    ++CurrentLives[1];
    xtralife();
}

}  // namespace

void drawlives() {
    int collected = 0;
    for (int i = 0; i < 8; ++i) {
        platform::SetBlend(platform::kBlendAlpha);
        platform::SetAlpha(0.8f);
        if (currentumbrulmu[static_cast<size_t>(i)] > 0)
            ++collected;
        else
            platform::SetColor(0, 0, 64);
        spr_collectables.draw(kSlotX, kSlotTop + kSlotStep * i, kSlotCell[static_cast<size_t>(i)]);
        platform::SetAlpha(1);
        platform::SetBlend(platform::kBlendMask);
        platform::SetColor(255, 255, 255);
    }

    // All eight letters: a life for both players, ten seconds of invincibility for every kiwi,
    // and the slots start again.
    if (collected == 8) {
        ExtraLife();
        typ_actor::list.Walk([](const std::shared_ptr<typ_actor>& a) {
            if (a->typ == 0) a->invincible = kLetterInvincibility;
        });
        currentumbrulmu = {};
    }

    std::string items = std::to_string(currentscore);
    while (items.size() < 2)
        items = "0" + items;

    // Every fiftieth item: a life for both players. This frame still shows the old count.
    if (currentscore >= kItemsForLife) {
        currentscore = 0;
        ExtraLife();
    }

    for (int p = 0; p <= CurrentPlayers && p < 2; ++p) {
        const int lives = CurrentLives[static_cast<size_t>(p)];
        if (lives >= 0) {
            spr_rezo.draw(32 + 32 * p, 32, 30 * p);
            std::string count = "X";  // appended: GCC 12 at -O3 warns falsely on "X" + string
            count += std::to_string(lives);
            txt_tiny.draw(count, 32 + 32 * p, 40, 0, 0, 1, 1);
        }
        if (p == 0) txt_tiny.draw(Translate("Items") + ": " + items, 8, 80, 0, 0, 1, 1);
    }
}

void drawmap() {
    if (!map || map->mapwidth <= 0 || map->mapheight <= 0) return;
    const float cols = static_cast<float>(map->mapwidth);
    const float rows = static_cast<float>(map->mapheight);
    const float r = rows / cols;

    platform::SetBlend(platform::kBlendAlpha);
    platform::SetAlpha(0.25f);
    platform::DrawRect(static_cast<float>(kMapLeft), static_cast<float>(kMapTop), kMapSize,
                       kMapSize * r);
    platform::SetAlpha(1);
    platform::SetBlend(platform::kBlendMask);

    // Both axes share one scale: 100 pixels for the map's width, 32 level pixels to a cell.
    const auto marker = [&](float x, float y, int cell) {
        spr_mapicons.draw(Whole(static_cast<float>(kMapLeft) + (x / 32.0f) / cols * kMapSize),
                          Whole(static_cast<float>(kMapTop) + ((y / 32.0f) / rows) * kMapSize * r),
                          cell);
    };
    typ_misc::list.Walk([&](const std::shared_ptr<typ_misc>& m) {
        if (m->typ == kMiscCage && m->flag1 == 0) marker(m->x, m->y, 1);
    });
    typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& a) {
        if (a->typ != 0) return;
        platform::SetScale(static_cast<float>(1 - 2 * a->dir), 1);
        marker(a->x, a->y, a->playernum == 1 ? 2 : 0);
        platform::SetColor(255, 255, 255);
        platform::SetScale(1, 1);
    });

    txt_tiny.draw(Translate("map"), 512, 8, 0, 0, 1, 1);
}

}  // namespace game
