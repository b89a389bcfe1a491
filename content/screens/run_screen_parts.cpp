/*
 * Supplies the parts that the run's pop-ups are assembled from, in one palette. A template makes
 * its root and screen component, lays down Backdrop, puts a Panel over it, fills that with Label
 * and Button, and calls FadeAndGrow last to attach the show and hide animation. The creating
 * helpers add their object under the given parent at once, so the order of calls decides what lies
 * on top.
 */
#include "content/screens/run_screen_parts.h"

#include "engine/render/sprite_factory.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_factory.h"
#include "game/tween/tween_alpha_color.h"
#include "game/tween/tween_sequence.h"
#include "game/tween/tween_transform.h"

namespace content::run_screens {

using namespace engine;

RectTransform* RectOf(GameObject* object) {
    return static_cast<RectTransform*>(object->GetTransform());
}

// With both anchors on one point the rectangle keeps its own size. Anchor {1, 0} with position
// {-40, 30} puts its bottom right corner 40 left of and 30 above the parent's.
void Anchor(RectTransform* rect, Vector2 anchor, Vector2 position) {
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
}

Image* Backdrop(GameObject* root) {
    Image* dim =
        UiFactory::CreateImage("Backdrop", root->GetTransform(), {}, {}, {0.02f, 0.03f, 0.05f, 0.6f});
    dim->GetRectTransform()->Stretch();
    return dim;
}

Image* Panel(Transform* parent, Vector2 position, Vector2 size) {
    Image* panel = UiFactory::CreateImage("Panel", parent, position, size, kPanel);
    panel->SetSprite(SpriteFactory::Shared().Get("RoundedSquare"));
    panel->SetType(Image::Type::Sliced);
    return panel;
}

Text* Label(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
            const std::string& text, float fontSize, Color color, bool bold) {
    Text* label = UiFactory::CreateText(name, parent, position, size, text, fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    return label;
}

UISystem::ButtonEffect* Button(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                               const std::string& label, Color fill) {
    auto* button = UiFactory::CreateButton<UISystem::ButtonEffect>(name, parent, position, size, label);
    if (auto* frame = button->GetGameObject()->GetComponent<Image>()) frame->SetColor(fill);
    return button;
}

// `grow` is used without a test, so it must be an object; the templates pass their panel.
void FadeAndGrow(UISystem::UIBase* screen, GameObject* root, GameObject* grow, float seconds) {
    root->AddComponent<CanvasGroup>();
    auto* fade = root->AddComponent<TweenSystem::TweenAlpha>();
    fade->FromValue = 0;
    fade->ToValue = 1;
    fade->Duration = seconds;
    fade->ResetWhenPlay = true;
    auto* scale = grow->AddComponent<TweenSystem::TweenScale>();
    scale->FromValue = {0.85f, 0.85f, 1};
    scale->ToValue = {1, 1, 1};
    scale->Duration = seconds;
    scale->ResetWhenPlay = true;
    scale->EaseForward = Ease::OutBack;
    auto* sequence = root->AddComponent<TweenSystem::TweenSequence>();
    // The target is the root, not the panel, so the whole screen is switched on as it starts
    // forwards and off once it has played backwards.
    sequence->Target = root;
    sequence->ActiveTarget =
        TweenSystem::ActiveTarget::ActiveOnStartForward | TweenSystem::ActiveTarget::DeactiveOnFinishReverse;
    sequence->AllTweens.push_back({{fade, scale}, {}, {}});
    screen->UsingTween = UISystem::UsingTween::Show | UISystem::UsingTween::Hide;
    screen->TweenShow = sequence;
    screen->TweenHide = sequence;
}

}  // namespace content::run_screens
