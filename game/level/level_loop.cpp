#include "game/level/level_loop.hpp"

#include <array>
#include <cstdint>
#include <memory>

#include "game/core/data_tables.hpp"
#include "game/core/language.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/portal.hpp"
#include "game/entities/projectile.hpp"
#include "game/entities/vehicle.hpp"
#include "game/gfx/assets.hpp"
#include "game/input/controls.hpp"
#include "game/level/level_draw.hpp"
#include "game/level/level_load.hpp"
#include "game/menus/menus.hpp"
#include "game/sound/sound.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWipeStep = 1.0f / 120.0f;

bool HasRow(int level) {
    return level >= 0 && level < static_cast<int>(data_levels.size());
}

// Steps 3 and 4: every actor's frame, counting each player's kiwis, then a new kiwi at the
// previous checkpoint for a player who has none and a life to spend; a player with neither is out.
void UpdateActorsAndLives() {
    std::array<int, 2> kiwis{};
    typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& a) {
        if (a->typ == 0 && a->playernum >= 0 && a->playernum < 2) ++kiwis[a->playernum];
        a->handle();
    });
    int out = 0;
    for (int k = 0; k <= CurrentPlayers && k < 2; ++k) {
        if (kiwis[k] != 0) continue;
        if (CurrentLives[k] > 0) {
            typ_actor::make(0, CheckpointAt(0, 0, k), CheckpointAt(0, 1, k), nullptr, 0, k);
            --CurrentLives[k];
        } else {
            ++out;
            CurrentLives[k] = -1;
        }
    }
    if (out > CurrentPlayers) levelexit = 1;
}

// Step 7: every misc object's frame; the level is won once it had cages and none is closed, and
// stays won after its boss was beaten unless the player has chosen another exit meanwhile (Try
// again, a level from the list).
void UpdateMiscAndCages(const LevelRun& run) {
    int closed = 0;
    typ_misc::list.Walk([&](const std::shared_ptr<typ_misc>& m) {
        m->handle();
        if (m->typ == kMiscCage && m->flag1 == 0) ++closed;
    });
    if (closed == 0 && run.cagesatstart > 0) levelexit = 2;
    if (bossbeaten && levelexit == 0) levelexit = 2;
}

}  // namespace

void StartLevel(LevelRun& run, int level) {
    run = LevelRun{};
    run.level = level;
    clearcheckpoints();
    levelexit = 0;
    bossbeaten = 0;
    if (!HasRow(level) || !loadLevel(level)) {
        run.refused = 1;
        return;
    }
    run.music = data_levels[level][kLevelMusic];
    handlemusic(run.music, 1.0f);
    typ_misc::list.Walk([&](const std::shared_ptr<typ_misc>& m) {
        if (m->typ == kMiscCage) ++run.cagesatstart;
    });
    leveltimer = static_cast<float>(data_levels[level][kLevelTime]);
}

void RunIntro(LevelRun& run) {
    if (run.refused) return;
    // 91 frames: 30 of "Ready", 31 of "Set", 30 of "Go".
    for (float t = 0; t <= 1.5f; t += kFrame) {
        platform::Cls();
        drawlevel(0);
        const char* caption = t < 0.5f ? "Ready" : t < 1.0f ? "Set" : "Go";
        txt_main.draw(Translate(caption), 320, 240, 1, 1, 1, 1);
        platform::Flip();
        platform::WaitTimer(timer);
    }
}

bool LevelFrame(LevelRun& run) {
    if (run.refused) return false;
    // 1. The level music, faded with the wipe.
    handlemusic(run.music, 1 - run.fade);
    // 2. Vehicles, each told its place in this walk.
    int order = 0;
    typ_vehicle::list.Walk([&](const std::shared_ptr<typ_vehicle>& v) { v->handle(order++); });
    // 3 and 4. Actors, then lives and respawns.
    UpdateActorsAndLives();
    // 5. Shots.
    typ_projectile::list.Walk([](const std::shared_ptr<typ_projectile>& p) { p->Handle(); });
    // 6. Portals.
    typ_portal::list.Walk([](const std::shared_ptr<typ_portal>& p) { p->handle(); });
    // 7. Misc objects and the cages.
    UpdateMiscAndCages(run);
    // 8. The countdown; -1 means the level has none. Running out wins a level still in play (it
    // goes on falling during the wipe of another exit, which it leaves as it is).
    if (leveltimer != -1) {
        leveltimer -= kFrame;
        if (leveltimer < 0 && levelexit == 0) levelexit = 2;
    }
    // 9. Show the frame.
    platform::Cls();
    drawlevel(run.fade);
    platform::Flip();
    makebubbles();
    platform::WaitTimer(timer);
    // 10. The pause menu; nothing is updated while it is open.
    run.pauseresult = -1;
    if (menuescape()) {
        run.pauseresult = gamemenu();
        levelexit = run.pauseresult;
    }
    // 11. The music volume once more, as step 1 set it.
    platform::SetChannelVolume(musicchannel,
                               static_cast<float>(volume_music) / 10.0f * (1 - run.fade));
    // 12. The wipe grows while the level is over (at once on quitting) and recedes otherwise.
    if (levelexit != 0) {
        run.fade += kWipeStep;
        if (levelexit == 3) run.fade = 1;
    } else {
        run.fade -= kFrame;
        if (run.fade < 0) run.fade = 0;
    }
    // 13. The exit sound, once per level: loss, win or quit (a retry holds none).
    if (levelexit != 0 && !run.exitsoundplayed) {
        run.exitsoundplayed = 1;
        if (levelexit >= 1 && levelexit < 5) typ_sound::make(snd_levelexit[levelexit], 1);
    }
    // 14. Over once an exit is set and the wipe has covered the screen (the float steps of the
    // wipe pass 1 without meeting it exactly).
    return !(levelexit != 0 && run.fade >= 1);
}

int FinishLevel(const LevelRun& run) {
    if (run.refused) return 0;
    switch (levelexit) {
        case 1:
            CurrentLives = {-1, -1};
            return run.level;
        case 2:
            return run.level + 1;
        case 3:
            return 0;
        case 4:
            return run.level;
        default:
            return levelexit >= 5 ? levelexit - 5 : 0;
    }
}

int playlevel(int level) {
    LevelRun run;
    StartLevel(run, level);
    RunIntro(run);
    while (LevelFrame(run)) {
    }
    return FinishLevel(run);
}

int clearcheckpoints() {
    checkpoint = {};
    return 0;
}

int savecheckpoint(int x, int y, int flag, int force, int player) {
    if (player < 0 || player > 1) return 0;
    if (force != 1 && CheckpointAt(1, 0, player) != 0) {
        for (int item = 0; item < 3; ++item)
            CheckpointAt(0, item, player) = CheckpointAt(1, item, player);
    } else {
        CheckpointAt(0, 0, player) = x;
        CheckpointAt(0, 1, player) = y;
        CheckpointAt(0, 2, player) = flag;
    }
    CheckpointAt(1, 0, player) = x;
    CheckpointAt(1, 1, player) = y;
    CheckpointAt(1, 2, player) = flag;
    return 0;
}

int updatecheckpoint(int x, int y, int flag, int player) {
    if (player < 0 || player > 1) return 0;
    // In 64 bits: places at the ends of the int range are farther apart than an int holds.
    const int64_t dx = int64_t{x} - CheckpointAt(1, 0, player);
    const int64_t dy = int64_t{y} - CheckpointAt(1, 1, player);
    const int64_t d = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
    if (d >= 320) savecheckpoint(x, y, flag, 0, player);
    return 0;
}

}  // namespace game
