/*
 * Gives the menu templates their common parts: a stretched root, anchored placement, panels,
 * labels, buttons and season colours. ScreenRoot comes first, since it returns the safe panel that
 * the rest of a screen is built under. Place can then move a finished piece to a corner or edge,
 * overriding the position it was created with.
 */
#include "content/screens/screen_parts.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/ui/ui_factory.h"
#include "game/core/go_helper.h"

namespace content::screens {

using namespace engine;

// Numbers outside 0 to 3 give kDimInk: 2 gives the Autumn tint, 4 and -1 the fallback. The bound
// is written out, so it must change along with the table.
Color SeasonTint(int seasonID) {
    constexpr Color kTints[] = {{0.55f, 0.9f, 0.62f, 1},  // Spring
                                {1, 0.8f, 0.3f, 1},       // Summer
                                {1, 0.52f, 0.32f, 1},     // Autumn
                                {0.55f, 0.78f, 1, 1}};    // Winter
    return seasonID >= 0 && seasonID < 4 ? kTints[seasonID] : kDimInk;
}

// Returns `rect` so that calls can be chained. Anchor and pivot coincide: {1, 1} with {-50, -24}
// puts the top right corner 50 left of and 24 below the parent's.
RectTransform* Place(RectTransform* rect, Vector2 anchor, Vector2 position) {
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    return rect;
}

Image* Panel(const std::string& name, Transform* parent, Vector2 position, Vector2 size, Color color) {
    Image* image = UiFactory::CreateImage(name, parent, position, size, color);
    image->SetSprite(SpriteFactory::Shared().Get("RoundedSquare"));
    image->SetType(Image::Type::Sliced);
    return image;
}

Text* Label(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
            const std::string& text, float fontSize, Color color, bool bold) {
    Text* label = UiFactory::CreateText(name, parent, position, size, text, fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    return label;
}

UISystem::ButtonEffect* Button(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                               const std::string& label, Color color) {
    auto* button = UiFactory::CreateButton<UISystem::ButtonEffect>(name, parent, position, size, label);
    if (auto* frame = button->GetGameObject()->GetComponent<Image>()) frame->SetColor(color);
    // Both lookups are tested, so a button without a label is still returned.
    if (GameObject* text = button->GetGameObject()->FindChild("Text"))
        if (auto* t = text->GetComponent<Text>()) {
            t->SetColor(kDarkInk);
            t->SetBold(true);
        }
    return button;
}

RectTransform* ScreenRoot(GameObject* root, UISystem::UIBase* screen) {
    auto* rect = static_cast<RectTransform*>(root->GetTransform());
    ZorvatGameplay::GOHelper::SetStretch(rect);
    // The background belongs to the root, not the safe panel, so it also fills the screen outside
    // the safe area; it is created first and lies behind.
    UiFactory::CreateImage("Background", rect, {0, 0}, {0, 0}, kScreenBackground)
        ->GetRectTransform()
        ->Stretch();
    RectTransform* safe = UiFactory::CreateRect("Safe Panel", rect, {0, 0}, {0, 0});
    safe->Stretch();
    screen->UsingSafeArea = true;
    screen->SafePanel = safe;
    return safe;
}

}  // namespace content::screens
