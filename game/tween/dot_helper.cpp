/*
 * Builds the tweens that move, turn, scale, resize, recolour and fade game objects, and attaches
 * show, hide and action callbacks to them. A value tween keeps its current value in a state record
 * inside the tween; the engine advances that value and an update callback applies it to the
 * target. Clock-driven tweens animate time itself and compute the result from it, so a seek lands
 * where normal play would. Targets are held as references that are looked up at each update, so a
 * destroyed target is skipped. The end-value functions repeat the same formulas for callers that
 * need the result without a tween.
 */
#include "game/tween/dot_helper.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace TweenSystem {

using engine::Ref;
using engine::Tweens;
using engine::TweenValue;
using engine::TweenValueKind;
using engine::Vector2;
using engine::Vector3;
using Tween = DOTHelper::Tween;

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 57.29578f;
// One full wave per clock second at frequency 1.
constexpr float kSinFactor = 2.0f * std::numbers::pi_v<float>;
constexpr float kCosFactor = 2.5f * std::numbers::pi_v<float>;
// A backward-playing tween this close to its end counts as just re-entered.
constexpr float kReenterFraction = 0.9825f;
// Clock seconds behind the point whose chord gives a wave's facing.
constexpr float kFacingChord = 1.0f / 1024;

// The overloads must agree with KindOf: an int travels in the integer field, the other types in
// the float slots from 0 up. Floats need no Unpack because ValueTween gives the engine a direct
// store to the member.
void Pack(float v, TweenValue& out) {
    out.f[0] = v;
}
void Pack(int v, TweenValue& out) {
    out.i = v;
}
void Pack(Vector3 v, TweenValue& out) {
    out.f[0] = v.x, out.f[1] = v.y, out.f[2] = v.z;
}
void Pack(engine::Color c, TweenValue& out) {
    out.f[0] = c.r, out.f[1] = c.g, out.f[2] = c.b, out.f[3] = c.a;
}
void Unpack(const TweenValue& in, int& v) {
    v = in.i;
}
void Unpack(const TweenValue& in, Vector3& v) {
    v = {in.f[0], in.f[1], in.f[2]};
}
void Unpack(const TweenValue& in, engine::Color& c) {
    c = {in.f[0], in.f[1], in.f[2], in.f[3]};
}

template <class V>
constexpr TweenValueKind KindOf() {
    if constexpr (std::is_same_v<V, float>) return TweenValueKind::Float;
    if constexpr (std::is_same_v<V, int>) return TweenValueKind::Int;
    if constexpr (std::is_same_v<V, Vector3>) return TweenValueKind::Vector3;
    // Any type not tested above is taken as a colour, so a new value type needs its own line here
    // as well as Pack and Unpack.
    return TweenValueKind::Color;
}

// A linear tween whose current value is the `value` member of its state record `S`; the record
// lives inside the tween. The state is nullptr when there is no tween engine.
template <class S, class V>
std::pair<Tween, S*> ValueTween(V from, V to, float duration, S state) {
    // Only the end value is passed in; the start is what the getter reads, which is why the member
    // is set to the start value before the access functions are attached. The lambdas may keep the
    // raw state pointer because the record lives as long as the tween does.
    TweenValue end;
    Pack(to, end);
    Tween t = Tweens::Create(KindOf<V>(), {}, {}, end, duration);
    S* s = t.EmplaceState<S>(std::move(state));
    if (!s) return {t, nullptr};
    s->value = from;
    if constexpr (std::is_same_v<V, float>)
        t.SetValueAccess([s](TweenValue& v) { Pack(s->value, v); }, engine::FloatStore{&s->value});
    else
        t.SetValueAccess([s](TweenValue& v) { Pack(s->value, v); },
                         [s](const TweenValue& v) { Unpack(v, s->value); });
    t.SetEase(engine::Ease::Linear);
    return {t, s};
}

// The private clock of the speed tweens: from `from` to `to` over the length of the span.
template <class S>
std::pair<Tween, S*> ClockTween(float from, float to, S state) {
    // The clock moves one unit per second. A span from 0 to 3 takes 3 seconds, and one from 0 to
    // -3 also takes 3 seconds but counts downwards, which runs the formulas into negative time.
    return ValueTween<S, float>(from, to, std::fabs(to - from), std::move(state));
}

