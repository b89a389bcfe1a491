#pragma once

namespace engine {

/// Size of the drawing surface in pixels, kept up to date by the render system. Screen
/// coordinates have their origin at the bottom-left corner, x to the right and y up.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    /// Pixels per window point (above 1 on high-density displays); input events come in points.
    static float PixelsPerPoint() { return pixelsPerPoint_; }
    /// Set by the render system every frame; tests without one may set it themselves.
    static void SetSize(int width, int height, float pixelsPerPoint = 1) {
        width_ = width;
        height_ = height;
        pixelsPerPoint_ = pixelsPerPoint;
    }

private:
    static inline int width_ = 1920, height_ = 1080;
    static inline float pixelsPerPoint_ = 1;
};

}  // namespace engine
