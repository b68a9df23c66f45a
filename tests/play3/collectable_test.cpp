// Letters, items and weapon pickups, and the extra-life effect.
#include "game/entities/collectable.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/core/state.hpp"
#include "game/entities/misc.hpp"
#include "game/sound/sound.hpp"
#include "play3_support.hpp"

namespace {

using game::typ_collectable;
using game::typ_misc;
using play3_test::ObjectsTest;

// Each test starts with the pickup sound loaded and one kiwi at (100, 100), the same spot where
// Take makes every collectable, so the kiwi's touch always reaches it.
class Collectables : public ObjectsTest {
  protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        game::snd_collect = play3_test::LoadContentSound("collect");
        // Every sound check counts cues and stops by this handle, so a handle of 0 would leave
        // them meaningless.
        ASSERT_NE(game::snd_collect, 0);
        kiwi_ = play3_test::PlaceKiwi(100, 100);
    }

    // Makes a collectable of kind typ and has the kiwi touch it; true when it was taken.
    bool Take(int typ) {
        auto c = typ_collectable::make(typ, 100, 100);
        c->get(*kiwi_);
        // Whether the kiwi took it is judged only by whether the collectable left the list, not by
        // anything get returns.
        return !typ_collectable::list.Contains(c.get());
    }

    std::shared_ptr<game::typ_actor> kiwi_;
};

TEST_F(Collectables, LettersFillTheirSlotsFirstFreeFirst) {
    struct Case {
        std::vector<int> letters;
        std::array<int, 8> slots;
        int left;  // letters that stayed in the level
    };
    // Each letter has its own slots, filled first free first: letter 0 fills 0, 4 and 7, so a
    // fourth 0 stays; letter 1 fills 1 and 6, so a third stays; 2 has only slot 2; 3 has slot 3;
    // and 4 has slot 5. The eight-letter row fills all eight.
    const Case cases[] = {
        {{0}, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
        {{0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 1}, 0},
        {{0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 1}, 1},
        {{1, 1, 1}, {0, 1, 0, 0, 0, 0, 1, 0}, 1},
        {{2, 2}, {0, 0, 1, 0, 0, 0, 0, 0}, 1},
        {{3, 4}, {0, 0, 0, 1, 0, 1, 0, 0}, 0},
        {{4, 1, 0, 3, 2, 0, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        // Slots and the list are cleared for each case, so no case inherits letters from the one
        // before.
        game::currentumbrulmu = {};
        typ_collectable::list.Clear();
        for (int letter : c.letters)
            Take(letter);
        EXPECT_EQ(game::currentumbrulmu, c.slots) << "case of " << c.letters.size() << " letters";
        EXPECT_EQ(static_cast<int>(typ_collectable::list.Count()), c.left);
        EXPECT_EQ(game::currentscore, 0) << "letters do not count toward the 50";
    }
}

TEST_F(Collectables, ALetterWithItsSlotsFullStaysSilently) {
    // Both of letter 1's slots, 1 and 6, are already full.
    game::currentumbrulmu = {0, 1, 0, 0, 0, 0, 1, 0};
    platform::headless::ClearAudioLog();
    auto letter = typ_collectable::make(1, 100, 100);
    // Repeated touches change nothing while the slots stay full.
    for (int touch = 0; touch < 3; ++touch)
        letter->get(*kiwi_);
    EXPECT_TRUE(typ_collectable::list.Contains(letter.get()));
    EXPECT_EQ(play3_test::Cues(game::snd_collect), 0);
    // Once the word is completed and the slots cleared, it can be taken.
    game::currentumbrulmu = {};
    letter->get(*kiwi_);
    EXPECT_FALSE(typ_collectable::list.Contains(letter.get()));
    EXPECT_EQ(game::currentumbrulmu[1], 1);
}

TEST_F(Collectables, ItemsCountAndWeaponPickupsArm) {
    struct Case {
        int typ;
        int weapon;  // the kiwi's weapon afterwards (it starts with 4)
    };
    // Kinds 13 and 19 arm weapons 1 and 7. The 16 row expects the starting weapon, 4, so it cannot
    // show whether 16 arms anything.
    const Case cases[] = {
        {5, 4},  {12, 4}, {13, 1},
        {16, 4}, {19, 7}, {20, 4},  // beyond the strip: an item, it arms with nothing
        {-1, 4},                    // not a letter: an item
    };
    int score = 0;
    // Every take adds exactly one point, weapon pickups included.
    for (const Case& c : cases) {
        kiwi_->weapon = 4;
        EXPECT_TRUE(Take(c.typ)) << c.typ;
        EXPECT_EQ(kiwi_->weapon, c.weapon) << c.typ;
        EXPECT_EQ(game::currentscore, ++score) << c.typ;
    }
}

TEST_F(Collectables, TakingAPickupRestartsThePickupSound) {
    platform::headless::ClearAudioLog();
    Take(5);
    Take(6);
    EXPECT_EQ(play3_test::Cues(game::snd_collect), 2);
    // One stop for two takes: the second take stops the sound still playing from the first before
    // cueing it again.
    EXPECT_EQ(play3_test::Stops(game::snd_collect), 1);
}

TEST_F(Collectables, SeveralTakenInOneFrameAreAllRemoved) {
    auto a = typ_collectable::make(5, 100, 100);
    auto b = typ_collectable::make(13, 100, 100);
    // The gets run inside the list's own Walk, so each removal happens while the list is being
    // walked; both must still go.
    typ_collectable::list.Walk([&](const std::shared_ptr<typ_collectable>& c) { c->get(*kiwi_); });
    EXPECT_TRUE(typ_collectable::list.Empty());
    EXPECT_EQ(game::currentscore, 2);
    // The kiwi ends with weapon 1, from kind 13.
    EXPECT_EQ(kiwi_->weapon, 1);
}

using ExtraLife = ObjectsTest;

TEST_F(ExtraLife, TheEffectAppearsAtEveryKiwiDyingOnesIncluded) {
    // The enemy of type 3 stays in the list to show the effect skips non-kiwis.
    auto enemy = game::typ_actor::list.Make();
    enemy->typ = 3;
    play3_test::PlaceKiwi(100.7f, 200.2f, 0);
    auto dying = play3_test::PlaceKiwi(-40.5f, 300, 1);
    dying->health = 0;
    game::xtralife();
    auto misc = typ_misc::list.Items();
    // 18 is two kiwis times one text plus eight sparks; the enemy adds none.
    ASSERT_EQ(misc.size(), 18u);
    // Positions are cut toward zero: 100.7 gives 100, 200.2 gives 200 and -40.5 gives -40.
    const struct { float x, y; } at[2] = {{100, 200}, {-40, 300}};
    for (int k = 0; k < 2; ++k) {
        // Each kiwi's objects come as a block of nine, text first and then sparks 0 to 7, so kiwi
        // k's text sits at index 9k.
        const auto& text = misc[static_cast<size_t>(9 * k)];
        EXPECT_EQ(text->typ, game::kMiscOneUpText);
        EXPECT_EQ(text->x, at[k].x);
        EXPECT_EQ(text->y, at[k].y);
        for (int s = 0; s < 8; ++s) {
            const auto& spark = misc[static_cast<size_t>(9 * k + 1 + s)];
            EXPECT_EQ(spark->typ, game::kMiscOneUpSpark);
            EXPECT_EQ(spark->subtyp, s);
            EXPECT_EQ(spark->x, at[k].x);
            EXPECT_EQ(spark->y, at[k].y);
        }
    }
}

}  // namespace
