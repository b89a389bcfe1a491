/*
 * Turns four stored edge insets into the usable part of the screen, as pixels or as anchor
 * fractions. The screen size is read afresh on each call.
 */
#include "engine/ui/safe_area.h"

#include <algorithm>

#include "engine/render/screen.h"

namespace engine {

Rect SafeArea::Get() {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const float x0 = std::min(left_, w), y0 = std::min(bottom_, h);
    // Insets that meet give an empty rectangle, never an inverted one: width 1000, left 700 and
    // right 500 give x from 700 to 700.
    return {{x0, y0}, {std::max(x0, w - right_), std::max(y0, h - top_)}};
}

void SafeArea::SetInsets(float left, float bottom, float right, float top) {
    left_ = std::max(left, 0.0f);
    bottom_ = std::max(bottom, 0.0f);
    right_ = std::max(right, 0.0f);
    top_ = std::max(top, 0.0f);
}

Rect SafeArea::Anchors() {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Avoids dividing by zero below.
    if (w <= 0 || h <= 0) return {{0, 0}, {1, 1}};
    const Rect r = Get();
    return {{r.min.x / w, r.min.y / h}, {r.max.x / w, r.max.y / h}};
}

}  // namespace engine
