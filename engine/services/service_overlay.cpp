#include "engine/services/service_overlay.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace engine {
namespace {

// The overlay camera sees 100 units from bottom to top: one unit is a hundredth of the height.
constexpr float kViewHeight = 100;
constexpr int kDepth = 1 << 20;
constexpr int kBackdropOrder = 30000, kRingOrder = 30001, kButtonOrder = 30002, kTextOrder = 30003;
constexpr Color kFocusRing{1, 1, 1, 0.9f};

SpriteRenderer* AddSprite(Transform* at, const char* shape, Color color, int order) {
    auto* sprite = at->GetGameObject()->AddComponent<SpriteRenderer>();
    sprite->SetSprite(SpriteFactory::Shared().Get(shape));
    sprite->SetColor(color);
    sprite->SetLayer(ServiceOverlay::kLayer);
    sprite->SetSortingOrder(order);
    return sprite;
}

// Scales a renderer's transform so that its sprite covers `size` world units.
void Cover(SpriteRenderer* sprite, Vector2 size) {
    const Vector2 own = sprite->GetSprite() ? sprite->GetSprite()->Size() : Vector2{1, 1};
    sprite->GetTransform()->SetLocalScale(
        {own.x > 0 ? size.x / own.x : 1, own.y > 0 ? size.y / own.y : 1, 1});
}

}  // namespace

ServiceOverlay* ServiceOverlay::Open(const std::string& name, Color backdrop) {
    GameObject* root = GameObject::Create(name);
    SceneManager::DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<ServiceOverlay>();
    GameObject* eye = GameObject::Create("Overlay Camera", root->GetTransform());
    eye->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetOrthographicSize(kViewHeight / 2);
    camera->SetCullingMask(1u << kLayer);
    camera->SetOverlay(true);
    camera->SetDepth(kDepth);
    overlay->camera_ = camera;
    overlay->backdrop_ =
        AddSprite(overlay->MakeChild("Backdrop", {0.5f, 0.5f}), "White", backdrop, kBackdropOrder);
    overlay->Layout();
    return overlay;
}

void ServiceOverlay::Close() {
    closed_ = true;
    Destroy(GetGameObject());
}

Transform* ServiceOverlay::MakeChild(const char* name, Vector2 viewport) {
    GameObject* child = GameObject::Create(name, GetTransform());
    elements_.push_back({child->GetTransform(), viewport});
    return child->GetTransform();
}

TextLabel* ServiceOverlay::AddText(Vector2 viewport, float height, Color color, std::string text) {
    auto* label = MakeChild("Text", viewport)->GetGameObject()->AddComponent<TextLabel>();
    label->SetText(std::move(text));
    label->SetFontSize(height);
    label->SetColor(color);
    label->SetLayer(kLayer);
    label->SetSortingOrder(kTextOrder);
    Layout();
    return label;
}

int ServiceOverlay::AddButton(Vector2 viewport, Vector2 size, std::string text, Color fill) {
    GameObject* object = GameObject::Create("Button", GetTransform());
    Button button{{object->GetTransform(), viewport}, size, {}, {}, {}, true};
    GameObject* ring = GameObject::Create("Focus", object->GetTransform());
    button.ring = AddSprite(ring->GetTransform(), "White", kFocusRing, kRingOrder);
    Cover(button.ring.Get(), {size.x + 1.2f, size.y + 1.2f});
    GameObject* face = GameObject::Create("Face", object->GetTransform());
    button.fill = AddSprite(face->GetTransform(), "White", fill, kButtonOrder);
    Cover(button.fill.Get(), size);
    GameObject* caption = GameObject::Create("Caption", object->GetTransform());
    auto* label = caption->AddComponent<TextLabel>();
    label->SetText(std::move(text));
    label->SetFontSize(size.y * 0.45f);
    label->SetLayer(kLayer);
    label->SetSortingOrder(kTextOrder);
    button.label = label;
    buttons_.push_back(std::move(button));
    const int index = static_cast<int>(buttons_.size()) - 1;
    SetFocus(focus_);
    Layout();
    return index;
}

void ServiceOverlay::SetButtonText(int button, std::string text) {
    if (button < 0 || button >= static_cast<int>(buttons_.size())) return;
    if (TextLabel* label = buttons_[static_cast<std::size_t>(button)].label.Get())
        label->SetText(std::move(text));
}

