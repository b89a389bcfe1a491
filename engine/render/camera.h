#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// An orthographic camera looking down −z at its object's position. Moving the object's local
/// position (a shake) moves the view. Screen points are pixels from the bottom-left corner;
/// viewport points run from 0 to 1 across the screen.
class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    /// Half the visible height in world units.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    /// Cameras draw in ascending depth; the first one clears the screen.
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    /// Bit i set: renderers on layer i are drawn.
    unsigned CullingMask() const { return cullingMask_; }
    void SetCullingMask(unsigned mask) { cullingMask_ = mask; }

    int PixelWidth() const;
    int PixelHeight() const;
    /// Pixels per world unit on the current screen.
    float PixelsPerUnit() const;

    /// z of a screen point is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    /// The live camera of lowest depth, or nullptr.
    static Camera* Main();
    /// Enabled cameras on active objects, in no particular order.
    static const std::vector<Camera*>& Live() { return live_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();
    float orthographicSize_ = 5;
    Color background_{0.06f, 0.07f, 0.1f, 1};
    int depth_ = 0;
    unsigned cullingMask_ = ~0u;
    int slot_ = -1;
    static inline std::vector<Camera*> live_;
};

}  // namespace engine
