#pragma once

#include "game/tween/tween_of.h"

namespace TweenSystem {

/// Moves a UI element's anchored position (z stays 0), or a plain object's local position.
class TweenPosition : public TweenIncrementalOf<engine::Vector3> {
protected:
    void CacheOnAddComponent() override;
    engine::Vector3 Read() override;
    void Write(engine::Vector3 position) override;
};

/// Turns an object's local rotation; values are Euler angles in degrees, of which the engine's
/// flat objects use z.
class TweenRotation : public TweenIncrementalOf<engine::Vector3> {
protected:
    void CacheOnAddComponent() override;
    engine::Vector3 Read() override;
    void Write(engine::Vector3 euler) override;
    engine::Vector3 IncrementalStart(engine::Vector3 euler) const override;
};

/// Scales an object's local scale.
class TweenScale : public TweenIncrementalOf<engine::Vector3> {
protected:
    void CacheOnAddComponent() override;
    engine::Vector3 Read() override;
    void Write(engine::Vector3 scale) override;
};

/// Sizes a UI element's size delta; on anything else it logs and removes itself.
class TweenSize : public TweenOf<engine::Vector2> {
protected:
    void CacheOnAddComponent() override;
    engine::Vector2 Read() override;
    void Write(engine::Vector2 size) override;
};

}  // namespace TweenSystem
