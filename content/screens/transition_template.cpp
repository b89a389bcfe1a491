/*
 * Gives an already created screen object its shared look and connects it to one fade sequence. The
 * visuals are added as children of the screen's object, while the fade components go on that
 * object itself, so they act on the whole screen. The finished sequence is then stored in the
 * screen for both showing and hiding.
 */
#include "content/screens/transition_template.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/transition_screens.h"
#include "game/tween/tween_alpha_color.h"
#include "game/tween/tween_sequence.h"

namespace content {

using namespace engine;

namespace {

constexpr Color kBackdrop{0.05f, 0.06f, 0.09f, 1};
constexpr Color kTitle{0.92f, 0.94f, 0.98f, 1};
constexpr Color kTrack{0.16f, 0.19f, 0.27f, 1};
constexpr Color kFill{0.45f, 0.7f, 0.98f, 1};
constexpr Vector2 kBarSize{900, 24};

}  // namespace

void DressTransitionScreen(UISystem::UIBase* screen, const std::string& title, bool progress) {
    GameObject* root = screen->GetGameObject();
    Transform* parent = root->GetTransform();
    screen->UILayer = UISystem::UILayer::Top;
    UiFactory::CreateImage("Backdrop", parent, {0, 0}, {1920, 1080}, kBackdrop)
        ->GetRectTransform()
        ->Stretch();
    Text* label = UiFactory::CreateText("Title", parent, {0, 60}, {1600, 120}, title, 72);
    label->SetBold(true);
    label->SetColor(kTitle);

    // The cast yields null for a screen that isn't a UITransitionBase, and such a screen gets no
    // bar even when progress is true.
    auto* loading = dynamic_cast<UISystem::UITransitionBase*>(screen);
    if (progress && loading) {
        Image* track = UiFactory::CreateImage("Progress", parent, {0, -80}, kBarSize, kTrack);
        track->SetSprite(SpriteFactory::Shared().Get("RoundedSquare"));
        track->SetType(Image::Type::Sliced);
        Image* fill = UiFactory::CreateImage("Fill", track->GetRectTransform(), {0, 0}, kBarSize, kFill);
        fill->GetRectTransform()->Stretch();
        // Filled horizontally from an amount of 0, the bar starts empty and grows by its fill
        // amount, not by its width.
        fill->SetType(Image::Type::Filled);
        fill->SetFillMethod(Image::FillMethod::Horizontal);
        fill->SetFillAmount(0);
        loading->ProgressBar = fill;
    }

    // The group lets one alpha value fade the backdrop, title and bar together.
    root->AddComponent<CanvasGroup>();
    auto* fade = root->AddComponent<TweenSystem::TweenAlpha>();
    fade->FromValue = 0;
    fade->ToValue = 1;
    fade->Duration = kTransitionFade;
    fade->ResetWhenPlay = true;
    auto* sequence = root->AddComponent<TweenSystem::TweenSequence>();
    sequence->Target = root;
    // The object is switched on as the forward fade starts and off once the reverse fade is over,
    // so it remains visible throughout both.
    sequence->ActiveTarget =
        TweenSystem::ActiveTarget::ActiveOnStartForward | TweenSystem::ActiveTarget::DeactiveOnFinishReverse;
    sequence->AllTweens.push_back({{fade}, {}, {}});
    screen->UsingTween = UISystem::UsingTween::Show | UISystem::UsingTween::Hide;
    // Show and hide share one sequence, so a change to it affects both directions.
    screen->TweenShow = sequence;
    screen->TweenHide = sequence;
}

}  // namespace content
