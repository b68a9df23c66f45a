// The game-over screen, the end sequence and the reading of its credits.
#include <gtest/gtest.h>

#include <string>

#include "game/core/language.hpp"
#include "game/core/startup.hpp"
#include "game/core/state.hpp"
#include "game/input/controls.hpp"
#include "game/menus/menu_screens.hpp"
#include "game/menus/menus.hpp"
#include "game/sound/sound.hpp"
#include "menu_fixture.hpp"
#include "platform/headless/headless.hpp"

namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;

constexpr int kDown = game::kKeyDown;
constexpr int kUp = game::kKeyUp;
constexpr int kEnter = game::kKeyEnter;
constexpr int kEscape = game::kKeyEscape;

class GameOver : public menus_test::MenuTest {};

// Down at tick 1 moves the choice from Yes to No and Enter at tick 3 confirms it; the four flips
// before the 241 belong to the question.
TEST_F(GameOver, NoShowsGameOverFor241FramesAndGoesToTheTitle) {
    Script({{kDown, 1}, {kEnter, 3}});
    // The picture is taken 120 frames into the 241 game-over frames.
    OnFlip([](int flips) {
        if (flips == 4 + 120) Screenshot("game_over", hl::BackBuffer());
    });
    EXPECT_EQ(game::gameover(7), 0);
    EXPECT_EQ(hl::FlipCount(), 4 + 241);
    EXPECT_EQ(game::musicnumber, 11);  // the game-over music plays on; the title stops it
    // Neither the move nor the confirm cues a menu sound on this screen.
    EXPECT_EQ(Plays("menumove.ogg") + Plays("menuenter.ogg"), 0);
}

TEST_F(GameOver, YesPlaysTheAnimationInSilenceAndContinues) {
    // Yes is the first choice, so Enter alone continues; gameover hands back the number it was
    // given, here 7.
    Script({{kEnter, 2}});
    OnFlip([](int flips) {
        if (flips == 1) Screenshot("continue_question", hl::BackBuffer());
    });
    EXPECT_EQ(game::gameover(7), 7);
    EXPECT_EQ(hl::FlipCount(), 3 + 241);
    EXPECT_EQ(game::musicnumber, -1);
}

TEST_F(GameOver, DownTwiceSelectsYesAgain) {
    // Taps sit two ticks apart because each key stays down for one tick; the second Down wraps
    // from No back to Yes.
    Script({{kDown, 1}, {kDown, 3}, {kEnter, 5}});
    EXPECT_EQ(game::gameover(3), 3);
}

TEST_F(GameOver, UpFromYesSelectsNo) {
    Script({{kUp, 1}, {kEnter, 3}});
    EXPECT_EQ(game::gameover(3), 0);
}

TEST_F(GameOver, EscapeIsNotReadHere) {
    Script({{kEscape, 1}, {kEnter, 3}});
    EXPECT_EQ(game::gameover(2), 2);
    EXPECT_EQ(game::menuescape(), 1);  // still there for the menu loop
}

class EndCredits : public menus_test::MenuTest {
  protected:
    // Replaces the endgame.dat that SetUp copied in with exactly these bytes, so each test picks
    // its own line endings.
    void WriteCredits(const std::string& bytes) {
        fs::remove("data/endgame.dat");
        game_test::WriteText("data/endgame.dat", bytes);
    }
};

TEST_F(EndCredits, ALineBeginningWithADollarIsALanguageKey) {
    // CR LF is stripped, a $ opening a line makes the rest a translated key, a $ later in a line
    // stays, an empty line counts, and an unknown key shows as its bare name.
    WriteCredits("$Back\r\nA $Back\r\n\r\n$NoSuchKey");
    EXPECT_EQ(game::ReadEndCredits(game::kEndCreditsFile), 4);
    EXPECT_EQ(game::endgamecredits[0], game::Translate("Back"));
    EXPECT_EQ(game::endgamecredits[1], "A $Back");
    EXPECT_EQ(game::endgamecredits[2], "");
    EXPECT_EQ(game::endgamecredits[3], "NoSuchKey");
}

