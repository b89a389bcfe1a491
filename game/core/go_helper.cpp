/*
 * Writes fixed layout values to rects and transforms, and does nothing when given null.
 */
#include "game/core/go_helper.h"

namespace ZorvatGameplay {

void GOHelper::SetStretch(engine::RectTransform* rect) {
    if (!rect) return;
    rect->SetLocalScale({1, 1, 1});
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // Offsets are measured from the anchors, so zero puts the rect's corners exactly on the
    // parent's.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

void GOHelper::SetStretchLeft(engine::RectTransform* rect) {
    if (!rect) return;
    rect->SetLocalScale({1, 1, 1});
    // With the pivot on the left edge, a width set later extends the strip inward; the offsets are
    // left as they were.
    rect->SetPivot({0, 0.5f});
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
}

void GOHelper::SetStretchRight(engine::RectTransform* rect) {
    if (!rect) return;
    rect->SetLocalScale({1, 1, 1});
    rect->SetPivot({1, 0.5f});
    rect->SetAnchorMin({1, 0});
    rect->SetAnchorMax({1, 1});
}

void GOHelper::ResetTransform(engine::Transform* transform) {
    if (!transform) return;
    transform->SetLocalPosition({0, 0, 0});
    transform->SetLocalRotation(0);
    transform->SetLocalScale({1, 1, 1});
}

}  // namespace ZorvatGameplay
