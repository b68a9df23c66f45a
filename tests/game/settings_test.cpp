// config.dat: the twenty default lines, tolerant reading with range checks, round trip, and a
// write that cannot leave a half-written file behind.
#include "game/core/settings.hpp"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/input/controls.hpp"
#include "game_test_support.hpp"

namespace {

using game_test::GameTest;
using game_test::ReadText;
using game_test::WriteText;

constexpr const char* kDefaultFile =
    "Fullscreen=0\r\nMusic=10\r\nSound=10\r\nlanguage=en\r\n"
    "Left1=37\r\nRight1=39\r\nUp1=38\r\nDown1=40\r\nShoot1=90\r\nJump1=88\r\nPort1=0\r\n"
    "Left2=65\r\nRight2=68\r\nUp2=87\r\nDown2=83\r\nShoot2=70\r\nJump2=71\r\nPort2=1\r\n"
    "EasyMode=0\r\nlevelreached=1\r\n";

class Settings : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::ControlCommands = game::kDefaultControls;  // as start-up sets them first
    }
};

TEST_F(Settings, DefaultsAreWrittenAsTwentyLinesWithCrLf) {
    EXPECT_EQ(game::writeconfig(), 0);
    EXPECT_EQ(ReadText("config.dat"), kDefaultFile);
    EXPECT_FALSE(std::filesystem::exists(game::ConfigTempFile()));
}

TEST_F(Settings, APartialFileKeepsTheOtherDefaults) {
    WriteText("config.dat", "levelreached=9\r\n");
    game::readconfig();
    EXPECT_EQ(game::level_reached, 9);
    game::level_reached = 1;
    game::writeconfig();
    EXPECT_EQ(ReadText("config.dat"), kDefaultFile);
}

TEST_F(Settings, LinesAreReadAsTheGameWritesThemAndNoMore) {
    struct Case {
        const char* line;
        int music;  // volume_music afterwards (default 10)
    };
    const Case cases[] = {
        {"MUSIC=5", 5},   {"Music= 7", 7},   {"Music=7x", 7}, {"Music=x7", 0},
        {" Music=5", 10}, {"Music =5", 10},  {"Music", 10},   {"=5", 10},
        {"Music=11", 10}, {"Music=-1", 0},   {"Music=0", 0},  {"Music=3\nmusic=4", 4},
        {"Music=$8", 8},  {"Music=%101", 5},
    };
    for (const Case& c : cases) {
        game::volume_music = 10;
        WriteText("config.dat", c.line);
        game::readconfig();
        EXPECT_EQ(game::volume_music, c.music) << c.line;
    }
}

TEST_F(Settings, ValuesTheGameCannotUseBecomeTheirDefaults) {
    WriteText("config.dat",
              "Sound=-3\nLeft1=256\nJump1=-1\nPort1=-2\nUp2=300\nPort2=7\nShoot2=255\n"
              "Fullscreen=5\nlevelreached=0\n");
    game::readconfig();
    EXPECT_EQ(game::volume_sound, 0);
    EXPECT_EQ(game::ControlCommands[0][game::kCtrlLeft], 37);
    EXPECT_EQ(game::ControlCommands[0][game::kCtrlJump], 88);
    EXPECT_EQ(game::ControlCommands[0][game::kCtrlPort], 0);
    EXPECT_EQ(game::ControlCommands[1][game::kCtrlUp], 87);
    EXPECT_EQ(game::ControlCommands[1][game::kCtrlPort], 1);
    EXPECT_EQ(game::ControlCommands[1][game::kCtrlShoot], 255);  // in range: kept exactly
    EXPECT_EQ(game::fullscreen, 1);
    EXPECT_EQ(game::level_reached, 0);  // in range: the reset progress, kept exactly
}

