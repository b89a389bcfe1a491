#include "game/tween/tween_helper.h"

namespace TweenSystem {

engine::Tween TweenHelper::SetEaseOrCurve(engine::Tween animation, bool usingEase, engine::Ease ease,
                                          const std::shared_ptr<const engine::AnimationCurve>& curve) {
    // Without a curve the named easing stands in, so that an unset curve never stalls a tween.
    if (usingEase || !curve)
        animation.SetEase(ease);
    else
        animation.SetEase(curve);
    return animation;
}

}  // namespace TweenSystem
