// The whole game from the title on, headless: each scenario plays as a person would, with keys
// given as the screens appear, and scripts its own way out (Escape in the title).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/input/controls.hpp"
#include "game/menus/menu_loop.hpp"
#include "game/sound/sound.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tests/support/level_fixture.hpp"

namespace {

namespace hl = platform::headless;

constexpr int kUp = game::kKeyUp;
constexpr int kDown = game::kKeyDown;
constexpr int kEnter = game::kKeyEnter;
constexpr int kEscape = game::kKeyEscape;
constexpr int kNoKey = -1;
constexpr int kLevelMusic = 5;  // the test levels' track, which no menu plays

// One step of a scenario: when `when` holds as a frame is presented, `key` is tapped (read by
// the next frame) and `then` runs. Steps are taken in order, at most one per frame.
struct Step {
    std::function<bool()> when;
    int key = kNoKey;
    std::function<void()> then = [] {};
};

bool Always() {
    return true;
}
// The title plays track 0 and shows its five items.
bool OnTitle() {
    return game::musicnumber == 0 && game::menuoptions[4] == "Quit";
}
// The level-selection map and the level play the level's own track.
bool OnLevelMusic() {
    return game::musicnumber == kLevelMusic;
}
// n presented frames from now (counting this one as the first).
std::function<bool()> After(int n) {
    return [count = 0, n]() mutable { return ++count >= n; };
}

class WholeGame : public level_fixture::LevelTest {
  protected:
    // A one-screen level: the kiwis start on the floor; `countdown` 0 wins it on its first frame.
    void WriteFlatLevel(int n, int countdown) {
        std::vector<std::string> grid(15, std::string(20, '.'));
        grid[12][3] = 'S';
        grid[13] = std::string(20, '#');
        grid[14] = std::string(20, '#');
        WriteLevel(n, grid);
        SetLevelRow(n, countdown, kLevelMusic);
    }

    // Level n with the kiwi standing in thorns: every kiwi dies in its first frame. (A kiwi
    // made in the air above them would start on its balloon and never fall in.)
    void WriteThornLevel(int n) {
        std::vector<std::string> grid(15, std::string(20, '.'));
        grid[12] = grid[13] = std::string(20, '^');
        grid[14] = std::string(20, '#');
        std::vector<std::string> objects(15, std::string(20, '.'));
        objects[12][3] = 'S';
        WriteLevel(n, grid, objects);
        SetLevelRow(n, -1, kLevelMusic);
    }

    // Runs the menu loop, taking the steps as their frames come; returns the status the program
    // ended with. Every step must have been taken.
    int Play(std::vector<Step> steps) {
        size_t next = 0;
        hl::SetFrameObserver([&](hl::FrameEvent e) {
            if (e != hl::FrameEvent::kFlip || next >= steps.size()) return;
            Step& s = steps[next];
            if (!s.when()) return;
            ++next;
            if (s.key != kNoKey) {
                hl::PressKey(s.key);
                hl::ReleaseKey(s.key);
            }
            s.then();
        });
        int status = -1;
        try {
            game::menuloop();
        } catch (const platform::ProgramEnd& end) {
            status = end.status;
        }
        hl::SetFrameObserver({});
        EXPECT_EQ(next, steps.size()) << "the scenario stopped before its step " << next;
        return status;
    }

