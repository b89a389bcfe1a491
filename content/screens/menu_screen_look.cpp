/*
 * Builds the pieces that menu screens are put together from: rounded images, bold-labelled buttons
 * and a show-and-hide animation. Images and buttons come from UiFactory and are then restyled in
 * place. FadeInOut attaches its tweens to objects that exist already, so a template creates its
 * root, screen component and growing rectangle before calling it.
 */
#include "content/screens/menu_screen_look.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/tween/tween_alpha_color.h"
#include "game/tween/tween_sequence.h"
#include "game/tween/tween_transform.h"

namespace content::look {

// The cast is unchecked, so `object` must have been made with a RectTransform.
engine::RectTransform* RectOf(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->GetTransform());
}

engine::Image* RoundedImage(std::string name, engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size, engine::Color color) {
    engine::Image* image = engine::UiFactory::CreateImage(std::move(name), parent, position, size, color);
    image->SetSprite(engine::SpriteFactory::Shared().Get("RoundedSquare"));
    image->SetType(engine::Image::Type::Sliced);
    return image;
}

UISystem::ButtonEffect* Button(std::string name, engine::Transform* parent, engine::Vector2 position,
                               engine::Vector2 size, std::string label) {
    auto* button = engine::UiFactory::CreateButton<UISystem::ButtonEffect>(std::move(name), parent, position,
                                                                           size, std::move(label));
    if (engine::Text* text = LabelOf(button)) text->SetBold(true);
    return button;
}

// Finds the label by its child name "Text"; a null button, a missing child or a child without a
// Text component all give null, so callers test the result.
engine::Text* LabelOf(UISystem::ButtonEffect* button) {
    engine::GameObject* label = button ? button->GetGameObject()->FindChild("Text") : nullptr;
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

TweenSystem::TweenSequence* FadeInOut(engine::GameObject* root, UISystem::UIBase* screen,
                                      engine::RectTransform* grow, float seconds) {
    root->AddComponent<engine::CanvasGroup>();
    auto* fade = root->AddComponent<TweenSystem::TweenAlpha>();
    fade->FromValue = 0;
    fade->ToValue = 1;
    fade->Duration = seconds;
    fade->ResetWhenPlay = true;
    // The fade and the optional scale go in one group so that they run together; the group must be
    // complete before it is moved into the sequence below.
    TweenSystem::TweenJoinSequence group{{fade}, {}, {}};
    if (grow) {
        auto* scale = grow->GetGameObject()->AddComponent<TweenSystem::TweenScale>();
        scale->FromValue = {0.85f, 0.85f, 1};
        scale->ToValue = {1, 1, 1};
        scale->Duration = seconds;
        scale->ResetWhenPlay = true;
        // OutBack overshoots, so the scale passes 1 briefly before it settles there.
        scale->EaseForward = engine::Ease::OutBack;
        group.TweenBases.emplace_back(scale);
    }
    auto* sequence = root->AddComponent<TweenSystem::TweenSequence>();
    sequence->Target = root;
    sequence->ActiveTarget =
        TweenSystem::ActiveTarget::ActiveOnStartForward | TweenSystem::ActiveTarget::DeactiveOnFinishReverse;
    sequence->AllTweens.push_back(std::move(group));
    screen->UsingTween = UISystem::UsingTween::Show | UISystem::UsingTween::Hide;
    // One sequence serves both directions, so a changed duration alters showing and hiding alike.
    screen->TweenShow = sequence;
    screen->TweenHide = sequence;
    return sequence;
}

}  // namespace content::look
