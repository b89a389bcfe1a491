// The home screen's template ("UI/Home"), laid out on the 1920×1080 reference: the wave of bars
// across the middle of the screen, the avatar in front of it with every head and wing, the
// player's name below, Play under it, Settings and Shop in the corners of the safe panel.
#include <string>

#include "content/content_registry.h"
#include "content/screens/menu_templates.h"
#include "content/screens/screen_parts.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/resource_store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/shop_item_ids.h"
#include "game/screens/ui_home.h"

namespace content::screens {
namespace {

using namespace engine;

constexpr float kBody = 260;      // the avatar's side
constexpr float kLineWidth = 96;  // one wave bar's place: 20 of them span the reference width
constexpr Color kBodyColor{0.98f, 0.98f, 1, 1};
constexpr Color kEyeColor{0.08f, 0.09f, 0.14f, 1};
constexpr Color kBar{0.45f, 0.55f, 0.95f, 0.35f};

// The wave: its bar template at the left end of a row centred on the screen.
void BuildWave(RectTransform* root, UISystem::UIHome* home) {
    RectTransform* wave = UiFactory::CreateRect("Wave", root, {0, 40}, {kLineWidth, 800});
    wave->GetGameObject()->SetSiblingIndex(1);  // over the background, under everything else
    const int n = UISystem::UIHome::WaveCount(kLineWidth);
    Image* line = Panel("Line", wave, {-kLineWidth * static_cast<float>(n) / 2, 0}, {kLineWidth, 0}, kBar);
    home->LineTemplate = line->GetRectTransform();
}

// The avatar as the run draws it: wings behind the body, eyes and head on it.
void BuildAvatar(RectTransform* parent, UISystem::UIHome* home) {
    RectTransform* player = UiFactory::CreateRect("Player", parent, {0, 60}, {kBody, kBody});
    home->PlayerRect = player;
    RectTransform* wings = UiFactory::CreateRect("Wings", player, {0, 0}, {kBody, kBody});
    Image* body = UiFactory::CreateImage("Body", player, {0, 0}, {kBody, kBody}, kBodyColor);
    body->SetSprite(SpriteFactory::Shared().Get("RoundedSquare"));
    RectTransform* eyes = UiFactory::CreateRect("Eyes", player, {0, -45}, {160, 60});
    for (const float x : {-48.0f, 48.0f}) {
        Image* eye = UiFactory::CreateImage(x < 0 ? "Left" : "Right", eyes, {x, 0}, {46, 46}, kEyeColor);
        eye->SetSprite(SpriteFactory::Shared().Get("Dot"));
    }
    home->EyeRect = eyes;
    RectTransform* hats = UiFactory::CreateRect("Hats", player, {0, 0}, {kBody, kBody});
    home->Hats.emplace_back(UiFactory::CreateRect("None", hats, {0, 0}, {0, 0})->GetGameObject());
    home->Wings.emplace_back(UiFactory::CreateRect("None", wings, {0, 0}, {0, 0})->GetGameObject());
    for (int id = 1; id < ZorvatGameplay::kShopItemCount; ++id) {
        Image* head = UiFactory::CreateImage(SpriteFactory::HeadName(id), hats, {0, 0.62f * kBody},
                                             {0.8f * kBody, 0.8f * kBody});
        head->SetSprite(SpriteFactory::Shared().Get(SpriteFactory::HeadName(id)));
        Image* wing = UiFactory::CreateImage(SpriteFactory::WingName(id), wings, {0, -0.05f * kBody},
                                             {1.3f * kBody, 1.3f * kBody});
        wing->SetSprite(SpriteFactory::Shared().Get(SpriteFactory::WingName(id)));
        home->Hats.emplace_back(head->GetGameObject());
        home->Wings.emplace_back(wing->GetGameObject());
    }
    for (const auto& list : {&home->Hats, &home->Wings})
        for (const auto& item : *list) item->SetActive(false);
}

// `rect` kept `height` above the safe panel's bottom edge, where Play stands: a wide, short
// screen (a phone's 20:9) brings the centre down onto the bottom row.
RectTransform* AbovePlay(RectTransform* rect, float height) {
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetAnchoredPosition({0, height});
    return rect;
}

// The name plate, which opens the field that edits it, and its hint, over Play.
void BuildName(RectTransform* parent, UISystem::UIHome* home) {
    UISystem::ButtonEffect* plate = Button("Name Button", parent, {0, 0}, {820, 104}, "", kPanel);
    AbovePlay(plate->GetRectTransform(), 340);
    home->NameButton = plate;
    if (GameObject* text = plate->GetGameObject()->FindChild("Text")) {
        auto* name = text->GetComponent<Text>();
        name->SetColor(kInk);
        name->SetFontSize(50);
        home->NameText = name;
    }
    AbovePlay(
        Label("Hint", parent, {0, 0}, {820, 40}, "tap to change your name", 26, kDimInk)->GetRectTransform(),
        268);
    InputField* input = UiFactory::CreateInputField("Name Input", parent, {0, 0}, {820, 104}, "Your name");
    AbovePlay(input->GetRectTransform(), 340);
    input->SetCharacterLimit(20);
    home->NameInput = input;
}

}  // namespace

GameObject* BuildHomeTemplate() {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("Home");
    auto* home = root->AddComponent<UISystem::UIHome>();
    home->UILayer = UISystem::UILayer::Bottom;
    home->DelayClick = 0.3f;
    RectTransform* screen = static_cast<RectTransform*>(root->GetTransform());
    RectTransform* safe = ScreenRoot(root, home);
    BuildWave(screen, home);
    BuildAvatar(safe, home);
    BuildName(safe, home);
    Place(Label("Title", safe, {0, 0}, {600, 90}, "ZORVAT", 64, kInk, true)->GetRectTransform(), {0, 1},
          {60, -40})
        ->GetGameObject()
        ->GetComponent<Text>()
        ->SetAlignment(TextAnchor::MiddleLeft);
    home->PlayButton = Button("Play Button", safe, {0, 0}, {480, 140}, "Play", kAccent);
    Place(home->PlayButton->GetRectTransform(), {0.5f, 0}, {0, 70});
    home->SettingButton = Button("Setting Button", safe, {0, 0}, {260, 96}, "Settings", kDimInk);
    Place(home->SettingButton->GetRectTransform(), {1, 1}, {-50, -40});
    home->ShopButton = Button("Shop Button", safe, {0, 0}, {260, 96}, "Shop", SeasonTint(0));
    Place(home->ShopButton->GetRectTransform(), {1, 0}, {-50, 70});
    return root;
}

ZORVAT_CONTENT("UI/Home") {
    ResourceStore::RegisterTemplate("UI/Home", BuildHomeTemplate);
}

}  // namespace content::screens
