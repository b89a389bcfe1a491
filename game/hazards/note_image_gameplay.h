#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "game/charts/note_shape_data.h"
#include "game/hazards/note_shape_gameplay.h"
#include "game/run/life_window.h"

namespace engine {
class PolygonCollider2D;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZorvatGameplay {

/// A picture from the resource store that shows, stays for its life and hides; harmful whenever
/// shown when the record asks for a collider. Main sequence: show, life, hide, appended; the
/// picture is fully shown at the record's Timestamp.
class NoteImageGameplay final : public NoteShapeGameplay {
public:
    engine::Ref<engine::Transform> ImageTransform;
    engine::Ref<engine::SpriteRenderer> ImageSprite;
    /// Takes the picture's outline; enabled by the record's Collider and left so.
    engine::Ref<engine::PolygonCollider2D> ImageCollider;

    const NoteImageData& Data() const { return DataAs<NoteImageData>(); }
    float StartTimestamp() const override { return LifeWindowOf(Data()).start; }
    float NotExistTimestamp() const override { return LifeWindowOf(Data()).notExist; }
    void Prepare() override;
    /// Builds MainTween: show, life, hide.
    void CreateTween();

    /// Drawing order of a picture above, or below, the other hazards.
    static constexpr int kOverTrapOrder = 99;
    static constexpr int kUnderTrapOrder = -99;

private:
    static std::shared_ptr<const engine::Sprite> Picture(const std::string& path);

    // The picture is loaded once per path, so a rebuild after a revive reads no file.
    std::optional<std::string> loadedPath;
};

}  // namespace ZorvatGameplay
