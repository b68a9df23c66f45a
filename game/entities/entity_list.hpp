// EntityList<T>: the ordered list of live objects that every entity type of the game keeps.
//
// Objects are shared by reference (std::shared_ptr) and released when the last reference goes.
// Append adds at the end. A walk visits the objects in insertion order, including objects appended
// while the walk runs; an object may remove itself or any other object during a walk, and an object
// removed before the walk reaches it is not visited. Walks may nest.
//
// A list may be given a rule that picks some of its objects (the kiwis among the actors): the
// picked objects are kept in a side list too, so that WalkPicked visits them without passing the
// others. The rule is asked when an object is appended and again when a walk reaches it; an
// object that comes to meet the rule only after its append is not picked.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

template <typename T>
class EntityList {
  public:
    using Ptr = std::shared_ptr<T>;
    using Rule = bool (*)(const T&);

    // A list without a rule (WalkPicked visits nothing), or with the rule that picks objects.
    EntityList() = default;
    explicit EntityList(Rule picks) : picks_(picks) {}

    // Appends an object at the end of the list and returns it; a null pointer is not added.
    Ptr Append(Ptr object) {
        if (!object) return object;
        const bool picked = picks_ && picks_(*object);
        entries_.push_back(Entry{object, true, picked});
        if (picked) picked_.push_back(Entry{object, true, true});
        ++live_;
        ++changes_;
        return object;
    }

    // Makes a new T from the arguments, appends it and returns it.
    template <typename... Args>
    Ptr Make(Args&&... args) {
        return Append(std::make_shared<T>(std::forward<Args>(args)...));
    }

    // Takes the object out of the list; does nothing when it is not in the list.
    void Remove(const T* object) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.alive && e.object.get() == object) {
                Kill(i);
                return;
            }
        }
    }
    void Remove(const Ptr& object) { Remove(object.get()); }

    // Takes every object out of the list (also safe during a walk: nothing further is visited).
    void Clear() {
        if (walking_ == 0) {
            entries_.clear();
            picked_.clear();
        } else {
            for (std::vector<Entry>* entries : {&entries_, &picked_}) {
                for (Entry& e : *entries) {
                    e.alive = false;
                    e.object.reset();
                }
            }
            dirty_ = true;
        }
        live_ = 0;
        ++changes_;
    }

    // True when the object is in the list.
    bool Contains(const T* object) const {
        for (const Entry& e : entries_)
            if (e.alive && e.object.get() == object) return true;
        return false;
    }

    // Number of objects in the list.
    std::size_t Count() const { return live_; }
    // A number that changes whenever an object is appended or taken out, or the list cleared:
    // what is built from the list (an index) is stale once it differs.
    std::size_t Changes() const { return changes_; }
    bool Empty() const { return live_ == 0; }

    // Calls fn(const Ptr&) for every object in insertion order, with the semantics described at
    // the top. When fn returns bool, returning false ends the walk early.
    template <typename Fn>
    void Walk(Fn&& fn) {
        WalkEntries(entries_, false, fn);
    }

    // As Walk, visiting only the picked objects that still meet the rule: the same objects, in
    // the same order, as a Walk that skips the others, without passing them.
    template <typename Fn>
    void WalkPicked(Fn&& fn) {
        WalkEntries(picked_, true, fn);
    }

    // The objects in list order, copied (for reading without a walk).
    std::vector<Ptr> Items() const {
        std::vector<Ptr> out;
        out.reserve(live_);
        for (const Entry& e : entries_)
            if (e.alive) out.push_back(e.object);
        return out;
    }

  private:
    struct Entry {
        Ptr object;
        bool alive;
        bool picked;
    };

    template <typename Fn>
    void WalkEntries(std::vector<Entry>& entries, bool recheck, Fn& fn) {
        ++walking_;
        struct Done {
            EntityList* list;
            ~Done() { list->EndWalk(); }
        } done{this};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].alive) continue;
            Ptr object = entries[i].object;  // keeps the object alive while fn runs
            if (recheck && !picks_(*object)) continue;
            if constexpr (std::is_same_v<std::invoke_result_t<Fn&, const Ptr&>, bool>) {
                if (!fn(object)) break;
            } else {
                fn(object);
            }
        }
    }

    // Takes entry i of `entries` out: erased at once, or marked and erased when the walks end.
    void Drop(std::vector<Entry>& entries, std::size_t i) {
        if (walking_ == 0) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            entries[i].alive = false;
            entries[i].object.reset();  // released now unless the walk is visiting it
            dirty_ = true;
        }
    }

    void Kill(std::size_t i) {
        --live_;
        ++changes_;
        if (entries_[i].picked) {
            const T* object = entries_[i].object.get();
            for (std::size_t k = 0; k < picked_.size(); ++k) {
                if (picked_[k].alive && picked_[k].object.get() == object) {
                    Drop(picked_, k);
                    break;
                }
            }
        }
        Drop(entries_, i);
    }

    void EndWalk() {
        if (--walking_ > 0 || !dirty_) return;
        for (std::vector<Entry>* entries : {&entries_, &picked_})
            std::erase_if(*entries, [](const Entry& e) { return !e.alive; });
        dirty_ = false;
    }

    Rule picks_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<Entry> picked_;  // the picked entries, in list order
    std::size_t live_ = 0;
    std::size_t changes_ = 0;
    int walking_ = 0;
    bool dirty_ = false;
};

}  // namespace game
