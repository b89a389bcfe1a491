/*
 * Runs a looping list inside a scroll view: the element nearest the centre mark has the focus, the
 * others shrink and fade with distance, and elements far out at one end move to the other.
 * Initialize has to succeed first. After that Update measures distances, pulls the focused element
 * to the centre and moves the ends, while the view's scroll reports use those distances to choose
 * the focus and send events. The snaps drive the content by a tween instead; Snapping suspends the
 * pull, the detection and the hiding until EndSnap.
 */
#include "game/ui/scroll_infinite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "game/core/random_helper.h"
#include "game/prefs/accessibility_pref.h"

namespace UISystem {
namespace {

// Also the length of both wheel snaps under reduced motion.
constexpr float kSnapSeconds = 0.35f;
constexpr float kWheelSeconds = 5;
constexpr float kWheelVerticalSeconds = 3;
// Whole list lengths travelled before a wheel snap comes to its end.
constexpr int kWheelTurns = 7;
// From this speed up, a new focus is not yet reported and the end of a scroll is held back.
constexpr float kFastSpeed = 100;
// With inertia on, a scroll starts only above this speed.
constexpr float kMovingSpeed = 0.1f;

}  // namespace

// Takes over the settings only. Element lists, subscriptions, the running snap and Initialized
// begin at their defaults, because the subscribed callbacks hold the source's this; the copy needs
// its own Initialize.
ScrollInfinite::ScrollInfinite(const ScrollInfinite& other)
    : engine::Behaviour(other),
      ScrollRect(other.ScrollRect),
      Content(other.Content),
      CenterElement(other.CenterElement),
      CanvasGroup(other.CanvasGroup),
      AutoInitialize(other.AutoInitialize),
      AutoLogging(other.AutoLogging),
      ElementMinScale(other.ElementMinScale),
      ElementMinAlpha(other.ElementMinAlpha),
      TimeMultiplier(other.TimeMultiplier),
      CheckInfiniteMultiplier(other.CheckInfiniteMultiplier),
      ElementShowCount(other.ElementShowCount),
      Spacing(other.Spacing),
      WheelCurve(other.WheelCurve),
      kind_(other.kind_) {}

// Does nothing on a second call or while a needed reference is unset. Neither that nor an empty
// content sets Initialized, so a later call can still succeed.
void ScrollInfinite::Initialize() {
    engine::RectTransform* content = Content.Get();
    engine::ScrollRect* scroll = ScrollRect.Get();
    if (Initialized || !content || !scroll || !CenterElement) return;
    engine::GameObject* contentObject = content->GetGameObject();
    // Taken before copying, so that each pass adds the whole initial set and keeps its order: 3
    // children with ElementShowCount 5 grow to 6, 9 and 12, the first count not below 10.
    const int original = contentObject->ChildCount();
    // With no children the copying loop below would add nothing per pass and never end.
    if (original == 0) {
        engine::Log::Warning("No element in " + GetGameObject()->Name());
        return;
    }
    // 1. Copies of the children, in order, until there are twice as many as meant to be seen.
    if (kind_.duplicate)
        while (contentObject->ChildCount() < 2 * ElementShowCount)
            for (int i = 0; i < original; ++i) engine::Instantiate(*contentObject->GetChild(i), content);

    // 2. The elements, laid out from the list's start edge.
    const int n = contentObject->ChildCount();
    GOElements.clear();
    RectElements.clear();
    CanvasElements.clear();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* element = contentObject->GetChild(i);
        auto* rect = dynamic_cast<engine::RectTransform*>(element->GetTransform());
        // Skipping here, before the three lists are filled, keeps them in step: one index names
        // the same element in all of them.
        if (!rect) continue;
        engine::CanvasGroup* group = element->GetComponent<engine::CanvasGroup>();
        if (!group) group = element->AddComponent<engine::CanvasGroup>();
        GOElements.emplace_back(element);
        RectElements.emplace_back(rect);
        CanvasElements.emplace_back(group);
    }
    // Sizes must be laid out before PlaceElements reads that of the centre mark.
    Measure();
    PlaceElements();

