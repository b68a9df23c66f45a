// The title menu and the menu loop around it (the level itself is played elsewhere).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/language.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/input/controls.hpp"
#include "game/menus/menu_loop.hpp"
#include "game/sound/sound.hpp"
#include "menu_fixture.hpp"
#include "platform/headless/headless.hpp"

namespace {

namespace hl = platform::headless;
using menus_test::StatusOf;

constexpr int kUp = game::kKeyUp;
constexpr int kDown = game::kKeyDown;
constexpr int kEnter = game::kKeyEnter;
constexpr int kEscape = game::kKeyEscape;

class Title : public menus_test::MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        if (IsSkipped()) return;
        MakeMaps({});
        config_ = game_test::ReadText(game::kConfigFile);
    }
    std::string config_;
};

TEST_F(Title, EscapeEndsTheProgramAtOnceWithoutWriting) {
    Script({{kEscape, 5}});
    EXPECT_EQ(StatusOf(game::menuloop), 0);
    EXPECT_EQ(hl::FlipCount(), 5);
    EXPECT_EQ(game_test::ReadText(game::kConfigFile), config_);
    EXPECT_EQ(game::musicnumber, 0);
}

TEST_F(Title, UpFromTheFirstItemSelectsQuit) {
    Script({{kUp, 1}, {kEnter, 3}});
    EXPECT_EQ(StatusOf(game::menuloop), 0);
    EXPECT_EQ(Plays("menumove.ogg"), 1);
    EXPECT_EQ(Plays("menuenter.ogg"), 1);
    EXPECT_EQ(hl::FlipCount(), 3);
}

TEST_F(Title, EasyModeChangesItsLabelAndIsNotWritten) {
    Script({{kDown, 1}, {kDown, 3}, {kEnter, 5}, {kEscape, 7}});
    EXPECT_EQ(StatusOf(game::menuloop), 0);
    EXPECT_EQ(game::easymode, 1);
    EXPECT_EQ(game::menuoptions[2], game::Translate("EasyMode") + ": " + game::Translate("Yes"));
    EXPECT_EQ(game_test::ReadText(game::kConfigFile), config_);
}

// Easy mode read as 2 plays easy, and the menu says so: one meaning of easy mode everywhere.
TEST_F(Title, EasyModeOfAnyNumberButZeroShowsAsOn) {
    game_test::WriteText(game::kConfigFile, "EasyMode=2\r\n");
    game::readconfig();
    Script({{kEscape, 1}});
    EXPECT_EQ(StatusOf(game::menuloop), 0);
    EXPECT_EQ(game::menuoptions[2], game::Translate("EasyMode") + ": " + game::Translate("Yes"));
}

TEST_F(Title, StartTwoStartsATwoPlayerGameOnTheMapAndEscapeComesBack) {
    game::CurrentPlayers = 0;
    game::currentumbrulmu = {1, 1, 1, 1, 1, 1, 1, 1};
    game::currentscore = 12;
    int players_on_map = -1;
    OnFlip([&](int) {
        if (game::musicnumber != 0 && players_on_map < 0) players_on_map = game::CurrentPlayers;
    });
    // Start2, then Escape on the map, then Escape in the title.
    Script({{kDown, 1}, {kEnter, 3}, {kEscape, 6}, {kEscape, 9}});
    EXPECT_EQ(StatusOf(game::menuloop), 0);
    EXPECT_EQ(players_on_map, 1);
    EXPECT_EQ(game::CurrentLives, (std::array<int, 2>{3, 3}));
    EXPECT_EQ(game::currentscore, 0);
    EXPECT_EQ(game::currentumbrulmu, (std::array<int, 8>{}));
}

TEST_F(Title, OptionsFromTheTitleComeBackToIt) {
    // Options, Back at once (Up then Enter), then Quit.
    OnFlip([](int flips) {
        const int keys[] = {kDown, kDown, kDown, kEnter, kUp, kEnter, kDown, kEnter};
        if (flips >= 1 && flips <= 8) {
            hl::PressKey(keys[flips - 1]);
            hl::ReleaseKey(keys[flips - 1]);
        }
    });
    EXPECT_EQ(StatusOf(game::menuloop), 0);
    EXPECT_EQ(Plays("menuenter.ogg"), 3);
}

TEST_F(Title, TheBackdropsScrollOnFromWhereTheyStopped) {
    std::vector<std::vector<uint32_t>> title_frames;
    OnFlip([&](int flips) {
        if (flips == 1 || flips == 7) title_frames.push_back(hl::BackBuffer());
        if (flips == 1) Screenshot("title", hl::BackBuffer());
    });
    // Start1 in frame 4 (presented), Escape on the map in its third frame (flip 7, not
    // presented), the title again in frame 7.
    Script({{kEnter, 3}, {kEscape, 6}, {kEscape, 12}});
    EXPECT_EQ(StatusOf(game::menuloop), 0);
    ASSERT_EQ(title_frames.size(), 2u);
    EXPECT_NE(title_frames[0], title_frames[1]);
}

TEST_F(Title, TheFrameThatStartsAGameIsPresentedAndWaitsForItsTick) {
    // Each presented frame: T for the title (its music), M for the map; and the timer's ticks
    // when the map's first frame is presented.
    std::string frames;
    int ticks_at_map = -1;
    OnFlip([&](int) {
        const bool title = game::musicnumber == 0;
        frames += title ? 'T' : 'M';
        if (!title && ticks_at_map < 0) ticks_at_map = hl::Ticks();
    });
    // Enter read by title frame 4; Escape read by the map's third frame, which it ends unshown.
    Script({{kEnter, 3}, {kEscape, 6}, {kEscape, 7}});
    EXPECT_EQ(StatusOf(game::menuloop), 0);
    EXPECT_EQ(frames, "TTTTMMT");
    EXPECT_EQ(ticks_at_map, 4);
    EXPECT_EQ(Plays("menuenter.ogg"), 1);
}

}  // namespace
