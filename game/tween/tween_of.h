#pragma once

#include <cmath>

#include "engine/core/object.h"
#include "game/tween/tween_base.h"
#include "game/tween/tween_helper.h"

namespace TweenSystem {

/// A tween component of one value type: reads its target's current value, writes every step.
template <class V>
class TweenOf : public TweenBase {
public:
    V FromValue{};
    V ToValue{};

    void TweenForward() override { Build(true); }
    void TweenReverse() override { Build(false); }
    void ResetToFromValue() override { Write(FromValue); }
    void ResetToToValue() override { Write(ToValue); }

protected:
    virtual V Read() = 0;
    virtual void Write(V value) = 0;
    /// A reverse that moves by the span from where it stands instead of going back to FromValue.
    virtual bool Incremental() const { return false; }
    /// Brings an incremental reverse's start into range (rotations into 0..360).
    virtual V IncrementalStart(V value) const { return value; }

    V _startValue{};

private:
    void Build(bool forward) {
        V start = ResetWhenPlay ? (forward ? FromValue : ToValue) : Read();
        const bool incremental = !forward && Incremental();
        if (incremental) start = IncrementalStart(start);
        const V end = incremental ? start + (ToValue - FromValue) : forward ? ToValue : FromValue;
        DiscardMainTween();
        _startValue = start;
        engine::Ref<TweenOf> self(this);
        Finish(TweenHelper::AddTweener(start, end, Duration,
                                       [self](V v) {
                                           if (TweenOf* t = self.Get()) t->Write(v);
                                       }),
               forward, incremental);
    }
};

/// A transform tween whose reverse can add the span instead of going back.
template <class V>
class TweenIncrementalOf : public TweenOf<V> {
public:
    bool ReverseIncremental = false;
    /// As the editor does: an incremental reverse plays once, so both styles become Once and both
    /// loop counts 0.
    void SetReverseIncremental(bool incremental) {
        ReverseIncremental = incremental;
        if (!incremental) return;
        this->StyleForward = this->StyleReverse = StyleLoop::Once;
        this->LoopCountForward = this->LoopCountReverse = 0;
    }

protected:
    bool Incremental() const override { return ReverseIncremental; }
};

}  // namespace TweenSystem