    // 3. Configuration.
    const engine::Vector2 view = scroll->Viewport()->GetRect().Size();
    thresholdInfinite = view * 0.5f;
    const float length = Along(view);
    // A view 1000 long gives 0.02; from 4000 on, and for a length of zero, the floor of 0.005
    // holds.
    const float shrink = std::max(length > 0 ? 20 / length : 0.005f, 0.005f);
    ElementShrinkage = {shrink, shrink};
    const std::size_t count = RectElements.size();
    distance.assign(count, 0);
    distReposition.assign(count, 0);
    showing_.assign(count, 0);
    // The callbacks capture this, so their handles are kept for OnDestroy to remove them.
    valueHandle_ = scroll->onValueChanged.Add([this](engine::Vector2) { OnScrollChanged(); });
    // The first finger or the mouse.
    downHandle_ = scroll->onPointerDown.Add([this](int finger) {
        if (finger <= 1) pointerDown = true;
    });
    upHandle_ = scroll->onPointerUp.Add([this](int finger) {
        if (finger <= 1) pointerDown = false;
    });
    if (kind_.reusable && AutoLogging) {
        OnStartScroll.Add([] { engine::Log::Info("Start scroll"); });
        OnEndScroll.Add([] { engine::Log::Info("End scroll"); });
    }

    // 4. Element 0 in the centre.
    currentElementIndex = FocusedElementIndex = 0;
    // The content moves opposite to the element's place in it: an element at 300 needs the content
    // at -300.
    SetContentPosition(-ElementLocal(0));
    // Set only after the layout is complete, since OnScrollChanged and Update ignore the list
    // until then.
    Initialized = true;

    // 5. The visible set, once; then the distances, so that queries answer at once.
    RefreshVisible();
    ScaleAndFade();
}

void ScrollInfinite::AlignElementInEditor() {
    if (!Content) return;
    engine::GameObject* contentObject = Content->GetGameObject();
    std::vector<engine::Ref<engine::RectTransform>> rects;
    for (int i = 0; i < contentObject->ChildCount(); ++i)
        if (auto* r = dynamic_cast<engine::RectTransform*>(contentObject->GetChild(i)->GetTransform()))
            rects.emplace_back(r);
    // PlaceElements works on RectElements, so the children's list is lent to it and the former
    // list put back afterwards; nothing is copied or subscribed here.
    std::swap(rects, RectElements);
    Measure();
    PlaceElements();
    std::swap(rects, RectElements);
}

void ScrollInfinite::Measure() {
    // The outermost canvas lays out the whole tree once, so that sizes can be read.
    engine::Canvas* canvas = nullptr;
    // The walk goes on to the root and the last canvas found wins, which is the outermost.
    for (engine::GameObject* o = GetGameObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<engine::Canvas>()) canvas = c;
    if (canvas) canvas->UpdateLayout();
}

// Gives the elements the centre mark's size, or 100 by 100 without one, and lines them up from the
// left edge, or from the top when vertical.
void ScrollInfinite::PlaceElements() {
    const engine::Vector2 size = CenterElement ? CenterElement->GetRect().Size() : engine::Vector2{100, 100};
    const engine::Vector2 anchor = kind_.vertical ? engine::Vector2{0.5f, 1} : engine::Vector2{0, 0.5f};
    // With size 100 and Spacing 20 the step is 120: elements stand at 0, 120, 240, or at 0, -120,
    // -240 going down.
    const float step = Along(size) + static_cast<float>(Spacing);
    for (std::size_t i = 0; i < RectElements.size(); ++i) {
        engine::RectTransform* r = RectElements[i].Get();
        r->SetAnchors(anchor, anchor);
        r->SetPivot({0.5f, 0.5f});
        r->SetSizeDelta(size);
        const float at = static_cast<float>(i) * step;
        r->SetAnchoredPosition(kind_.vertical ? engine::Vector2{0, -at} : engine::Vector2{at, 0});
    }
}

// The second remainder brings negative indices into range: with 5 elements, -1 gives 4 and 7 gives
// 2. An empty list gives 0.
int ScrollInfinite::Wrap(int index) const {
    const int n = ElementCount();
    if (n == 0) return 0;
    return ((index % n) + n) % n;
}

