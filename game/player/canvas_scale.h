#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace ZorvatGameplay {

/// Canvas units per screen pixel of the canvas `object` is on; 1 when it is on none. The
/// on-screen controls measure in pixels and place their rects in canvas units.
inline float CanvasUnitsPerPixel(const engine::GameObject* object) {
    for (const engine::GameObject* o = object; o; o = o->Parent())
        if (const auto* canvas = o->GetComponent<engine::Canvas>()) {
            const float scale = canvas->ScaleFactor();
            return scale > 0 ? 1 / scale : 1;
        }
    return 1;
}

}  // namespace ZorvatGameplay
