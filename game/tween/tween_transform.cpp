/*
 * Connects the position, rotation, scale and size tweens to the object's transform. TweenOf calls
 * Read once per build for the start value, unless ResetWhenPlay supplies it, and Write at every
 * step; both look up the rectangle anew where they need one, so the stored TargetType does not
 * steer them.
 */
#include "game/tween/tween_transform.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace TweenSystem {
namespace {

engine::RectTransform* RectOf(const engine::Component& c) {
    return dynamic_cast<engine::RectTransform*>(c.GetTransform());
}

TargetType TransformKind(const engine::Component& c) {
    return RectOf(c) ? TargetType::RectTransform : TargetType::Transform;
}

// fmod keeps the sign of its input, so negative remainders are lifted by a full turn: 450 gives
// 90, and -90 gives 270.
float Wrap360(float degrees) {
    const float w = std::fmod(degrees, 360.0f);
    return w < 0 ? w + 360 : w;
}

}  // namespace

void TweenPosition::CacheOnAddComponent() {
    TargetType = TransformKind(*this);
}

engine::Vector3 TweenPosition::Read() {
    if (engine::RectTransform* r = RectOf(*this))
        return {r->AnchoredPosition().x, r->AnchoredPosition().y, 0};
    return GetTransform()->LocalPosition();
}

void TweenPosition::Write(engine::Vector3 p) {
    if (engine::RectTransform* r = RectOf(*this))
        r->SetAnchoredPosition({p.x, p.y});
    else
        GetTransform()->SetLocalPosition(p);
}

void TweenRotation::CacheOnAddComponent() {
    TargetType = TransformKind(*this);
}

engine::Vector3 TweenRotation::Read() {
    return {0, 0, GetTransform()->LocalRotation()};
}

void TweenRotation::Write(engine::Vector3 euler) {
    GetTransform()->SetLocalRotation(euler.z);
}

// Keeps repeated incremental reverses from growing: with a span of 90, a start of 440 becomes 80
// and ends at 170.
engine::Vector3 TweenRotation::IncrementalStart(engine::Vector3 e) const {
    return {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
}

void TweenScale::CacheOnAddComponent() {
    TargetType = TransformKind(*this);
}

engine::Vector3 TweenScale::Read() {
    return GetTransform()->LocalScale();
}

void TweenScale::Write(engine::Vector3 s) {
    GetTransform()->SetLocalScale(s);
}

void TweenSize::CacheOnAddComponent() {
    TargetType = TargetType::RectTransform;
    // Without a rectangle there is no size to animate.
    if (!RectOf(*this)) NoTarget();
}

engine::Vector2 TweenSize::Read() {
    engine::RectTransform* r = RectOf(*this);
    return r ? r->SizeDelta() : engine::Vector2{};
}

void TweenSize::Write(engine::Vector2 size) {
    if (engine::RectTransform* r = RectOf(*this)) r->SetSizeDelta(size);
}

}  // namespace TweenSystem
