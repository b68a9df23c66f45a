// Start-up on the headless backend: against a small content folder made here, and against the
// game's real content/ folder.
#include "game/core/startup.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "game/core/data_tables.hpp"
#include "game/core/language.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/gfx/assets.hpp"
#include "game/input/controls.hpp"
#include "game/sound/sound.hpp"
#include "game_test_support.hpp"
#include "platform/platform.hpp"
#include "tests/support/png_write.hpp"

namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;
using game_test::ReadText;
using game_test::WriteSolidPng;
using game_test::WriteText;

// Colours as ARGB words. Magenta is the colour start-up must turn transparent; teal is an opaque
// fill whose pixels must come through unchanged.
constexpr uint32_t kMagenta = 0xFFFF00FF;
constexpr uint32_t kTeal = 0xFF008080;

// Every sprite strip and picture start-up loads: file, cell size and cells (0 for a single
// picture).
struct Strip {
    // cells 0 marks a single picture. MakeContent then draws one w×h image, and ExpectStartedGame
    // checks only that it has one frame.
    game::typ_sprite* sprite;
    const char* file;
    int w, h, cells;
};
// Each strip file is w × cells pixels wide and h tall, so rezo.png is 32 × 60 = 1920 by 32. The
// list drives the fake content, the real-content check and the loaded-sprite checks.
const Strip kStrips[] = {
    {&game::spr_rezo, "rezo.png", 32, 32, 60},
    {&game::spr_projectiles, "projectiles.png", 32, 32, 16},
    {&game::spr_vehicles, "vehicles.png", 64, 64, 16},
    {&game::spr_collectables, "collectables.png", 32, 32, 20},
    {&game::spr_enemies, "enemies.png", 32, 32, 60},
    {&game::spr_waterenemies, "waterenemies.png", 64, 32, 18},
    {&game::spr_misc, "misc.png", 64, 64, 8},
    {&game::spr_water, "water.png", 32, 32, 20},
    {&game::spr_mapicons, "mapicons.png", 16, 16, 3},
    {&game::spr_levelicons, "levelicons.png", 32, 32, 18},
    {&game::spr_accessories, "accessories.png", 32, 32, 8},
    {&game::spr_elevator, "elevator.png", 96, 32, 0},
    {&game::spr_explosion, "explosion.png", 32, 32, 6},
    {&game::spr_1up, "xtralife.png", 32, 32, 4},
    {&game::spr_bubble, "bubble.png", 16, 16, 0},
    {&game::spr_logo, "logo.png", 200, 100, 0},
    {&game::spr_bosses, "boss.png", 256, 128, 2},
    {&game::spr_damage, "damage.png", 8, 128, 64},
};

// Base names of the sounds loaded one by one. SoundFiles adds the numbered families in front of
// them.
const char* const kSingleSounds[] = {"jump",      "collect",    "menuenter", "menumove",
                                     "balloonon", "balloonpop", "cage",      "splashin",
                                     "splashout", "explosion",  "ufo",       "beam"};

std::vector<std::string> SoundFiles() {
    // Eight weapon, eight vehicle, eleven die and four levelexit sounds, plus the twelve single
    // ones: 43 base names without ".ogg". They are used to build fake content and to check that
    // content/ is complete.
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i)
        names.push_back("weapon" + std::to_string(i));
    for (int i = 0; i < 8; ++i)
        names.push_back("vehicle" + std::to_string(i));
    for (int i = 0; i < 11; ++i)
        names.push_back("die" + std::to_string(i));
    for (int i = 0; i < 4; ++i)
        names.push_back("levelexit" + std::to_string(i));
    for (const char* s : kSingleSounds)
        names.push_back(s);
    return names;
}

// Runs start-up and gives the status it ended with, or -1 when it completed.
int RunStartup() {
    // Start-up ends the program by throwing ProgramEnd with its status. A normal return becomes
    // -1, which none of the ending statuses checked here (0 and 1) can be confused with.
    try {
        game::startup();
    } catch (const platform::ProgramEnd& end) {
        return end.status;
    }
    return -1;
}

