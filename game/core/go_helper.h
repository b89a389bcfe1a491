#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace ZorvatGameplay {

/// Shortcuts for making objects, fetching components and laying out rects.
class GOHelper {
public:
    /// A new scene object named `name` carrying a new T; returns the T.
    template <class T>
    static T* CreateAndAddComponent(std::string name) {
        return engine::GameObject::Create(std::move(name))->AddComponent<T>();
    }

    /// The object's T, or a newly added one; none without an object.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* target) {
        if (!target) return nullptr;
        if (T* existing = target->GetComponent<T>()) return existing;
        return target->AddComponent<T>();
    }

    /// The rect fills its parent: scale 1, anchors (0, 0) to (1, 1), no offsets.
    static void SetStretch(engine::RectTransform* rect);
    /// A full-height strip on the parent's left edge: scale 1, pivot (0, 0.5), anchors (0, 0)
    /// to (0, 1); the caller sets the width.
    static void SetStretchLeft(engine::RectTransform* rect);
    /// The same on the right edge: pivot (1, 0.5), anchors (1, 0) to (1, 1).
    static void SetStretchRight(engine::RectTransform* rect);
    /// Local position (0, 0, 0), no rotation, scale (1, 1, 1).
    static void ResetTransform(engine::Transform* transform);
};

}  // namespace ZorvatGameplay
