// levelrun: options, input files, the summary, the state hash and exit statuses; on tiny levels
// and on the real levels 1 to 3.
#include "tools/levelrun/levelrun.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/level_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// The summary of one run, read back from its lines.
struct Summary {
    int status = -1;
    std::string text;
    std::string err;
    int frames = -1, levelexit = -1;
    float x = 0, y = 0;
    int lives = 0;
    std::string state;
    int actors = -1, misc = -1;
    std::string hash;
};

// Tries each output line against the four summary formats in turn and keeps the first that
// matches; trace lines, the player 2 line and any line after the hash match none and are skipped.
// A field whose line never appears keeps its default from Summary, so a missing summary shows as
// frames, levelexit, actors or misc of -1.
Summary Parse(const std::string& text) {
    Summary s;
    s.text = text;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Both buffers are cleared on every line and hold 31 characters plus the terminator, which
        // matches the %31s widths below.
        char word[32] = {};
        char hash[32] = {};
        int level = 0, player = 0, weapon = 0, vehicles = 0, shots = 0, portals = 0, items = 0;
        // sscanf counts only the values it stored, so 3 means the whole "level ... frames ...
        // levelexit" prefix matched; the level number is read but not kept.
        if (std::sscanf(line.c_str(), "level %d frames %d levelexit %d", &level, &s.frames,
                        &s.levelexit) == 3)
            continue;
        // The literal "player 1" means only the first player's line fills x, y, lives and state;
        // state is one word up to the next blank.
        if (player == 0 &&
            std::sscanf(line.c_str(), "player 1 x %f y %f lives %d weapon %d state %31s", &s.x,
                        &s.y, &s.lives, &weapon, word) == 5) {
            s.state = word;
            continue;
        }
        // All six counts must be read for the line to count, but only actors and misc are kept.
        if (std::sscanf(line.c_str(),
                        "lists actors %d vehicles %d projectiles %d portals %d misc %d "
                        "collectables %d",
                        &s.actors, &vehicles, &shots, &portals, &s.misc, &items) == 6)
            continue;
        // The hash is kept as text; the tests compare it whole and expect 16 characters.
        if (std::sscanf(line.c_str(), "hash %31s", hash) == 1) s.hash = hash;
    }
    return s;
}

class LevelRun : public level_fixture::LevelTest {
  protected:
    // Runs levelrun in this process with the working folder as its content.
    Summary Run(std::vector<std::string> args) {
        // Main writes the summary and any messages to these string streams, so the run's output
        // can be parsed without a child process.
        std::ostringstream out, err;
        const int status = levelrun::Main(args, out, err);
        // Setting the working folder back to dir_ after each run keeps later runs, and relative
        // files such as shot.png and input.txt, in the fixture's folder.
        fs::current_path(dir_);
        Summary s = Parse(out.str());
        s.status = status;
        s.err = err.str();
        return s;
    }
    // Every call overwrites the same input.txt, so a test that needs two inputs must use the first
    // before writing the second.
    std::string WriteInput(const std::string& text) {
        const std::string path = (dir_ / "input.txt").string();
        std::ofstream(path) << text;
        return path;
    }
};

// Each list must be refused with a non-empty message: no level, a level of 0 or 17, two levels,
// three players, a seed below 0 or above 32 bits, a bad frame count or shot, an unknown option, an
// option with no value, and a from-map time out of range.
TEST(LevelRunOptions, BadOptionsAreRefusedNamingThem) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"0"},
        {"17"},
        {"1", "2"},
        {"--players", "3", "1"},
        {"--seed", "-1", "1"},
        {"--seed", "4294967296", "1"},
        {"--frames", "x", "1"},
        {"--shot", "5", "1"},
        {"--shot", "a:b.png", "1"},
        {"--bogus", "1"},
        {"1", "--input"},
        {"--from-map", "-1", "1"},
        {"--from-map", "60001", "1"},
        {"1", "--mix"},
    };
    for (const auto& args : bad) {
        levelrun::Options o;
        std::string error;
        EXPECT_FALSE(levelrun::ParseOptions(args, o, error)) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(error.empty());
    }
    levelrun::Options o;
    std::string error;
    // The accepted set sits on the edges: the largest 32-bit seed, zero frames, level 16 and a
    // from-map time inside its range.
    ASSERT_TRUE(
        levelrun::ParseOptions({"--seed", "4294967295", "--players", "2", "--easy", "--frames", "0",
                                "--shot", "3:a.png", "--from-map", "250", "--mix", "a.wav", "16"},
                               o, error));
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.players, 2);
    EXPECT_TRUE(o.easy);
    EXPECT_EQ(o.frames, 0);
    ASSERT_EQ(o.shots.size(), 1u);
    EXPECT_EQ(o.shots[0].path, "a.png");
    EXPECT_EQ(o.level, 16);
    EXPECT_EQ(o.from_map_ms, 250);
    EXPECT_EQ(o.mix, "a.wav");
}

