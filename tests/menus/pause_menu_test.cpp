// The pause menu and the hidden level list.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/input/controls.hpp"
#include "game/menus/menus.hpp"
#include "game/sound/sound.hpp"
#include "menu_fixture.hpp"
#include "platform/headless/headless.hpp"

namespace {

namespace hl = platform::headless;

constexpr int kUp = game::kKeyUp;
constexpr int kDown = game::kKeyDown;
constexpr int kEnter = game::kKeyEnter;
constexpr int kEscape = game::kKeyEscape;
constexpr int kF11 = 122;
constexpr int kF12 = 123;

struct PauseCase {
    const char* name;
    std::vector<int> keys;  // tapped every other frame from frame 1 on
    int result;
    int debug;
    int easy;
};

void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.name;
}

const PauseCase kPauseCases[] = {
    {"EscapeResumes", {kEscape}, 0, 0, 0},
    {"ResumeChosen", {kEnter}, 0, 0, 0},
    {"RetryChosen", {kDown, kDown, kDown, kEnter}, 4, 0, 0},
    {"UpFromResumeIsExitTitle", {kUp, kEnter}, 3, 0, 0},
    {"EasyModeTogglesAndStays", {kDown, kDown, kEnter, kEscape}, 0, 0, 1},
    {"EasyModeTwiceIsAsBefore", {kDown, kDown, kEnter, kEnter, kEscape}, 0, 0, 0},
    {"F12SwitchesTheDebugMode", {kF12, kEscape}, 0, 1, 0},
    {"F12TwiceSwitchesItBack", {kF12, kF12, kEscape}, 0, 0, 0},
    // The level list opens on entry 17, the end sequence.
    {"F11AndAChoiceAtOnceGoesToTheEnd", {kF11, kEnter}, 5 + 17, 0, 0},
    {"F11DownFromSeventeenIsOne", {kF11, kDown, kEnter}, 5 + 1, 0, 0},
    {"F11ThenLevelThree", {kF11, kDown, kDown, kDown, kEnter}, 5 + 3, 0, 0},
    {"F11UpFromSeventeen", {kF11, kUp, kEnter}, 5 + 16, 0, 0},
};

class Pause : public menus_test::MenuTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(Pause, EndsWithItsExitState) {
    const PauseCase& c = GetParam();
    int tick = 1;
    for (int key : c.keys) {
        Script({{key, tick}});
        tick += 2;
    }
    EXPECT_EQ(game::gamemenu(), c.result);
    EXPECT_EQ(game::debugmode, c.debug);
    EXPECT_EQ(game::easymode, c.easy);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pause, ::testing::ValuesIn(kPauseCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PauseMenu : public menus_test::MenuTest {};

TEST_F(PauseMenu, KeysPressedDuringPlayAreDropped) {
    hl::PressKey(kEnter);
    hl::ReleaseKey(kEnter);
    Script({{kEscape, 3}});
    EXPECT_EQ(game::gamemenu(), 0);
    EXPECT_EQ(hl::FlipCount(), 3);
}

TEST_F(PauseMenu, OptionsOpenFromPauseAndComeBackToIt) {
    game::handlemusic(2, 1.0f);
    // Options, then Down to Music and Right in the options menu, Escape back to the pause menu,
    // still on Options, then Up to Resume. The options menu does not wait for the timer: keys
    // come after presented frames.
    TapAfterFlips(
        {{kDown, 1}, {kEnter, 2}, {kDown, 3}, {39, 4}, {kEscape, 5}, {kUp, 6}, {kEnter, 7}});
    game::volume_music = 4;
    EXPECT_EQ(game::gamemenu(), 0);
    EXPECT_EQ(game::volume_music, 5);
    EXPECT_EQ(ConfigValue("Music"), "5");
    // The options menu played the title music; the level loop takes its own track back.
    EXPECT_EQ(game::musicnumber, 0);
    EXPECT_EQ(Plays("menuenter.ogg"), 2);
}

TEST_F(PauseMenu, MovingPlaysTheMoveSoundAndChoosingTheEnterSound) {
    Script({{kDown, 1}, {kUp, 3}, {kEnter, 5}});
    EXPECT_EQ(game::gamemenu(), 0);
    EXPECT_EQ(Plays("menumove.ogg"), 2);
    EXPECT_EQ(Plays("menuenter.ogg"), 1);
}

TEST_F(PauseMenu, LooksRight) {
    game::debugmode = 0;
    Script({{kDown, 1}, {kEscape, 3}});
    EXPECT_EQ(game::gamemenu(), 0);
    Screenshot("pause");
}

TEST_F(PauseMenu, LevelListLooksRight) {
    Script({{kDown, 1}, {kDown, 3}, {kEnter, 5}});
    EXPECT_EQ(game::levelmenu(), 2);
    Screenshot("level_list");
    // Opening on 17 and two steps: three moves, each with its sound.
    EXPECT_EQ(Plays("menumove.ogg"), 3);
}

}  // namespace
