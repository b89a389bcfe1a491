#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/anim/animation_curve.h"
#include "engine/anim/ease.h"
#include "engine/anim/inline_function.h"

namespace engine {

/// How a tween with several loop steps repeats.
enum class LoopType : std::uint8_t {
    /// Every step runs from start to end.
    Restart,
    /// Every second step runs from end to start.
    Yoyo,
    /// Every step continues from where the previous one ended.
    Incremental,
};

/// The values a tween moves, whatever their type.
struct TweenValue {
    float f[4] = {0, 0, 0, 0};
    int i = 0;
};
/// Reads a tween's start value from its target. Captures of up to 16 bytes are held inline.
using TweenReader = InlineFunction<void(TweenValue&), 16>;
/// Writes an interpolated value to its target. Captures of up to 16 bytes are held inline.
using TweenWriter = InlineFunction<void(const TweenValue&), 16>;

/// A writer that stores a float tween's value straight into a float; the engine recognises it
/// and stores without a call.
struct FloatStore {
    float* target;
    void operator()(const TweenValue& v) const { *target = v.f[0]; }
};

/// A tween's callback. Captures of up to 48 bytes are held without allocating.
using TweenCallback = InlineFunction<void()>;

/// A weak handle to a tween or a sequence of the tweening engine: index and generation, so that
/// a handle to a killed tween reads as inactive and never reaches the tween that reuses its slot.
/// Every operation on an inactive handle does nothing; queries answer 0 or false.
class Tween {
public:
    Tween() = default;

    /// The tween exists (not killed, not recycled).
    bool IsActive() const;
    bool operator==(const Tween&) const = default;

    /// Easing of each loop step (the default curve until set).
    Tween& SetEase(Ease ease);
    /// Easing by an authored curve that maps the step's elapsed fraction to its progress.
    Tween& SetEase(std::shared_ptr<const AnimationCurve> curve);
    /// Loop steps (-1: without end) and how they repeat.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Wait before a standalone tween starts; inside a sequence it moves the insertion time, so it
    /// must be set before the tween is added.
    Tween& SetDelay(float seconds);
    /// Whether a standalone tween is killed once it has completed (true by default).
    Tween& SetAutoKill(bool autoKill);

    /// Callbacks; setting one replaces the previous one, nullptr clears it. A callback may set
    /// callbacks of its own tween, kill it or seek it. Inside a callback or a value write,
    /// IsBackwards() tells the direction of the move that runs it: false for forward play and a
    /// seek forward, true for backward play, a seek back and a rewind.
    /// Start: each time the tween enters its span, from its start (a forward pass: IsBackwards()
    /// false) or from its end moving back (IsBackwards() true), so that seeking or playing back
    /// into a span can show its object. What must happen once per forward pass (a sound, a
    /// vibration, a camera shake) checks !IsBackwards(), or uses DOTHelper::Active(tween, action).
    Tween& OnStart(TweenCallback callback);
    /// Update: after every write of values.
    Tween& OnUpdate(TweenCallback callback);
    /// Step complete: each loop step that ends, in either direction.
    Tween& OnStepComplete(TweenCallback callback);
    /// Complete: the end is reached moving forward.
    Tween& OnComplete(TweenCallback callback);
    /// Rewind: the start is reached moving backward.
    Tween& OnRewind(TweenCallback callback);
    /// A copy of the update callback currently set (empty when none).
    TweenCallback UpdateCallback() const;

    /// Control of a standalone tween or sequence; a tween inside a sequence is driven only by it
    /// and ignores these.
    void Play();
    void Pause();
    /// Plays towards the start from where it stands.
    void PlayBackwards();
    /// Plays towards the end from where it stands.
    void PlayForward();
    /// Moves to `position` seconds (loops included, delay excluded), applying values and firing the
    /// callbacks of what is entered, passed or left; then pauses unless `andPlay`.
    void Goto(float position, bool andPlay = false);
    /// Goto to a position read by ElapsedPrecise(): back to exactly where the tween stood.
    void GotoPrecise(double position, bool andPlay = false);
    /// Goes back to the start (firing what is left on the way) and pauses.
    void Rewind();
    /// Rewinds and plays forward, with the delay again.
    void Restart();
    /// Jumps to the end with its callbacks; killed after that unless auto-kill is off.
    void Complete();
    /// Removes the tween; with `complete`, jumps to the end with its callbacks first.
    void Kill(bool complete = false);

    /// Duration of one step, or of all steps (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    /// Elapsed time of the current step, or of all steps.
    float Elapsed(bool includeLoops = true) const;
    /// Elapsed time of all steps at the engine's own precision (Elapsed() rounds it to a float).
    double ElapsedPrecise() const;
    /// Elapsed fraction 0..1 of the current step, or of all steps.
    float ElapsedPercentage(bool includeLoops = true) const;
    int Loops() const;
    float Delay() const;
    /// Playing: a standalone tween that advances each update; a child while its sequence plays.
    bool IsPlaying() const;
    /// Moving towards the start: a standalone tween played backwards (or sought back or rewound,
    /// during that move); a child while the sequence that drives it moves backwards.
    bool IsBackwards() const;
    /// The end has been reached and not left.
    bool IsComplete() const;
    /// Placed into a sequence.
    bool IsInSequence() const;

    /// Builds a `T` that lives exactly as long as the tween, in a record of the engine's reserved
    /// pool when it takes at most 64 bytes (no allocation; larger ones go to the heap); callbacks
    /// reach it through the returned pointer. nullptr when inactive.
    template <class T, class... Args>
    T* EmplaceState(Args&&... args) {
        void* memory = AllocateState(sizeof(T), alignof(T), [](void* p) { static_cast<T*>(p)->~T(); });
        return memory ? ::new (memory) T(std::forward<Args>(args)...) : nullptr;
    }

    /// Replaces how a value tween reads its start and writes its values; for callers whose callbacks
    /// work on the tween's own state (see EmplaceState).
    Tween& SetValueAccess(TweenReader reader, TweenWriter writer);

    std::uint32_t Index() const { return index_; }
    std::uint32_t Generation() const { return generation_; }

protected:
    friend class TweenEngine;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    void* AllocateState(std::size_t size, std::size_t align, void (*destroy)(void*));

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0: none
};

/// A handle to a sequence: a tween whose children play on its time line.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// Inserts `tween` at the sequence's current end plus the tween's delay.
    Sequence& Append(Tween tween);
    /// Inserts `tween` at the insertion time of the item inserted last plus the tween's delay.
    Sequence& Join(Tween tween);
    /// Inserts `tween` at `time` plus the tween's delay.
    Sequence& Insert(float time, Tween tween);
    /// Lengthens the sequence by an empty span.
    Sequence& AppendInterval(float seconds);
    /// A callback at the current end; it fires whenever the sequence passes it, in either direction.
    Sequence& AppendCallback(TweenCallback callback);
    /// A callback at `time`; it fires whenever the sequence passes it, in either direction.
    Sequence& InsertCallback(float time, TweenCallback callback);

private:
    friend class TweenEngine;
    Sequence(std::uint32_t index, std::uint32_t generation) : Tween(index, generation) {}
};

}  // namespace engine
