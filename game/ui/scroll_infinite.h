#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/tweens.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/callback_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace UISystem {

/// The endless snapping carousel the six list classes share: a row (or column) of equal elements
/// on a scroll view that wraps around, grows and brightens the element nearest the centre, pulls
/// the focused element into the centre when the finger lets go, and can glide or spin to a chosen
/// element. An element's index is its place in the arrays at initialisation and never changes;
/// scrolling only moves, scales and fades elements, and the wrap-around moves one from one end to
/// the other.
class ScrollInfinite : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> ScrollRect;
    engine::Ref<engine::RectTransform> Content;        // its children are the elements
    engine::Ref<engine::RectTransform> CenterElement;  // the centre; its size is every element's
    engine::Ref<engine::CanvasGroup> CanvasGroup;      // the list's input group (horizontal list only)
    bool AutoInitialize = true;                        // the two reusable lists only
    bool AutoLogging = true;                           // the two reusable lists only
    engine::Vector2 ElementMinScale{0.5f, 0.5f};
    float ElementMinAlpha = 0.3f;
    float TimeMultiplier = 1;
    float CheckInfiniteMultiplier = 2;
    int ElementShowCount = 3;
    int Spacing = 0;
    std::shared_ptr<const engine::AnimationCurve> WheelCurve;  // none: the default easing

    engine::CallbackList<> OnStartScroll;
    engine::CallbackList<> OnEndScroll;

    std::vector<engine::Ref<engine::GameObject>> GOElements;
    std::vector<engine::Ref<engine::RectTransform>> RectElements;
    std::vector<engine::Ref<engine::CanvasGroup>> CanvasElements;
    engine::Vector2 ElementShrinkage;
    int FocusedElementIndex = 0;
    bool Snapping = false;
    bool Initialized = false;

    /// Builds the list; nothing moves before it.
    void Initialize();
    /// Lays the content's children out as Initialize does.
    void AlignElementInEditor();
    int ElementCount() const { return static_cast<int>(RectElements.size()); }
    /// Distance of each element's centre from the list's centre along its axis.
    const std::vector<float>& Distances() const { return distance; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// What a member does differently.
    struct Kind {
        bool vertical = false;
        bool duplicate = false;         // copies the children until there are 2 × ElementShowCount
        bool refreshEveryFrame = true;  // else the visible set follows each scroll change
        bool reportsPairs = false;      // the bound lists: (new, previous), before the touches
        bool blocksWhileSnapping = false;
        bool snapsSetFocus = false;  // the shop lists: both animated snaps end on the focus
        bool reusable = false;       // AutoInitialize, AutoLogging
    };
    explicit ScrollInfinite(Kind kind) : kind_(kind) {}
    ScrollInfinite(const ScrollInfinite& other);

    virtual void ReportFocus(int index, int previous) = 0;

    void Snap(int elementIndex);
    void SnapSlowly(int elementIndex);
    /// The horizontal spin: seven turns and stop on the element, in 5 s (with reduced motion, a
    /// plain glide to it).
    void SnapWheel(int elementIndex);
    /// The vertical list's spin: 3 s, seven turns and a random part of an element, no new focus
    /// (with reduced motion, no turns).
    void SnapWheelVertical(int elementIndex);
    void SnapForward() { SnapSlowly(Wrap(FocusedElementIndex + 1)); }
    void SnapBackward() { SnapSlowly(Wrap(FocusedElementIndex - 1)); }

    /// The visible set: the focused element and its neighbours on each side, the rest off.
    void RefreshVisible();

private:
    int Wrap(int index) const;
    float Along(engine::Vector2 v) const { return kind_.vertical ? v.y : v.x; }
    float& AlongRef(engine::Vector2& v) const { return kind_.vertical ? v.y : v.x; }
    float ContentPosition() const;
    void SetContentPosition(float position);
    /// An element's centre along the axis in the scroll view's own space.
    float ElementCentre(int index) const;
    float ListCentre() const;
    float ElementLocal(int index) const {
        return Along(RectElements[static_cast<std::size_t>(index)]->AnchoredPosition());
    }
    void SetElementLocal(int index, float position);
    void PlaceElements();
    void Measure();
    void ScaleAndFade();
    void PullToFocus();
    void WrapAround();
    void OnScrollChanged();
    void DetectStartEnd();
    void DetectFocus();
    void UpdateTouches();
    void ShowAll();
    void BeginSnap();
    void StartSnapTween(float from, float to, float duration, bool wheel, bool setFocus, int target);
    void EndSnap(bool setFocus, int target);
    bool PointerHeld() const;
    float Speed() const;

    Kind kind_;
    int currentElementIndex = 0;
    std::vector<float> distReposition, distance;
    std::vector<char> showing_;  // scratch of the visible set
    engine::Vector2 thresholdInfinite;
    bool wasScrolling = false;
    bool pointerDown = false;
    engine::Tween snapToElement;
    engine::Rect viewRect_;
    int valueHandle_ = 0, downHandle_ = 0, upHandle_ = 0;
};

}  // namespace UISystem
