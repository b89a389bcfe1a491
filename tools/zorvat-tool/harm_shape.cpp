/*
 * Collects harmful shapes and answers whether a circle overlaps one. HarmCollector receives
 * circles, convex outlines and segments through the ShapeSink calls and stores each as a HarmShape
 * stamped with the owner current at that moment, so the owner must be set before a collider's
 * shapes are added. Bounds then gives a box for picking candidate places cheaply, and Touches
 * makes the exact test. Distances are compared as squares, which needs no square root.
 */
#include "tools/zorvat-tool/harm_shape.h"

#include <algorithm>
#include <cmath>

namespace zorvat::tool {

namespace {

using engine::Vector2;

// Positive when b points to the left of a, negative to the right, zero when they are parallel: (1,
// 0) and (0, 1) give 1.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Squared distance from p to the nearest point of the segment. Clamping t keeps that point between
// the ends: for a = (0, 0), b = (2, 0) and p = (5, 4), t is 10 / 4 = 2.5, clamped to 1, and the
// result is 3² + 4² = 25. A segment of no length gives the distance to a.
float SegmentDistance2(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length2 = Dot(ab, ab);
    const float t = length2 > 0 ? std::clamp(Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const Vector2 d = p - (a + ab * t);
    return Dot(d, d);
}

}  // namespace

bool HarmShape::Touches(Vector2 p, float r) const {
    switch (form) {
        case Form::Circle: {
            const Vector2 d = p - points[0];
            // Strictly less: circles that only meet at the rim do not touch.
            return Dot(d, d) < (radius + r) * (radius + r);
        }
        case Form::Segment:
            return SegmentDistance2(p, points[0], points[1]) < (radius + r) * (radius + r);
        case Form::Convex: {
            // Inside when p lies on the same side of every edge, whichever the winding.
            bool left = true, right = true;
            for (int i = 0; i < count; ++i) {
                const float side = Cross(points[(i + 1) % count] - points[i], p - points[i]);
                left = left && side >= 0;
                right = right && side <= 0;
            }
            // With one corner every cross product is zero and both flags stay true, so fewer than
            // three corners must not count as an inside. The edge distances below decide for them.
            if (count >= 3 && (left || right)) return true;
            for (int i = 0; i < count; ++i)
                if (SegmentDistance2(p, points[i], points[(i + 1) % count]) < r * r) return true;
            return false;
        }
    }
    return false;
}

void HarmShape::Bounds(Vector2& low, Vector2& high) const {
    low = high = points[0];
    // Only the first count points are read; the unused ones are zero and would stretch the box to
    // the origin.
    for (int i = 1; i < count; ++i) {
        low = {std::min(low.x, points[i].x), std::min(low.y, points[i].y)};
        high = {std::max(high.x, points[i].x), std::max(high.y, points[i].y)};
    }
    low -= Vector2{radius, radius};
    high += Vector2{radius, radius};
}

void HarmCollector::AddCircle(Vector2 center, float radius) {
    HarmShape s{.form = HarmShape::Form::Circle, .count = 1, .radius = radius, .owner = owner};
    s.points[0] = center;
    shapes.push_back(s);
}

void HarmCollector::AddConvex(std::span<const Vector2> corners) {
    if (corners.empty()) return;
    HarmShape s{.form = HarmShape::Form::Convex, .owner = owner};
    // Capped at the size of the fixed array, so the copy cannot run past it. The radius stays 0,
    // and Bounds adds no margin.
    s.count = static_cast<int>(std::min(corners.size(), s.points.size()));
    std::copy_n(corners.begin(), s.count, s.points.begin());
    shapes.push_back(s);
}

void HarmCollector::AddSegment(Vector2 a, Vector2 b, float radius) {
    HarmShape s{.form = HarmShape::Form::Segment, .count = 2, .radius = radius, .owner = owner};
    s.points[0] = a;
    s.points[1] = b;
    shapes.push_back(s);
}

}  // namespace zorvat::tool