void SetShown(const Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

Vector3 Straight(Vector3 start, float angle, float speed, float time) {
    const float d = speed * time, r = angle * kDegToRad;
    return start + Vector3(d * std::cos(r), d * std::sin(r), 0);
}
// The wave is added on the y axis whatever the angle, not across the direction of travel. With
// amplitude 2 and frequency 0.5, the point is 2 units above the straight line at time 0.5.
Vector3 SinPath(Vector3 start, float angle, float amplitude, float frequency, float speed, float time) {
    return Straight(start, angle, speed, time) +
           Vector3(0, amplitude * std::sin(kSinFactor * frequency * time), 0);
}
// The wave is added on the x axis, and cosine is 1 at time 0, so the path begins one amplitude to
// the right of the start. At frequency 1 it is one amplitude to the left at time 0.4.
Vector3 CosPath(Vector3 start, float angle, float amplitude, float frequency, float speed, float time) {
    return Straight(start, angle, speed, time) +
           Vector3(amplitude * std::cos(kCosFactor * frequency * time), 0, 0);
}
// Circles around the moving straight point with the amplitude as radius. It too begins one
// amplitude to the right of the start, and passes above the straight point after a quarter turn.
Vector3 SinCosPath(Vector3 start, float angle, float amplitude, float frequency, float speed, float time) {
    const float w = kSinFactor * frequency * time;
    return Straight(start, angle, speed, time) + Vector3(amplitude * std::cos(w), amplitude * std::sin(w), 0);
}

using PathFn = Vector3 (*)(Vector3, float, float, float, float, float);

// WaveTween fills the members by position, so their order matters. The clock value stays last,
// with its default, because ValueTween sets it.
struct PathState {
    Ref<engine::Transform> target;
    Vector3 start;
    float angle, amplitude, frequency, duration, speed;
    PathFn path;
    float value = 0;
};

Tween WaveTween(engine::Transform* target, Vector3 start, float angle, float amplitude, float frequency,
                float duration, float speed, PathFn path, bool faceAlong) {
    auto [t, s] =
        ClockTween(0, duration, PathState{target, start, angle, amplitude, frequency, duration, speed, path});
    if (!s) return t;
    if (!faceAlong) {
        t.OnUpdate([s] {
            if (engine::Transform* tr = s->target.Get())
                tr->SetLocalPosition(
                    s->path(s->start, s->angle, s->amplitude, s->frequency, s->speed, s->value));
        });
        return t;
    }
    t.OnUpdate([s] {
        engine::Transform* tr = s->target.Get();
        if (!tr) return;
        const Vector3 p = s->path(s->start, s->angle, s->amplitude, s->frequency, s->speed, s->value);
        // The facing is the path's own forward direction at this clock time (a short chord behind
        // it), not the last step's: a seek faces where play faces, whatever the frame steps were.
        const float behind = s->value - std::copysign(kFacingChord, s->duration);
        const Vector3 v = p - s->path(s->start, s->angle, s->amplitude, s->frequency, s->speed, behind);
        // At the ends the step can be zero or point backwards: face the straight direction there.
        const bool atEnd =
            engine::math::Approximately(s->value, 0) || engine::math::Approximately(s->value, s->duration);
        const float facing = atEnd ? s->angle : std::atan2(v.y, v.x) * kRadToDeg;
        tr->SetLocalPosition(p);
        tr->SetLocalRotation(facing);
    });
    return t;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Attachers

Tween DOTHelper::Active(Tween targetTween, engine::GameObject* targetObject) {
    if (targetTween.Duration() <= 0) return targetTween;
    Ref<engine::GameObject> object(targetObject);
    targetTween.OnStart([object] { SetShown(object, true); });
    targetTween.OnStepComplete([object, targetTween] {
        if (targetTween.IsBackwards()) SetShown(object, false);
    });
    return targetTween;
}

Tween DOTHelper::Active(Tween targetTween, Action action) {
    // A tween without length has no forward pass to speak of, so the action is tied to its
    // completion instead.
    if (targetTween.Duration() <= 0) return Deactive(targetTween, std::move(action));
    // Start also fires when the tween is entered from its end (a seek back, backward play); the
    // action belongs to the forward pass only.
    targetTween.OnStart([action = std::move(action), targetTween] {
        if (action && !targetTween.IsBackwards()) action();
    });
    return targetTween;
}

// Runs one action on entering forwards and the other when a step completes backwards. For a tween
// without length the second is not attached, and the first runs on completion through Active.
Tween DOTHelper::Switch(Tween targetTween, Action on, Action off) {
    if (targetTween.Duration() > 0)
        targetTween.OnStepComplete([off = std::move(off), targetTween] {
            if (off && targetTween.IsBackwards()) off();
        });
    return Active(targetTween, std::move(on));
}

// Hides the object at the end of the tween and shows it again on a rewind that happens while
// playing backwards.
Tween DOTHelper::Deactive(Tween targetTween, engine::GameObject* targetObject) {
    Ref<engine::GameObject> object(targetObject);
    targetTween.OnRewind([object, targetTween] {
        if (targetTween.IsBackwards()) SetShown(object, true);
    });
    targetTween.OnComplete([object] { SetShown(object, false); });
    return targetTween;
}

Tween DOTHelper::Deactive(Tween targetTween, Action action) {
    targetTween.OnComplete([action = std::move(action)] {
        if (action) action();
    });
    return targetTween;
}

// Keeps the object shown just for the span of the tween, in both directions. Going backwards it is
// shown again near the end and hidden once the tween is back at its start.
Tween DOTHelper::AcDeactive(Tween targetTween, engine::GameObject* targetObject) {
    // Read before OnUpdate sets the new callback below, which calls this one first. Without that,
    // a value tween passed in here could lose the update that moves its target.
    engine::TweenCallback previous = targetTween.UpdateCallback();
    if (targetTween.Duration() <= 0) return targetTween;
    auto* kept = targetTween.EmplaceState<engine::TweenCallback>(std::move(previous));
    Ref<engine::GameObject> object(targetObject);
    targetTween.OnStart([object] { SetShown(object, true); });
    targetTween.OnComplete([object] { SetShown(object, false); });
    targetTween.OnStepComplete([object, targetTween] {
        // The percentage test keeps a looping tween visible when an inner loop completes
        // backwards; the object is hidden only at the very start.
        if (targetTween.IsBackwards() && targetTween.ElapsedPercentage() <= 0) SetShown(object, false);
    });
    targetTween.OnUpdate([object, targetTween, kept] {
        if (kept && *kept) (*kept)();
        // For a tween of 2 seconds this shows the object while it plays backwards between 2 and
        // 1.965 seconds. Later updates leave the object's state alone.
        if (targetTween.IsBackwards() && targetTween.ElapsedPercentage() >= kReenterFraction)
            SetShown(object, true);
    });
    return targetTween;
}

// ---------------------------------------------------------------------------------------------
// Value tweens

Tween DOTHelper::AddTweener(float duration) {
    struct State {
        float value = 0;
    };
    return ValueTween<State, float>(0, duration, duration, State{}).first;
}

Tween DOTHelper::TextInt(engine::TextLabel* textMesh, int from, int to, float duration) {
    struct State {
        Ref<engine::TextLabel> label;
        int value = 0;
    };
    auto [t, s] = ValueTween<State, int>(from, to, duration, State{textMesh});
    if (s)
        t.OnUpdate([s] {
            if (engine::TextLabel* l = s->label.Get()) l->SetText(std::to_string(s->value));
        });
    return t;
}

Tween DOTHelper::Volume(engine::AudioSource* audioSource, float from, float to, float duration) {
    struct State {
        Ref<engine::AudioSource> source;
        float value = 0;
    };
    auto [t, s] = ValueTween<State, float>(from, to, duration, State{audioSource});
    if (s)
        t.OnUpdate([s] {
            if (engine::AudioSource* a = s->source.Get()) a->SetVolume(s->value);
        });
    return t;
}

// Red, green and blue are read once, when the tween is made, and written back with every alpha
// step. A tint set by other code while it runs is therefore replaced.
Tween DOTHelper::Alpha(engine::SpriteRenderer* target, float startAlpha, float endAlpha, float duration) {
    struct State {
        Ref<engine::SpriteRenderer> sprite;
        engine::Color snapshot;
        float value = 0;
    };
    auto [t, s] = ValueTween<State, float>(startAlpha, endAlpha, duration,
                                           State{target, target ? target->GetColor() : engine::Color{}});
    if (s)
        t.OnUpdate([s] {
            if (engine::SpriteRenderer* r = s->sprite.Get())
                r->SetColor({s->snapshot.r, s->snapshot.g, s->snapshot.b, s->value});
        });
    return t;
}

Tween DOTHelper::Color(engine::SpriteRenderer* target, engine::Color startColor, engine::Color endColor,
                       float duration) {
    struct State {
        Ref<engine::SpriteRenderer> sprite;
        engine::Color value;
    };
    auto [t, s] = ValueTween<State, engine::Color>(startColor, endColor, duration, State{target});
    if (s)
        t.OnUpdate([s] {
            if (engine::SpriteRenderer* r = s->sprite.Get()) r->SetColor(s->value);
        });
    return t;
}

// Rounds the number of cycles to the nearest whole one, with halves going to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4. A negative ratio is clamped to 0.
int DOTHelper::ColorLoopCount(float duration, float cycleDuration) {
    float ratio = duration / cycleDuration;
    // A cycle of zero length gives infinity or NaN, for which a conversion to int would be
    // undefined.
    if (!std::isfinite(ratio)) return 0;
    // Clamped before the conversion: a huge chart duration would not fit an int.
    ratio = std::clamp(ratio, 0.0f, static_cast<float>(kMaxColorLoops));
    const float lower = std::floor(ratio);
    const float rest = ratio - lower;
    auto n = static_cast<int>(lower);
    if (rest > 0.5f || (rest == 0.5f && n % 2 != 0)) ++n;
    return n;
}

Tween DOTHelper::ColorLoop(engine::SpriteRenderer* target, engine::Color startColor, engine::Color endColor,
                           float duration, float cycleDuration) {
    // Fewer than one step (or no cycle at all) plays a single step over the whole duration.
    const int n = std::max(1, ColorLoopCount(duration, cycleDuration));
    // The step is stretched or shortened so that the whole steps fill the duration exactly. A
    // duration of 7 with a cycle of 2 gives 4 steps of 1.75 seconds. As the steps go back and
    // forth, an even count ends on the start colour and an odd one on the end colour.
    Tween t = Color(target, startColor, endColor, duration / static_cast<float>(n));
    t.SetLoops(n, engine::LoopType::Yoyo);
    return t;
}

// The width is the one the sprite had when the tween was made, and it is written at every step, so
// a width set meanwhile does not last. SizeX does the same with the height.
Tween DOTHelper::SizeY(engine::SpriteRenderer* target, float startY, float endY, float duration) {
    struct State {
        Ref<engine::SpriteRenderer> sprite;
        Vector2 snapshot;
        float value = 0;
    };
    auto [t, s] =
        ValueTween<State, float>(startY, endY, duration, State{target, target ? target->Size() : Vector2{}});
    if (s)
        t.OnUpdate([s] {
            s->snapshot.y = s->value;
            if (engine::SpriteRenderer* r = s->sprite.Get()) r->SetSize({s->snapshot.x, s->value});
        });
    return t;
}

Tween DOTHelper::SizeX(engine::SpriteRenderer* target, float startX, float endX, float duration) {
    struct State {
        Ref<engine::SpriteRenderer> sprite;
        Vector2 snapshot;
        float value = 0;
    };
    auto [t, s] =
        ValueTween<State, float>(startX, endX, duration, State{target, target ? target->Size() : Vector2{}});
    if (s)
        t.OnUpdate([s] {
            s->snapshot.x = s->value;
            if (engine::SpriteRenderer* r = s->sprite.Get()) r->SetSize({s->value, s->snapshot.y});
        });
    return t;
}

Tween DOTHelper::Scale(engine::Transform* target, float startScale, float endScale, float duration) {
    struct State {
        Ref<engine::Transform> transform;
        float value = 0;
    };
    auto [t, s] = ValueTween<State, float>(startScale, endScale, duration, State{target});
    if (s)
        t.OnUpdate([s] {
            if (engine::Transform* tr = s->transform.Get()) tr->SetLocalScale({s->value, s->value, s->value});
        });
    return t;
}

namespace {
// Shared by ScaleY and ScaleX. The snapshot holds the scale at creation; the animated axis is
// replaced in it and the whole vector is written, so the other two axes return to their values at
// creation with every step.
struct AxisScaleState {
    Ref<engine::Transform> transform;
    Vector3 snapshot;
    float value = 0;
};
}  // namespace

Tween DOTHelper::ScaleY(engine::Transform* target, float startScale, float endScale, float duration) {
    auto [t, s] = ValueTween<AxisScaleState, float>(
        startScale, endScale, duration,
        AxisScaleState{target, target ? target->LocalScale() : Vector3{1, 1, 1}});
    if (s)
        t.OnUpdate([s] {
            s->snapshot.y = s->value;
            if (engine::Transform* tr = s->transform.Get()) tr->SetLocalScale(s->snapshot);
        });
    return t;
}

Tween DOTHelper::ScaleX(engine::Transform* target, float startScale, float endScale, float duration) {
    auto [t, s] = ValueTween<AxisScaleState, float>(
        startScale, endScale, duration,
        AxisScaleState{target, target ? target->LocalScale() : Vector3{1, 1, 1}});
    if (s)
        t.OnUpdate([s] {
            s->snapshot.x = s->value;
            if (engine::Transform* tr = s->transform.Get()) tr->SetLocalScale(s->snapshot);
        });
    return t;
}

Tween DOTHelper::Move(engine::Transform* target, Vector3 startPosition, Vector3 endPosition, float duration) {
    struct State {
        Ref<engine::Transform> transform;
        Vector3 value;
    };
    auto [t, s] = ValueTween<State, Vector3>(startPosition, endPosition, duration, State{target});
    if (s)
        t.OnUpdate([s] {
            if (engine::Transform* tr = s->transform.Get()) tr->SetLocalPosition(s->value);
        });
    return t;
}

// Turns the target along the step it has just made, so the facing depends on the previous update
// as well as on the current position.
Tween DOTHelper::MoveRotateAngle(engine::Transform* target, Vector3 startPosition, Vector3 endPosition,
                                 float duration) {
    struct State {
        Ref<engine::Transform> transform;
        Vector3 previous;
        Vector3 value;
    };
    auto [t, s] =
        ValueTween<State, Vector3>(startPosition, endPosition, duration, State{target, startPosition});
    if (s)
        t.OnUpdate([s, t] {
            const Vector3 p = s->value;
            // Backwards the difference is reversed, so the target keeps facing the forward
            // direction. A step from (0, 0) to (1, 1) gives 45 degrees, and so does the way back.
            const Vector3 v = t.IsBackwards() ? s->previous - p : p - s->previous;
            const float angle = std::atan2(v.y, v.x) * kRadToDeg;
            if (engine::Transform* tr = s->transform.Get()) {
                tr->SetLocalPosition(p);
                tr->SetLocalRotation(angle);
            }
            // Updated last, after the step has been measured, and even when the target is gone.
            s->previous = p;
        });
    return t;
}

// ---------------------------------------------------------------------------------------------
// Clock-driven tweens

Tween DOTHelper::SizeSpeed(engine::SpriteRenderer* target, Vector2 startSize, float duration, float speed) {
    struct State {
        Ref<engine::SpriteRenderer> sprite;
        Vector2 start;
        float speed;
        float value = 0;
    };
    auto [t, s] = ClockTween(0, duration, State{target, startSize, speed});
    if (s)
        t.OnUpdate([s] {
            if (engine::SpriteRenderer* r = s->sprite.Get())
                r->SetSize(s->start + Vector2{s->speed * s->value, s->speed * s->value});
        });
    return t;
}

Tween DOTHelper::SizeYSin(engine::SpriteRenderer* target, float startY, float amplitude, float frequency,
                          float duration, float delay) {
    struct State {
        Ref<engine::SpriteRenderer> sprite;
        Vector2 snapshot;
        float startY, amplitude, frequency;
        float value = 0;
    };
    auto [t, s] = ValueTween<State, float>(
        -delay, duration - delay, std::fabs(duration),
        State{target, target ? target->Size() : Vector2{}, startY, amplitude, frequency});
    if (s)
        t.OnUpdate([s] {
            const float y = s->startY + s->amplitude * std::sin(kSinFactor * s->frequency * s->value);
            s->snapshot.y = y;
            if (engine::SpriteRenderer* r = s->sprite.Get()) r->SetSize({s->snapshot.x, y});
        });
    return t;
}

// The same wave as above, with a collider that follows the height. Sprite and collider are looked
// up separately, so one still changes if the other is gone.
Tween DOTHelper::SizeYSin(engine::SpriteRenderer* target, engine::BoxCollider2D* collider, float startY,
                          float amplitude, float frequency, float duration, float delay) {
    struct State {
        Ref<engine::SpriteRenderer> sprite;
        Ref<engine::BoxCollider2D> box;
        Vector2 snapshot, boxSize, boxOffset;
        float startY, amplitude, frequency;
        float value = 0;
    };
    auto [t, s] = ValueTween<State, float>(
        -delay, duration - delay, std::fabs(duration),
        State{target, collider, target ? target->Size() : Vector2{}, collider ? collider->Size() : Vector2{},
              collider ? collider->Offset() : Vector2{}, startY, amplitude, frequency});
    if (s)
        t.OnUpdate([s] {
            const float y = s->startY + s->amplitude * std::sin(kSinFactor * s->frequency * s->value);
            s->snapshot.y = y;
            if (engine::SpriteRenderer* r = s->sprite.Get()) r->SetSize({s->snapshot.x, y});
            if (engine::BoxCollider2D* b = s->box.Get()) {
                b->SetSize({s->boxSize.x, y});
                // Half the height as offset keeps the collider's lower edge at local y 0 while it
                // grows: a height of 4 gets offset 2 and spans 0 to 4.
                b->SetOffset({s->boxOffset.x, y / 2});
            }
        });
    return t;
}

Tween DOTHelper::ScaleSpeed(engine::Transform* target, float startScale, float duration, float speed) {
    struct State {
        Ref<engine::Transform> transform;
        float start, speed;
        float value = 0;
    };
    auto [t, s] = ClockTween(0, duration, State{target, startScale, speed});
    if (s)
        t.OnUpdate([s] {
            const float k = s->start + s->speed * s->value;
            if (engine::Transform* tr = s->transform.Get()) tr->SetLocalScale({k, k, k});
        });
    return t;
}

// The speed is subtracted, so a positive one turns opposite to the growing angles of the movement
// paths. From 90 degrees at speed 30 the rotation is 30 after 2 seconds.
Tween DOTHelper::RotateSpeed(engine::Transform* target, float startRotation, float duration, float speed) {
    struct State {
        Ref<engine::Transform> transform;
        float start, speed;
        float value = 0;
    };
    auto [t, s] = ClockTween(0, duration, State{target, startRotation, speed});
    if (s)
        t.OnUpdate([s] {
            if (engine::Transform* tr = s->transform.Get())
                tr->SetLocalRotation(s->start - s->speed * s->value);
        });
    return t;
}

Tween DOTHelper::MoveSpeed(engine::Transform* target, Vector3 startPosition, float angle, float duration,
                           float speed) {
    // The plain path needs no wave, so amplitude and frequency are passed as 0 and ignored. The
    // lambda captures nothing, which lets it convert to the PathFn pointer.
    return WaveTween(
        target, startPosition, angle, 0, 0, duration, speed,
        [](Vector3 start, float a, float, float, float sp, float time) {
            return Straight(start, a, sp, time);
        },
        false);
}

Tween DOTHelper::MoveSinSpeed(engine::Transform* target, Vector3 startPos, float angle, float amplitude,
                              float frequency, float duration, float speed) {
    // The last argument chooses the facing: false here and in the next two methods leaves the
    // rotation alone, while the RotateAngle variants pass true for the same paths.
    return WaveTween(target, startPos, angle, amplitude, frequency, duration, speed, SinPath, false);
}

Tween DOTHelper::MoveCosSpeed(engine::Transform* target, Vector3 startPos, float angle, float amplitude,
                              float frequency, float duration, float speed) {
    return WaveTween(target, startPos, angle, amplitude, frequency, duration, speed, CosPath, false);
}

Tween DOTHelper::MoveSinCosSpeed(engine::Transform* target, Vector3 startPos, float angle, float amplitude,
                                 float frequency, float duration, float speed) {
    return WaveTween(target, startPos, angle, amplitude, frequency, duration, speed, SinCosPath, false);
}

Tween DOTHelper::MoveSinSpeedRotateAngle(engine::Transform* target, Vector3 startPos, float angle,
                                         float amplitude, float frequency, float duration, float speed) {
    return WaveTween(target, startPos, angle, amplitude, frequency, duration, speed, SinPath, true);
}

Tween DOTHelper::MoveCosSpeedRotateAngle(engine::Transform* target, Vector3 startPos, float angle,
                                         float amplitude, float frequency, float duration, float speed) {
    return WaveTween(target, startPos, angle, amplitude, frequency, duration, speed, CosPath, true);
}

Tween DOTHelper::MoveSinCosSpeedRotateAngle(engine::Transform* target, Vector3 startPos, float angle,
                                            float amplitude, float frequency, float duration, float speed) {
    return WaveTween(target, startPos, angle, amplitude, frequency, duration, speed, SinCosPath, true);
}

// ---------------------------------------------------------------------------------------------
// End values

Vector2 DOTHelper::SizeEndAfterSizeSpeed(Vector2 startSize, float duration, float speed) {
    // Repeats the formula in SizeSpeed at the full duration; a change to one needs the same change
    // in the other. The scale and rotation functions below are tied to their tweens in the same
    // way.
    return startSize + Vector2{speed * duration, speed * duration};
}

float DOTHelper::ScaleEndAfterScaleSpeed(float startScale, float duration, float speed) {
    return startScale + speed * duration;
}

float DOTHelper::RotationEndAfterRotateSpeed(float startRotation, float duration, float speed) {
    return startRotation - speed * duration;
}

Vector3 DOTHelper::PositionEndAfterMoveSpeed(Vector3 startPos, float angle, float duration, float speed) {
    // Uses the path function of the tween itself, so the two cannot drift apart. The path
    // functions take speed before time, the reverse of the parameters here, and the compiler would
    // not notice a swap of two floats.
    return Straight(startPos, angle, speed, duration);
}

Vector3 DOTHelper::PositionEndAfterMoveSinSpeed(Vector3 startPos, float angle, float amplitude,
                                                float frequency, float duration, float speed) {
    // The end lies on the straight line when frequency times duration is a whole number, as with 2
    // and 1.5, since the sine is then 0 apart from rounding.
    return SinPath(startPos, angle, amplitude, frequency, speed, duration);
}

Vector3 DOTHelper::PositionEndAfterMoveCosSpeed(Vector3 startPos, float angle, float amplitude,
                                                float frequency, float duration, float speed) {
    // The cosine offset is part of the result: at frequency 1 and duration 0.8 the wave is back at
    // its peak, so the end is one amplitude to the right of the straight end.
    return CosPath(startPos, angle, amplitude, frequency, speed, duration);
}

Vector3 DOTHelper::PositionEndAfterMoveSinCosSpeed(Vector3 startPos, float angle, float amplitude,
                                                   float frequency, float duration, float speed) {
    // After whole turns the result is likewise one amplitude to the right of the straight end, not
    // on it.
    return SinCosPath(startPos, angle, amplitude, frequency, speed, duration);
}

}  // namespace TweenSystem
