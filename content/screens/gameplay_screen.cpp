// "UI/Gameplay": the run's HUD. Pause button at the top left, the song's progress bar at the top
// with its checkpoint ticks, the free revives left at the top right, the title and author under
// the bar (faded out at the first move) and the resume count-down in the middle. Only the pause
// button takes fingers: the rest of the screen belongs to the joystick and the dash button.
#include <vector>

#include "content/content_registry.h"
#include "content/screens/run_screen_parts.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/resource_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_gameplay.h"

namespace content {
namespace {

using namespace engine;
using namespace run_screens;
using ZorvatGameplay::UIGameplay;

constexpr Vector2 kTimelineSize{UIGameplay::kTimelineSpan, 22};
constexpr float kTop = -80;

void NoFingers(GameObject* root) {
    std::vector<Graphic*> graphics;
    root->GetComponentsInChildren(graphics, true);
    for (Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
}

GameObject* Build() {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("Gameplay");
    auto* screen = root->AddComponent<UIGameplay>();
    screen->UILayer = UISystem::UILayer::Bottom;
    screen->DelayClick = 0.3f;
    RectTransform* safe = UiFactory::CreateRect("Safe Panel", root->GetTransform(), {}, {});
    safe->Stretch();
    screen->UsingSafeArea = true;
    screen->SafePanel = safe;

    Slider* timeline = UiFactory::CreateSlider("Timeline", safe, {}, kTimelineSize);
    Anchor(timeline->GetRectTransform(), {0.5f, 1}, {0, kTop});
    timeline->GetRectTransform()->SetPivot({0.5f, 0.5f});
    timeline->SetInteractable(false);
    NoFingers(timeline->GetGameObject());
    screen->Timeline = timeline;
    // Ticks sit on the bar, counted from its left end.
    RectTransform* ticks = UiFactory::CreateRect("Ticks", timeline->GetRectTransform(), {}, {});
    ticks->Stretch();
    Image* tick = UiFactory::CreateImage("Tick", ticks, {}, {8, 44}, {0.95f, 0.25f, 0.25f, 1});
    tick->GetRectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    tick->SetRaycastTarget(false);
    screen->TickTemplate = tick->GetRectTransform();

    UISystem::ButtonEffect* pause = Button(safe, "Pause Button", {}, {120, 120}, "II", kOff);
    Anchor(pause->GetRectTransform(), {0, 1}, {40, -20});
    screen->BackButton = pause;

    Image* heart = UiFactory::CreateImage("Revive Icon", safe, {}, {70, 70}, kAccent);
    heart->SetSprite(SpriteFactory::Shared().Get("Star"));
    heart->SetRaycastTarget(false);
    Anchor(heart->GetRectTransform(), {1, 1}, {-190, -45});
    Text* count = Label(safe, "Revive Count", {}, {150, 80}, "x", 52, kInk, true);
    count->SetAlignment(TextAnchor::MiddleLeft);
    Anchor(count->GetRectTransform(), {1, 1}, {-30, -40});
    screen->ReviveCount = count;

    RectTransform* group = UiFactory::CreateRect("Group Name", safe, {}, {1200, 150});
    Anchor(group, {0.5f, 1}, {0, -130});
    group->GetGameObject()->AddComponent<CanvasGroup>();
    screen->SongName = Label(group, "Song Name", {0, 30}, {1200, 80}, "", 60, kInk, true);
    screen->AuthorName = Label(group, "Author Name", {0, -40}, {1200, 50}, "", 36, kMuted);
    auto* fade = group->GetGameObject()->AddComponent<TweenSystem::TweenAlpha>();
    fade->FromValue = 0;
    fade->ToValue = 1;
    fade->Duration = 0.6f;
    fade->ResetWhenPlay = true;
    fade->ActiveTarget =
        TweenSystem::ActiveTarget::ActiveOnStartForward | TweenSystem::ActiveTarget::DeactiveOnFinishReverse;
    screen->GroupName = group->GetGameObject();
    screen->GroupNameTween = fade;

    screen->TimePause = Label(safe, "Time Pause", {0, 60}, {400, 300}, "3", 240, kAccent, true);
    NoFingers(root);
    pause->GetGameObject()->GetComponent<Image>()->SetRaycastTarget(true);
    return root;
}

}  // namespace

ZORVAT_CONTENT("UI/Gameplay") {
    engine::ResourceStore::RegisterTemplate("UI/Gameplay", Build);
}

}  // namespace content
