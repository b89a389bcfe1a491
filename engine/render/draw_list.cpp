/*
 * Collects a frame's geometry into shared vertex and index arrays, split into batches by texture.
 * UseTexture has to run before anything is appended after a Clear, since the appending methods
 * extend the last batch.
 */
#include "engine/render/draw_list.h"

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
    // Only the last batch is compared, which preserves drawing order: textures A, B, A make three
    // batches.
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

Vertex* DrawList::AppendQuads(int count) {
    DrawBatch& batch = batches_.back();
    const int first = batch.vertexCount;
    const std::size_t vertexAt = vertices_.size(), indexAt = indices_.size();
    // The buffers keep their capacity between frames, so these only grow the sizes.
    vertices_.resize(vertexAt + 4 * static_cast<std::size_t>(count));
    indices_.resize(indexAt + 6 * static_cast<std::size_t>(count));
    int* index = indices_.data() + indexAt;
    // Indices are relative to the batch: its second quad gets 4, 5, 6, 4, 6, 7.
    for (int quad = first; quad < first + 4 * count; quad += 4)
        for (int i : {0, 1, 2, 0, 2, 3}) *index++ = quad + i;
    batch.vertexCount += 4 * count;
    batch.indexCount += 6 * count;
    // The pointer holds only until the vertex array next grows, so the corners should be filled at
    // once.
    return vertices_.data() + vertexAt;
}

void DrawList::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    Vertex* out = AppendQuads(1);
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = d;
}

}  // namespace engine