    // A line "key=value" of the settings file.
    static std::string Setting(const std::string& key) {
        const int file = platform::ReadFile(game::kConfigFile);
        std::string value;
        while (file != 0 && !platform::Eof(file)) {
            const std::string line = platform::ReadLine(file);
            if (line.rfind(key + "=", 0) == 0) value = line.substr(key.size() + 1);
        }
        platform::CloseFile(file);
        return value;
    }
};

TEST_F(WholeGame, AWonLevelLeadsToTheMapOfTheNext) {
    WriteFlatLevel(1, 0);
    WriteFlatLevel(2, -1);
    int ticks_at_next_map = -1;
    const int status = Play({
        {OnTitle, kEnter},  // 1 Player
        {[] { return game::level_reached == 2; }, kEscape,
         [&] { ticks_at_next_map = hl::Ticks(); }},
        {OnTitle, kEscape},
    });
    EXPECT_EQ(status, 0);
    // Two title frames (the second starts the game, and is presented and waits for its tick as
    // every title frame does), the map's 241, the intro's 91 and the 121 of the wipe.
    EXPECT_EQ(ticks_at_next_map, 2 + 241 + 91 + 121);
    EXPECT_EQ(Setting("levelreached"), "2");
    EXPECT_EQ(game::CurrentPlayers, 0);
}

TEST_F(WholeGame, PauseOverTheLevelAndQuitToTheTitle) {
    WriteFlatLevel(1, -1);
    const int status = Play({
        {OnTitle, kDown},
        {Always, kEnter},           // 2 Players
        {OnLevelMusic, kEnter},     // start the level at once
        {After(91 + 30), kEscape},  // half a second into play
        {Always, kUp, [&] { Screenshot("e2e_pause"); }},
        {Always, kEnter},  // Back to the title
        {OnTitle, kEscape, [&] { Screenshot("e2e_title_again"); }},
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(game::CurrentPlayers, 1);
    EXPECT_EQ(game::levelexit, 3);
}

TEST_F(WholeGame, LosingTheLastLifeAsksToContinueAndYesGoesOnAtTheSameLevel) {
    WriteThornLevel(1);
    std::array<int, 2> lives_on_map{};
    const int status = Play({
        {OnTitle, kEnter},
        {[] { return game::musicnumber == 11; }, kEnter,
         [&] { Screenshot("e2e_continue"); }},  // Yes
        {OnLevelMusic, kEscape, [&] { lives_on_map = game::CurrentLives; }},
        {OnTitle, kEscape},
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lives_on_map, (std::array<int, 2>{3, 3}));
}

TEST_F(WholeGame, LosingTheLastLifeAndNoGoesToTheTitle) {
    WriteThornLevel(1);
    int level_frames_after = 0;
    const int status = Play({
        {OnTitle, kEnter},
        {[] { return game::musicnumber == 11; }, kDown},
        {Always, kEnter},  // No
        // Game over for 241 frames, then the title with no map in between.
        {[&] { return game::musicnumber != 11 || ++level_frames_after > 300; }, kNoKey},
        {OnTitle, kEscape},
    });
    EXPECT_EQ(status, 0);
    EXPECT_LE(level_frames_after, 242);
}

TEST_F(WholeGame, WinningLevelSixteenShowsTheEndAndAKeyAfterTheCreditsGoesToTheTitle) {
    WriteFlatLevel(1, -1);
    WriteFlatLevel(16, 0);
    game::level_reached = 16;
    const int status = Play({
        {OnTitle, kEnter},
        {OnLevelMusic, kDown},  // from level 1 down to 16
        {Always, kEnter},
        {[] { return game::level_reached == 17; }, kNoKey},    // the end sequence's first frame
        {After(99), kEnter},                                   // frame 100: too early
        {After(230), kEnter, [&] { Screenshot("e2e_end"); }},  // frame 330: ends it
        {OnTitle, kEscape},
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Setting("levelreached"), "17");
}

TEST_F(WholeGame, AfterLevelFifteenAMissingLastMapLeadsToTheEndWithoutPlaying) {
    WriteFlatLevel(1, -1);
    WriteFlatLevel(15, 0);
    SetLevelRow(16, -1, kLevelMusic);
    // The game's own level 16 is linked in like every map: take the link away (not the map).
    std::filesystem::remove("data/levels/16.fmp");
    ASSERT_FALSE(std::filesystem::exists("data/levels/16.fmp"));
    game::level_reached = 15;
    const int status = Play({
        {OnTitle, kEnter},
        {OnLevelMusic, kDown},  // from level 1 down to 15
        {Always, kEnter},
        // The map of level 16 finds no map and marks the end, which it starts on a choice.
        {[] { return game::level_reached == 17 && game::musicnumber == kLevelMusic; }, kEnter},
        {[] { return game::musicnumber == 0; }, kNoKey},  // the end sequence's first frame
        {After(330), kEnter},
        {OnTitle, kEscape},
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Setting("levelreached"), "17");
}

}  // namespace
