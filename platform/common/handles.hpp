// A table of objects addressed by integer handles (0 = none), as the platform hands them out.
#pragma once

#include <climits>
#include <map>
#include <utility>

namespace platform {

// Owns objects of type T behind handles >= 1. A handle is never reused while the table lives;
// numbering starts again at 1 only after Clear().
template <class T>
class HandleTable {
  public:
    // Stores obj and returns its new handle (>= 1); 0 once the handle space is exhausted.
    int Add(T obj) {
        if (next_ == INT_MAX) return 0;
        int handle = next_++;
        objects_.emplace(handle, std::move(obj));
        return handle;
    }

    // The object behind a handle, or nullptr for 0 and unknown handles. The pointer stays valid
    // until that handle is removed or the table cleared.
    T* Get(int handle) {
        auto it = objects_.find(handle);
        return it == objects_.end() ? nullptr : &it->second;
    }

    // Drops the object behind a handle; unknown handles are ignored.
    void Remove(int handle) { objects_.erase(handle); }

    // Drops every object and restarts the numbering at 1.
    void Clear() {
        objects_.clear();
        next_ = 1;
    }

    // Number of live objects.
    int Size() const { return static_cast<int>(objects_.size()); }

    // Calls f(handle, object&) for every live object in handle order. f must not add or remove.
    template <class F>
    void ForEach(F f) {
        for (auto& [handle, obj] : objects_)
            f(handle, obj);
    }

  private:
    std::map<int, T> objects_;
    int next_ = 1;
};

}  // namespace platform
