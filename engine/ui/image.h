#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A sprite (or a plain colour) stretched over its element's rectangle.
class Image : public Graphic {
public:
    enum class Type {
        Simple,  // the sprite stretched over the rectangle
        Sliced,  // nine-slice: corners keep their size (one sprite pixel per canvas unit)
        Filled,  // a part of the sprite by the fill amount
    };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where a fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial:
    /// Bottom 0, Right 1, Top 2, Left 3.
    using FillOrigin = int;

    /// nullptr draws a plain rectangle of the colour.
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }
    /// Radial fills only: the direction of the sweep.
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    void Populate(UiPainter& painter, const RectTransform& rect, float groupAlpha) override;

private:
    void PopulateSliced(UiPainter& painter, const RectTransform& rect, const Sprite& sprite, Color color);
    void PopulateRadial(UiPainter& painter, const RectTransform& rect, const Sprite& sprite, Color color);

    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
};

}  // namespace engine
