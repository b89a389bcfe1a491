#pragma once

// The harmful shapes of a run's frame in world units, each with the record it belongs to.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider_2d.h"

namespace zorvat::tool {

struct HarmShape {
    enum class Form { Circle, Convex, Segment };
    Form form = Form::Circle;
    std::array<engine::Vector2, 8> points{};  // the centre, the corners or the two ends
    int count = 0;
    float radius = 0;  // of the circle, or the segment's thickness on each side
    std::size_t owner = 0;

    /// A circle of `radius` at `p` overlaps the shape.
    bool Touches(engine::Vector2 p, float radius) const;
    /// The smallest box around the shape.
    void Bounds(engine::Vector2& low, engine::Vector2& high) const;
};

/// Collects the shapes of colliders, each under the owner set before it.
class HarmCollector final : public engine::ShapeSink {
public:
    void AddCircle(engine::Vector2 center, float radius) override;
    void AddConvex(std::span<const engine::Vector2> corners) override;
    void AddSegment(engine::Vector2 a, engine::Vector2 b, float radius) override;

    std::size_t owner = 0;
    std::vector<HarmShape> shapes;
};

}  // namespace zorvat::tool
