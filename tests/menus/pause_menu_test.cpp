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

// Keys hit in the level list that it does not read (Escape above all) are dropped with the
// choice: the level loop, which reads Escape right after the pause menu returns, does not open the
// pause menu again, so Resume there cannot turn the jump back into play.
TEST_F(PauseMenu, AJumpChosenInTheLevelListHolds) {
    constexpr int kPadBack = 6;  // the first pad's back button
    struct Case {
        const char* name;
        std::vector<int> keys;  // tapped in the level list every other frame, before Enter
        bool pad_back;          // the pad's back button is hit in the list as well
        int result;
    };
    const Case cases[] = {
        {"Escape, then End cutscene", {kEscape}, false, 5 + 17},
        {"Escape twice, then level 3", {kEscape, kDown, kEscape, kDown, kDown}, false, 5 + 3},
        {"the pad's back button", {}, true, 5 + 17},
    };
    hl::AttachJoysticks(1);
    game::joyon = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int tick = hl::Ticks() + 1;
        Script({{kF11, tick}});
        for (int key : c.keys) {
            tick += 2;
            Script({{key, tick}});
        }
        if (c.pad_back) {
            tick += 2;
            using E = hl::InputEvent;
            hl::Script(E{E::kButtonDown, kPadBack, 0, 0, 0, tick});
            hl::Script(E{E::kButtonUp, kPadBack, 0, 0, 0, tick + 1});
        }
        Script({{kEnter, tick + 2}});
        game::debugmode = 0;
        EXPECT_EQ(game::gamemenu(), c.result);
        EXPECT_EQ(game::debugmode, 0);
        // What the level loop reads in its next frame: no back action is left to reopen the menu.
        EXPECT_EQ(game::menuescape(), 0);
    }
}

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
