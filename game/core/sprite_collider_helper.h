#pragma once

#include "engine/core/math.h"

namespace engine {
class PolygonCollider2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace ZorvatGameplay {

/// Fits colliders and renderers to sprites and to the screen.
class SpriteColliderHelper {
public:
    /// Gives the collider one path per physics outline of the sprite; nothing when either is
    /// missing.
    static void UpdateShapeToSprite(engine::PolygonCollider2D* collider, const engine::Sprite* sprite);
    /// Scales the renderer so that its sprite spans `screenSize` (a half-size) times
    /// `multiplierScale`; with ScreenHelper::Size and 1 it covers the play area exactly.
    static void AutoFit(engine::SpriteRenderer* renderer, engine::Vector2 screenSize, float multiplierScale);
};

}  // namespace ZorvatGameplay
