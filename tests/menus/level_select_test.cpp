// The level-selection map: which level a visit gives, what it saves, when it starts by itself.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/core/data_tables.hpp"
#include "game/core/settings.hpp"
#include "game/input/controls.hpp"
#include "game/menus/menus.hpp"
#include "game/sound/sound.hpp"
#include "menu_fixture.hpp"
#include "platform/headless/headless.hpp"

namespace {

namespace hl = platform::headless;
using menus_test::Tap;

constexpr int kUp = game::kKeyUp;
constexpr int kDown = game::kKeyDown;
constexpr int kEnter = game::kKeyEnter;
constexpr int kEscape = game::kKeyEscape;

struct SelectCase {
    const char* name;
    int reached;
    int entry;
    std::vector<int> missing;  // levels without a map file
    std::vector<int> keys;     // tapped one per frame from frame 1 on
    int chosen;
    int saved;  // levelreached in the settings file afterwards
};

void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << c.name;
}

// Up selects the next level (drawn higher), Down the previous one.
const SelectCase kSelectCases[] = {
    {"OneLevelReachedIgnoresTheArrows", 1, 1, {}, {kUp, kDown, kEnter}, 1, 1},
    {"EnteringAboveTheReachedLevelRaisesIt", 4, 5, {}, {kEnter}, 5, 5},
    {"UpFromTheHighestWrapsToOne", 6, 6, {}, {kUp, kEnter}, 1, 6},
    {"DownSelectsThePreviousLevel", 6, 6, {}, {kDown, kEnter}, 5, 6},
    {"TwoUpsAndADown", 6, 2, {}, {kUp, kUp, kDown, kEnter}, 3, 6},
    {"AllLevelsReachedWrapWithinSixteen", 17, 16, {}, {kUp, kEnter}, 1, 17},
    {"AMissingEntryMapSelectsTheNextLevel", 2, 3, {3}, {kEnter}, 4, 4},
    {"TheSkipDoesNotTestTheNextMap", 2, 3, {3, 4}, {kEnter}, 4, 4},
    {"AMissingMapIsSteppedOverAboveTheReachedLevel", 3, 2, {3}, {kUp, kEnter}, 4, 3},
    {"AMissingMapIsSteppedOverDownward", 6, 5, {4}, {kDown, kEnter}, 3, 6},
    // A step over a missing map that would leave levels 1 to 16 stays where the move started.
    {"SteppingOverLevelSixteenStaysPut", 17, 15, {16}, {kUp, kEnter}, 15, 17},
    {"SteppingBelowLevelOneStaysPut", 5, 2, {1}, {kDown, kEnter}, 2, 5},
    // Entered at 16 with no map: 17, the end sequence, and the whole game counts as reached.
    {"LevelSixteenWithoutAMapGivesTheEnd", 16, 16, {16}, {kEnter}, 17, 17},
    {"EscapeGoesBackToTheTitle", 6, 3, {}, {kUp, kEscape}, 0, 6},
};

class LevelSelect : public menus_test::MenuTest,
                    public ::testing::WithParamInterface<SelectCase> {};

TEST_P(LevelSelect, ChoosesAndSaves) {
    const SelectCase& c = GetParam();
    MakeMaps({});
    for (int m : c.missing)
        std::filesystem::remove("data/levels/" + std::to_string(m) + ".fmp");
    game::level_reached = c.reached;
    game::writeconfig();
    int tick = 1;
    for (int key : c.keys) {
        Script({{key, tick}});
        tick += 2;
    }
    EXPECT_EQ(game::selectlevel(c.entry), c.chosen);
    EXPECT_EQ(ConfigValue("levelreached"), std::to_string(c.saved));
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelSelect, ::testing::ValuesIn(kSelectCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LevelMap : public menus_test::MenuTest {};

TEST_F(LevelMap, AnUnmovedMapStartsItsLevelOnThe241stFrame) {
    MakeMaps({});
    game::level_reached = 5;
    EXPECT_EQ(game::selectlevel(3), 3);
    EXPECT_EQ(hl::FlipCount(), 241);
    // The level's own music started once, from its beginning.
    EXPECT_EQ(game::musicnumber, game::data_levels[3][game::kLevelMusic]);
}

TEST_F(LevelMap, OnceMovedItWaitsForAChoice) {
    MakeMaps({});
    game::level_reached = 5;
    Script({{kUp, 1}, {kEnter, 600}});
    EXPECT_EQ(game::selectlevel(3), 4);
    EXPECT_EQ(hl::FlipCount(), 600);
}

TEST_F(LevelMap, APressBeforeTheMapAppearedDoesNotMoveIt) {
    MakeMaps({});
    game::level_reached = 5;
    hl::PressKey(kUp);
    hl::ReleaseKey(kUp);
    Script({{kEnter, 1}});
    EXPECT_EQ(game::selectlevel(3), 3);
}

TEST_F(LevelMap, EscapeWinsOverAChoiceInTheSameFrame) {
    MakeMaps({});
    for (int key : {kEnter, kEscape}) {
        hl::PressKey(key);
        hl::ReleaseKey(key);
    }
    EXPECT_EQ(game::selectlevel(1), 0);
    EXPECT_EQ(hl::FlipCount(), 0);
}

TEST_F(LevelMap, ShowsTheLevelsReached) {
    MakeMaps({});
    game::level_reached = 6;
    Script({{kUp, 1}, {kEscape, 8}});
    EXPECT_EQ(game::selectlevel(5), 0);
    Screenshot("map");
}

}  // namespace
