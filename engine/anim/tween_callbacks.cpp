// Setting and firing a tween's callbacks; each set callback lives in a block of the callback pool.
#include <utility>

#include "engine/anim/tween_engine.h"

namespace engine {

void TweenEngine::SetCallback(std::uint32_t i, Slot slot, TweenCallback callback) {
    Hot& n = N(i);
    const auto bit = static_cast<std::uint8_t>(1u << slot);
    if (W(i).runningMask & bit) {
        // The running callback cannot be destroyed under itself: the new one waits for it.
        for (PendingCallback& p : pending_)
            if (p.index == i && p.slot == slot) {
                p.callback = std::move(callback);
                return;
            }
        pending_.push_back({i, n.generation, slot, std::move(callback)});
        return;
    }
    std::uint32_t& block = W(i).callbacks[slot];
    if (!callback) {
        n.callbackMask &= static_cast<std::uint8_t>(~bit);
        if (block != kNone) {
            CallbackAt(block).~TweenCallback();
            callbacks_.Give(std::exchange(block, kNone));
        }
        return;
    }
    n.callbackMask |= bit;
    if (block != kNone) {
        CallbackAt(block) = std::move(callback);
        return;
    }
    bool grew = false;
    block = callbacks_.Take(grew);
    if (grew) WarnGrowth("callbacks", callbacks_.Capacity());
    ::new (callbacks_.Get(block)) TweenCallback(std::move(callback));
}

void TweenEngine::TakePending(std::uint32_t i, Slot slot) {
    for (std::size_t k = 0; k < pending_.size(); ++k) {
        if (pending_[k].index != i || pending_[k].slot != slot) continue;
        TweenCallback callback = std::move(pending_[k].callback);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(k));
        SetCallback(i, slot, std::move(callback));
        return;
    }
}

bool TweenEngine::Fire(std::uint32_t i, Slot slot) {
    Hot& n = N(i);
    const auto bit = static_cast<std::uint8_t>(1u << slot);
    if (!(n.callbackMask & bit)) return true;
    const std::uint32_t generation = n.generation;
    // The callback runs where it lives (blocks never move), so that it may seek its own tween and
    // fire again inside; captures of a killed tween live until the outermost scope ends.
    const bool nested = W(i).runningMask & bit;
    W(i).runningMask |= bit;
    CallbackAt(W(i).callbacks[slot])();
    if (!Alive(i, generation)) return false;
    if (!nested) {
        W(i).runningMask &= static_cast<std::uint8_t>(~bit);
        if (!pending_.empty()) TakePending(i, slot);
    }
    return !Superseded();
}

}  // namespace engine
