/*
 * Builds a small demonstration of the screen controller entirely in code. Registration stores a
 * maker for each screen's template and a scene builder; the builder sets up a camera, a canvas,
 * the controller and a director that counts frames. The controller is given the same path prefix
 * the templates were registered under and starts on the home screen, which holds the carousel. The
 * director later asks for a second screen and then moves the carousel it finds in the scene. Both
 * kinds of screen carry the same component, which passes closing on to the controller.
 */
#include "app/screens_demo.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/resource_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/core/go_helper.h"
#include "game/tween/tween_alpha_color.h"
#include "game/tween/tween_sequence.h"
#include "game/tween/tween_transform.h"
#include "game/ui/pressable_controls.h"
#include "game/ui/scroll_infinite_lists.h"
#include "game/ui/ui_controller.h"

namespace zorvat {
namespace {

using namespace engine;
using namespace UISystem;

// Used twice: as the front part of each registered template name and as the controller's UIPath.
// Both have to stay equal, and the slash belongs here because the screen's name is appended
// directly.
constexpr const char* kPath = "Demo UI/";
constexpr Color kSeason[] = {
    {0.96f, 0.55f, 0.7f, 1}, {0.98f, 0.78f, 0.3f, 1}, {0.93f, 0.5f, 0.25f, 1}, {0.45f, 0.7f, 0.98f, 1}};

// A screen of the demo: its title, and a close button that takes the click throttle.
class DemoScreen : public UIBase {
public:
    // Set by BuildPopup alone. On the home screen it stays empty, which is why Initialize tests it
    // first.
    Ref<ButtonEffect> close;
    void Initialize() override {
        UIBase::Initialize();
        // The handler captures this, so it is added on the object being initialised; one added in
        // BuildPopup would be bound to the template's component.
        if (ButtonEffect* b = close.Get())
            b->onClick.Add([this] {
                if (CanClick()) UIController::HideUI(true);
            });
    }
    // Does not ask CanClick, so the throttle on the close button does not hold the back press up.
    void OnBackPressed() override { UIController::HideUI(true); }
};

// The cast is unchecked: the object must have been created with a RectTransform as its transform,
// as GameObject::Create<RectTransform> does.
RectTransform* RectOf(GameObject* o) {
    return static_cast<RectTransform*>(o->GetTransform());
}

// The home screen: a title and a carousel of 12 songs across the lower half.
void BuildHome(GameObject* root) {
    UiFactory::CreateImage("Background", root->GetTransform(), {0, 0}, {1920, 1080}, {0.06f, 0.07f, 0.1f, 1})
        ->GetRectTransform()
        ->Stretch();
    Text* title = UiFactory::CreateText("Title", root->GetTransform(), {0, 440}, {1800, 80}, "Home", 56);
    title->SetBold(true);
    GameObject* view = GameObject::Create<RectTransform>("Songs", root->GetTransform());
    // Taken about its centre, the strip covers y from -460 to -40.
    RectOf(view)->SetAnchoredPosition({0, -250});
    RectOf(view)->SetSizeDelta({1920, 420});
    view->AddComponent<Image>()->SetColor({0.1f, 0.12f, 0.17f, 1});
    auto* scroll = view->AddComponent<ScrollRect>();
    // The content below has zero size, so its bounds could not serve as scroll limits;
    // unrestricted movement lets it travel as far as the endless list needs.
    scroll->SetMovement(ScrollRect::MovementType::Unrestricted);
    scroll->SetVertical(false);
    RectTransform* content = UiFactory::CreateRect("Content", RectOf(view), {0, 0}, {0, 0});
    scroll->SetContent(content);
    for (int i = 0; i < 12; ++i) {
        Image* song = UiFactory::CreateImage("Song " + std::to_string(i + 1), content, {0, 0}, {10, 10},
                                             kSeason[i % 4]);
        song->SetSprite(SpriteFactory::Shared().Get("RoundedSquare"));
        song->SetType(Image::Type::Sliced);
        Text* label = UiFactory::CreateText("Label", song->GetRectTransform(), {0, 0}, {10, 10},
                                            "Song " + std::to_string(i + 1), 40);
        // Ties the label to its song's rectangle, so the 10 by 10 it was created with does not
        // matter.
        label->GetRectTransform()->Stretch();
        label->SetColor({0.08f, 0.09f, 0.12f, 1});
        label->SetBold(true);
    }
    auto* list = view->AddComponent<ScrollInfiniteHorizontal>();
    // The list and the scroll rect must refer to the same content: one scrolls it, the other works
    // on the songs inside it.
    list->ScrollRect = scroll;
    list->Content = content;
    list->CenterElement = UiFactory::CreateRect("Centre", RectOf(view), {0, 0}, {300, 300});
    list->Spacing = 30;
    list->ElementShowCount = 5;
    list->CheckInfiniteMultiplier = 3;
    list->ElementMinScale = {0.55f, 0.55f};
    list->ElementMinAlpha = 0.55f;
    list->TimeMultiplier = 1;
}

// A pop-up test screen in the upper half: it fades in and grows from 0.8 as it shows.
void BuildPopup(GameObject* root, DemoScreen* screen, const std::string& name) {
    // Covers y from -60 to 360, which leaves the home title at 440 visible and overlaps the
    // carousel strip by 20 units.
    Image* panel = UiFactory::CreateImage("Panel", root->GetTransform(), {0, 150}, {1100, 420},
                                          {0.16f, 0.19f, 0.27f, 0.96f});
    panel->SetSprite(SpriteFactory::Shared().Get("RoundedSquare"));
    panel->SetType(Image::Type::Sliced);
    Text* title = UiFactory::CreateText("Title", panel->GetRectTransform(), {0, 120}, {1000, 80},
                                        "Test screen: " + name, 50);
    title->SetBold(true);
    UiFactory::CreateText("Note", panel->GetRectTransform(), {0, 30}, {1000, 60},
                          "a pop-up over the home screen; the carousel glides below", 30)
        ->SetColor({0.7f, 0.75f, 0.85f, 1});
    screen->close = UiFactory::CreateButton<ButtonEffect>("Close", panel->GetRectTransform(), {0, -110},
                                                          {360, 100}, "Close");

    // On the root, so that one alpha covers the panel, its texts and the button together.
    root->AddComponent<CanvasGroup>();
    auto* fade = root->AddComponent<TweenSystem::TweenAlpha>();
    fade->FromValue = 0;
    fade->ToValue = 1;
    fade->Duration = 0.3f;
    fade->ResetWhenPlay = true;
    auto* grow = panel->GetGameObject()->AddComponent<TweenSystem::TweenScale>();
    grow->FromValue = {0.8f, 0.8f, 1};
    grow->ToValue = {1, 1, 1};
    grow->Duration = 0.3f;
    grow->ResetWhenPlay = true;
    // OutBack runs a little past the end value and settles back, so the panel briefly exceeds its
    // full size.
    grow->EaseForward = Ease::OutBack;
    auto* sequence = root->AddComponent<TweenSystem::TweenSequence>();
    sequence->Target = root;
    // The root is switched on as the forward play starts and off only once the reverse play has
    // finished, so the pop-up stays visible while it fades out.
    sequence->ActiveTarget =
        TweenSystem::ActiveTarget::ActiveOnStartForward | TweenSystem::ActiveTarget::DeactiveOnFinishReverse;
    sequence->AllTweens.push_back({{fade, grow}, {}, {}});
    // One sequence serves both directions, which is why the flags above pair a forward start with
    // a reverse finish.
    screen->UsingTween = UsingTween::Show | UsingTween::Hide;
    screen->TweenShow = sequence;
    screen->TweenHide = sequence;
}

GameObject* BuildScreen(GameUI ui) {
    const std::string name(GameUIName(ui));
    GameObject* root = GameObject::CreateTemplate<RectTransform>(name);
    auto* screen = root->AddComponent<DemoScreen>();
    if (ui == GameUI::Home) {
        screen->UILayer = UISystem::UILayer::Bottom;
        BuildHome(root);
    } else {
        screen->UILayer = UISystem::UILayer::Popup;
        BuildPopup(root, screen, name);
    }
    return root;
}

// Opens the test screen after half a second, then glides the carousel three songs on.
class DemoDirector : public Behaviour {
public:
    // Time is counted in frames: frame 60 is half a second at 120 frames per second, but a whole
    // second at 60. The equality tests make each action happen once.
    void Update() override {
        ++frame_;
        if (frame_ == 60) UIController::ShowUI(GameUI::Setting, false);
        // The carousel comes from a template, so BuildDemo has no pointer to hand over and it is
        // looked up here. If none exists at this frame, the glide is skipped and not tried again.
        if (frame_ == 100)
            if (auto* list = SceneManager::FindObjectOfType<ScrollInfiniteHorizontal>()) list->SnapSlowly(3);
    }

private:
    int frame_ = 0;
};

void BuildDemo() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->SetBackgroundColor({0.05f, 0.06f, 0.09f, 1});
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    GameObject* object = GameObject::Create<RectTransform>("UI Controller", canvas->GetTransform());
    object->SetActive(false);  // the scene's values are set before it wakes
    ZorvatGameplay::GOHelper::SetStretch(RectOf(object));
    auto* controller = object->AddComponent<UIController>();
    controller->UIPath = kPath;
    controller->StartScreen = GameUI::Home;
    object->SetActive(true);
    GameObject::Create("Demo Director")->AddComponent<DemoDirector>();
}

}  // namespace

void RegisterScreensDemo() {
    // Relies on the GameUI values running from 1 to kGameUICount without gaps; 0 is left out.
    for (int i = 1; i <= kGameUICount; ++i) {
        const auto ui = static_cast<GameUI>(i);
        // The maker captures ui by value, because it can be called after this loop has ended.
        ResourceStore::RegisterTemplate(kPath + std::string(GameUIName(ui)),
                                        [ui] { return BuildScreen(ui); });
    }
    SceneManager::RegisterScene("Screens Demo", BuildDemo);
}

}  // namespace zorvat