float ScrollInfinite::ContentPosition() const {
    return Along(Content->AnchoredPosition());
}

// Changes the scrolling axis only; the other coordinate is read first and written back as it was.
void ScrollInfinite::SetContentPosition(float position) {
    engine::Vector2 p = Content->AnchoredPosition();
    AlongRef(p) = position;
    Content->SetAnchoredPosition(p);
}

void ScrollInfinite::SetElementLocal(int index, float position) {
    engine::RectTransform* r = RectElements[static_cast<std::size_t>(index)].Get();
    engine::Vector2 p = r->AnchoredPosition();
    AlongRef(p) = position;
    r->SetAnchoredPosition(p);
}

// Gives the centre along the scrolling axis in the viewport's space, the same space ListCentre
// answers in, so that the two can be subtracted.
float ScrollInfinite::ElementCentre(int index) const {
    // Worked out from the anchors, not from the last drawn layout, as the content moves in between.
    const engine::Rect view = ScrollRect->Viewport()->GetRect();
    const engine::RectTransform::Placed content = Content->PlaceIn(view);
    const engine::RectTransform::Placed element =
        RectElements[static_cast<std::size_t>(index)]->PlaceIn(content.rect);
    return Along(content.pivotPosition + element.pivotPosition + element.rect.Center());
}

float ScrollInfinite::ListCentre() const {
    engine::RectTransform* viewport = ScrollRect->Viewport();
    const engine::RectTransform* centre = CenterElement.Get();
    if (centre->GetGameObject()->Parent() == viewport->GetGameObject()) {
        const engine::RectTransform::Placed placed = centre->PlaceIn(viewport->GetRect());
        return Along(placed.pivotPosition + placed.rect.Center());
    }
    // Elsewhere in the tree, it stands still: its last drawn layout serves.
    return Along(viewport->CanvasToLocal(centre->CanvasPlacement().Apply(centre->GetRect().Center())));
}

// The order matters: PullToFocus uses the offsets ScaleAndFade has just stored, and WrapAround
// then judges the places after the pull.
void ScrollInfinite::Update() {
    if (!Initialized) return;
    ScaleAndFade();
    PullToFocus();
    WrapAround();
    if (kind_.refreshEveryFrame) RefreshVisible();
}

void ScrollInfinite::ScaleAndFade() {
    const float centre = ListCentre();
    const float s = Along(ElementShrinkage);
    for (std::size_t i = 0; i < RectElements.size(); ++i) {
        const float delta = centre - ElementCentre(static_cast<int>(i));
        const float d = std::fabs(delta);
        // The signed offset tells the pull which way to go; the absolute one serves scale, alpha
        // and the choice of focus.
        distReposition[i] = delta;
        distance[i] = d;
        // With a shrinkage of 0.02, an element 50 away gets scale 1 / (50 * 0.02 + 1) = 0.5 and
        // alpha 1 / (3 * 50 * 0.02 + 1) = 0.25, unless the minimum is higher.
        const engine::Vector3 scale{std::max(ElementMinScale.x, 1 / (d * ElementShrinkage.x + 1)),
                                    std::max(ElementMinScale.y, 1 / (d * ElementShrinkage.y + 1)), 1};
        RectElements[i]->SetLocalScale(scale);
        if (engine::CanvasGroup* g = CanvasElements[i].Get())
            g->SetAlpha(std::max(ElementMinAlpha, 1 / (3 * d * s + 1)));
    }
}

bool ScrollInfinite::PointerHeld() const {
    // A press taken by an element (a button) never reaches the view, its drag does.
    return pointerDown || ScrollRect->Dragging();
}

// Leaves the content alone while a pointer holds it or a snap drives it, as either would fight the
// pull.
void ScrollInfinite::PullToFocus() {
    if (PointerHeld() || Snapping) return;
    const float p = ContentPosition();
    const float e = distReposition[static_cast<std::size_t>(FocusedElementIndex)];
    const float k = std::clamp(engine::Time::deltaTime() * TimeMultiplier, 0.0f, 1.0f);
    // Comes to p + 10 * e * k: an offset of 30 with k = 0.02 moves the content by 6. The step
    // shrinks with the offset and is zero once the element is centred.
    SetContentPosition(p + (p + 10 * e - p) * k);
}

