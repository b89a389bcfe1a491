// The per-frame update and the values a tween writes.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/tween_engine.h"
#include "engine/core/time.h"

namespace engine {

double TweenEngine::EasedFractionSlow(std::uint32_t i, double fraction) {
    const Hot& n = N(i);
    if (n.customCurve) return ExtraOf(i).curve->Evaluate(static_cast<float>(fraction));
    return EvaluateEase(n.ease, fraction);
}

// Turns a position into a loop step and a fraction within it, applies loop type and ease, and
// hands the value to the writer. With duration 2 and 3 loops, position 5 is step 2, fraction 0.5.
void TweenEngine::WriteValue(std::uint32_t i, double position, bool backward) {
    Hot& n = N(i);
    if (n.value == TweenValueKind::None || !n.writer) return;
    const Warm& w = W(i);
    TweenValue out;
    if (n.value == TweenValueKind::Float && n.singleStep && n.duration > 0) {
        WriteFloat(n, FloatAt(i, position));
        return;
    }
    int step = 0;
    double fraction;
    if (w.loops == 1 && n.duration > 0) {
        fraction = std::min(position / n.duration, 1.0);
    } else if (n.duration <= 0) {
        // Without a duration there is no fraction to compute: forward lands on the end of the last
        // step, backward on the start of the first.
        fraction = backward ? 0 : 1;
        step = std::max(0, w.loops - 1);
        if (backward) step = 0;
    } else if (position >= w.full) {
        // At the very end the division would give one step too many: 6 / 2 is step 3 of 0 to 2.
        step = w.loops - 1;
        fraction = 1;
    } else {
        step = static_cast<int>(std::floor(position / n.duration));
        fraction = (position - static_cast<double>(step) * n.duration) / n.duration;
    }
    // Mirrored before easing, so an odd yoyo step retraces the same curve backwards.
    if (w.loopType == LoopType::Yoyo && step % 2 == 1) fraction = 1 - fraction;
    double eased = EasedFraction(i, fraction);
    // Each finished step adds one whole distance from start to end: step 2 at eased 0.5 lies 2.5
    // distances from the start.
    if (w.loopType == LoopType::Incremental) eased += step;

    const auto e = static_cast<float>(eased);
    switch (n.value) {
        case TweenValueKind::Int:
            // Computed in double, because the difference of two ints can overflow an int and a
            // float cannot hold every int exactly.
            out.i =
                static_cast<int>(std::lround(w.start.i + (static_cast<double>(w.end.i) - w.start.i) * eased));
            break;
        case TweenValueKind::Shake: {
            // Takes the plain fraction, not the eased one, so an ease has no effect on a shake.
            const Vector3 o = ShakeOffset(i, fraction);
            out.f[0] = w.start.f[0] + o.x;
            out.f[1] = w.start.f[1] + o.y;
            out.f[2] = w.start.f[2] + o.z;
            break;
        }
        default:
            for (int k = 0; k < 4; ++k) out.f[k] = w.start.f[k] + (w.end.f[k] - w.start.f[k]) * e;
            break;
    }
    n.writer(out);
}

void TweenEngine::Advance(std::uint32_t i, float dt) {
    Hot& n = N(i);
    if (!n.playBackwards) {
        if (n.phase == Phase::Done) {
            n.playing = false;
            if (n.autoKill) KillNode(i);
            return;
        }
        double step = dt;
        Warm& w = W(i);
        if (w.delayElapsed < w.delay) {
            w.delayElapsed += dt;
            if (w.delayElapsed < w.delay) return;
            // Only the time beyond the delay moves the tween: delay 1, elapsed 0.9 and dt 0.3
            // leave a step of 0.2.
            step = w.delayElapsed - w.delay;
            w.delayElapsed = w.delay;
        }
        // On false the tween was killed or moved elsewhere by a callback, so its play state must
        // not be touched.
        if (!MoveRoot(i, std::min(n.position + step, w.full), false)) return;
        Hot& m = N(i);
        if (m.phase == Phase::Done) {
            m.playing = false;
            if (m.autoKill) KillNode(i);
        }
    } else {
        if (n.phase == Phase::Before) {
            n.playing = false;
            return;
        }
        if (!MoveRoot(i, std::max(n.position - dt, 0.0), true)) return;
        // A tween that plays back to its start only stops; it is not killed, even with autoKill
        // set.
        if (N(i).phase == Phase::Before) N(i).playing = false;
    }
}

std::size_t TweenEngine::RunFast(const RootEntry* roots, std::size_t k, std::size_t count, double step,
                                 const UpdateKeys& keys) {
    // A run of plain tweens is a loop of arithmetic.
    for (; k < count; ++k) {
        // Handles entries up to the first that is not plain and returns that entry's index.
        Hot& n = *roots[k].node;
        const double target = n.position + step;
        if (!Plain(n, roots[k].generation, target, keys)) break;
        n.position = target;
        *n.writer.TargetUnchecked<FloatStore>()->target = QuadValue(n, Fraction(n, target));
    }
    return k;
}

void TweenEngine::Update(float dt) {
    Scope scope(*this);
    const bool inPlace = std::exchange(gotoInPlace_, false);
    // Fixed before the walk, so tweens that callbacks add wait for the next update.
    const std::size_t count = roots_.size();
    std::size_t stale = 0;
    const bool outer = !walkingRoots_;
    walkingRoots_ = true;
    const double step = dt;
    const UpdateKeys keys = Keys();
    // Callbacks may grow the list: its address is read again after anything that runs them.
    for (std::size_t k = 0; k < count; ++k) {
        // A copy, because a callback that grows the list would leave a reference dangling.
        const RootEntry e = roots_[k];
        Hot& n = *e.node;
        const double target = n.position + step;
        if (Plain(n, e.generation, target, keys)) [[likely]] {
            // The loop's own increment makes up for the 1 taken off. The first entry has just
            // passed the same test, so RunFast gets past at least that one.
            k = RunFast(roots_.data(), k, count, step, keys) - 1;
        } else if ((KeyAndGeneration(n) & keys.floatMask) == Expected(keys.floatWant, e.generation) &&
                   target < n.duration) {
            // The same with any float writer, curve or update callback: it writes and reports
            // only. Everything else takes Step.
            n.position = target;
            n.movingBackward = false;
            WriteFloat(n, FloatAt(e.index, target));
            if (N(e.index).callbackMask & (1u << kUpdate)) Fire(e.index, kUpdate);
        } else if (!Step(e, dt)) {
            ++stale;
        }
    }
    gotoInPlace_ = inPlace;
    // An update nested in a callback must not compact the list while the outer one is still
    // walking it.
    if (!outer) return;
    walkingRoots_ = false;
    if (stale > 0) CompactRoots();
}

// Handles one entry outside the fast paths. False marks the entry as stale: its node has been
// replaced, or now belongs to a sequence that moves it.
bool TweenEngine::Step(RootEntry e, float dt) {
    Hot& n = N(e.index);
    if (n.generation != e.generation || n.inSequence) return false;
    if (!n.playing) {
        if (n.phase == Phase::Done && n.autoKill) KillNode(e.index);
        return true;
    }
    if (n.kind == Kind::Tweener && n.phase == Phase::Running && n.singleStep && !n.playBackwards) {
        const double target = n.position + dt;
        // Short of the end no phase changes, so writing the value is enough; reaching the end is
        // left to Advance.
        if (target < n.duration) {
            n.position = target;
            n.movingBackward = false;
            WriteValue(e.index, target, false);
            if (N(e.index).callbackMask & (1u << kUpdate)) Fire(e.index, kUpdate);
            return true;
        }
    }
    Advance(e.index, dt);
    return true;
}

void TweenEngine::AfterUpdate() {
    Update(Time::deltaTime());
}

}  // namespace engine