class Startup : public game_test::GameTest {
  protected:
    // A complete small content folder in the working directory.
    void MakeContent() {
        // speed comes before any actorid line, so it lands in actor row 0. actorid=9 then switches
        // rows, so health 40 lands in row 9; the first test checks both.
        WriteText("data/actors.dat", "speed=2.5\r\nactorid=9\r\nhealth=40\r\n");
        WriteText("data/levels.dat", "id=1\r\nname=Reedbank\r\nmusic=2\r\n");
        WriteText("data/weapons.dat", "id=1\r\nxspeed=6\r\n");
        WriteText("data/vehicles.dat", "id=0\r\nchangeto=-1\r\n");
        // A language file: its first line is the language name, then key:value entries, from which
        // the app title and LTitle are read.
        WriteText("language/language.en", "English\r\napptitle:Glimmerfen\r\ntitle:Kiwi\r\n");
        for (const Strip& s : kStrips) {
            // A single picture is drawn as one cell. The buffer holds w × cells × h pixels, e.g.
            // damage.png 8 × 64 × 128 = 65536.
            const int cells = s.cells == 0 ? 1 : s.cells;
            std::vector<uint32_t> px(static_cast<size_t>(s.w * cells * s.h), kTeal);
            // Index 0 is the top-left pixel of the whole strip, which is also the top-left of cell
            // 0.
            px[0] = kMagenta;  // the top-left pixel of cell 0 must come out transparent
            fs::create_directories("media/images");
            ASSERT_TRUE(test_support::WritePng(std::string("media/images/") + s.file, s.w * cells,
                                               s.h, px));
        }
        // Both font sheets load as 256 frames. 512 / 32 = 16 and 256 / 16 = 16 give a 16 × 16
        // grid, matching the character sizes ExpectStartedGame checks.
        WriteSolidPng("media/backdrops/sm.png", 64, 48, kTeal);
        WriteSolidPng("media/backdrops/end.png", 64, 48, kTeal);
        WriteSolidPng("media/fonts/main.png", 512, 512, kTeal);
        WriteSolidPng("media/fonts/tiny.png", 256, 256, kTeal);
        for (const std::string& name : SoundFiles()) {
            fs::create_directories("media/sounds");
            // Every sound file is the same short beep; only its presence matters here.
            fs::copy_file(game_test::Fixture("beep_short.ogg"), "media/sounds/" + name + ".ogg");
        }
    }
};

// The twenty lines a first run writes, identical to the defaults the settings tests expect.
constexpr const char* kDefaultConfig =
    "Fullscreen=0\r\nMusic=10\r\nSound=10\r\nlanguage=en\r\n"
    "Left1=37\r\nRight1=39\r\nUp1=38\r\nDown1=40\r\nShoot1=90\r\nJump1=88\r\nPort1=0\r\n"
    "Left2=65\r\nRight2=68\r\nUp2=87\r\nDown2=83\r\nShoot2=70\r\nJump2=71\r\nPort2=1\r\n"
    "EasyMode=0\r\nlevelreached=1\r\n";

