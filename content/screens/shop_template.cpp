// "UI/Shop": the shop on the menu layer. A random one of three backgrounds, the page tabs, the
// preview avatar with its burst, the two pages of 13 items side by side in one sliding rectangle
// (element i holds item i, element 0 the bare avatar), and the Use / Watch, wheel and back buttons.
#include <string>

#include "content/content_registry.h"
#include "content/screens/menu_screen_look.h"
#include "content/screens/menu_templates.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/store/resource_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_shop.h"
#include "game/tween/tween_alpha_color.h"
#include "game/tween/tween_sequence.h"
#include "game/tween/tween_transform.h"

namespace content {
namespace {

using namespace engine;
using namespace ZorvatGameplay;
using look::RectOf;

// Used both as the width of a page and as the distance between the two pages, so a change moves
// them together.
constexpr float kPageWidth = 1920;
constexpr Vector2 kItemSize{220, 220};
constexpr int kSpacing = 40;
constexpr float kCarouselY = -200;
// One tint per background. The loop in BuildShopTemplate that creates backgrounds runs to 3, so
// the array and that count have to change together.
constexpr Color kBackgroundTints[] = {
    {0.22f, 0.12f, 0.2f, 1}, {0.1f, 0.18f, 0.24f, 1}, {0.12f, 0.2f, 0.14f, 1}};

// A background: the backdrop colour with a few large soft shapes.
GameObject* Background(Transform* parent, int index) {
    // The index counts from zero and must be below 3 to stay inside the tints, while the object
    // names count from one.
    Image* base = UiFactory::CreateImage("Background " + std::to_string(index + 1), parent, {0, 0}, {10, 10},
                                         kBackgroundTints[index]);
    base->GetRectTransform()->Stretch();
    const char* shapes[] = {"Circle", "Diamond", "Star"};
    // The four shapes zigzag across the screen: x runs -760, -260, 240, 740 while y alternates
    // between -320 and 300.
    for (int i = 0; i < 4; ++i) {
        Image* shape =
            UiFactory::CreateImage("Shape", base->GetRectTransform(),
                                   {-760.0f + 500.0f * static_cast<float>(i), (i % 2 ? 300.0f : -320.0f)},
                                   {420, 420}, {1, 1, 1, 0.05f});
        // Adding the background's index rotates the order of shapes, so the backgrounds differ in
        // more than tint. Index 1, for example, gives Diamond, Star, Circle, Diamond.
        shape->SetSprite(SpriteFactory::Shared().Get(shapes[(i + index) % 3]));
    }
    return base->GetGameObject();
}

// The item shown by one element: nothing for element 0, else the head or wing picture.
template <class Element>
void BuildElement(Transform* content, int id, const char* kind) {
    // Every card starts at the content's origin, as no layout is done here.
    Image* card = look::RoundedImage(std::string(kind) + " " + std::to_string(id), content, {0, 0}, kItemSize,
                                     look::kCard);
    Image* select = look::RoundedImage("Select", card->GetRectTransform(), {0, 0}, {10, 10}, look::kAccent);
    select->GetRectTransform()->Stretch();
    // Has to follow Stretch: on a stretched rectangle the size delta is added to the parent's
    // size, so 220 + 24 = 244 and the accent sticks out 12 units on each side.
    select->GetRectTransform()->SetSizeDelta({24, 24});
    // First among the siblings puts the accent behind the frame and the picture.
    select->GetGameObject()->SetAsFirstSibling();
    select->SetRaycastTarget(false);
    // Repeats the card's colour on top of the accent. As a child, the accent covers the card's own
    // image, so without this frame the whole card would look accented instead of just its rim.
    Image* inner = look::RoundedImage("Frame", card->GetRectTransform(), {0, 0}, {10, 10}, look::kCard);
    inner->GetRectTransform()->Stretch();
    inner->SetRaycastTarget(false);
    if (id == 0) {
        UiFactory::CreateText("Label", card->GetRectTransform(), {0, 0}, {200, 60}, "None", 40)
            ->SetColor(look::kDim);
    } else {
        // The kind is compared exactly, and any text other than "Head" selects the wing pictures.
        const std::string sprite =
            std::string(kind) == "Head" ? SpriteFactory::HeadName(id) : SpriteFactory::WingName(id);
        Image* picture = UiFactory::CreateImage("Item", card->GetRectTransform(), {0, 0}, {170, 170});
        picture->SetSprite(SpriteFactory::Shared().Get(sprite));
        picture->SetRaycastTarget(false);
    }
    // Added after the children, so ResetInspector runs on a finished card.
    auto* element = card->GetGameObject()->AddComponent<Element>();
    element->ResetInspector();
}

// One page: a horizontal carousel of the 13 items across the screen's lower half.
template <class Scroll, class Element>
Scroll* BuildPage(Transform* parent, const char* name, const char* kind, float x) {
    // The view stays in place and receives the drag, while the content inside it moves. Scroll,
    // Element and kind are chosen separately by the caller and must belong to the same sort of
    // item.
    GameObject* view = GameObject::Create<RectTransform>(name, parent);
    RectOf(view)->SetAnchoredPosition({x, kCarouselY});
    RectOf(view)->SetSizeDelta({kPageWidth, 340});
    view->AddComponent<Image>()->SetColor({0, 0, 0, 0.001f});  // catches the drag
    auto* scroll = view->AddComponent<ScrollRect>();
    // Unrestricted movement lets the content travel past its bounds, which matters because the
    // content rectangle has no size of its own.
    scroll->SetMovement(ScrollRect::MovementType::Unrestricted);
    scroll->SetVertical(false);
    RectTransform* content = UiFactory::CreateRect("Content", RectOf(view), {0, 0}, {0, 0});
    scroll->SetContent(content);
    // Ascending order makes a card's child index equal its item id. Another child placed in front
    // of the cards would break that match.
    for (int id = 0; id < kShopItemCount; ++id) BuildElement<Element>(content, id, kind);
    auto* list = view->AddComponent<Scroll>();
    list->ScrollRect = scroll;
    list->Content = content;
    // A child of the view, not of the content, so the marker of the centre stays still while the
    // cards slide past it.
    list->CenterElement = UiFactory::CreateRect("Centre", RectOf(view), {0, 0}, kItemSize);
    list->Spacing = kSpacing;
    list->ElementShowCount = 5;
    list->CheckInfiniteMultiplier = 3;
    list->ElementMinScale = {0.6f, 0.6f};
    list->ElementMinAlpha = 0.45f;
    list->TimeMultiplier = 6;
    return list;
}

// The preview avatar: the body with its eyes, every head above it and every wing behind it.
UIShopPlayer* BuildPreview(Transform* parent) {
    // Creation order sets the layers from back to front: ring, wings, body, hats. Moving one of
    // these blocks changes what covers what.
    GameObject* root = GameObject::Create<RectTransform>("Player Demo", parent);
    RectOf(root)->SetAnchoredPosition({0, 110});
    RectOf(root)->SetSizeDelta({300, 300});
    auto* preview = root->AddComponent<UIShopPlayer>();
    Image* ring = UiFactory::CreateImage("Effect", root->GetTransform(), {0, 0}, {420, 420}, look::kAccent);
    ring->SetSprite(SpriteFactory::Shared().Get("Ring"));
    ring->SetRaycastTarget(false);
    // Starts switched off, since the burst sequence below turns the ring on when it plays.
    ring->GetGameObject()->SetActive(false);
    Transform* wings = GameObject::Create<RectTransform>("Wings", root->GetTransform())->GetTransform();
    Image* body = look::RoundedImage("Body", root->GetTransform(), {0, 0}, {170, 170}, {0.98f, 0.98f, 1, 1});
    body->SetRaycastTarget(false);
    // The eyes are children of the body, so they follow it, sitting 32 units to either side and 22
    // above its middle.
    for (float x : {-32.0f, 32.0f})
        UiFactory::CreateImage("Eye", body->GetRectTransform(), {x, 22}, {44, 44}, look::kInk)
            ->SetSprite(SpriteFactory::Shared().Get("Dot"));
    Transform* hats = GameObject::Create<RectTransform>("Hats", root->GetTransform())->GetTransform();
    // An empty entry at index 0 stands for the bare avatar and keeps list index and item id equal,
    // so Hats[5] is the hat with id 5.
    preview->Hats.emplace_back();
    preview->Wings.emplace_back();
    // Starts at 1 because id 0 has no picture. Both lists grow in the same pass and so stay the
    // same length.
    for (int id = 1; id < kShopItemCount; ++id) {
        Image* hat = UiFactory::CreateImage("Hat " + std::to_string(id), hats, {0, 125}, {140, 140});
        hat->SetSprite(SpriteFactory::Shared().Get(SpriteFactory::HeadName(id)));
        Image* wing = UiFactory::CreateImage("Wing " + std::to_string(id), wings, {0, -10}, {290, 290});
        wing->SetSprite(SpriteFactory::Shared().Get(SpriteFactory::WingName(id)));
        preview->Hats.emplace_back(hat->GetGameObject());
        preview->Wings.emplace_back(wing->GetGameObject());
    }
    // The burst: the ring grows out and fades.
    auto* grow = ring->GetGameObject()->AddComponent<TweenSystem::TweenScale>();
    grow->FromValue = {0.5f, 0.5f, 1};
    grow->ToValue = {1.2f, 1.2f, 1};
    grow->Duration = 0.45f;
    // Makes each play begin at the small scale again instead of where the last burst ended.
    grow->ResetWhenPlay = true;
    grow->EaseForward = Ease::OutCubic;
    auto* fade = ring->GetGameObject()->AddComponent<TweenSystem::TweenAlpha>();
    fade->FromValue = 0.9f;
    fade->ToValue = 0;
    // Matches the growth's duration, so the ring is fully transparent just as it reaches full
    // size.
    fade->Duration = 0.45f;
    fade->ResetWhenPlay = true;
    auto* burst = ring->GetGameObject()->AddComponent<TweenSystem::TweenSequence>();
    // The ring is switched on when the burst starts and off when it finishes, so it exists on
    // screen only while it plays.
    burst->ActiveTarget =
        TweenSystem::ActiveTarget::ActiveOnStartForward | TweenSystem::ActiveTarget::DeactiveOnFinishForward;
    burst->AllTweens.push_back({{grow, fade}, {}, {}});
    preview->Effect = burst;
    return preview;
}

// The frame is the look of an unselected tab and the checkmark, stretched over all of it, the look
// of the selected one. The label is created last so that it stays visible above both.
UISystem::ToggleEffect* Tab(Transform* parent, const char* name, Vector2 position, const char* label,
                            ToggleGroup* group) {
    Image* frame = look::RoundedImage(name, parent, position, {300, 90}, look::kCard);
    auto* toggle = frame->GetGameObject()->AddComponent<UISystem::ToggleEffect>();
    toggle->SetTargetGraphic(frame);
    Image* on = look::RoundedImage("Checkmark", frame->GetRectTransform(), {0, 0}, {10, 10}, look::kAccent);
    on->GetRectTransform()->Stretch();
    // Leaves touches to the frame, which is the toggle's target graphic.
    on->SetRaycastTarget(false);
    toggle->SetCheckmark(on);
    Text* text = UiFactory::CreateText("Label", frame->GetRectTransform(), {0, 0}, {280, 80}, label, 40);
    text->SetBold(true);
    text->SetColor(Color::White());
    toggle->SetGroup(group);
    return toggle;
}

}  // namespace

// Adds the parts from back to front: backdrop, backgrounds, title and tabs, preview, item pages,
// then the action buttons. Later siblings lie over earlier ones, so the order matters.
engine::GameObject* BuildShopTemplate() {
    GameObject* root = GameObject::CreateTemplate<RectTransform>("Shop");
    auto* shop = root->AddComponent<UIShop>();
    shop->UILayer = UISystem::UILayer::Menu;
    shop->DelayClick = 0.2f;
    shop->DelayWheel = 1.5f;
    Transform* top = root->GetTransform();
    UiFactory::CreateImage("Backdrop", top, {0, 0}, {10, 10}, look::kBackdrop)->GetRectTransform()->Stretch();
    // All three backgrounds are built and stored, and none is picked at this point.
    for (int i = 0; i < 3; ++i) shop->Backgrounds.emplace_back(Background(top, i));

    Text* title = UiFactory::CreateText("Title", top, {0, 470}, {800, 90}, "Shop", 64);
    title->SetBold(true);
    shop->BackButton = look::Button("Back Button", top, {-800, 470}, {220, 90}, "Back");

    // The group must exist before the tabs, since each joins it as it is built. Sharing it lets
    // only one of the two be on.
    auto* group = root->AddComponent<ToggleGroup>();
    shop->HatToggle = Tab(top, "Hat Toggle", {-170, 360}, "Heads", group);
    shop->WingToggle = Tab(top, "Wing Toggle", {170, 360}, "Wings", group);
    // Selects the heads tab to agree with the head page, which sits at x 0, without telling the
    // listeners about a change.
    shop->HatToggle->SetIsOnWithoutNotify(true);

    shop->PlayerDemo = BuildPreview(top);

    // Holds both pages, so moving this one rectangle moves them together.
    RectTransform* items = UiFactory::CreateRect("Content Items", top, {0, 0}, {kPageWidth, 1080});
    shop->ContentItems = items;
    shop->AnchorPositionHead = {0, 0};
    // The wing page lies at x 1920 inside the rectangle, so shifting the rectangle to -1920 brings
    // that page to 1920 - 1920 = 0, the middle of the screen.
    shop->AnchorPositionWing = {-kPageWidth, 0};
    shop->HeadScroll = BuildPage<UIShopScrollHead, UIShopHead>(items, "Head Scroll", "Head", 0);
    shop->WingScroll = BuildPage<UIShopScrollWing, UIShopWing>(items, "Wing Scroll", "Wing", kPageWidth);
    // Only the length and easing are set here. The two resting positions are in the anchor fields
    // above.
    auto* slide = items->GetGameObject()->AddComponent<TweenSystem::TweenPosition>();
    slide->Duration = 0.35f;
    slide->EaseForward = Ease::OutCubic;
    shop->TweenContentItems = slide;

    shop->UseButton = look::Button("Use Button", top, {0, -440}, {420, 110}, "Use");
    // Keeps the caption itself next to the button, so its text can be changed without a search.
    shop->TextUse = look::LabelOf(shop->UseButton.Get());
    // Has the same place and size as the Use button, so the two are meant as alternatives and
    // showing both would make them overlap.
    shop->AdsUnlockButton = look::Button("Ads Unlock Button", top, {0, -440}, {420, 110}, "Watch 0/3");
    shop->TextAdsUnlock = look::LabelOf(shop->AdsUnlockButton.Get());
    shop->AdsWheelButton = look::Button("Ads Wheel Button", top, {560, -440}, {320, 110}, "Wheel");
    // Passes no panel, unlike the settings pop-up, as the shop has no single panel rectangle.
    look::FadeInOut(root, shop, nullptr, 0.25f);
    return root;
}

ZORVAT_CONTENT("UI/Shop") {
    ResourceStore::RegisterTemplate("UI/Shop", BuildShopTemplate);
}

}  // namespace content