// Only the first and last sibling can move, and only past the limit on their own side. Sibling
// order changes but the index in GOElements does not, so the focus indices stay valid.
void ScrollInfinite::WrapAround() {
    const int n = ElementCount();
    engine::GameObject* contentObject = Content->GetGameObject();
    engine::GameObject* first = contentObject->GetChild(0);
    engine::GameObject* last = contentObject->GetChild(contentObject->ChildCount() - 1);
    const float size = Along(CenterElement->GetRect().Size());
    const float spacing = static_cast<float>(Spacing);
    // With half the view 300, size 100, 10 elements, a multiplier of 4 and spacing 20 the limit is
    // 300 + 250 + 200 = 750 from the viewport's origin.
    const float m = Along(thresholdInfinite) + size * (static_cast<float>(n) / CheckInfiniteMultiplier) +
                    static_cast<float>(n) * spacing;
    // The ends' places are read before anything moves, so that an element moved to one end in
    // this pass never serves as the other end's neighbour.
    const auto localOf = [](engine::GameObject* o) {
        return static_cast<engine::RectTransform*>(o->GetTransform())->AnchoredPosition();
    };
    const engine::Vector2 firstAt = localOf(first), lastAt = localOf(last);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* element = GOElements[static_cast<std::size_t>(i)].Get();
        const float q = ElementCentre(i);
        if (!kind_.vertical) {
            if (q > m && element == last) {
                // One step before the first element: with that at 0, size 100 and spacing 20, the
                // new place is -120.
                SetElementLocal(i, firstAt.x - size - spacing);
                element->SetAsFirstSibling();
            }
            if (q < -m && element == first) {
                SetElementLocal(i, lastAt.x + size + spacing);
                element->SetAsLastSibling();
            }
        } else if (q > m && element == first) {
            // Vertical positions fall going down, so the first element, once too far up, goes one
            // step below the last. This direction moves at most one element per pass.
            SetElementLocal(i, lastAt.y - size - spacing);
            element->SetAsLastSibling();
            return;
        } else if (q < -m && element == last) {
            SetElementLocal(i, firstAt.y + size + spacing);
            element->SetAsFirstSibling();
            return;
        }
    }
}

void ScrollInfinite::RefreshVisible() {
    // During a snap every element stays on, as ShowAll left it, because the glide may pass any of
    // them.
    if (Snapping) return;
    const int n = ElementCount();
    // ElementShowCount 5 gives k = 4, so the focus and 3 neighbours on each side are on, 7 in all.
    const int k = (ElementShowCount + 2 + 1) / 2;  // ceil((ElementShowCount + 2) / 2)
    std::fill(showing_.begin(), showing_.end(), 0);
    const auto mark = [&](int index) {
        // Neighbours go round the ends: with 10 elements, -1 marks 9 and 10 marks 0. An index
        // still outside after one correction is dropped.
        if (index < 0) index += n;
        if (index >= n) index -= n;
        if (index >= 0 && index < n) showing_[static_cast<std::size_t>(index)] = 1;
    };
    mark(FocusedElementIndex);
    for (int j = 1; j < k; ++j) {
        mark(FocusedElementIndex + j);
        mark(FocusedElementIndex - j);
    }
    for (int i = 0; i < n; ++i) {
        engine::GameObject* element = GOElements[static_cast<std::size_t>(i)].Get();
        const bool on = showing_[static_cast<std::size_t>(i)] != 0;
        // Switches only the elements whose state differs, so the others get no needless SetActive
        // call.
        if (element && element->ActiveSelf() != on) element->SetActive(on);
    }
}

