/*
 * Builds a modal panel from the UI toolkit's parts and routes its buttons to one handler. Open
 * makes the canvas and backdrop and remembers the selected control; AddText and AddButton then
 * fill the panel. A click reaches Press with the button's index, and Press calls onPress. Close
 * destroys the object, and OnDestroy hands the focus back.
 */
#include "engine/services/service_overlay.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr Color kCaption{1, 1, 1, 1};

RectTransform* RectOf(Component* c) {
    return static_cast<RectTransform*>(c->GetTransform());
}

void AnchorAt(RectTransform* rect, Vector2 viewport) {
    // Equal minimum and maximum anchors tie the rectangle to one point instead of stretching it,
    // so a zero offset places it at that point.
    rect->SetAnchors(viewport, viewport);
    rect->SetAnchoredPosition({0, 0});
}

}  // namespace

ServiceOverlay* ServiceOverlay::Open(const std::string& name, Color backdrop) {
    Canvas* canvas = UiFactory::CreateCanvas(name, kSortingOrder);
    GameObject* root = canvas->GetGameObject();
    SceneManager::DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<ServiceOverlay>();
    overlay->canvas_ = canvas;
    Image* back = UiFactory::CreateImage("Backdrop", root->GetTransform(), {0, 0}, {0, 0}, backdrop);
    RectOf(back)->Stretch();
    back->SetRaycastTarget(true);
    UiSystem* ui = UiSystem::Require();
    // Read before any button exists, because the first AddButton moves the focus into the panel.
    overlay->previousFocus_ = ui->Selected();
    return overlay;
}

void ServiceOverlay::Close() {
    // A handler and its owner may both close the panel; only the first call destroys the object.
    if (closed_) return;
    closed_ = true;
    Destroy(GetGameObject());
}

void ServiceOverlay::OnDestroy() {
    UiSystem* ui = UiSystem::Current();
    // The UI system may already be gone when the object is destroyed, so it is looked up without
    // being required.
    if (!ui) return;
    // The focus is given back only while one of this panel's buttons holds it; a selection made
    // elsewhere in the meantime stays.
    const Selectable* focused = ui->Selected();
    for (const Ref<Button>& b : buttons_)
        if (focused && b.Get() == focused) ui->SetSelected(previousFocus_.Get());
}

Text* ServiceOverlay::AddText(Vector2 viewport, float fontSize, Color color, std::string text) {
    Text* label = UiFactory::CreateText("Text", GetTransform(), {0, 0}, {1800, fontSize * 4}, std::move(text),
                                        fontSize);
    AnchorAt(RectOf(label), viewport);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    return label;
}

int ServiceOverlay::AddButton(Vector2 viewport, Vector2 size, std::string text, Color fill) {
    Button* button = UiFactory::CreateButton("Button", GetTransform(), {0, 0}, size, std::move(text));
    AnchorAt(RectOf(button), viewport);
    if (auto* image = button->GetGameObject()->GetComponent<Image>()) image->SetColor(fill);
    if (auto* caption = button->GetGameObject()->GetComponentInChildren<Text>()) caption->SetColor(kCaption);
    // Taken before the button is appended, so it equals the button's position. Buttons are never
    // removed from the list, which keeps the index captured by the click handler valid.
    const int index = static_cast<int>(buttons_.size());
    button->onClick.Add([this, index] { Press(index); });
    // Left and Right stay among the overlay's buttons, never reaching the controls below.
    button->SetNavigation(Selectable::Navigation::Explicit);
    // For the first button this asks for index -1 and gets null, so the row's left end has no
    // neighbour.
    if (Button* left = ButtonAt(index - 1)) {
        left->SetNeighbour(MoveDirection::Right, button);
        button->SetNeighbour(MoveDirection::Left, left);
    }
    buttons_.emplace_back(button);
    if (index == 0) SetFocus(0);
    return index;
}

Button* ServiceOverlay::ButtonAt(int button) const {
    return button >= 0 && button < static_cast<int>(buttons_.size())
               ? buttons_[static_cast<std::size_t>(button)].Get()
               : nullptr;
}

int ServiceOverlay::Focus() const {
    const Selectable* focused = UiSystem::Current() ? UiSystem::Current()->Selected() : nullptr;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (focused && buttons_[i].Get() == focused) return static_cast<int>(i);
    return -1;
}

void ServiceOverlay::SetFocus(int button) {
    if (Button* b = ButtonAt(button)) UiSystem::Require()->SetSelected(b);
}

Vector2 ServiceOverlay::ButtonScreenCenter(int button) const {
    Button* b = ButtonAt(button);
    Canvas* canvas = canvas_.Get();
    if (!b || !canvas) return {};
    // A button added in this frame may not have been laid out yet, and its rectangle is read next.
    canvas->UpdateLayout();
    const RectTransform* rect = RectOf(b);
    return rect->CanvasPlacement().Apply(rect->GetRect().Center()) * canvas->ScaleFactor();
}

void ServiceOverlay::Press(int button) {
    if (closed_ || !ButtonAt(button)) return;
    // The handler may close the panel; it runs from a copy.
    if (auto handler = onPress) handler(button);
}

}  // namespace engine
