// The generic entity list: order, appends and removals during a walk, release of objects.
#include "game/entities/entity_list.hpp"

#include <gtest/gtest.h>

#include <memory>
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

}  // namespace
