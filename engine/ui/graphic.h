#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform;
class UiPainter;

/// Something a canvas draws in its element's rectangle: an image or a text. At most one per
/// object. A graphic that is a raycast target catches the pointer over its rectangle.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// A multiplier the owning control sets for its state (a button's pressed tint), kept apart
    /// from the colour so that both can change independently.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    /// The element's rectangle transform; nullptr on an object without one.
    RectTransform* GetRectTransform() const;
    /// Colour × tint with the alpha of the enclosing groups.
    Color DrawColor(float groupAlpha) const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
    }

    /// Appends the geometry for the element's last layout.
    virtual void Populate(UiPainter& painter, const RectTransform& rect, float groupAlpha) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

/// Opacity and input flags for an element and everything below it. Alphas multiply down the
/// tree; a group that is not interactable makes the controls below it inert; a group that does
/// not block touches lets the pointer pass through its graphics.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = math::Clamp01(alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

/// Clips what is drawn below it to its rectangle, and the pointer too (a scroll view's viewport).
/// Clipping is exact for unrotated content.
class RectMask : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
