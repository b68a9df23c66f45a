// The options menu and the controls menus: every item, the sounds they play and the settings file
// they write.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/language.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/input/controls.hpp"
#include "game/menus/menus.hpp"
#include "game/sound/sound.hpp"
#include "menu_fixture.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"

namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;
using menus_test::Tap;

constexpr int kUp = game::kKeyUp;
constexpr int kDown = game::kKeyDown;
// Left and right have no named constant here; 37 and 39 are also the first player's left and right
// in the Controls rows below.
constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kEnter = game::kKeyEnter;
constexpr int kEscape = game::kKeyEscape;

// Keys tapped one per frame, from after the first frame on.
std::vector<Tap> OnePerFrame(const std::vector<int>& keys) {
    // Key i is tapped after flip i+1 and read by the next frame; the menu leaves on the last key
    // without presenting again, so {kEnter, kEscape} gives taps after flips 1 and 2 and a flip
    // count of 2.
    std::vector<Tap> taps;
    for (size_t i = 0; i < keys.size(); ++i)
        taps.push_back({keys[i], static_cast<int>(i) + 1});
    return taps;
}

struct OptionCase {
    const char* name;
    // Runs after level_reached is set to 7 and before the audio log is cleared, so sounds it
    // causes are not counted.
    std::function<void()> before;
    std::vector<int> keys;  // the last one leaves the menu
    // Runs after options() has returned and written the settings file.
    std::function<void()> check;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

// The item order the cases rely on: Down from Fullscreen reaches Music, then Sound, Up wraps to
// Back, two Ups reach the language item, shown in menuoptions[6].
const OptionCase kOptionCases[] = {
    {"ConfirmOnFullscreenOpensAFullScreen",
     [] {},
     {kEnter, kEscape},
     [] {
         EXPECT_EQ(game::fullscreen, 1);
         EXPECT_TRUE(platform::DisplayIsFullscreen());
         EXPECT_EQ(menus_test::MenuTest::ConfigValue("Fullscreen"), "1");
     }},
    {"LeftAndRightBothToggleFullscreen",
     [] {},
     {kRight, kLeft, kRight, kEscape},
     [] {
         EXPECT_EQ(game::fullscreen, 1);
         EXPECT_TRUE(platform::DisplayIsFullscreen());
     }},
    {"AFullScreenThatCannotOpenKeepsTheWindowAndTheSetting",
     [] { hl::SetFullscreenAvailable(false); },
     {kEnter, kEscape},
     [] {
         EXPECT_EQ(game::fullscreen, 0);
         EXPECT_TRUE(platform::DisplayIsOpen());
         EXPECT_FALSE(platform::DisplayIsFullscreen());
         EXPECT_EQ(menus_test::MenuTest::ConfigValue("Fullscreen"), "0");
         EXPECT_EQ(game_test::PrintedLinesContaining("display mode could not be changed"), 1);
     }},
    {"RightOnMusicAtTenGivesZero",
     [] { game::volume_music = 10; },
     {kDown, kRight, kEscape},
     [] {
         EXPECT_EQ(game::volume_music, 0);
         // The channel volume follows the setting in tenths: 0 here, 1.0 at 10, 0.5 at 5.
         EXPECT_EQ(hl::ChannelVolume(game::musicchannel), 0.0f);
         EXPECT_EQ(menus_test::MenuTest::ConfigValue("Music"), "0");
     }},
    {"LeftOnMusicAtZeroGivesTen",
     [] { game::volume_music = 0; },
     {kDown, kLeft, kEscape},
     [] {
         EXPECT_EQ(game::volume_music, 10);
         EXPECT_EQ(hl::ChannelVolume(game::musicchannel), 1.0f);
     }},
    {"ConfirmOnMusicAtFourGivesFive",
     [] { game::volume_music = 4; },
     {kDown, kEnter, kEscape},
     [] {
         EXPECT_EQ(game::volume_music, 5);
         EXPECT_EQ(hl::ChannelVolume(game::musicchannel), 0.5f);
     }},
    // The sound volume plays a sample at the new volume, and no move sound.
    {"RightOnSoundPlaysTheSampleAtTheNewVolume",
     [] { game::volume_sound = 4; },
     {kDown, kDown, kRight, kEscape},
     [] {
         EXPECT_EQ(game::volume_sound, 5);
         // The two Downs give the two move cues; the volume change cues the confirm sample once,
         // and the last volume change on a non-music channel must be 0.5.
         EXPECT_EQ(menus_test::MenuTest::Plays("menumove.ogg"), 2);
         ASSERT_EQ(menus_test::MenuTest::Plays("menuenter.ogg"), 1);
         float volume = -1;
         for (const hl::AudioEvent& e : hl::AudioLog())
             if (e.kind == hl::AudioEvent::kVolume && e.channel != game::musicchannel)
                 volume = e.volume;
         EXPECT_EQ(volume, 0.5f);
     }},
    {"SoundAtZeroPlaysNoSample",
     [] { game::volume_sound = 10; },
     {kDown, kDown, kRight, kEscape},
     [] {
         EXPECT_EQ(game::volume_sound, 0);
         EXPECT_EQ(menus_test::MenuTest::Plays("menuenter.ogg"), 0);
     }},
    {"LeftOrRightOnOtherItemsOnlySoundsTheMove",
     [] {},
     {kDown, kDown, kDown, kRight, kDown, kLeft, kDown, kRight, kDown, kLeft, kEscape},
     [] {
         // Six Downs and four side presses make the ten move cues; on the items below Sound, Left
         // and Right change neither fullscreen, sound, the reached level nor the language.
         EXPECT_EQ(game::fullscreen, 0);
         EXPECT_EQ(game::volume_sound, 10);
         EXPECT_EQ(game::level_reached, 7);
         EXPECT_EQ(game::language, "en");
         EXPECT_EQ(menus_test::MenuTest::Plays("menumove.ogg"), 10);
     }},
    {"ResetAndBackSavesLevelZero",
     [] {},
     {kDown, kDown, kDown, kDown, kDown, kEnter, kDown, kDown, kEnter},
     [] {
         // Five Downs and Enter act on the reset item; two more Downs and Enter leave through
         // Back, and the file then stores 0.
         EXPECT_EQ(game::level_reached, 0);
         EXPECT_EQ(menus_test::MenuTest::ConfigValue("levelreached"), "0");
     }},
    {"UpOnFullscreenSelectsBack",
     [] {},
     {kUp, kEnter},
     [] { EXPECT_EQ(menus_test::MenuTest::ConfigValue("levelreached"), "7"); }},
    {"DownOnBackSelectsFullscreen",
     [] {},
     {kUp, kDown, kEnter, kEscape},
     [] { EXPECT_EQ(game::fullscreen, 1); }},
    {"ThreeLanguagesComeRoundInThreeConfirms",
     [] {},
     {kUp, kUp, kEnter, kEnter, kEnter, kEscape},
     [] {
         // Three confirms bring the language back to en, which takes exactly three installed
         // languages.
         EXPECT_EQ(game::CountOfLanguages, 3);
         EXPECT_EQ(game::language, "en");
         EXPECT_EQ(game::Translate("Back"), "Back");
     }},
    {"ALanguageChangesTheCaptions",
     [] {},
     {kUp, kUp, kEnter, kEscape},
     [] {
         EXPECT_NE(game::language, "en");
         EXPECT_EQ(menus_test::MenuTest::ConfigValue("language"), game::language);
         EXPECT_NE(game::Translate("Back"), "Back");
     }},
    // A stored language that is not installed shows its code; confirming moves to the first one.
    {"AStoredLanguageNotInstalledShowsItsCode",
     [] { game::language = "xx"; },
     {kUp, kUp, kEscape},
     [] { EXPECT_EQ(game::menuoptions[6], game::Translate("Language") + ": xx"); }},
    {"ConfirmOnANotInstalledLanguageTakesTheFirst",
     [] { game::language = "xx"; },
     {kUp, kUp, kEnter, kEscape},
     [] { EXPECT_EQ(game::language, game::Language_Index(1)->code); }},
    {"WithNoLanguageInstalledTheItemDoesNothing",
     [] {
         // Emptying the list and zeroing the count together leave no language to step through.
         game::TLanguage_list.Clear();
         game::CountOfLanguages = 0;
     },
     {kUp, kUp, kEnter, kEscape},
     [] {
         EXPECT_EQ(game::language, "en");
         EXPECT_EQ(game::menuoptions[6], game::Translate("Language") + ": en");
     }},
};

class Options : public menus_test::MenuTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(Options, Item) {
    const OptionCase& c = GetParam();
    // Set before the case's own setup so level checks and the saved file start from 7.
    game::level_reached = 7;
    c.before();
    hl::ClearAudioLog();
    // Removing the file first lets the exists check below prove that leaving options wrote it.
    fs::remove(game::kConfigFile);
    TapAfterFlips(OnePerFrame(c.keys));
    EXPECT_EQ(game::options(), 0);
    EXPECT_EQ(hl::FlipCount(), static_cast<int>(c.keys.size()));
    EXPECT_TRUE(fs::exists(game::kConfigFile));  // leaving wrote the settings
    c.check();
}

INSTANTIATE_TEST_SUITE_P(Cases, Options, ::testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

class OptionsMenu : public menus_test::MenuTest {};

TEST_F(OptionsMenu, TwoRightHitsInOneFrameToggleFullscreenOnce) {
    OnFlip([](int flips) {
        // Both taps land before frame 2 reads input; fullscreen ending at 1 rather than 0 shows
        // only one was acted on.
        if (flips == 1) {
            for (int i = 0; i < 2; ++i) {
                hl::PressKey(kRight);
                hl::ReleaseKey(kRight);
            }
        }
        // Escape is pressed and left held; the next frame reads it and the menu leaves.
        if (flips == 2) hl::PressKey(kEscape);
    });
    game::options();
    EXPECT_EQ(game::fullscreen, 1);
}

TEST_F(OptionsMenu, LeavingAControlsMenuAndThenTheOptionsWritesTheFileTwice) {
    // Into the first player's controls, Back, then in the options change the music and leave: the
    // second write holds the music volume; between the two, the file held the first write.
    bool written_between = false;
    OnFlip([&](int flips) {
        const std::vector<int> keys = {kDown,  kDown, kDown, kEnter, kUp,
                                       kEnter, kUp,   kUp,   kRight, kEscape};
        // Flip 7 follows the frame that read Enter on the controls menu's Back and comes before
        // any key in the options proper, so a file here was written by the controls menu.
        if (flips == 7) written_between = fs::exists(game::kConfigFile);
        if (flips >= 1 && flips <= static_cast<int>(keys.size())) {
            hl::PressKey(keys[static_cast<size_t>(flips - 1)]);
            hl::ReleaseKey(keys[static_cast<size_t>(flips - 1)]);
        }
    });
    // Music starts at 3 so that the single Right gives 4 in the second write.
    game::volume_music = 3;
    fs::remove(game::kConfigFile);
    game::options();
    EXPECT_TRUE(written_between);
    EXPECT_EQ(ConfigValue("Music"), "4");
}

struct ControlCase {
    const char* name;
    int player;
    std::vector<Tap> taps;  // after the given frames
    // The player's row after the run: index 0 is Left, 5 Jump and 6 the pad port, as the settings
    // checks below read them.
    std::array<int, 7> row;
    int item;           // menuoptions entry to look at
    std::string shown;  // as shown in English: the word before ": " is a language key
};

void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.name;
}

// Item 0 is Left; Up from it wraps to Back at 7, two Ups reach JoyPad at 6 and three reach Jump at
// 5. A tap's third value is the key given to the wait it opens. The pad is shown one above the
// stored port.
const ControlCase kControlCases[] = {
    {"QBindsTheFirstPlayersLeft",
     0,
     {{kEnter, 1, 81}, {kEscape, 2}},
     {81, 39, 38, 40, 90, 88, 0},
     0,
     "Left: Q"},
    {"CapsLockIsStoredAndHasNoName",
     0,
     {{kEnter, 1, 20}, {kEscape, 2}},
     {20, 39, 38, 40, 90, 88, 0},
     0,
     "Left: "},
    // Escape while a key is awaited is the key, and the menu stays open.
    {"EscapeIsAKeyToo",
     0,
     {{kEnter, 1, kEscape}, {kEscape, 3}},
     {27, 39, 38, 40, 90, 88, 0},
     0,
     "Left: Escape"},
    {"TheSecondPlayersJump",
     1,
     {{kUp, 1}, {kUp, 2}, {kUp, 3}, {kEnter, 4, 32}, {kEscape, 5}},
     {65, 68, 87, 83, 70, 32, 1},
     5,
     "Jump: Space"},
    {"ThePadAlternatesBetweenOneAndTwo",
     0,
     {{kUp, 1}, {kUp, 2}, {kEnter, 3}, {kEscape, 4}},
     {37, 39, 38, 40, 90, 88, 1},
     6,
     "JoyPad: 2"},
    {"ThePadBackAgain",
     1,
     {{kUp, 1}, {kUp, 2}, {kEnter, 3}, {kEscape, 4}},
     {65, 68, 87, 83, 70, 71, 0},
     6,
     "JoyPad: 1"},
    {"BackLeaves",
     1,
     {{kUp, 1}, {kDown, 2}, {kUp, 3}, {kEnter, 4}},
     {65, 68, 87, 83, 70, 71, 1},
     7,
     "Back"},
};

class Controls : public menus_test::MenuTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(Controls, Item) {
    const ControlCase& c = GetParam();
    fs::remove(game::kConfigFile);
    TapAfterFlips(c.taps);
    EXPECT_EQ(game::playercontrols(c.player), 0);
    EXPECT_EQ(game::ControlCommands[static_cast<size_t>(c.player)], c.row);
    // The English word before the colon is translated and the rest appended; Back has no colon, so
    // npos makes the whole string the key and nothing is added.
    const size_t colon = c.shown.find(':');
    EXPECT_EQ(game::menuoptions[static_cast<size_t>(c.item)],
              game::Translate(c.shown.substr(0, colon)) +
                  (colon == std::string::npos ? "" : c.shown.substr(colon)));
    // The settings file holds the new row.
    const std::string n = std::to_string(c.player + 1);
    // The settings keys carry the player number counted from 1.
    EXPECT_EQ(ConfigValue("Left" + n), std::to_string(c.row[0]));
    EXPECT_EQ(ConfigValue("Jump" + n), std::to_string(c.row[5]));
    EXPECT_EQ(ConfigValue("Port" + n), std::to_string(c.row[6]));
}

INSTANTIATE_TEST_SUITE_P(Cases, Controls, ::testing::ValuesIn(kControlCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A port far beyond the pads, read from the file, shows and steps as pad 1.
TEST_F(OptionsMenu, AHugePortReadFromTheFileShowsAsTheFirstPad) {
    // INT_MAX is written as the first player's port and read back before the menu opens.
    game_test::WriteText(game::kConfigFile, "Port1=2147483647\r\n");
    game::readconfig();
    TapAfterFlips({{kEscape, 1}});
    EXPECT_EQ(game::playercontrols(0), 0);
    EXPECT_EQ(game::menuoptions[6], game::Translate("JoyPad") + ": 1");
}

// Covers the ends of each run of codes the names come in and single names; 0, -1, 20, 108, 124,
// 255 and 256 all give an empty string.
TEST(KeyNames, NameEachKeyOfTheTable) {
    const std::vector<std::pair<int, std::string>> names = {
        {48, "0"},
        {57, "9"},
        {65, "A"},
        {90, "Z"},
        {96, "Numpad 0"},
        {105, "Numpad 9"},
        {112, "F1"},
        {123, "F12"},
        {8, "Backspace"},
        {13, "Return"},
        {27, "Escape"},
        {32, "Space"},
        {37, "Left"},
        {40, "Down"},
        {91, "Sys key Left"},
        {106, "Numpad *"},
        {111, "Numpad /"},
        {160, "Left Shift"},
        {165, "Right Alt"},
        {186, "Semi-colon"},
        {192, "Tilde"},
        {219, "Bracket Open"},
        {222, "Quote"},
        {226, "Backslash"},
        {0, ""},
        {-1, ""},
        {20, ""},
        {108, ""},
        {124, ""},
        {255, ""},
        {256, ""},
    };
    for (const auto& [code, name] : names)
        EXPECT_EQ(game::keytostring(code), name) << code;
}

TEST_F(OptionsMenu, LooksRight) {
    // Moves one item down before leaving, so the picture shows the highlight off the first item.
    TapAfterFlips({{kDown, 1}, {kEscape, 2}});
    game::options();
    Screenshot("options");
}

TEST_F(OptionsMenu, ControlsLookRight) {
    TapAfterFlips({{kDown, 1}, {kEscape, 2}});
    // Player index 1, the second player's controls.
    game::playercontrols(1);
    Screenshot("controls");
}

}  // namespace
