#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace SoundSystem {

/// A pool of components: made on demand, handed out and taken back, at most `maxSize` kept.
/// Taking back an item that is already in the pool is an error and changes nothing.
template <class T>
class SoundPool {
public:
    SoundPool(std::function<T*()> create, std::function<void(T*)> onGet, std::function<void(T*)> onRelease,
              int defaultCapacity, int maxSize)
        : create_(std::move(create)),
          onGet_(std::move(onGet)),
          onRelease_(std::move(onRelease)),
          maxSize_(maxSize) {
        inactive_.reserve(static_cast<std::size_t>(defaultCapacity));
    }

    T* Get() {
        T* item = nullptr;
        while (!item && !inactive_.empty()) {
            item = inactive_.back().Get();  // items destroyed with their scene are skipped
            inactive_.pop_back();
        }
        if (!item) {
            item = create_();
            ++countAll_;
        }
        if (onGet_) onGet_(item);
        return item;
    }

    void Release(T* item) {
        if (!item) return;
        if (std::find(inactive_.begin(), inactive_.end(), engine::Ref<T>(item)) != inactive_.end()) {
            engine::Log::Error("Trying to release an object that has already been released to the pool.");
            return;
        }
        if (onRelease_) onRelease_(item);
        if (static_cast<int>(inactive_.size()) < maxSize_) {
            inactive_.emplace_back(item);
        } else {
            engine::Destroy(item->GetGameObject());
            --countAll_;
        }
    }

    /// Items made and not destroyed by the pool.
    int CountAll() const { return countAll_; }
    int CountInactive() const { return static_cast<int>(inactive_.size()); }

private:
    std::function<T*()> create_;
    std::function<void(T*)> onGet_;
    std::function<void(T*)> onRelease_;
    int maxSize_;
    int countAll_ = 0;
    std::vector<engine::Ref<T>> inactive_;
};

}  // namespace SoundSystem