// What start-up leaves, whatever the content: globals, pictures, fonts and sounds.
void ExpectStartedGame() {
    EXPECT_NE(game::timer, 0);
    // Both values are compared exactly, so changing either the gravity or the jump constant, or
    // how one is derived from the other, fails here.
    EXPECT_EQ(game::gravity, 0.22222222f);
    EXPECT_EQ(game::gravity, game::jump / 30);
    // Level 17 has a name even when levels.dat gives only level 1; the first test shows it is "End
    // cutscene".
    EXPECT_EQ(game::data_levelnames[17].empty(), false);
    EXPECT_TRUE(platform::DisplayIsOpen());
    EXPECT_EQ(platform::LogicalWidth(), 640);
    EXPECT_EQ(platform::LogicalHeight(), 480);
    for (const Strip& s : kStrips) {
        const int image = s.sprite->image;
        ASSERT_NE(image, 0) << s.file;
        // For strips, ImageWidth and ImageHeight report the cell size, not the whole file. Single
        // pictures take their size from the file, so only their frame count is checked.
        if (s.cells > 0) {
            EXPECT_EQ(platform::ImageFrames(image), s.cells) << s.file;
            EXPECT_EQ(platform::ImageWidth(image), s.w) << s.file;
            EXPECT_EQ(platform::ImageHeight(image), s.h) << s.file;
        } else {
            EXPECT_EQ(platform::ImageFrames(image), 1) << s.file;
        }
        // Sprite handles sit at the centre of a cell, e.g. (16, 16) for a 32 × 32 cell.
        float hx = 0, hy = 0;
        platform::GetImageHandle(image, hx, hy);
        EXPECT_EQ(hx, platform::ImageWidth(image) / 2.0f) << s.file;
        EXPECT_EQ(hy, platform::ImageHeight(image) / 2.0f) << s.file;
    }
    EXPECT_NE(game::img_map, 0);
    EXPECT_NE(game::img_end, 0);
    for (const game::typ_text* f : {&game::txt_main, &game::txt_tiny}) {
        ASSERT_NE(f->image, 0);
        EXPECT_EQ(platform::ImageFrames(f->image), 256);
        // Starting at 1 makes the zero check fail if GetImageHandle leaves the outputs unwritten.
        // Fonts keep their handle at the top-left.
        float hx = 1, hy = 1;
        platform::GetImageHandle(f->image, hx, hy);
        EXPECT_EQ(hx, 0);
        EXPECT_EQ(hy, 0);
    }
    EXPECT_EQ(
        (std::vector<int>{game::txt_main.xsize, game::txt_main.ysize, game::txt_main.charsize,
                          game::txt_tiny.xsize, game::txt_tiny.ysize, game::txt_tiny.charsize}),
        (std::vector<int>{32, 32, 16, 16, 16, 8}));
    for (int s : game::snd_weapons)
        EXPECT_NE(s, 0);
    for (int s : game::snd_vehicles)
        EXPECT_NE(s, 0);
    for (int i = 0; i < 11; ++i)
        EXPECT_NE(game::snd_die[static_cast<size_t>(i)], 0) << i;
    // Only eleven die sounds are loaded. The twelfth slot repeats the first, while levelexit's
    // fifth slot stays 0, a sound that plays nothing.
    EXPECT_EQ(game::snd_die[11], game::snd_die[0]);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(game::snd_levelexit[static_cast<size_t>(i)], 0) << i;
    EXPECT_EQ(game::snd_levelexit[4], 0);
    for (int s : {game::snd_jump, game::snd_collect, game::snd_menuenter, game::snd_menumove,
                  game::snd_balloonon, game::snd_balloonpop, game::snd_cage, game::snd_splashin,
                  game::snd_splashout, game::snd_explosion, game::snd_ufo, game::snd_beam})
        EXPECT_NE(s, 0);
    EXPECT_EQ(hl::AudioDriver(), game::AudioDriverName());
    EXPECT_TRUE(game::typ_sound::list.Empty());
    EXPECT_TRUE(game::typ_actor::list.Empty());
    // After start-up nothing is queued: no effects, no actors, and musicnumber -1, meaning no
    // track yet.
    EXPECT_EQ(game::musicnumber, -1);
}

TEST_F(Startup, AFirstRunWritesTheDefaultsAndLoadsEverything) {
    MakeContent();
    // One joystick is attached before start-up so the count it takes can be told apart from a
    // later attach.
    hl::AttachJoysticks(1);
    ASSERT_EQ(RunStartup(), -1);
    ExpectStartedGame();
    EXPECT_EQ(ReadText("config.dat"), kDefaultConfig);
    EXPECT_EQ(game::language, "en");
    EXPECT_FALSE(platform::DisplayIsFullscreen());
    EXPECT_EQ(game::ControlCommands, game::kDefaultControls);
    EXPECT_EQ(game::CountOfLanguages, 1);
    EXPECT_EQ(platform::AppTitle(), "Glimmerfen");
    EXPECT_EQ(game::LTitle, "Kiwi");
    EXPECT_EQ(game::data_actors[0][game::kActorSpeed], 2.5f);
    EXPECT_EQ(game::data_actors[9][game::kActorHealth], 40);
    EXPECT_EQ(game::data_levelnames[1], "Reedbank");
    EXPECT_EQ(game::data_levelnames[17], "End cutscene");
    EXPECT_EQ(game::data_weapons[1][game::kWeaponXSpeed], 6);
    EXPECT_EQ(game::data_vehicles[0][game::kVehicleChangeTo], -1);
    // Magenta was made transparent before the first picture loaded.
    EXPECT_EQ(platform::ReadImagePixel(game::spr_rezo.image, 0, 0, 0) >> 24, 0u);
    // Only the magenta pixel lost its alpha; a teal pixel of the same picture comes back
    // unchanged.
    EXPECT_EQ(platform::ReadImagePixel(game::spr_rezo.image, 0, 1, 0), kTeal);
    EXPECT_EQ(platform::ReadImagePixel(game::spr_logo.image, 0, 0, 0) >> 24, 0u);
    // Joysticks were counted once: one attached later does not take part.
    EXPECT_EQ(game::joyon, 1);
    hl::AttachJoysticks(2);
    EXPECT_EQ(game::joyon, 1);
    // The back buffer was cleared, and nothing played.
    EXPECT_EQ(hl::Pixel(320, 240), 0xFF000000u);
    EXPECT_TRUE(hl::AudioLog().empty());
}

