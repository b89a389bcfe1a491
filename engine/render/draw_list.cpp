#include "engine/render/draw_list.h"

#include <cmath>

namespace engine {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void DrawList::Reserve(std::size_t vertices, std::size_t indices) {
    vertices_.reserve(vertices);
    indices_.reserve(indices);
}

void DrawList::UseTexture(const Texture* texture) {
    if (!batches_.empty() && batches_.back().texture == texture) return;
    batches_.push_back(
        {texture, static_cast<int>(vertices_.size()), 0, static_cast<int>(indices_.size()), 0});
}

int DrawList::AddVertices(const Vertex* vertices, int count) {
    DrawBatch& batch = batches_.back();
    const int first = batch.vertexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    batch.vertexCount += count;
    return first;
}

void DrawList::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const Vertex quad[4] = {a, b, c, d};
    const int first = AddVertices(quad, 4);
    for (int i : {0, 1, 2, 0, 2, 3}) AddIndex(first + i);
}

void SetVertexColor(Vertex& v, Color c) {
    auto byte = [](float f) { return static_cast<std::uint8_t>(std::lround(math::Clamp01(f) * 255)); };
    v.r = byte(c.r);
    v.g = byte(c.g);
    v.b = byte(c.b);
    v.a = byte(c.a);
}

}  // namespace engine
