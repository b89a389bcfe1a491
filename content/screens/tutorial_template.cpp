// "UI/Tutorial": the tutorial scene's overlay on the menu layer. Two tinted halves, one with a
// hand circling over where the joystick goes and one with a hand tapping where the dash button
// goes (and a pulse under it), the tutorial's text, and the full-screen button that hands over.
// The show sequence fades the overlay in, then the halves.
#include <string>

#include "content/content_registry.h"
#include "content/screens/menu_screen_look.h"
#include "content/screens/menu_templates.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/resource_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_tutorial.h"
#include "game/tween/tween_alpha_color.h"
#include "game/tween/tween_sequence.h"
#include "game/tween/tween_transform.h"

namespace content {
namespace {

using namespace engine;
using namespace ZorvatGameplay;
using look::RectOf;

constexpr Color kMoveTint{0.35f, 0.7f, 1, 0.16f}, kDashTint{1, 0.75f, 0.3f, 0.16f};

// A hand: a fingertip with a ring round it.
RectTransform* Hand(Transform* parent, const char* name) {
    RectTransform* hand = UiFactory::CreateRect(name, parent, {0, 0}, {150, 150});
    Image* ring = UiFactory::CreateImage("Ring", hand, {0, 0}, {150, 150}, {1, 1, 1, 0.85f});
    ring->SetSprite(SpriteFactory::Shared().Get("Ring"));
    Image* tip = UiFactory::CreateImage("Tip", hand, {0, 0}, {80, 80}, Color::White());
    tip->SetSprite(SpriteFactory::Shared().Get("Circle"));
    return hand;
}

// A half: a tinted strip with its label and the centre its hand moves about; faded by its group.
TweenSystem::TweenAlpha* Side(Transform* parent, const char* name, Color tint, const char* label,
                              engine::Ref<RectTransform>& side, engine::Ref<RectTransform>& hand) {
    Image* strip = UiFactory::CreateImage(name, parent, {0, 0}, {960, 1080}, tint);
    strip->SetRaycastTarget(false);
    side = strip->GetRectTransform();
    strip->GetGameObject()->AddComponent<CanvasGroup>();
    Text* text = UiFactory::CreateText("Label", strip->GetRectTransform(), {0, -260}, {900, 80}, label, 48);
    text->SetBold(true);
    RectTransform* centre = UiFactory::CreateRect("Hand Centre", strip->GetRectTransform(), {0, -40}, {0, 0});
    hand = Hand(centre, "Hand");
    auto* fade = strip->GetGameObject()->AddComponent<TweenSystem::TweenAlpha>();
    fade->FromValue = 0;
    fade->ToValue = 1;
    fade->Duration = 0.4f;
    return fade;
}

}  // namespace

engine::GameObject* BuildTutorialTemplate() {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("Tutorial");
    auto* tutorial = root->AddComponent<UITutorial>();
    tutorial->UILayer = UISystem::UILayer::Menu;
    Transform* top = root->GetTransform();

    tutorial->TweenSideMove =
        Side(top, "Side Move", kMoveTint, "Drag here to steer", tutorial->SideMove, tutorial->HandMove);
    tutorial->TweenSideDash =
        Side(top, "Side Dash", kDashTint, "Tap here to dash", tutorial->SideDash, tutorial->HandDash);

    // The pulse under the dashing hand.
    Image* pulse = UiFactory::CreateImage("Dash Particle", tutorial->HandDash->Parent(), {0, 0}, {260, 260},
                                          look::kAccent);
    pulse->SetSprite(SpriteFactory::Shared().Get("Ring"));
    pulse->SetRaycastTarget(false);
    pulse->GetGameObject()->SetAsFirstSibling();
    auto* grow = pulse->GetGameObject()->AddComponent<TweenSystem::TweenScale>();
    grow->FromValue = {0.3f, 0.3f, 1};
    grow->ToValue = {1, 1, 1};
    grow->Duration = 1;
    grow->StyleForward = TweenSystem::StyleLoop::Loop;
    grow->ResetWhenPlay = true;
    auto* fade = pulse->GetGameObject()->AddComponent<TweenSystem::TweenAlpha>();
    fade->FromValue = 0.8f;
    fade->ToValue = 0;
    fade->Duration = 1;
    fade->StyleForward = TweenSystem::StyleLoop::Loop;
    fade->ResetWhenPlay = true;
    grow->IsAutoplay = fade->IsAutoplay = true;  // plays whenever the pulse is switched on
    pulse->GetGameObject()->SetActive(false);
    tutorial->DashParticle = pulse->GetGameObject();

    Text* text = UiFactory::CreateText("Tutorial Text", top, {0, 400}, {1700, 140},
                                       "Now reach the golden star to finish the tutorial!", 60);
    text->SetBold(true);
    text->SetColor(look::kAccent);
    tutorial->TutorialText = text->GetGameObject();

    Image* cover = UiFactory::CreateImage("Hide All", top, {0, 0}, {10, 10}, {0, 0, 0, 0.001f});
    cover->GetRectTransform()->Stretch();
    auto* hideAll = cover->GetGameObject()->AddComponent<engine::Button>();
    hideAll->SetTargetGraphic(cover);
    UiFactory::CreateText("Hint", cover->GetRectTransform(), {0, 420}, {1600, 90}, "Tap anywhere to start",
                          54)
        ->SetBold(true);
    tutorial->HideAll = hideAll;

    TweenSystem::TweenSequence* show = look::FadeInOut(root, tutorial, nullptr, 0.3f);
    show->AllTweens.push_back({{tutorial->TweenSideMove.Get(), tutorial->TweenSideDash.Get()}, {}, {}});
    return root;
}

ZORVAT_CONTENT("UI/Tutorial") {
    ResourceStore::RegisterTemplate("UI/Tutorial", BuildTutorialTemplate);
}

}  // namespace content
