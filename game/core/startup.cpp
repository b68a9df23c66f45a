#include "game/core/startup.hpp"

#include <cstdint>
#include <string>

#include "game/core/data_tables.hpp"
#include "game/core/language.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/entity_lists.hpp"
#include "game/gfx/assets.hpp"
#include "game/gfx/graphics.hpp"
#include "game/input/controls.hpp"
#include "game/menus/menu_loop.hpp"
#include "game/sound/sound.hpp"
#include "platform/platform.hpp"
#include "tilemap/tilemap.hpp"

namespace game {
namespace {

template <std::size_t N>
void LoadSprites(const std::array<SpriteAsset, N>& assets) {
    for (const SpriteAsset& a : assets) {
        *a.sprite = typ_sprite::make(a.file, a.mode, a.w, a.h, a.frames);
        if (a.sprite->image == 0) StartupFailure(std::string("media\\images\\") + a.file);
    }
}

int LoadBackdrop(const std::string& path) {
    const int image = platform::LoadImage(path);
    if (image == 0) StartupFailure(path);
    return image;
}

typ_text MakeFont(const std::string& file, int size, int advance) {
    typ_text font = typ_text::make(file, size, size, advance);
    if (font.image == 0) StartupFailure("media\\fonts\\" + file);
    return font;
}

// Loads one sound effect (not looping); a file that fails stays 0 and plays nothing (the platform
// prints one line naming it).
int LoadEffect(const std::string& name) {
    return platform::LoadSound("media\\sounds\\" + name + ".ogg", false);
}

// Loads the first `count` entries of a numbered family: family0.ogg, family1.ogg, ...
template <std::size_t N>
void LoadFamily(std::array<int, N>& sounds, const char* family, std::size_t count) {
    for (std::size_t i = 0; i < count && i < N; ++i)
        sounds[i] = LoadEffect(family + std::to_string(i));
}

}  // namespace

const char* AudioDriverName() {
#if defined(_WIN32)
    return "directsound";
#else
    return "freeaudio";
#endif
}

void StartupFailure(const std::string& what) {
    platform::Print("Glimmerfen cannot start: " + what);
    platform::End(1);
}

bool InContentFolder() {
    return platform::FileType(kDataFolder) == platform::kFileDirectory;
}

void startup(bool settings_file) {
    // Before anything is read or written: the game's files are found relative to the working
    // folder, which must be the content folder (./play starts the game there).
    if (!InContentFolder()) {
        platform::Print(
            "Glimmerfen cannot start: there is no data folder here. Run it from its content "
            "folder, as ./play does.");
        platform::End(1);
    }
    // 1. The framework's runtime, the tile-map module, then the framework's other services.
    if (!platform::Init()) StartupFailure("the platform layer did not start");
    if (!TileMapModuleInit()) StartupFailure("the tile-map module did not start");
    // 2. The seven entity lists, empty.
    ClearEntityLists();
    // 3. The 60 Hz frame timer.
    timer = platform::CreateTimer(60);
    // 4. The random seed from the system's millisecond clock (its low 32 bits): the platform's
    // Millisecs counts from Init, microseconds ago, and would give the same seed every launch.
    platform::SeedRnd(static_cast<int>(static_cast<uint32_t>(platform::SystemMillisecs())));
    // 5. The audio driver, before any sound loads.
    platform::SetAudioDriver(AudioDriverName());
    // 6 to 8. Lives, letters and menu texts.
    CurrentLives = {};
    currentumbrulmu = {};
    menuoptions = {};
    // 9. Default controls.
    ControlCommands = kDefaultControls;
    // 10. The settings file: read when present, else written with the defaults.
    // An empty file (left by a full disk) is as good as none: it is rewritten too.
    // Temporary files that copies of the game ended during a save left behind go first.
    if (settings_file) RemoveStaleConfigTempFiles();
    if (!settings_file) {
        // The defaults stay.
    } else if (platform::FileType(kConfigFile) != platform::kFileNone) {
        readconfig();
        if (ConfigFileEmpty()) writeconfig();
    } else {
        writeconfig();
    }
    // 11. The installed languages and the chosen one (which sets the window title).
    TString_list.Clear();
    TLanguage_list.Clear();
    Get_Languages();
    SetLanguage(language);
    // 12. The display.
    if (!loadgraphics(fullscreen)) StartupFailure("the display could not be opened");
    // 13. Magenta is transparent in every picture loaded from here on.
    platform::SetMaskColor(255, 0, 255);
    // 14. The end credits' lines.
    endgamecredits = {};
    // 15 and 16. The data tables and the four data files.
    CreateDataTables();
    std::string failed;
    if (!ReadDataFiles(failed)) StartupFailure(failed);
    // 17. Checkpoints.
    checkpoint = {};
    // 18. Sprite strips and single pictures.
    LoadSprites(kSpriteAssets);
    // 19. Backdrops of the level-selection map and the end sequence.
    img_map = LoadBackdrop("media\\backdrops\\sm.png");
    img_end = LoadBackdrop("media\\backdrops\\end.png");
    // 20. Fonts.
    txt_main = MakeFont("main.png", 32, 16);
    txt_tiny = MakeFont("tiny.png", 16, 8);
    // 21. Boss strips.
    LoadSprites(kBossSpriteAssets);
    // 22. Camera centres.
    tscrlx = {};
    tscrly = {};
    // 23. Gravity, derived from the jump speed once.
    gravity = jump / 30;
    // 24. Joysticks present now; one attached later is not used.
    joyon = platform::JoyCount();
    // 25 and 26. The numbered sound families.
    snd_weapons = {};
    snd_die = {};
    snd_levelexit = {};
    snd_vehicles = {};
    LoadFamily(snd_weapons, "weapon", 8);
    LoadFamily(snd_vehicles, "vehicle", 8);
    LoadFamily(snd_die, "die", 11);
    snd_die[11] = snd_die[0];
    LoadFamily(snd_levelexit, "levelexit", 4);
    // 27. The single sounds.
    for (const NamedSound& s : kSingleSounds)
        *s.sound = LoadEffect(s.name);
    // 28. A clear back buffer.
    platform::Cls();
}

void RunGame() {
    startup();
    menuloop();
}

}  // namespace game
