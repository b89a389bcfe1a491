#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class PolygonCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace ZorvatGameplay {

/// Keeps a polygon collider on its sprite as drawn, so that a sliced sprite stretched by a
/// drawn-size tween (a beam, a band, a spike) hurts exactly where it is drawn. The outline is
/// mapped as the nine-slice drawing maps the picture: borders keep their size, the centre
/// stretches. The paths keep their point counts, so following allocates nothing.
class DrawnSizeCollider final : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> Sprite;
    engine::Ref<engine::PolygonCollider2D> Collider;

    /// Takes the collider's paths as its outline at the sprite's own size (a template does it once).
    void TakeOutline();
    /// Maps the outline to the sprite's drawn size when that has changed.
    void Follow();
    void LateUpdate() override { Follow(); }
    /// The paths the collider takes at the sprite's drawn size as it stands now, without
    /// touching the collider (for looking ahead): how many it wrote at the front of `out`, 0
    /// without a sprite to measure. `out` keeps the paths it held beyond those, so that a scratch
    /// never shrinks and grows again.
    std::size_t DrawnPaths(std::vector<std::vector<engine::Vector2>>& out) const;

private:
    /// The drawn size the paths follow, or none.
    bool DrawnSize(engine::Vector2& size) const;
    std::size_t Map(engine::Vector2 size, std::vector<std::vector<engine::Vector2>>& out) const;

    std::vector<std::vector<engine::Vector2>> outline;
    std::vector<std::vector<engine::Vector2>> drawn;  // the collider's paths, rewritten in place
    engine::Vector2 followedSize{-1, -1};
};

}  // namespace ZorvatGameplay