// Every number setting is brought into its range, whatever number the file holds.
TEST_F(Settings, EveryValueIsBroughtIntoItsRange) {
    struct Case {
        const char* line;
        const int* setting;
        int expected;
    };
    const int& port1 = game::ControlCommands[0][game::kCtrlPort];
    const int& port2 = game::ControlCommands[1][game::kCtrlPort];
    const Case cases[] = {
        {"Music=-1", &game::volume_music, 0},
        {"Music=11", &game::volume_music, 10},
        {"Sound=-2147483648", &game::volume_sound, 0},
        {"Sound=2147483647", &game::volume_sound, 10},
        {"Sound=4", &game::volume_sound, 4},
        {"Port1=2147483647", &port1, 0},
        {"Port1=1", &port1, 1},
        {"Port2=2", &port2, 1},
        {"Port2=0", &port2, 0},
        {"EasyMode=2", &game::easymode, 1},
        {"EasyMode=-1", &game::easymode, 1},
        {"EasyMode=0", &game::easymode, 0},
        {"Fullscreen=-7", &game::fullscreen, 1},
        {"Fullscreen=0", &game::fullscreen, 0},
        {"levelreached=-5", &game::level_reached, 0},
        {"levelreached=-1", &game::level_reached, 0},
        {"levelreached=0", &game::level_reached, 0},  // what the options menu's reset writes
        {"levelreached=1", &game::level_reached, 1},
        {"levelreached=16", &game::level_reached, 16},
        {"levelreached=17", &game::level_reached, 17},
        {"levelreached=18", &game::level_reached, 17},
        {"levelreached=2147483647", &game::level_reached, 17},
    };
    for (const Case& c : cases) {
        WriteText("config.dat", c.line);
        game::readconfig();
        EXPECT_EQ(*c.setting, c.expected) << c.line;
    }
}

TEST_F(Settings, TheLanguageCodeIsTakenUnchanged) {
    WriteText("config.dat", "LANGUAGE=fr = x \r\n");
    game::readconfig();
    EXPECT_EQ(game::language, "fr = x ");
}

TEST_F(Settings, AllTwentyValuesSurviveARoundTrip) {
    game::fullscreen = 1;
    game::volume_music = 0;
    game::volume_sound = 3;
    game::language = "De";
    int code = 1;
    for (auto& row : game::ControlCommands)
        for (int& v : row)
            v = code++ * 11;                        // 11, 22, ... 154: all in range for keys
    game::ControlCommands[0][game::kCtrlPort] = 1;  // ports are 0 or 1: swapped
    game::ControlCommands[1][game::kCtrlPort] = 0;
    game::easymode = 1;
    game::level_reached = 17;
    const auto controls = game::ControlCommands;
    game::writeconfig();

    game::fullscreen = 0;
    game::volume_music = game::volume_sound = 10;
    game::language = "en";
    game::ControlCommands = game::kDefaultControls;
    game::easymode = 0;
    game::level_reached = 1;
    game::readconfig();
    EXPECT_EQ(game::fullscreen, 1);
    EXPECT_EQ(game::volume_music, 0);
    EXPECT_EQ(game::volume_sound, 3);
    EXPECT_EQ(game::language, "De");
    EXPECT_EQ(game::ControlCommands, controls);
    EXPECT_EQ(game::easymode, 1);
    EXPECT_EQ(game::level_reached, 17);
}

// Every value the game itself may store reads back exactly; 0 is the reset progress.
TEST_F(Settings, TheHighestLevelReachedReadsBackAsWritten) {
    for (int reached : {0, 1, 2, 16, 17}) {
        game::level_reached = reached;
        ASSERT_EQ(game::writeconfig(), 0);
        game::level_reached = 5;
        game::readconfig();
        EXPECT_EQ(game::level_reached, reached);
        game::writeconfig();  // and the next write stores it unchanged
        EXPECT_NE(ReadText("config.dat").find("levelreached=" + std::to_string(reached) + "\r\n"),
                  std::string::npos)
            << reached;
    }
}

