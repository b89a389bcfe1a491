/*
 * Tracks enabled cameras in a static list and converts points between world, screen and viewport
 * space. Conversions offset a point by the camera's position, scale it by pixels per unit and
 * recentre it on the screen; the viewport ones go through the screen ones. Each camera remembers
 * its place in the list, which makes removal constant-time.
 */
#include "engine/render/camera.h"

#include "engine/core/transform.h"
#include "engine/render/screen.h"

namespace engine {

// slot_ is deliberately not copied: it stays -1, because a copy holding the source's slot would
// unregister the source.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographicSize_(other.orthographicSize_),
      background_(other.background_),
      depth_(other.depth_),
      cullingMask_(other.cullingMask_) {}

Camera::~Camera() {
    Unregister();
}

void Camera::OnEnable() {
    if (slot_ >= 0) return;
    slot_ = static_cast<int>(live_.size());
    live_.push_back(this);
}

void Camera::OnDisable() {
    Unregister();
}

void Camera::Unregister() {
    // Both disabling and destruction come here, so the second call must find -1 and do nothing.
    if (slot_ < 0) return;
    Camera* last = live_.back();
    live_[static_cast<std::size_t>(slot_)] = last;
    // This must precede the reset of slot_: when this camera is itself the last one, it would
    // otherwise keep a stale slot.
    last->slot_ = slot_;
    live_.pop_back();
    slot_ = -1;
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : live_)
        if (!best || c->depth_ < best->depth_) best = c;
    return best;
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}

float Camera::PixelsPerUnit() const {
    // With a size of 5 and a height of 1000 pixels this gives 1000 / 10 = 100. The size must not
    // be zero.
    return static_cast<float>(PixelHeight()) / (2 * orthographicSize_);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = GetTransform()->Position();
    const float ppu = PixelsPerUnit();
    return {eye.x + (screen.x - static_cast<float>(PixelWidth()) / 2) / ppu,
            eye.y + (screen.y - static_cast<float>(PixelHeight()) / 2) / ppu, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = GetTransform()->Position();
    const float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + static_cast<float>(PixelWidth()) / 2,
            (world.y - eye.y) * ppu + static_cast<float>(PixelHeight()) / 2, world.z - eye.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint({viewport.x * static_cast<float>(PixelWidth()),
                               viewport.y * static_cast<float>(PixelHeight()), viewport.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 s = WorldToScreenPoint(world);
    return {s.x / static_cast<float>(PixelWidth()), s.y / static_cast<float>(PixelHeight()), s.z};
}

}  // namespace engine
