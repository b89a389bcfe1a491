#pragma once

// Where the harmful parts of the hazards on screen will be over the next moments, read from the
// hazards' own prepared animations: each open hazard is sought ahead and back again with the
// activation kept quiet, and every part it drew, moved, showed or switched is put back as it
// was, so that looking changes nothing of the run. Only hazards whose life window is open are
// looked at: what a player sees on screen (warnings, movers, shapes announced by their show
// phase), never a record that has not appeared yet.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/convex_decomposition.h"

namespace engine {
class Collider2D;
class Component;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZorvatGameplay {

class DrawnSizeCollider;
class NoteBaseGameplay;
class NoteControllerGameplay;

/// One harmful shape in world units: a disc, a thick segment or a convex polygon (grown by
/// `radius` when it is the sweep of a segment).
struct SightShape {
    enum class Kind : std::uint8_t { Circle, Segment, Convex };
    Kind kind = Kind::Circle;
    std::uint8_t count = 0;  // corners of a polygon
    float radius = 0;        // of a disc, around a segment or a polygon
    std::array<engine::Vector2, 16> points{};
    engine::Vector2 centre;  // of the bounding disc
    float reach = 0;         // radius of the bounding disc
    std::uint32_t part = 0;  // which collider piece it is, the same at every look

    /// Distance from `p` to the shape's edge; negative inside.
    float Distance(engine::Vector2 p) const;
};

class HazardSight {
public:
    static constexpr int kSamples = 20;      ///< looks ahead, besides now
    static constexpr float kHorizon = 1.0f;  ///< seconds ahead of the last look

    HazardSight();

    /// Follows the hazards of `controller` (none: forgets them). Cheap when nothing changed.
    void Watch(const NoteControllerGameplay* controller);
    /// Reads the harmful shapes now (sample 0) and at each look ahead (1..kSamples).
    void Look();

    /// Seconds from now of sample `k`.
    static float TimeOf(int k) { return kHorizon * static_cast<float>(k) / kSamples; }
    /// The shapes of sample `k`.
    const std::vector<SightShape>& Shapes(int k) const { return shapes_[static_cast<std::size_t>(k)]; }
    /// Adds to `out` what the harmful parts cover from sample `k - 1` to sample `k` (k >= 1) within
    /// `reach` of `centre`: a part that moves between the two is the hull of both places, so that
    /// a fast part cannot pass over a place unseen between two looks.
    void SweptNear(int k, engine::Vector2 centre, float reach, std::vector<SightShape>& out) const;
    /// Distance from `p` to the nearest harmful shape of sample `k`, or `cutoff` when none is
    /// nearer than that (the default: a large number).
    float Clearance(int k, engine::Vector2 p, float cutoff = 1e30f) const;
    /// Hazards looked at in the last Look().
    int OpenHazards() const { return openHazards_; }

private:
    // What one hazard's parts are, and the places its snapshot and colliders take in the arrays.
    struct Watched {
        engine::Ref<NoteBaseGameplay> note;
        std::uint32_t objects = 0, objectsEnd = 0;
        std::uint32_t components = 0, componentsEnd = 0;
        std::uint32_t sprites = 0, spritesEnd = 0;
        std::uint32_t colliders = 0, collidersEnd = 0;
    };
    struct Harmful {
        engine::Collider2D* collider;
        const DrawnSizeCollider* drawn;  // a part whose collider follows its drawn size
    };
    struct Pose {
        engine::Vector3 position, scale;
        float rotation;
    };
    struct Look2D {
        engine::Vector2 size;
        engine::Color color;
    };

    void Index(const NoteControllerGameplay& controller, bool fresh);
    void Gather(engine::GameObject* object, Watched& w);
    void Save(const Watched& w);
    void Restore(const Watched& w);
    void Collect(const Watched& w, std::vector<SightShape>& out);

    const NoteControllerGameplay* controller_ = nullptr;
    std::size_t watchedNotes_ = 0;
    std::vector<Watched> watched_;
    std::vector<engine::GameObject*> objects_;
    std::vector<engine::Component*> components_;
    std::vector<engine::SpriteRenderer*> sprites_;
    std::vector<Harmful> colliders_;
    // The snapshot of the hazard being looked at.
    std::vector<bool> active_;
    std::vector<Pose> poses_;
    std::vector<bool> enabled_;
    std::vector<Look2D> looks_;
    std::array<std::vector<SightShape>, kSamples + 1> shapes_;
    // Scratch of the parts whose outline follows their drawn size.
    std::vector<std::vector<engine::Vector2>> paths_;
    engine::ConvexPieces pieces_;
    int openHazards_ = 0;
};

}  // namespace ZorvatGameplay
