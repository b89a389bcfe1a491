// The splash: the game's name grows and fades in, a line under it follows, and after
// `TimeInSplash` the boot loading scene takes over.
#include "content/content_registry.h"
#include "content/scenes/boot_look.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/boot_loaders.h"
#include "game/tween/tween_alpha_color.h"
#include "game/tween/tween_transform.h"

namespace content {

using namespace engine;

namespace {

constexpr float kTimeInSplash = 1.6f;

// A tween that plays forwards by itself as the scene wakes; an alpha tween fades the object's
// group, which keeps the text's own colour.
template <class T>
T* Autoplay(GameObject* object, float duration, float delay) {
    if (!object->GetComponent<CanvasGroup>()) object->AddComponent<CanvasGroup>()->SetAlpha(0);
    auto* tween = object->AddComponent<T>();
    tween->Duration = duration;
    tween->IsAutoplay = true;
    tween->ResetWhenPlay = true;
    tween->DelayEvent = TweenSystem::Event::Forward;
    tween->DelayTime = delay;
    return tween;
}

void BuildSplashScene() {
    Canvas* canvas = nullptr;
    Text* name = BuildBootLook("Splash Canvas", 100, &canvas);
    GameObject* nameObject = name->GetGameObject();
    auto* grow = Autoplay<TweenSystem::TweenScale>(nameObject, 0.7f, 0.1f);
    grow->FromValue = {0.6f, 0.6f, 1};
    grow->ToValue = {1, 1, 1};
    grow->EaseForward = Ease::OutBack;
    auto* fade = Autoplay<TweenSystem::TweenAlpha>(nameObject, 0.5f, 0.1f);
    fade->FromValue = 0;
    fade->ToValue = 1;

    Text* line = UiFactory::CreateText("Tag Line", canvas->GetTransform(), {0, -110}, {1600, 80},
                                       "dodge to the beat", 44);
    line->SetColor({0.7f, 0.75f, 0.85f, 1});
    auto* lineFade = Autoplay<TweenSystem::TweenAlpha>(line->GetGameObject(), 0.5f, 0.6f);
    lineFade->FromValue = 0;
    lineFade->ToValue = 1;

    GameObject::Create("Splash Loader")->AddComponent<ZorvatGameplay::SplashLoader>()->TimeInSplash =
        kTimeInSplash;
}

}  // namespace

ZORVAT_CONTENT("Splash Scene") {
    SceneManager::RegisterScene(ZorvatGameplay::kSplashScene, BuildSplashScene);
}

}  // namespace content
