#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

// Renderers are made before a run and switched on during it: the live list has room for all.
void Renderer::MakeRoom() {
    ++made_;
    if (live_.capacity() < made_) live_.reserve(std::max(made_, 2 * live_.capacity()));
}

Renderer::Renderer() {
    MakeRoom();
}

Renderer::Renderer(const Renderer& other)
    : Component(other), sortingOrder_(other.sortingOrder_), layer_(other.layer_) {
    MakeRoom();
}

Renderer::~Renderer() {
    Unregister();
    --made_;
}

void Renderer::OnEnable() {
    if (slot_ >= 0) return;
    slot_ = static_cast<int>(live_.size());
    // Fixed at the first enabling: parts shown and hidden again keep their place among equals.
    if (sequence_ == 0) sequence_ = nextSequence_++;
    live_.push_back(this);
}

void Renderer::OnDisable() {
    Unregister();
}

void Renderer::Unregister() {
    if (slot_ < 0) return;
    Renderer* last = live_.back();
    live_[static_cast<std::size_t>(slot_)] = last;
    last->slot_ = slot_;
    live_.pop_back();
    slot_ = -1;
}

Placement Renderer::WorldPlacement() const {
    const Transform* t = GetTransform();
    const Vector3 p = t->Position();
    const Vector3 s = t->LossyScale();
    const float r = t->Rotation() * math::kDegToRad;
    return {{p.x, p.y}, std::cos(r), std::sin(r), {s.x, s.y}};
}

}  // namespace engine