void ServiceOverlay::SetButtonVisible(int button, bool visible) {
    if (button < 0 || button >= static_cast<int>(buttons_.size())) return;
    Button& b = buttons_[static_cast<std::size_t>(button)];
    b.visible = visible;
    if (Transform* t = b.element.transform.Get()) t->GetGameObject()->SetActive(visible);
    if (!visible && focus_ == button) MoveFocus(1);
    SetFocus(focus_);
}

void ServiceOverlay::SetFocus(int button) {
    focus_ = std::clamp(button, 0, std::max(0, static_cast<int>(buttons_.size()) - 1));
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (SpriteRenderer* ring = buttons_[i].ring.Get())
            ring->SetColor(static_cast<int>(i) == focus_ ? kFocusRing : Color::Clear());
}

void ServiceOverlay::MoveFocus(int step) {
    const int count = static_cast<int>(buttons_.size());
    for (int n = 1; n <= count; ++n) {
        const int candidate = ((focus_ + step * n) % count + count) % count;
        if (buttons_[static_cast<std::size_t>(candidate)].visible) {
            focus_ = candidate;
            return;
        }
    }
}

float ServiceOverlay::UnitsPerHundredth() const {
    return kViewHeight / 100;
}

Vector2 ServiceOverlay::ButtonScreenCenter(int button) const {
    const Camera* camera = camera_.Get();
    const Transform* t = button >= 0 && button < static_cast<int>(buttons_.size())
                             ? buttons_[static_cast<std::size_t>(button)].element.transform.Get()
                             : nullptr;
    if (!camera || !t) return {};
    const Vector3 s = camera->WorldToScreenPoint(t->Position());
    return {s.x, s.y};
}

int ServiceOverlay::ButtonAt(Vector2 screen) const {
    const Camera* camera = camera_.Get();
    if (!camera) return -1;
    const float ppu = camera->PixelsPerUnit() * UnitsPerHundredth();
    for (std::size_t i = buttons_.size(); i-- > 0;) {
        const Button& b = buttons_[i];
        if (!b.visible) continue;
        const Vector2 c = ButtonScreenCenter(static_cast<int>(i));
        if (std::abs(screen.x - c.x) <= b.size.x * ppu / 2 && std::abs(screen.y - c.y) <= b.size.y * ppu / 2)
            return static_cast<int>(i);
    }
    return -1;
}

void ServiceOverlay::Layout() {
    const Camera* camera = camera_.Get();
    if (!camera) return;
    auto place = [&](const Element& e) {
        if (Transform* t = e.transform.Get()) {
            const Vector3 w = camera->ViewportToWorldPoint({e.viewport.x, e.viewport.y, 0});
            const Vector3 origin = GetTransform()->Position();
            t->SetLocalPosition({w.x - origin.x, w.y - origin.y, 0});
        }
    };
    for (const Element& e : elements_) place(e);
    for (const Button& b : buttons_) place(b.element);
    if (SpriteRenderer* backdrop = backdrop_.Get()) {
        const float aspect =
            static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, Screen::Height()));
        Cover(backdrop, {kViewHeight * aspect, kViewHeight});
    }
}

void ServiceOverlay::OnEnable() {
    if (InputSystem* input = InputSystem::Current()) {
        input->EnableFingers();
        fingerHandle_ = input->fingerDown.Add([this](const Finger& f) { taps_.push_back(f.screenPosition); });
    }
}

void ServiceOverlay::OnDisable() {
    if (InputSystem* input = InputSystem::Current(); input && fingerHandle_) {
        input->fingerDown.Remove(fingerHandle_);
        input->DisableFingers();
    }
    fingerHandle_ = 0;
}

void ServiceOverlay::Update() {
    Layout();
    int pressed = -1;
    for (Vector2 tap : taps_)
        if (const int hit = ButtonAt(tap); hit >= 0) pressed = hit;
    taps_.clear();
    if (InputSystem* input = InputSystem::Current(); input && pressed < 0 && !buttons_.empty()) {
        if (input->WasKeyPressed(Key::Left)) MoveFocus(-1);
        if (input->WasKeyPressed(Key::Right)) MoveFocus(1);
        SetFocus(focus_);
        if (input->WasKeyPressed(Key::Return)) pressed = focus_;
    }
    if (pressed >= 0) Press(pressed);
}

void ServiceOverlay::Press(int button) {
    if (closed_ || button < 0 || button >= static_cast<int>(buttons_.size())) return;
    // The handler may close the panel and so end this object; it runs from a copy.
    if (auto handler = onPress) handler(button);
}

}  // namespace engine