TEST_F(Startup, TheRandomSeedComesFromTheSystemClockSoLaunchesDiffer) {
    MakeContent();
    // The first draws after a start whose system clock reads `ms`.
    auto draws_after_start_at = [](int64_t ms) {
        // Each start runs on a freshly reset backend and game state, so only the clock setting
        // differs between runs.
        hl::Reset();
        game::ResetGameState();
        hl::SetSystemClock(ms);
        EXPECT_EQ(RunStartup(), -1) << ms;
        std::vector<int> draws;
        for (int i = 0; i < 4; ++i)
            draws.push_back(platform::Rand(0, 1000000000));
        return draws;
    };
    constexpr int64_t kLaunch = 1765760000123;  // a launch in December 2025
    const std::vector<int> first = draws_after_start_at(kLaunch);
    // Equal clocks give equal draws. Offsets of 1, 3 or 250 ms, or a day, all give other draws, so
    // even near-simultaneous launches differ.
    EXPECT_EQ(draws_after_start_at(kLaunch), first);  // the clock alone decides
    for (int64_t later : {1, 3, 250, 86400000})
        EXPECT_NE(draws_after_start_at(kLaunch + later), first) << later << " ms later";
    // The millisecond clock still counts from the start.
    EXPECT_LT(platform::Millisecs(), 1000);
}

TEST_F(Startup, ASettingsFileNamingSomeKeysKeepsTheOtherDefaults) {
    // Keys not named in the file keep their defaults. A file that can be read is left as it was,
    // not rewritten.
    MakeContent();
    WriteText("config.dat", "Music=4\r\nlevelreached=9\r\nFullscreen=1\r\n");
    ASSERT_EQ(RunStartup(), -1);
    EXPECT_EQ(game::volume_music, 4);
    EXPECT_EQ(game::level_reached, 9);
    EXPECT_EQ(game::ControlCommands, game::kDefaultControls);
    EXPECT_TRUE(platform::DisplayIsFullscreen());
    EXPECT_EQ(game::gravity, 0.22222222f);
    EXPECT_EQ(ReadText("config.dat"),
              "Music=4\r\nlevelreached=9\r\nFullscreen=1\r\n");  // not rewritten
}

TEST_F(Startup, AFileStartUpCannotLoadEndsTheProgramNamingIt) {
    const char* const missing[] = {
        "data/actors.dat",       "data/vehicles.dat",       "media/images/rezo.png",
        "media/images/logo.png", "media/images/damage.png", "media/backdrops/end.png",
        "media/fonts/main.png",  "media/fonts/tiny.png",
    };
    // Every case rebuilds the whole content and removes one file. Start-up must end with status 1
    // and print one line naming that file.
    for (const char* file : missing) {
        hl::Reset();
        game::ResetGameState();
        fs::remove_all("data");
        fs::remove_all("media");
        MakeContent();
        fs::remove(file);
        EXPECT_EQ(RunStartup(), 1) << file;
        std::string name = file;
        // The printed path uses backslashes, so the expected text swaps the slashes of the test's
        // own path.
        std::replace(name.begin(), name.end(), '/', '\\');
        EXPECT_EQ(game_test::PrintedLinesContaining("cannot start: " + name), 1) << file;
    }
}

