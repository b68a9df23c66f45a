// EntityList<T>: the ordered list of live objects that every entity type of the game keeps.
//
// Objects are shared by reference (std::shared_ptr) and released when the last reference goes.
// Append adds at the end. A walk visits the objects in insertion order, including objects appended
// while the walk runs; an object may remove itself or any other object during a walk, and an object
// removed before the walk reaches it is not visited. Walks may nest.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

template <typename T>
class EntityList {
  public:
    using Ptr = std::shared_ptr<T>;

    // Appends an object at the end of the list and returns it; a null pointer is not added.
    Ptr Append(Ptr object) {
        if (!object) return object;
        entries_.push_back(Entry{object, true});
        ++live_;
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
        } else {
            for (Entry& e : entries_) {
                e.alive = false;
                e.object.reset();
            }
            dirty_ = true;
        }
        live_ = 0;
    }

    // True when the object is in the list.
    bool Contains(const T* object) const {
        for (const Entry& e : entries_)
            if (e.alive && e.object.get() == object) return true;
        return false;
    }

    // Number of objects in the list.
    std::size_t Count() const { return live_; }
    bool Empty() const { return live_ == 0; }

    // Calls fn(const Ptr&) for every object in insertion order, with the semantics described at
    // the top. When fn returns bool, returning false ends the walk early.
    template <typename Fn>
    void Walk(Fn&& fn) {
        ++walking_;
        struct Done {
            EntityList* list;
            ~Done() { list->EndWalk(); }
        } done{this};
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].alive) continue;
            Ptr object = entries_[i].object;  // keeps the object alive while fn runs
            if constexpr (std::is_same_v<std::invoke_result_t<Fn&, const Ptr&>, bool>) {
                if (!fn(object)) break;
            } else {
                fn(object);
            }
        }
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
    };

    void Kill(std::size_t i) {
        --live_;
        if (walking_ == 0) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            entries_[i].alive = false;
            entries_[i].object.reset();  // released now unless the walk is visiting it
            dirty_ = true;
        }
    }

    void EndWalk() {
        if (--walking_ > 0 || !dirty_) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    std::size_t live_ = 0;
    int walking_ = 0;
    bool dirty_ = false;
};

}  // namespace game
