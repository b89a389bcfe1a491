#pragma once

#include <utility>

#include "engine/anim/tween_engine.h"
#include "engine/core/math.h"

namespace engine {

class Transform;

/// The door to the tweening engine: value tweens, shakes and sequences. The engine runs as a
/// subsystem after Update and the routines; the first call adds it to the current Engine when the
/// program has not installed one. Every tween made here starts playing by itself at the next
/// update unless it is paused or put into a sequence, and is killed once complete unless told to
/// stay (SetAutoKill(false)).
class Tweens {
public:
    /// Reserves room so that creating this many tweens and sequences, with two callbacks and one
    /// state record per tween and one callback per sequence, allocates nothing.
    static void SetCapacity(int tweens, int sequences);

    /// A float tween: `getter()` gives the start value at the first start, `setter(v)` receives
    /// every interpolated value.
    template <class Get, class Set>
    static Tween ToFloat(Get getter, Set setter, float end, float duration) {
        TweenValue e;
        e.f[0] = end;
        return Make(
            TweenValueKind::Float, [g = std::move(getter)](TweenValue& v) { v.f[0] = g(); },
            [s = std::move(setter)](const TweenValue& v) { s(v.f[0]); }, e, duration);
    }
    /// A float tween of `*target` from its value at the first start; the fastest kind to update.
    static Tween ToFloat(float* target, float end, float duration) {
        TweenValue e;
        e.f[0] = end;
        return Make(
            TweenValueKind::Float, [target](TweenValue& v) { v.f[0] = *target; }, FloatStore{target}, e,
            duration);
    }
    /// An integer tween; values are rounded to the nearest integer.
    template <class Get, class Set>
    static Tween ToInt(Get getter, Set setter, int end, float duration) {
        TweenValue e;
        e.i = end;
        return Make(
            TweenValueKind::Int, [g = std::move(getter)](TweenValue& v) { v.i = g(); },
            [s = std::move(setter)](const TweenValue& v) { s(v.i); }, e, duration);
    }
    template <class Get, class Set>
    static Tween ToVector2(Get getter, Set setter, Vector2 end, float duration) {
        TweenValue e;
        e.f[0] = end.x;
        e.f[1] = end.y;
        return Make(
            TweenValueKind::Vector2,
            [g = std::move(getter)](TweenValue& v) {
                const Vector2 p = g();
                v.f[0] = p.x;
                v.f[1] = p.y;
            },
            [s = std::move(setter)](const TweenValue& v) {
                s(Vector2{v.f[0], v.f[1]});
            },
            e, duration);
    }
    template <class Get, class Set>
    static Tween ToVector3(Get getter, Set setter, Vector3 end, float duration) {
        return Make(TweenValueKind::Vector3, Vector3Reader(std::move(getter)),
                    Vector3Writer(std::move(setter)), FromVector3(end), duration);
    }
    template <class Get, class Set>
    static Tween ToColor(Get getter, Set setter, Color end, float duration) {
        TweenValue e;
        e.f[0] = end.r;
        e.f[1] = end.g;
        e.f[2] = end.b;
        e.f[3] = end.a;
        return Make(
            TweenValueKind::Color,
            [g = std::move(getter)](TweenValue& v) {
                const Color c = g();
                v.f[0] = c.r;
                v.f[1] = c.g;
                v.f[2] = c.b;
                v.f[3] = c.a;
            },
            [s = std::move(setter)](const TweenValue& v) {
                s(Color{v.f[0], v.f[1], v.f[2], v.f[3]});
            },
            e, duration);
    }
    /// A shake of any 3-vector around its value at the first start; back on it at the end.
    template <class Get, class Set>
    static Tween Shake(Get getter, Set setter, float duration, const ShakeSettings& settings) {
        TweenEngine* e = TweenEngine::Require();
        if (!e) return {};
        return e->CreateShake(Vector3Reader(std::move(getter)), Vector3Writer(std::move(setter)), duration,
                              settings);
    }
    /// Shakes a transform's local position.
    static Tween ShakePosition(Transform* target, float duration, const ShakeSettings& settings);
    /// Shakes a transform's local scale.
    static Tween ShakeScale(Transform* target, float duration, const ShakeSettings& settings);

    /// A value tween of `kind` to `end`; with empty reader and writer it only keeps time until
    /// SetValueAccess gives it a target.
    static Tween Create(TweenValueKind kind, TweenReader reader, TweenWriter writer, const TweenValue& end,
                        float duration) {
        return Make(kind, std::move(reader), std::move(writer), end, duration);
    }

    /// An empty sequence.
    static Sequence NewSequence();
    /// Kills every tween and sequence without completing them.
    static void KillAll();

private:
    static Tween Make(TweenValueKind kind, TweenReader reader, TweenWriter writer, const TweenValue& end,
                      float duration);
    static TweenValue FromVector3(Vector3 v) {
        TweenValue t;
        t.f[0] = v.x;
        t.f[1] = v.y;
        t.f[2] = v.z;
        return t;
    }
    template <class Get>
    static TweenReader Vector3Reader(Get getter) {
        return [g = std::move(getter)](TweenValue& v) { v = FromVector3(g()); };
    }
    template <class Set>
    static TweenWriter Vector3Writer(Set setter) {
        return [s = std::move(setter)](const TweenValue& v) { s(Vector3(v.f[0], v.f[1], v.f[2])); };
    }
};

}  // namespace engine