TEST_F(Startup, OutsideTheContentFolderItEndsWithOneLineAndWritesNothing) {
    // With no data folder start-up prints one fixed line and ends with status 1. The four entries
    // left are exactly those the test made, so neither config.dat nor any other file was written.
    WriteText("media/images/rezo.png", "");  // some other folder of the game, but no data
    fs::create_directories("language");
    ASSERT_EQ(RunStartup(), 1);
    ASSERT_EQ(hl::PrintedLines().size(), 1u);
    EXPECT_EQ(hl::PrintedLines()[0],
              "Glimmerfen cannot start: there is no data folder here. Run it from its content "
              "folder, as ./play does.");
    EXPECT_FALSE(fs::exists("config.dat"));
    std::vector<fs::path> entries;
    for (const auto& e : fs::recursive_directory_iterator("."))
        entries.push_back(e.path());
    EXPECT_EQ(entries.size(), 4u);  // media, media/images, media/images/rezo.png, language
}

TEST_F(Startup, AnEmptySettingsFileIsReplacedByTheDefaults) {
    MakeContent();
    // An empty file counts as unreadable: one message, then the defaults are written over it.
    WriteText("config.dat", "");
    ASSERT_EQ(RunStartup(), -1);
    EXPECT_EQ(ReadText("config.dat"), kDefaultConfig);
    EXPECT_EQ(game_test::PrintedLinesContaining("Cannot read config.dat"), 1);
}

// A copy of the game killed during a save leaves its temporary settings file; start-up removes
// those whose process has ended, and keeps running copies' files and every other file.
TEST_F(Startup, StaleTemporarySettingsFilesAreRemoved) {
    MakeContent();
    WriteText("config.dat", kDefaultConfig);
    // A process that has ended (and been reaped), and one that runs until the test ends it.
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const pid_t running = fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        pause();
        _exit(0);
    }
    auto temp = [](pid_t pid) { return "config.dat." + std::to_string(pid) + ".tmp"; };
    // The names kept are this process's, its parent's, the running child's, and names that are not
    // config.dat followed by digits and .tmp. The all-digit 1234567890 name is also kept.
    const std::vector<std::string> kept = {
        temp(getpid()),     temp(getppid()),      temp(running),     "config.dat.tmp",
        "config.dat.x.tmp", "config.dat.12a.tmp", "other.dat.1.tmp", "config.dat.1234567890.tmp"};
    for (const std::string& name : kept)
        WriteText(name, "Music=");
    WriteText(temp(ended), "Music=");
    const int status = RunStartup();
    // The child is killed before the status is asserted, so a failed assertion cannot leave it
    // running.
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    ASSERT_EQ(status, -1);
    EXPECT_FALSE(fs::exists(temp(ended)));
    for (const std::string& name : kept)
        EXPECT_EQ(ReadText(name), "Music=") << name;
    EXPECT_EQ(ReadText("config.dat"), kDefaultConfig);
}

TEST_F(Startup, AMissingSoundStaysNoneWithOneMessage) {
    MakeContent();
    fs::remove("media/sounds/die3.ogg");
    fs::remove("media/sounds/ufo.ogg");
    ASSERT_EQ(RunStartup(), -1);
    // A missing sound keeps handle 0 and prints one line naming its file. Its neighbours still
    // load, and making a 0 sound, like the never-loaded levelexit[4], logs nothing.
    EXPECT_EQ(game::snd_die[3], 0);
    EXPECT_EQ(game::snd_ufo, 0);
    EXPECT_NE(game::snd_die[4], 0);
    EXPECT_EQ(game_test::PrintedLinesContaining("die3.ogg"), 1);
    EXPECT_EQ(game_test::PrintedLinesContaining("ufo.ogg"), 1);
    game::typ_sound::make(game::snd_die[3], 1);
    game::typ_sound::make(game::snd_levelexit[4], 1);
    EXPECT_TRUE(hl::AudioLog().empty());
}

