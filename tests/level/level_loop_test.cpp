// The level loop: intro, frames, exit states, the wipe and the exit sound; the checkpoints.
#include "game/level/level_loop.hpp"

#include <gtest/gtest.h>

#include "game/core/state.hpp"
#include "game/input/controls.hpp"
#include "game/sound/sound.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tests/support/level_fixture.hpp"

namespace {

namespace hl = platform::headless;
using game::CheckpointAt;

class LevelLoop : public level_fixture::LevelTest {
  protected:
    void WriteFlat(int n) {
        WriteLevel(n, {"....................", "..S.................", "####################"});
    }
    static int ExitSoundPlays(int entry) {
        return SoundsStarted("levelexit" + std::to_string(entry) + ".ogg");
    }
};

TEST_F(LevelLoop, TheIntroTakesNinetyOneFrames) {
    WriteFlat(1);
    Start(1);
    const int ticks = hl::Ticks();
    game::RunIntro(run_);
    EXPECT_EQ(hl::Ticks() - ticks, 91);
}

TEST_F(LevelLoop, TheIntroLeavesAnEscapeForTheFirstFrame) {
    WriteFlat(1);
    Start(1);
    hl::PressKey(game::kKeyEscape);
    game::RunIntro(run_);
    EXPECT_EQ(game::levelexit, 0);
    EXPECT_EQ(game::menuescape(), 1);  // still there for the first frame's pause step
}

TEST_F(LevelLoop, ARefusedMapIsNotPlayedAndCostsNoLife) {
    level_fixture::WriteGridLevel(dir_, 5, {"#"});
    std::filesystem::resize_file(dir_ / "data/levels/5.fmp", 16);
    game::CurrentLives = {2, 2};
    const int ticks = hl::Ticks();
    EXPECT_EQ(game::playlevel(5), 0);
    EXPECT_EQ(hl::Ticks(), ticks);  // no intro, no frame
    EXPECT_EQ(game::CurrentLives[0], 2);
    EXPECT_EQ(game::levelexit, 0);
}

TEST_F(LevelLoop, QuittingFromThePauseMenuEndsAtOnceWithTheQuitSound) {
    WriteFlat(1);
    game::CurrentLives = {3, 3};
    Start(1);
    KeyAt(3, game::kKeyEscape, true);
    // The pause menu opens after the fourth frame's wait; there Up goes from Resume to the last
    // item, Back to the title, and Enter chooses it.
    const int paused = hl::Ticks() + 4;
    hl::TapKey(game::kKeyUp, paused + 2);
    hl::TapKey(game::kKeyEnter, paused + 4);
    EXPECT_EQ(Run(100), 4);
    EXPECT_EQ(game::levelexit, 3);
    EXPECT_EQ(run_.fade, 1.0f);
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(ExitSoundPlays(3), 1);
}

TEST_F(LevelLoop, CountdownRunsOutAndWinsAfterTheWipe) {
    WriteFlat(2);
    SetLevelRow(2, 0);
    game::CurrentLives = {3, 3};
    Start(2);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game::levelexit, 2);  // a countdown of 0 wins on the first frame
    // The wipe grows by 1/120 a frame and ends once it has reached 1: 121 frames.
    EXPECT_EQ(Run(1000), 120);
    EXPECT_GE(run_.fade, 1.0f);
    EXPECT_EQ(Finish(), 3);
    EXPECT_EQ(ExitSoundPlays(2), 1);
}

TEST_F(LevelLoop, ThirtySecondsOfCountdownWinOnFrame1801) {
    WriteFlat(2);
    SetLevelRow(2, 30);
    game::CurrentLives = {3, 3};
    Start(2);
    ASSERT_TRUE(Kiwi());
    ASSERT_TRUE(RunUntil([] { return game::levelexit != 0; }));
    EXPECT_EQ(game::levelexit, 2);
    EXPECT_EQ(frame_, 1801);
}

TEST(Checkpoints, TheFirstSaveFillsBothSlotsAndLaterOnesShift) {
    game::clearcheckpoints();
    game::savecheckpoint(100, 200, 0, 0, 1);
    EXPECT_EQ(CheckpointAt(0, 0, 1), 100);
    EXPECT_EQ(CheckpointAt(1, 1, 1), 200);
    EXPECT_EQ(CheckpointAt(0, 0, 0), 0);  // the other player keeps none
    game::savecheckpoint(300, 250, 1, 0, 1);
    EXPECT_EQ(CheckpointAt(0, 0, 1), 100);
    EXPECT_EQ(CheckpointAt(0, 1, 1), 200);
    EXPECT_EQ(CheckpointAt(0, 2, 1), 0);
    EXPECT_EQ(CheckpointAt(1, 0, 1), 300);
    EXPECT_EQ(CheckpointAt(1, 2, 1), 1);
    game::savecheckpoint(5, 6, 0, 1, 1);  // forced: both slots
    EXPECT_EQ(CheckpointAt(0, 0, 1), 5);
    EXPECT_EQ(CheckpointAt(1, 0, 1), 5);
    game::clearcheckpoints();
    EXPECT_EQ(CheckpointAt(1, 0, 1), 0);
}

TEST(Checkpoints, ANewOneNeedsAtLeast320PixelsCityBlock) {
    struct Case {
        int dx, dy;
        bool taken;
    };
    const Case cases[] = {{319, 0, false},  {320, 0, true},     {0, -320, true},
                          {200, 120, true}, {-160, 159, false}, {-160, -160, true}};
    for (const Case& c : cases) {
        game::clearcheckpoints();
        game::savecheckpoint(1000, 1000, 0, 0, 0);
        game::updatecheckpoint(1000 + c.dx, 1000 + c.dy, 0, 0);
        EXPECT_EQ(CheckpointAt(1, 0, 0) != 1000 || CheckpointAt(1, 1, 0) != 1000, c.taken)
            << c.dx << ", " << c.dy;
        EXPECT_EQ(CheckpointAt(0, 0, 0), 1000);
    }
}

}  // namespace
