/*
 * Puts the globals of play, settings, controls, languages, data tables, pictures, sounds and
 * entity lists back to the values they start with, writing each in place; image and sound handles
 * are only set to 0 and nothing is released, so a later start-up loads everything afresh.
 */
#include "game/core/reset.hpp"

#include "game/core/data_tables.hpp"
#include "game/core/language.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/entity_lists.hpp"
#include "game/gfx/assets.hpp"
#include "game/input/controls.hpp"
#include "game/sound/sound.hpp"

namespace game {

void ResetGameState() {
    // State of play.
    levelexit = 0;
    leveltimer = 0;
    xres = 640;
    yres = 480;
    scrlx = scrly = 0;
    viewcount = 0;
    views = {};
    map.reset();
    img_foreground = img_midground = img_background = 0;
    // -1 is the "no backdrop" value the state header starts with; 0 would not mean none here.
    backdropnumbers = {-1, -1, -1};
    timer = 0;
    CurrentLives = {};
    currentscore = 0;
    currentumbrulmu = {};
    debugmode = 0;
    menuoptions = {};
    endgamecredits = {};
    checkpoint = {};
    bossbeaten = 0;
    tscrlx = {};
    tscrly = {};
    jump = 20.0f / 3.0f;
    // Left at 0 rather than jump / 30: only start-up derives it, so code run without start-up sees
    // no gravity.
    gravity = 0;
    CurrentPlayers = 0;
    // Settings and controls.
    fullscreen = 0;
    volume_music = 10;
    volume_sound = 10;
    level_reached = 1;
    language = "en";
    easymode = 0;
    ControlCommands = {};
    joyon = 0;
    joycheck = 0;
    // Languages.
    TLanguage_list.Clear();
    CountOfLanguages = 0;
    TString_list.Clear();
    LTitle.clear();
    // Data tables.
    data_actors = {};
    data_levels = {};
    data_levelnames = {};
    data_weapons = {};
    data_vehicles = {};
    // Pictures.
    for (const SpriteAsset& a : kSpriteAssets)
        *a.sprite = typ_sprite{};
    for (const SpriteAsset& a : kBossSpriteAssets)
        *a.sprite = typ_sprite{};
    img_map = img_end = 0;
    txt_main = txt_tiny = typ_text{};
    // Sounds and music.
    snd_weapons = {};
    snd_die = {};
    snd_levelexit = {};
    snd_vehicles = {};
    // 0 is the handle a failed sound load leaves, which plays nothing.
    for (int* s :
         {&snd_jump, &snd_collect, &snd_menuenter, &snd_menumove, &snd_balloonon, &snd_balloonpop,
          &snd_cage, &snd_splashin, &snd_splashout, &snd_explosion, &snd_ufo, &snd_beam})
        *s = 0;
    musicchannel = 0;
    musicnumber = -1;
    musictrack = 0;
    // Entity lists.
    ClearEntityLists();
}

}  // namespace game
