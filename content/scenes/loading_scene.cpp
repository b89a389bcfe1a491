// The boot loading scene: over the splash's look, "loading" fades in while the main scene loads
// beside it, then the whole boot canvas fades out over the home screen and the scene unloads.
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
#include "game/tween/tween_sequence.h"

namespace content {

using namespace engine;

namespace {

// Above the main scene's screens, which come in beneath it.
constexpr int kBootCanvasOrder = 100;

// A sequence of one alpha tween of `object`'s group from `from` to `to`.
TweenSystem::TweenSequence* Fade(GameObject* object, float from, float to, float duration) {
    object->AddComponent<CanvasGroup>()->SetAlpha(from);
    auto* fade = object->AddComponent<TweenSystem::TweenAlpha>();
    fade->FromValue = from;
    fade->ToValue = to;
    fade->Duration = duration;
    fade->ResetWhenPlay = true;
    auto* sequence = object->AddComponent<TweenSystem::TweenSequence>();
    sequence->AllTweens.push_back({{fade}, {}, {}});
    return sequence;
}

void BuildLoadingScene() {
    Canvas* canvas = nullptr;
    BuildBootLook("Boot Canvas", kBootCanvasOrder, &canvas);
    Text* label =
        UiFactory::CreateText("Loading", canvas->GetTransform(), {0, -110}, {1600, 80}, "loading", 44);
    label->SetColor({0.7f, 0.75f, 0.85f, 1});

    GameObject* boot = GameObject::Create("First Loading");
    auto* loading = boot->AddComponent<ZorvatGameplay::FirstLoading>();
    loading->TweenUIShow = Fade(label->GetGameObject(), 0, 1, 0.4f);
    loading->TweenUIHide = Fade(canvas->GetGameObject(), 1, 0, 0.4f);
}

}  // namespace

ZORVAT_CONTENT("Loading Scene") {
    SceneManager::RegisterScene(ZorvatGameplay::kLoadingScene, BuildLoadingScene);
}

}  // namespace content
