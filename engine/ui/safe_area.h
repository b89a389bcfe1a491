#pragma once

#include "engine/ui/rect_transform.h"

namespace engine {

/// The part of the screen clear of notches, rounded corners and system bars, in pixels from the
/// bottom-left corner. The desktop has none of these, so the whole screen is safe unless insets
/// are set (a port reads them from the device; tests and `--safe-area` set them).
class SafeArea {
public:
    static Rect Get();
    /// Insets in pixels from the left, bottom, right and top edges; negative ones count as 0.
    static void SetInsets(float left, float bottom, float right, float top);
    /// Anchors (fractions of the screen) that fit a full-screen rectangle into the safe area.
    static Rect Anchors();

private:
    static inline float left_ = 0, bottom_ = 0, right_ = 0, top_ = 0;
};

}  // namespace engine