TEST_F(Startup, WithoutAnAudioDeviceTheGameStartsSilently) {
    MakeContent();
    hl::SetAudioDeviceAvailable(false);
    ASSERT_EQ(RunStartup(), -1);
    // Without an audio device the sounds still get handles, but making one logs no event.
    EXPECT_NE(game::snd_jump, 0);
    game::typ_sound::make(game::snd_jump, 1);
    EXPECT_TRUE(hl::AudioLog().empty());
}

TEST_F(Startup, AfterStartUpTheTitleShowsAndEscapeEndsTheGame) {
    MakeContent();
    // The Escape arrives on the third frame, so the title runs three frames, each with one flip,
    // starts music track 0 and ends with status 0.
    hl::TapKey(game::kKeyEscape, 3);
    try {
        game::RunGame();
        FAIL() << "RunGame returned";
    } catch (const platform::ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
    // The title ran its frames (each presented) until the Escape arrived.
    EXPECT_EQ(hl::Ticks(), 3);
    EXPECT_EQ(hl::FlipCount(), 3);
    EXPECT_EQ(game::musicnumber, 0);
}

// The game's own content/ folder, linked into the working directory (config.dat stays here).
class RealContent : public game_test::GameTest {
  protected:
    // Links the game's own content/ into the temporary working folder, so config.dat and any
    // temporary files are written here, not in content/. All needed files are checked before any
    // link is made, and any missing ones are listed in a single message.
    void SetUp() override {
        GameTest::SetUp();
        content_ = game_test::SourceDir() / "content";
        std::vector<std::string> needed = {
            "data/actors.dat",         "data/levels.dat",      "data/weapons.dat",
            "data/vehicles.dat",       "language/language.en", "media/backdrops/sm.png",
            "media/backdrops/end.png", "media/fonts/main.png", "media/fonts/tiny.png"};
        for (const Strip& s : kStrips)
            needed.push_back(std::string("media/images/") + s.file);
        for (const std::string& s : SoundFiles())
            needed.push_back("media/sounds/" + s + ".ogg");
        std::string missing;
        for (const std::string& f : needed)
            if (!fs::is_regular_file(content_ / f)) missing += " " + f;
        ASSERT_TRUE(missing.empty()) << "content/ is not complete; missing:" << missing;
        for (const char* dir : {"data", "language"})
            fs::create_directory_symlink(content_ / dir, dir);
        fs::create_directories("media");
        for (const char* dir : {"backdrops", "fonts", "sounds"})
            fs::create_directory_symlink(content_ / "media" / dir, fs::path("media") / dir);
        // Pictures are linked one by one rather than as a folder. Removing one link, as the last
        // test does, takes that picture away without touching content/.
        fs::create_directories("media/images");
        for (const auto& e : fs::directory_iterator(content_ / "media/images"))
            fs::create_symlink(e.path(), fs::path("media/images") / e.path().filename());
    }
    fs::path content_;
};

TEST_F(RealContent, StartUpLoadsTheGamesContent) {
    ASSERT_EQ(RunStartup(), -1);
    ExpectStartedGame();
    EXPECT_EQ(ReadText("config.dat"), kDefaultConfig);
    EXPECT_FALSE(fs::exists(game::ConfigTempFile()));
    EXPECT_GE(game::CountOfLanguages, 1);
    EXPECT_NE(game::Language_Code("en"), 0);
    EXPECT_NE(game::Translate("apptitle"), "apptitle");
    EXPECT_FALSE(game::data_levelnames[1].empty());
    EXPECT_GT(game::data_actors[0][game::kActorSpeed], 0);
    for (const Strip& s : kStrips)  // the mask applies to the real pictures as well
        EXPECT_NE(platform::ImageWidth(s.sprite->image), 0) << s.file;
    // No line starting a failed load ("Cannot") and no "lacks" line, the latter reported for a
    // data row the game uses that is absent.
    EXPECT_EQ(game_test::PrintedLinesContaining("Cannot"), 0);
    EXPECT_EQ(game_test::PrintedLinesContaining("lacks"), 0);  // every row the game uses
}

TEST_F(RealContent, AMissingPictureEndsStartUpNamingIt) {
    fs::remove("media/images/collectables.png");
    EXPECT_EQ(RunStartup(), 1);
    EXPECT_EQ(game_test::PrintedLinesContaining("cannot start: media\\images\\collectables.png"),
              1);
}

}  // namespace