float ScrollInfinite::Speed() const {
    const engine::Vector2 v = ScrollRect->Velocity();
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Start and end are checked before the focus, so a scroll's start is announced ahead of the focus
// change it brings.
void ScrollInfinite::OnScrollChanged() {
    if (!Initialized) return;
    DetectStartEnd();
    DetectFocus();
    if (!kind_.refreshEveryFrame) RefreshVisible();
}

// A start needs movement with the pointer held, an end needs the pointer released and the speed
// below kFastSpeed. wasScrolling makes the two alternate.
void ScrollInfinite::DetectStartEnd() {
    if (Snapping) return;
    // Without inertia these values stand: a scroll report counts as movement, and the release
    // alone allows the end.
    bool moving = true, fast = false;
    if (ScrollRect->Inertia()) {
        const float speed = Speed();
        moving = speed > kMovingSpeed;
        fast = speed >= kFastSpeed;
    }
    const bool held = PointerHeld();
    if (moving && !wasScrolling && held) {
        wasScrolling = true;
        OnStartScroll.Invoke();
    } else if (!fast && wasScrolling && !held) {
        wasScrolling = false;
        OnEndScroll.Invoke();
    }
}

// FocusedElementIndex follows the nearest element at once, while currentElementIndex holds the
// last one reported; a report goes out when they differ and the list is slow enough.
void ScrollInfinite::DetectFocus() {
    if (Snapping || distance.empty()) return;
    const float nearest = *std::min_element(distance.begin(), distance.end());
    // Counting down lets the highest index win a near tie: distances 40 and 40.0005 at indices 0
    // and 1 choose 1.
    for (int i = ElementCount() - 1; i >= 0; --i)
        if (distance[static_cast<std::size_t>(i)] - nearest <= 0.001f) {
            FocusedElementIndex = i;
            break;
        }
    if (FocusedElementIndex == currentElementIndex) return;
    // While the list moves fast the focus follows silently; the report waits.
    if (std::fabs(Along(ScrollRect->Velocity())) >= kFastSpeed) return;
    const int previous = currentElementIndex;
    currentElementIndex = FocusedElementIndex;
    // The kind decides whether listeners hear of the new focus before or after the touches move to
    // it.
    if (kind_.reportsPairs) {
        ReportFocus(FocusedElementIndex, previous);
        UpdateTouches();
    } else {
        UpdateTouches();
        ReportFocus(FocusedElementIndex, previous);
    }
}

// Only the focused element takes touches; the others let them through to what lies behind.
void ScrollInfinite::UpdateTouches() {
    for (std::size_t i = 0; i < CanvasElements.size(); ++i)
        if (engine::CanvasGroup* g = CanvasElements[i].Get())
            g->SetBlocksRaycasts(static_cast<int>(i) == FocusedElementIndex);
}

void ScrollInfinite::ShowAll() {
    for (const auto& element : GOElements)
        if (engine::GameObject* o = element.Get(); o && !o->ActiveSelf()) o->SetActive(true);
}

// Jumps without a tween and without start or end events. An index out of range is ignored, and the
// focus is reported even when it stays the same.
void ScrollInfinite::Snap(int elementIndex) {
    if (!Initialized || elementIndex < 0 || elementIndex >= ElementCount()) return;
    ShowAll();
    SetContentPosition(-ElementLocal(elementIndex));
    const int previous = currentElementIndex;
    FocusedElementIndex = currentElementIndex = elementIndex;
    ReportFocus(elementIndex, previous);
}

void ScrollInfinite::BeginSnap() {
    // Ends a running glide first, so that its EndSnap clears Snapping before this snap sets it,
    // and the focus read by the caller afterwards is the settled one.
    snapToElement.Complete();
    Snapping = true;
    if (kind_.blocksWhileSnapping)
        if (engine::CanvasGroup* g = CanvasGroup.Get()) g->SetBlocksRaycasts(false);
    OnStartScroll.Invoke();
    ShowAll();
}

void ScrollInfinite::SnapSlowly(int elementIndex) {
    if (!Initialized || elementIndex < 0 || elementIndex >= ElementCount()) return;
    BeginSnap();
    // Start and end are places of elements inside the content; StartSnapTween turns their sign for
    // the content itself.
    StartSnapTween(ElementLocal(FocusedElementIndex), ElementLocal(elementIndex), kSnapSeconds, false,
                   kind_.snapsSetFocus, elementIndex);
}

void ScrollInfinite::SnapWheel(int elementIndex) {
    if (!Initialized || elementIndex < 0 || elementIndex >= ElementCount()) return;
    BeginSnap();
    const float w = Along(RectElements[0]->SizeDelta()), spacing = static_cast<float>(Spacing);
    const auto n = static_cast<float>(ElementCount());
    const float from = ElementLocal(FocusedElementIndex);
    // Reduced motion: no turns, a plain glide to the element.
    const bool still = ZorvatGameplay::AccessibilityPref::ReducedMotion();
    // Counts steps by index, since WrapAround may have put the target at the other end. From index
    // 2 at 240 to index 5, with width 100, spacing 20 and 10 elements: 240 + 360 + 7 * 1200 =
    // 9000.
    const float to = from + (w + spacing) * static_cast<float>(elementIndex - FocusedElementIndex) +
                     (still ? 0.0f : kWheelTurns * (n * w + n * spacing));
    StartSnapTween(from, to, still ? kSnapSeconds : kWheelSeconds, !still, true, elementIndex);
}

void ScrollInfinite::SnapWheelVertical(int elementIndex) {
    if (!Initialized || elementIndex < 0 || elementIndex >= ElementCount()) return;
    BeginSnap();
    const float h = Along(RectElements[0]->SizeDelta()), spacing = static_cast<float>(Spacing);
    const auto n = static_cast<float>(ElementCount());
    const float from = ElementLocal(FocusedElementIndex);
    const bool still = ZorvatGameplay::AccessibilityPref::ReducedMotion();
    // Lower elements have smaller positions, hence the minus. The random part adds a quarter to
    // three quarters of a height, and setFocus is false, so EndSnap takes the focus from the
    // nearest element, not from elementIndex.
    const float to = from - (h + spacing) * static_cast<float>(elementIndex - FocusedElementIndex) +
                     (still ? 0.0f : kWheelTurns * (n * h + (n - 1) * spacing)) +
                     h * ZorvatGameplay::RandomHelper::Menus().Range(0.25f, 0.75f);
    StartSnapTween(from, to, still ? kSnapSeconds : kWheelVerticalSeconds, !still, false, elementIndex);
}

void ScrollInfinite::StartSnapTween(float from, float to, float duration, bool wheel, bool setFocus,
                                    int target) {
    snapToElement = engine::Tweens::ToFloat([from] { return from; },
                                            [this](float v) { SetContentPosition(-v); }, to, duration);
    // The curve shapes full wheel turns only; plain glides and an unset curve keep the tween's own
    // easing.
    if (wheel && WheelCurve) snapToElement.SetEase(WheelCurve);
    snapToElement.OnComplete([this, setFocus, target] { EndSnap(setFocus, target); });
}

// Undoes what BeginSnap set up and closes its OnStartScroll with OnEndScroll, sent last, when the
// focus is settled.
void ScrollInfinite::EndSnap(bool setFocus, int target) {
    if (kind_.blocksWhileSnapping)
        if (engine::CanvasGroup* g = CanvasGroup.Get()) g->SetBlocksRaycasts(true);
    if (setFocus) {
        const int previous = currentElementIndex;
        FocusedElementIndex = currentElementIndex = target;
        ReportFocus(target, previous);
    }
    // Has to be cleared before DetectFocus, which returns at once during a snap.
    Snapping = false;
    if (!setFocus) {
        // The focus follows from the detection, at once, so that no pull goes to the old one.
        ScaleAndFade();
        DetectFocus();
    }
    OnEndScroll.Invoke();
}

void ScrollInfinite::OnDisable() {
    // A glide cut short lands where it was going.
    snapToElement.Complete();
}

void ScrollInfinite::OnDestroy() {
    // The tween's callbacks hold a plain this, so it must not outlive the component.
    snapToElement.Kill();
    if (engine::ScrollRect* scroll = ScrollRect.Get()) {
        scroll->onValueChanged.Remove(valueHandle_);
        scroll->onPointerDown.Remove(downHandle_);
        scroll->onPointerUp.Remove(upHandle_);
    }
}

}  // namespace UISystem
