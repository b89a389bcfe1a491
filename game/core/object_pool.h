#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace ZorvatGameplay {

/// A pool of components on objects of their own: made on demand, handed out and taken back, at
/// most `maxSize` idle ones kept. Taking back an item that is already idle in the pool is logged
/// as an error and changes nothing. Idle items are held weakly, so one destroyed with its scene
/// is passed over.
template <class T>
class ObjectPool {
public:
    using Create = std::function<T*()>;
    using Action = std::function<void(T*)>;

    ObjectPool(Create create, Action onGet, Action onRelease, Action onDestroy, int defaultCapacity = 10,
               int maxSize = 10000)
        : create_(std::move(create)),
          onGet_(std::move(onGet)),
          onRelease_(std::move(onRelease)),
          onDestroy_(std::move(onDestroy)),
          maxSize_(maxSize) {
        inactive_.reserve(static_cast<std::size_t>(std::max(defaultCapacity, 0)));
    }

    /// An idle item, or a new one when none is idle; `onGet` runs on it.
    T* Get() {
        T* item = nullptr;
        while (!item && !inactive_.empty()) {
            item = inactive_.back().Get();
            inactive_.pop_back();
        }
        if (!item) {
            item = create_ ? create_() : nullptr;
            if (!item) return nullptr;
            ++countAll_;
            // Room for every item made to come back idle, kept as they are made, so that taking
            // them back (a revive's rebuild, in a run) never grows the list.
            const auto room = static_cast<std::size_t>(std::min(countAll_, maxSize_));
            if (inactive_.capacity() < room) inactive_.reserve(std::max(room, 2 * inactive_.capacity()));
        }
        if (onGet_) onGet_(item);
        return item;
    }

    /// Takes an item back (`onRelease` runs on it); beyond `maxSize` idle items it is destroyed.
    void Release(T* item) {
        if (!item) return;
        if (std::find(inactive_.begin(), inactive_.end(), engine::Ref<T>(item)) != inactive_.end()) {
            engine::Log::Error("Trying to release an object that has already been released to the pool.");
            return;
        }
        if (onRelease_) onRelease_(item);
        if (static_cast<int>(inactive_.size()) < maxSize_) {
            inactive_.emplace_back(item);
            return;
        }
        if (onDestroy_) onDestroy_(item);
        engine::Destroy(item->GetGameObject());
        --countAll_;
    }

    /// Whether `item` is idle in the pool.
    bool Contains(const T* item) const {
        return std::any_of(inactive_.begin(), inactive_.end(),
                           [item](const engine::Ref<T>& idle) { return idle.Get() == item; });
    }
    /// Items made and not destroyed by the pool.
    int CountAll() const { return countAll_; }
    int CountInactive() const { return static_cast<int>(inactive_.size()); }
    int CountActive() const { return countAll_ - CountInactive(); }

private:
    Create create_;
    Action onGet_, onRelease_, onDestroy_;
    int maxSize_;
    int countAll_ = 0;
    std::vector<engine::Ref<T>> inactive_;
};

}  // namespace ZorvatGameplay
