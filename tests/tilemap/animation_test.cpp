// Block animation: the frame sequence of every type, delays, and the records that never step.
#include <gtest/gtest.h>

#include "tilemap/tilemap.hpp"

namespace {

// A map holding one animation record (s = 10) before the end marker.
std::unique_ptr<TileMap> OneAnimation(int type, int frames, int delay = 0) {
    auto map = std::make_unique<TileMap>();
    auto a = std::make_shared<ANISTR>();
    a->antype = type;
    a->andelay = delay;
    a->anstart = 10;
    a->anend = 10 + frames;
    a->ancur = 10;
    auto marker = std::make_shared<ANISTR>();
    marker->antype = 255;
    // Index 0 stays null, the record sits at index 1 and the end marker (antype 255) after it;
    // every test reads the record as anis[1].
    map->anis = {nullptr, a, marker};
    map->mapnumanims = 2;
    return map;
}

// The frame offsets shown after each of n steps.
std::vector<int> Steps(const std::unique_ptr<TileMap>& map, int n) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
        map->MapUpdateAnims();
        // Offsets are taken from anstart, which OneAnimation sets to 10.
        shown.push_back(map->anis[1]->ancur - 10);
    }
    return shown;
}

// type_after is the antype left once all the listed steps have run.
struct Case {
    int type, frames;
    std::vector<int> frames_from_init;  // ancur - s after init, then after each step
    int type_after;
};

TEST(TileMapAnimation, FrameSequencesOfEveryType) {
    // Type 1 loops forward and 2 backward; 3 plays once then rests at offset 0 as type 9; 4 holds
    // its last frame; 5 and 6 swing back and forth and swap type at each turn, e.g. 5 over 3
    // frames shows 0, 1, 2, then turns into 6 and shows 1, 0, then back to 5.
    const Case cases[] = {
        {1, 3, {0, 1, 2, 0, 1, 2}, 1},
        {2, 3, {2, 1, 0, 2, 1, 0}, 2},
        {3, 3, {0, 1, 2, 0, 0, 0}, 9},
        {4, 3, {0, 1, 2, 2, 2, 2}, 4},
        {5, 3, {0, 1, 2, 1, 0, 1, 2, 1}, 6},
        {6, 3, {2, 1, 0, 1, 2, 1, 0}, 6},
        {5, 2, {0, 1, 0, 1, 0}, 6},
        {6, 2, {1, 0, 1, 0, 1}, 5},
        {5, 1, {0, 0, 0, 0}, 6},
        {6, 1, {0, 0, 0, 0}, 5},
        {7, 3, {2, 1, 0, 1}, 5},  // init turns 7 into 6
        {8, 3, {0, 1, 2, 1}, 6},  // and 8 into 5
        {9, 3, {0, 1, 2, 0}, 9},  // and 9 into 3
        {12, 3, {0, 0, 0}, 12},
        {0, 3, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.frames << " frames");
        auto map = OneAnimation(c.type, c.frames);
        // ancur is set to 99 first, so the first value checked shows that MapInitAnims itself
        // places ancur.
        map->anis[1]->ancur = 99;
        map->MapInitAnims();
        std::vector<int> shown = {map->anis[1]->ancur - 10};
        // One step fewer than the listed frames, since the first entry is read right after init.
        const auto rest = Steps(map, static_cast<int>(c.frames_from_init.size()) - 1);
        shown.insert(shown.end(), rest.begin(), rest.end());
        EXPECT_EQ(shown, c.frames_from_init);
        EXPECT_EQ(map->anis[1]->antype, c.type_after);
    }
}

TEST(TileMapAnimation, Type8WithoutInitTurnsInto5And6) {
    auto map = OneAnimation(8, 3);
    // Without init, type 8 steps forward from offset 0 and turns into 5 at the last frame, then
    // into 6 at the first.
    EXPECT_EQ(Steps(map, 3), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(map->anis[1]->antype, 5);
    EXPECT_EQ(Steps(map, 2), (std::vector<int>{2, 1}));
    EXPECT_EQ(map->anis[1]->antype, 6);
    EXPECT_EQ(Steps(map, 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(map->anis[1]->antype, 5);
}

TEST(TileMapAnimation, Type7WithoutInitTurnsInto6) {
    auto map = OneAnimation(7, 3);
    // Offset 2 is the last of three frames (anend 13), where a backward swing starts.
    map->anis[1]->ancur = 12;
    EXPECT_EQ(Steps(map, 3), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(map->anis[1]->antype, 6);
}

TEST(TileMapAnimation, InitAgainReplaysAFinishedPlayOnce) {
    auto map = OneAnimation(3, 2);
    map->MapInitAnims();
    // Two steps finish a two-frame play-once, leaving type 9; the second init brings type 3 back.
    Steps(map, 2);
    EXPECT_EQ(map->anis[1]->antype, 9);
    map->MapInitAnims();
    EXPECT_EQ(map->anis[1]->antype, 3);
    EXPECT_EQ(Steps(map, 1), (std::vector<int>{1}));
}

TEST(TileMapAnimation, DelaysAndCountdown) {
    auto map = OneAnimation(1, 5, 2);
    map->anis[1]->ancount = 50;  // the stored countdown is not used after init
    map->MapInitAnims();
    EXPECT_EQ(map->anis[1]->ancount, 2);
    // Steps on ticks 3, 6, 9.
    EXPECT_EQ(Steps(map, 9), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
}

TEST(TileMapAnimation, EmptySequenceCountsButNeverSteps) {
    // anstart equals anend: a sequence with no frames.
    auto map = OneAnimation(1, 0, 1);
    map->MapInitAnims();
    EXPECT_EQ(Steps(map, 4), (std::vector<int>{0, 0, 0, 0}));
    // The countdown still runs with delay 1, so it reads 1 after an even number of ticks and 0
    // after an odd one.
    EXPECT_EQ(map->anis[1]->ancount, 1);
    map->MapUpdateAnims();
    EXPECT_EQ(map->anis[1]->ancount, 0);
}

TEST(TileMapAnimation, TypeZeroKeepsItsCount) {
    auto map = OneAnimation(0, 3, 4);
    // Type 0 leaves ancount untouched, whatever its delay.
    map->anis[1]->ancount = 3;
    Steps(map, 5);
    EXPECT_EQ(map->anis[1]->ancount, 3);
}

TEST(TileMapAnimation, WalkEndsAtTheMarkerAndNeedsRecords) {
    TileMap none;
    // A default TileMap has no records, and both walks return 0.
    EXPECT_EQ(none.MapInitAnims(), 0);
    EXPECT_EQ(none.MapUpdateAnims(), 0);
    // A record after the marker is not stepped.
    auto map = OneAnimation(1, 3);
    auto after = std::make_shared<ANISTR>();
    after->antype = 1;
    after->anend = 3;
    map->anis.push_back(after);
    map->MapInitAnims();
    Steps(map, 2);
    // The record after the marker keeps ancur 0 through init and steps.
    EXPECT_EQ(after->ancur, 0);
}

}  // namespace