TEST_F(EndCredits, SlotsAfterTheLinesReadKeepTheirText) {
    game::endgamecredits[5] = "kept";
    // The trailing newline does not make a fourth line, and slot 5, set beforehand, is not cleared
    // by the read.
    WriteCredits("one\ntwo\nthree\n");
    EXPECT_EQ(game::ReadEndCredits(game::kEndCreditsFile), 3);
    EXPECT_EQ(game::endgamecredits[2], "three");
    EXPECT_EQ(game::endgamecredits[3], "");
    EXPECT_EQ(game::endgamecredits[5], "kept");
}

TEST_F(EndCredits, AnEmptyFileGivesOneEmptyLine) {
    game::endgamecredits[0] = "old";
    WriteCredits("");
    EXPECT_EQ(game::ReadEndCredits(game::kEndCreditsFile), 1);
    EXPECT_EQ(game::endgamecredits[0], "");
}

TEST_F(EndCredits, AtMostAHundredLinesAreRead) {
    std::string many;
    // 150 lines are written; the count stops at 100 and slot 99 holds the hundredth line, so the
    // first hundred are the ones kept.
    for (int i = 0; i < 150; ++i)
        many += "line " + std::to_string(i) + "\r\n";
    WriteCredits(many);
    EXPECT_EQ(game::ReadEndCredits(game::kEndCreditsFile), 100);
    EXPECT_EQ(game::endgamecredits[99], "line 99");
}

TEST_F(EndCredits, AMissingFileGivesOneLineAndNoCredits) {
    game::endgamecredits[0] = "old";
    fs::remove("data/endgame.dat");
    // A missing file returns -1, prints one line naming the path with a backslash, and still
    // empties slot 0.
    EXPECT_EQ(game::ReadEndCredits(game::kEndCreditsFile), -1);
    EXPECT_EQ(game_test::PrintedLinesContaining("data\\endgame.dat"), 1);
    EXPECT_EQ(game::endgamecredits[0], "");
}

class EndSequence : public menus_test::MenuTest {};

TEST_F(EndSequence, AKeyEndsItOnlyOnceTheCreditsHaveCome) {
    // Frame j waits for tick j: a key at tick 100 is read and dropped, one at tick 321 ends it.
    Script({{kEnter, 100}, {kEnter, 321}});
    OnFlip([](int flips) {
        if (flips == 321) Screenshot("end_credits_arrive", hl::BackBuffer());
    });
    // Returning 0 after exactly 321 flips shows the key at tick 100 did not end the sequence.
    EXPECT_EQ(game::endgame(), 0);
    EXPECT_EQ(hl::FlipCount(), 321);
    EXPECT_EQ(game::musicnumber, 0);
    EXPECT_EQ(game::endgamecredits[0], game::Translate("EndWellDone"));
}

TEST_F(EndSequence, LooksRight) {
    Script({{kEnter, 800}});
    game::endgame();
    Screenshot("end");
}

TEST_F(EndSequence, RunsWithoutCreditsWhenTheirFileIsMissing) {
    fs::remove("data/endgame.dat");
    Script({{kEnter, 400}});
    EXPECT_EQ(game::endgame(), 0);
    EXPECT_EQ(hl::FlipCount(), 400);
    EXPECT_EQ(game_test::PrintedLinesContaining("data\\endgame.dat"), 1);
}

TEST_F(EndSequence, TwoPlayersShowANinthKiwi) {
    Script({{kEnter, 330}});
    game::endgame();
    // A copy of the one-player picture, since hl::Reset and the second run replace the front
    // buffer.
    const std::vector<uint32_t> one = hl::FrontBuffer();
    // Reset backend, cleared state and a fresh startup make the second run begin like the first.
    hl::Reset();
    game::ResetGameState();
    game::startup();
    game::CurrentPlayers = 1;
    Script({{kEnter, 330}});
    game::endgame();
    Screenshot("end_two_players");
    // Player 2's kiwi stands at (144, 336): only that square differs.
    const std::vector<uint32_t>& two = hl::FrontBuffer();
    int differing = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const size_t i = static_cast<size_t>(y * 640 + x);
            if (one[i] == two[i]) continue;
            ++differing;
            // Counts any changed pixel outside x 128 to 159, y 320 to 351, the 32-pixel square
            // around that point.
            if (x < 128 || x >= 160 || y < 320 || y >= 352) ++outside;
        }
    EXPECT_GT(differing, 50);
    EXPECT_EQ(outside, 0);
}

}  // namespace
