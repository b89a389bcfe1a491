#pragma once

#include "game/tween/tween_of.h"

namespace TweenSystem {

/// Fades an object: a UI group's alpha when the element has a group, else the alpha of its
/// image or text; on a world object the alpha of its text, else of its sprite. The other three
/// channels stay as they were when the play was built.
class TweenAlpha : public TweenOf<float> {
protected:
    void CacheOnAddComponent() override;
    float Read() override;
    void Write(float alpha) override;

private:
    engine::Color _cacheColor = engine::Color::White();
};

/// Colours an object: a UI element's image or text, else a world object's text, else its sprite.
class TweenColor : public TweenOf<engine::Color> {
protected:
    void CacheOnAddComponent() override;
    engine::Color Read() override;
    void Write(engine::Color color) override;
};

}  // namespace TweenSystem
