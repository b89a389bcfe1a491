#pragma once

#include <functional>
#include <utility>

#include "game/core/object_pool.h"

namespace SoundSystem {

/// A pool of components: made on demand, handed out and taken back, at most `maxSize` kept.
/// Taking back an item that is already in the pool is an error and changes nothing.
template <class T>
class SoundPool : public ZorvatGameplay::ObjectPool<T> {
public:
    SoundPool(std::function<T*()> create, std::function<void(T*)> onGet, std::function<void(T*)> onRelease,
              int defaultCapacity, int maxSize)
        : ZorvatGameplay::ObjectPool<T>(std::move(create), std::move(onGet), std::move(onRelease), nullptr,
                                        defaultCapacity, maxSize) {}
};

}  // namespace SoundSystem
