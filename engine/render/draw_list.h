#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

/// One corner of a triangle in pixels (y down), with colour and texture coordinates.
struct Vertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

/// A run of triangles that share one texture; drawn with one geometry call.
struct DrawBatch {
    const Texture* texture;
    int firstVertex, vertexCount;
    int firstIndex, indexCount;  // indices count from the batch's first vertex
};

/// Maps world units to pixels for one camera.
struct ViewTransform {
    Vector2 camera;       // world position at the centre of the surface
    float pixelsPerUnit;  // surface height / (2 × orthographic size)
    float halfWidth, halfHeight;
    Vector2 ToPixels(Vector2 world) const {
        return {halfWidth + (world.x - camera.x) * pixelsPerUnit,
                halfHeight - (world.y - camera.y) * pixelsPerUnit};
    }
};

/// Where a 2D transform puts local points: world = position + rotate(scale × local).
struct Placement {
    Vector2 position;
    float cos = 1, sin = 0;
    Vector2 scale{1, 1};
    Vector2 Apply(Vector2 local) const {
        const float x = local.x * scale.x, y = local.y * scale.y;
        return {position.x + x * cos - y * sin, position.y + x * sin + y * cos};
    }
};

/// Vertices and indices of a frame, grouped into batches by texture in the order they were
/// added. Cleared every frame; the buffers keep their capacity.
class DrawList {
public:
    void Clear();
    void Reserve(std::size_t vertices, std::size_t indices);
    /// Opens a new batch when the texture differs from the current one.
    void UseTexture(const Texture* texture);
    /// Appends vertices and returns the index of the first within the current batch.
    int AddVertices(const Vertex* vertices, int count);
    void AddIndex(int index) {
        indices_.push_back(index);
        ++batches_.back().indexCount;
    }
    /// Appends a quad given counter-clockwise as seen on screen or not; two triangles.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    /// Appends the triangles of `count` quads and returns their corners, four per quad in
    /// AddQuad's order, to fill.
    Vertex* AppendQuads(int count);

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    const std::vector<DrawBatch>& Batches() const { return batches_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
};

/// A colour channel as a vertex byte: clamped to 0..1 and rounded to the nearest of 256 steps
/// (as std::lround would, without a library call for every vertex).
inline std::uint8_t ColorByte(float f) {
    const float scaled = (f > 0 ? (f < 1 ? f : 1.0f) : 0.0f) * 255.0f;  // NaN gives 0
    // The half added in double is exact, so truncating rounds half away from zero.
    return static_cast<std::uint8_t>(static_cast<double>(scaled) + 0.5);
}

/// Packs a colour of floats into vertex bytes.
inline void SetVertexColor(Vertex& v, Color c) {
    v.r = ColorByte(c.r);
    v.g = ColorByte(c.g);
    v.b = ColorByte(c.b);
    v.a = ColorByte(c.a);
}

}  // namespace engine
