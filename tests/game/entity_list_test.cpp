// The generic entity list: order, appends and removals during a walk, release of objects.
#include "game/entities/entity_list.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Thing {
    explicit Thing(int id) : id(id) {}
    int id;
};
using List = game::EntityList<Thing>;

std::vector<int> Ids(const List& list) {
    std::vector<int> ids;
    for (const auto& t : list.Items())
        ids.push_back(t->id);
    return ids;
}

List MakeList(int n) {
    List list;
    for (int i = 1; i <= n; ++i)
        list.Make(i);
    return list;
}

TEST(EntityList, WalkVisitsInInsertionOrderIncludingObjectsAppendedDuringTheWalk) {
    List list = MakeList(3);
    std::vector<int> seen;
    list.Walk([&](const List::Ptr& t) {
        seen.push_back(t->id);
        if (t->id < 3) list.Make(t->id + 10);  // 11 and 12 join the walk at the end
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 11, 12}));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3, 11, 12}));
}

TEST(EntityList, RemovalsDuringAWalk) {
    struct Case {
        const char* what;
        int visitor;  // the object whose visit removes
        int removed;  // the object it removes
        std::vector<int> seen, left;
    };
    const Case cases[] = {
        {"itself", 2, 2, {1, 2, 3, 4}, {1, 3, 4}},
        {"one ahead, never visited", 2, 3, {1, 2, 4}, {1, 2, 4}},
        {"one behind", 3, 1, {1, 2, 3, 4}, {2, 3, 4}},
        {"the last", 1, 4, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        List list = MakeList(4);
        const auto items = list.Items();
        std::vector<int> seen;
        list.Walk([&](const List::Ptr& t) {
            seen.push_back(t->id);
            if (t->id == c.visitor) list.Remove(items[static_cast<size_t>(c.removed - 1)]);
        });
        EXPECT_EQ(seen, c.seen) << c.what;
        EXPECT_EQ(Ids(list), c.left) << c.what;
        EXPECT_EQ(list.Count(), c.left.size()) << c.what;
    }
}

TEST(EntityList, ClearDuringAWalkEndsItAndNestedWalksSeeTheSameList) {
    List list = MakeList(3);
    std::vector<int> outer, inner;
    list.Walk([&](const List::Ptr& t) {
        outer.push_back(t->id);
        list.Walk([&](const List::Ptr& u) { inner.push_back(u->id); });
        if (t->id == 2) list.Clear();
    });
    EXPECT_EQ(outer, (std::vector<int>{1, 2}));
    EXPECT_EQ(inner, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_TRUE(list.Empty());
    list.Make(7);
    EXPECT_EQ(Ids(list), (std::vector<int>{7}));
}

TEST(EntityList, WalkStopsWhenTheVisitorReturnsFalse) {
    List list = MakeList(4);
    std::vector<int> seen;
    list.Walk([&](const List::Ptr& t) {
        seen.push_back(t->id);
        return t->id != 2;
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(EntityList, AnObjectIsReleasedWhenTheLastReferenceGoes) {
    List list;
    std::weak_ptr<Thing> kept, dropped;
    {
        auto a = list.Make(1);
        auto b = list.Make(2);
        kept = a;
        dropped = b;
        std::vector<int> after_removal;
        list.Walk([&](const List::Ptr& t) {
            list.Remove(t);
            after_removal.push_back(t->id);  // still alive while its visit runs
        });
        EXPECT_EQ(after_removal, (std::vector<int>{1, 2}));
        EXPECT_TRUE(list.Empty());
        EXPECT_FALSE(list.Contains(a.get()));
        b.reset();
        EXPECT_TRUE(dropped.expired());
        EXPECT_FALSE(kept.expired());  // `a` still refers to it
    }
    EXPECT_TRUE(kept.expired());
}

// Picked objects: odd ids. Every walk of the picked objects, also one nested in a walk that
// removes, appends or clears, visits what a walk of the whole list that skips the rest visits.
// An object whose id becomes even no longer counts as picked.
TEST(EntityList, WalkPickedVisitsWhatAWalkThatSkipsTheOthersVisits) {
    const List::Rule odd = [](const Thing& t) { return t.id % 2 != 0; };
    List list(odd);
    const auto picked = [&] {
        std::vector<int> ids;
        list.WalkPicked([&](const List::Ptr& t) { ids.push_back(t->id); });
        return ids;
    };
    const auto filtered = [&] {
        std::vector<int> ids;
        list.Walk([&](const List::Ptr& t) {
            if (odd(*t)) ids.push_back(t->id);
        });
        return ids;
    };
    std::mt19937 random(5);
    const auto below = [&](size_t n) { return static_cast<size_t>(random() % n); };
    int next_id = 1;
    int compared = 0;
    for (int step = 0; step < 3000; ++step) {
        const auto items = list.Items();
        const size_t op = below(7);
        if (op <= 1 || items.empty()) {
            list.Make(next_id++);
        } else if (op == 2) {
            list.Remove(items[below(items.size())]);
        } else if (op == 3) {
            items[below(items.size())]->id = 2 * next_id++;  // no longer picked, if it was
        } else {
            // A walk (whole or picked) that removes, appends or clears on its way, comparing
            // the two kinds of walk at every visit.
            const size_t what = below(4);
            const auto visit = [&](const List::Ptr& t) {
                EXPECT_EQ(picked(), filtered()) << "step " << step;
                ++compared;
                const auto now = list.Items();
                if (what == 0) list.Remove(now[below(now.size())]);
                if (what == 1 && list.Count() < 40) list.Make(next_id++);
                if (what == 2 && below(8) == 0) list.Clear();
                if (what == 3) list.Remove(t);
            };
            if (op == 4)
                list.WalkPicked(visit);
            else
                list.Walk(visit);
        }
        ASSERT_EQ(picked(), filtered()) << "step " << step;
        if (list.Count() > 40) list.Clear();
    }
    EXPECT_GT(compared, 10000);
}

// Every append, removal and clear changes the change count; walks and failed removals do not.
TEST(EntityList, TheChangeCountMovesWithEveryChange) {
    List list = MakeList(2);
    const Thing* absent = nullptr;
    struct Step {
        const char* name;
        std::function<void()> act;
        bool changes;
    };
    const Step steps[] = {
        {"walk", [&] { list.Walk([](const List::Ptr&) {}); }, false},
        {"append", [&] { list.Make(3); }, true},
        {"remove", [&] { list.Remove(list.Items().front()); }, true},
        {"remove an absent object", [&] { list.Remove(absent); }, false},
        {"clear during a walk", [&] { list.Walk([&](const List::Ptr&) { list.Clear(); }); }, true},
        {"append after", [&] { list.Make(4); }, true},
        {"clear", [&] { list.Clear(); }, true},
    };
    for (const Step& s : steps) {
        const std::size_t before = list.Changes();
        s.act();
        EXPECT_EQ(list.Changes() != before, s.changes) << s.name;
    }
}

TEST(EntityList, WithoutARuleNothingIsPicked) {
    List list = MakeList(3);
    int visits = 0;
    list.WalkPicked([&](const List::Ptr&) { ++visits; });
    EXPECT_EQ(visits, 0);
}

}  // namespace
