/*
 * Links an alpha tween and a colour tween to whichever component of the object can show the value.
 * CacheOnAddComponent picks the target kind on each enable, and Read and Write then branch on that
 * stored kind. In TweenAlpha, Read must run before Write, which takes red, green and blue from the
 * colour Read kept.
 */
#include "game/tween/tween_alpha_color.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/tween/color_target.h"

namespace TweenSystem {

void TweenAlpha::CacheOnAddComponent() {
    const engine::GameObject& o = *GetGameObject();
    if (dynamic_cast<const engine::RectTransform*>(o.GetTransform()) &&
        o.GetComponent<engine::CanvasGroup>()) {
        TargetType = TargetType::CanvasGroup;
        return;
    }
    if (!DetectColorTarget(o, TargetType)) NoTarget();
}

float TweenAlpha::Read() {
    if (TargetType == TargetType::CanvasGroup) {
        auto* g = GetComponent<engine::CanvasGroup>();
        // A group that has gone since detection reads as 0, and Write then skips it.
        return g ? g->Alpha() : 0;
    }
    ReadTargetColor(*GetGameObject(), TargetType, _cacheColor);
    return _cacheColor.a;
}

void TweenAlpha::Write(float alpha) {
    if (TargetType == TargetType::CanvasGroup) {
        if (auto* g = GetComponent<engine::CanvasGroup>()) g->SetAlpha(alpha);
        return;
    }
    engine::Color c = _cacheColor;
    c.a = alpha;
    WriteTargetColor(*GetGameObject(), TargetType, c);
}

void TweenColor::CacheOnAddComponent() {
    if (!DetectColorTarget(*GetGameObject(), TargetType)) NoTarget();
}

engine::Color TweenColor::Read() {
    // White is the result if ReadTargetColor leaves c untouched.
    engine::Color c = engine::Color::White();
    ReadTargetColor(*GetGameObject(), TargetType, c);
    return c;
}

void TweenColor::Write(engine::Color color) {
    WriteTargetColor(*GetGameObject(), TargetType, color);
}

}  // namespace TweenSystem