TEST(LevelRunInput, ReadsEventsAndNamesABadLine) {
    std::vector<levelrun::KeyEvent> events;
    std::string error;
    // Text after # and blank lines are ignored, and spaces or tabs both separate fields; key:27
    // gives the code as it stands.
    ASSERT_TRUE(levelrun::ParseInput(
        "# a comment\n\n3 p1.right down  # hold\n\t5\tkey:27 up\n4 p2.jump down\n", events, error));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].frame, 3);
    EXPECT_EQ(events[0].key, 39);
    EXPECT_TRUE(events[0].down);
    EXPECT_EQ(events[1].key, 27);
    EXPECT_FALSE(events[1].down);
    EXPECT_EQ(events[2].key, 71);
    for (const char* bad : {"x p1.left down", "0 p1.left", "0 p3.left down", "0 key:256 down",
                            "0 p1.left press", "0 p1.walk down", "0 p1.left down extra"}) {
        EXPECT_FALSE(levelrun::ParseInput(std::string("\n") + bad + "\n", events, error)) << bad;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

// A key given for frame 10 is already held during frame 10's step, so frame 9's trace line still
// has the kiwi at its start and frame 10's line does not.
TEST_F(LevelRun, KeysApplyWhenTheirFrameBegins) {
    WriteLevel(2, {"....................", "..S.................", "####################"});
    const Summary s =
        Run({"--trace", "--frames", "12", "--input", WriteInput("10 p1.right down\n"), "2"});
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_NE(s.text.find("frame 9 p1 73.00 48.00 "), std::string::npos) << s.text;
    EXPECT_EQ(s.text.find("frame 10 p1 73.00 48.00 "), std::string::npos) << s.text;
}

TEST_F(LevelRun, TraceLinesEndWithTheBossAndItsHealth) {
    // A boss a block above the kiwi's line of fire; the kiwi shoots it once.
    WriteLevel(2, {"....................", "..........B.........", "..S.................",
                   "####################"});
    // Shooting on frame 1 with the boss one block above the kiwi's line: after 80 frames its
    // health has dropped by exactly one hit, from 40 to 39.
    const Summary s =
        Run({"--trace", "--frames", "80", "--input", WriteInput("1 p1.shoot down\n"), "2"});
    ASSERT_EQ(s.status, 0) << s.err;
    std::istringstream in(s.text);
    std::string line;
    std::vector<std::array<float, 3>> boss;  // x, y and health from each trace line
    while (std::getline(in, line)) {
        const size_t at = line.find(" boss ");
        if (line.rfind("frame ", 0) != 0 || at == std::string::npos) continue;
        std::array<float, 3> b{};
        // Reading from the offset of " boss " picks the three numbers that follow it, whatever
        // fields come before them in the line.
        ASSERT_EQ(std::sscanf(line.c_str() + at, " boss %f %f %f", &b[0], &b[1], &b[2]), 3) << line;
        boss.push_back(b);
    }
    // Every one of the 80 frames has a trace line, and each must carry the boss.
    ASSERT_EQ(boss.size(), 80u) << s.text;
    EXPECT_NEAR(boss.front()[0], 336, 2);
    EXPECT_NEAR(boss.front()[1], 48, 2);
    EXPECT_EQ(boss.front()[2], 40);
    EXPECT_EQ(boss.back()[2], 39) << "one seed hit it";

    // The same level without its boss: the trace lines then have no boss field at all.
    WriteLevel(2, {"....................", "..S.................", "####################"});
    const Summary plain = Run({"--trace", "--frames", "3", "2"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.text.find(" boss "), std::string::npos);
}

TEST_F(LevelRun, QuittingThroughThePauseMenuEndsTheLevelAtOnce) {
    WriteLevel(2, {"....................", "..S.................", "####################"});
    // Escape at frame 5; in the pause menu Up selects the exit to the title and Enter takes it.
    const Summary s = Run({"--input",
                           WriteInput("5 key:27 down\n6 key:27 up\n8 key:38 down\n9 key:38 up\n"
                                      "11 key:13 down\n12 key:13 up\n"),
                           "2"});
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(s.levelexit, 3);
    EXPECT_LE(s.frames, 12);  // 6 while the pause menu answers at once
}

// With 25 frames the trace runs from frame 0 to frame 24, and the shot at frame 10 is written to
// the working folder.
TEST_F(LevelRun, FramesEndTheRunAndShotsAreWritten) {
    WriteLevel(2, {"....................", "..S.................", "####################"});
    const Summary s = Run({"--frames", "25", "--trace", "--shot", "10:shot.png", "2"});
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(s.frames, 25);
    EXPECT_EQ(s.levelexit, 0);
    EXPECT_NE(s.text.find("frame 24 "), std::string::npos);
    EXPECT_EQ(s.text.find("frame 25 "), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_ / "shot.png"));
    EXPECT_FALSE(fs::exists(dir_ / "config.dat"));  // no settings are read or written
}

// A map cut short to 12 bytes is refused with status 1 and no summary, while an input file that
// cannot be read gives status 2 and names the file on the error stream.
TEST_F(LevelRun, ARefusedMapEndsWithStatusOneAndNoSummary) {
    level_fixture::WriteGridLevel(dir_, 6, {"#"});
    fs::resize_file(dir_ / "data/levels/6.fmp", 12);
    const Summary s = Run({"6"});
    EXPECT_EQ(s.status, 1);
    EXPECT_TRUE(s.text.empty());
    const Summary bad = Run({"--input", "missing.txt", "6"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("missing.txt"), std::string::npos);
}

// Two runs with seed 5 must match in hash and in every line, while seed 6 must give another hash,
// since the enemies' facing depends on the seed.
TEST_F(LevelRun, TheSameSeedAndInputGiveTheSameHashAndAnotherSeedAnother) {
    // Enemies made before any kiwi keep their random facing.
    WriteLevel(2, {"....................", ".11111111.S.........", "####################"});
    const std::string input = WriteInput("0 p1.right down\n40 p1.jump down\n50 p1.jump up\n");
    const Summary a = Run({"--seed", "5", "--frames", "200", "--input", input, "2"});
    const Summary b = Run({"--seed", "5", "--frames", "200", "--input", input, "2"});
    const Summary c = Run({"--seed", "6", "--frames", "200", "--input", input, "2"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.hash.size(), 16u);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.text, b.text);
    EXPECT_NE(a.hash, c.hash);
}

TEST_F(LevelRun, FastRunsGiveTheSameStateAndStillDrawTheirShotsInFull) {
    const std::string input = WriteInput(
        "0 p1.right down\n30 p1.jump down\n45 p1.jump up\n60 p1.shoot down\n64 p1.shoot up\n");
    auto bytes = [&](const char* file) {
        std::ifstream in(dir_ / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // For levels 1 and 3, --fast must give the same trace lines and hash, and its shot at frame
    // 120 must match the full run's byte for byte.
    for (const char* level : {"1", "3"}) {
        const Summary full =
            Run({"--frames", "300", "--trace", "--input", input, "--shot", "120:full.png", level});
        const Summary fast = Run({"--frames", "300", "--trace", "--input", input, "--shot",
                                  "120:fast.png", "--fast", level});
        ASSERT_EQ(full.status, 0) << full.err;
        ASSERT_EQ(fast.status, 0) << fast.err;
        EXPECT_EQ(fast.text, full.text) << level;  // every frame's line, and the hash
        EXPECT_FALSE(bytes("full.png").empty());
        EXPECT_EQ(bytes("fast.png"), bytes("full.png")) << level;
    }
    // Backdrops decoded ahead, as the map has them decoded, change neither state nor pictures.
    const Summary full =
        Run({"--frames", "300", "--trace", "--input", input, "--shot", "120:full.png", "3"});
    const Summary mapped = Run({"--frames", "300", "--trace", "--input", input, "--shot",
                                "120:mapped.png", "--from-map", "0", "3"});
    ASSERT_EQ(mapped.status, 0) << mapped.err;
    EXPECT_EQ(mapped.text, full.text);
    EXPECT_EQ(bytes("mapped.png"), bytes("full.png"));
}

TEST_F(LevelRun, RealLevelsLoadWithTheirObjectsAndHoldingRightMovesTheKiwiRight) {
    const std::string right = WriteInput("0 p1.right down\n");
    // Each real level must load with at least the kiwi and one more actor and a living kiwi; 60
    // frames of holding right must then move it more than 30 pixels.
    for (const char* level : {"1", "2", "3"}) {
        const Summary still = Run({"--frames", "0", level});
        ASSERT_EQ(still.status, 0) << level << still.err;
        EXPECT_EQ(still.frames, 0);
        EXPECT_GT(still.actors, 1) << level;  // the kiwi and enemies
        EXPECT_EQ(still.state, "alive") << level;
        const Summary moved = Run({"--frames", "60", "--input", right, level});
        EXPECT_GT(moved.x, still.x + 30) << level;
    }
}

}  // namespace

namespace {

// The program itself: the summary alone on standard output, the game's messages on standard
// error, and the exit statuses.
class LevelRunProgram : public level_fixture::LevelTest {
  protected:
    // Runs the built program through the shell with its content folder set to dir_, sending
    // standard output and standard error to files. A program ended by a signal gives -1 rather
    // than an exit status.
    int Exec(const std::string& args) {
        const std::string command = std::string(LEVELRUN_PATH) + " --content " + dir_.string() +
                                    " " + args + " >" + (dir_ / "out.txt").string() + " 2>" +
                                    (dir_ / "err.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A missing file gives no lines, the same as an empty one.
    std::vector<std::string> Lines(const char* file) {
        std::ifstream in(dir_ / file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(LevelRunProgram, PrintsOnlyTheSummaryAndExitsWithItsStatus) {
    WriteLevel(2, {"....................", "..S.................", "####################"});
    // Two players give five summary lines: level, player 1, player 2, the lists and the hash, with
    // player 2 starting 15 pixels to the right of player 1.
    ASSERT_EQ(Exec("--frames 5 --players 2 2"), 0);
    const std::vector<std::string> out = Lines("out.txt");
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], "level 2 frames 5 levelexit 0");
    EXPECT_EQ(out[1].rfind("player 1 x 73.00 y 48.00 lives 3 ", 0), 0u) << out[1];
    EXPECT_EQ(out[2].rfind("player 2 x 88.00 y 48.00 lives 3 ", 0), 0u) << out[2];
    EXPECT_EQ(out[3].rfind("lists actors 2 ", 0), 0u) << out[3];
    EXPECT_EQ(out[4].rfind("hash ", 0), 0u);

    // A refused map writes nothing to standard output and one line naming the map file to standard
    // error.
    level_fixture::WriteGridLevel(dir_, 7, {"#"});
    fs::resize_file(dir_ / "data/levels/7.fmp", 10);
    EXPECT_EQ(Exec("7"), 1);
    EXPECT_TRUE(Lines("out.txt").empty());
    ASSERT_EQ(Lines("err.txt").size(), 1u);
    EXPECT_NE(Lines("err.txt")[0].find("7.fmp"), std::string::npos);

    // --frames with no value is an option error: status 2 and nothing on standard output.
    EXPECT_EQ(Exec("--frames"), 2);
    EXPECT_TRUE(Lines("out.txt").empty());
}

}  // namespace