TEST_F(Settings, AWriteCutShortBeforeTheRenameLeavesTheOldFileWhole) {
    game::writeconfig();
    game::level_reached = 12;
    // The process dies once the temporary file is written, before it replaces config.dat.
    ASSERT_TRUE(game::WriteSettingsTo(game::ConfigTempFile()));
    EXPECT_EQ(ReadText("config.dat"), kDefaultFile);
    game::level_reached = 1;
    game::readconfig();
    EXPECT_EQ(game::level_reached, 1);
    // The next write replaces the stale temporary file and then config.dat.
    game::level_reached = 12;
    EXPECT_EQ(game::writeconfig(), 0);
    EXPECT_NE(ReadText("config.dat").find("levelreached=12\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(game::ConfigTempFile()));
}

TEST_F(Settings, AFailedWriteSaysSoAndKeepsTheOldFile) {
    game::writeconfig();
    std::filesystem::create_directory(game::ConfigTempFile());  // the temporary file cannot open
    game::level_reached = 12;
    EXPECT_EQ(game::writeconfig(), -1);
    EXPECT_EQ(ReadText("config.dat"), kDefaultFile);
    EXPECT_EQ(game_test::PrintedLinesContaining("the settings were not saved"), 1);
}

TEST_F(Settings, AnUnreadableFileGivesTheDefaultsWithOneMessage) {
    std::filesystem::create_directory("config.dat");
    game::readconfig();
    EXPECT_EQ(game::volume_music, 10);
    EXPECT_EQ(game::ControlCommands, game::kDefaultControls);
    EXPECT_EQ(game::level_reached, 1);
    EXPECT_EQ(game_test::PrintedLinesContaining("config.dat"), 1);  // one message, naming it
    EXPECT_EQ(platform::headless::PrintedLines().size(), 1u);
}

TEST_F(Settings, AnEmptyFileIsUnreadableWithOneMessage) {
    WriteText("config.dat", "");
    EXPECT_TRUE(game::ConfigFileEmpty());
    game::volume_music = 4;
    game::readconfig();
    EXPECT_EQ(game::volume_music, 4);  // left as it was
    EXPECT_EQ(game_test::PrintedLinesContaining("Cannot read config.dat"), 1);
    EXPECT_EQ(platform::headless::PrintedLines().size(), 1u);
    WriteText("config.dat", "\n");
    EXPECT_FALSE(game::ConfigFileEmpty());
}

// Each saving process writes a temporary file of its own, beside config.dat.
TEST_F(Settings, TheTemporaryFileIsNamedAfterTheProcess) {
    const std::string temp = game::ConfigTempFile();
    EXPECT_EQ(temp, "config.dat." + std::to_string(getpid()) + ".tmp");
    // Another copy's temporary file, half written, is neither used nor touched.
    const std::string other = "config.dat." + std::to_string(getpid() + 1) + ".tmp";
    WriteText(other, "Music=");
    EXPECT_EQ(game::writeconfig(), 0);
    EXPECT_EQ(ReadText("config.dat"), kDefaultFile);
    EXPECT_EQ(ReadText(other), "Music=");
    EXPECT_FALSE(std::filesystem::exists(temp));
}

// Two copies of the game saving at once in one folder: every save of each succeeds, and
// config.dat is always one whole file.
TEST_F(Settings, TwoCopiesSavingAtOnceBothSucceed) {
    constexpr int kSaves = 300;
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            for (int i = 0; i < kSaves; ++i)
                if (game::writeconfig() != 0) ++failures;
            _exit(failures > 0 ? 1 : 0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    EXPECT_EQ(ReadText("config.dat"), kDefaultFile);
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename(), "config.dat");  // no temporary file left
}

// A write that fails (here every write goes to a device that is always full) leaves the old
// file as it was, with one message.
TEST_F(Settings, AFailedWriteIsNoticedAndTheOldFileKept) {
    game::writeconfig();
    game::level_reached = 12;
    std::filesystem::create_symlink("/dev/full", game::ConfigTempFile());
    EXPECT_EQ(game::writeconfig(), -1);
    ASSERT_FALSE(std::filesystem::is_symlink("config.dat"));  // not renamed over it
    EXPECT_EQ(ReadText("config.dat"), kDefaultFile);
    EXPECT_EQ(game_test::PrintedLinesContaining("the settings were not saved"), 1);
    EXPECT_EQ(platform::headless::PrintedLines().size(), 1u);
    std::filesystem::remove(game::ConfigTempFile());
    EXPECT_EQ(game::writeconfig(), 0);  // a later save that can write does
    EXPECT_NE(ReadText("config.dat").find("levelreached=12\r\n"), std::string::npos);
}

// On a full file system: the save fails with one message, config.dat keeps its bytes and no
// temporary file is left. Needs a small file system of its own: mounted where the test may.
TEST_F(Settings, OnAFullDiskTheOldFileIsKept) {
    std::filesystem::create_directory("small");
    if (mount("tmpfs", "small", "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno)
                     << "); the full-disk case is not tested";
    }
    struct Unmount {
        ~Unmount() { umount2("small", MNT_DETACH); }
    } unmount;
    std::filesystem::current_path("small");
    game::level_reached = 5;
    ASSERT_EQ(game::writeconfig(), 0);
    const std::string saved = ReadText("config.dat");
    {
        std::ofstream filler("filler", std::ios::binary);
        const std::string block(1024, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               filler.flush()) {
        }
    }
    game::level_reached = 6;
    EXPECT_EQ(game::writeconfig(), -1);
    EXPECT_EQ(ReadText("config.dat"), saved);
    EXPECT_EQ(game_test::PrintedLinesContaining("the settings were not saved"), 1);
    EXPECT_EQ(platform::headless::PrintedLines().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(game::ConfigTempFile()));
    std::filesystem::current_path(dir_);
}

}  // namespace
