/*
 * Assembles controls as small trees of objects: the rectangles come first, then the graphics on
 * them, and a composite control is handed references to the parts it drives. For buttons, sliders
 * and toggles the header's templates create the root, add the control to it and then call the part
 * builders here; input fields and scroll views are put together here whole. Nothing is kept
 * between calls, and sizes inside a control mostly follow its height.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

// The shared palette: kFrame backs buttons, slider tracks, toggle boxes and input fields, kWell
// backs scroll views, kAccent marks fills, checkmarks and selections, and kInk is for text and the
// caret.
constexpr Color kFrame{0.2f, 0.24f, 0.33f, 1};
constexpr Color kWell{0.1f, 0.12f, 0.17f, 1};
constexpr Color kAccent{0.3f, 0.85f, 1, 1};
constexpr Color kInk{0.92f, 0.94f, 0.98f, 1};

// The cast is unchecked, so the object must have been created with a RectTransform as its
// transform.
RectTransform* RectOf(GameObject* o) {
    return static_cast<RectTransform*>(o->GetTransform());
}

RectTransform* Stretched(std::string name, Transform* parent) {
    RectTransform* r = RectOf(GameObject::Create<RectTransform>(std::move(name), parent));
    r->Stretch();
    return r;
}

// Returns its argument so that it can wrap the call that creates the image. Slicing keeps the
// sprite's corners from stretching with the rectangle.
Image* Rounded(Image* image) {
    image->SetSprite(SpriteFactory::Shared().Get("RoundedSquare"));
    image->SetType(Image::Type::Sliced);
    return image;
}

}  // namespace

Canvas* UiFactory::CreateCanvas(std::string name, int sortingOrder) {
    GameObject* o = GameObject::Create<RectTransform>(std::move(name));
    auto* canvas = o->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform* UiFactory::CreateRect(std::string name, Transform* parent, Vector2 position, Vector2 size) {
    RectTransform* r = RectOf(GameObject::Create<RectTransform>(std::move(name), parent));
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return r;
}

Image* UiFactory::CreateImage(std::string name, Transform* parent, Vector2 position, Vector2 size,
                              Color color) {
    auto* image = CreateRect(std::move(name), parent, position, size)->GetGameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* UiFactory::CreateText(std::string name, Transform* parent, Vector2 position, Vector2 size,
                            std::string text, float fontSize) {
    auto* label = CreateRect(std::move(name), parent, position, size)->GetGameObject()->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(kInk);
    return label;
}

// Kept apart from LabelButton because CreateButton must add its component of type T to the frame's
// object between the two calls.
Image* UiFactory::ButtonFrame(std::string name, Transform* parent, Vector2 position, Vector2 size) {
    return Rounded(CreateImage(std::move(name), parent, position, size, kFrame));
}

// The label keeps Text's default of not being a raycast target, so a press on it hits the frame
// behind. Its letters take 42% of the height: a button 100 high gets size 42.
void UiFactory::LabelButton(Button* button, Image* frame, Vector2 size, std::string label) {
    button->SetTargetGraphic(frame);
    Text* text = Stretched("Text", frame->GetTransform())->GetGameObject()->AddComponent<Text>();
    text->SetText(std::move(label));
    text->SetFontSize(size.y * 0.42f);
    text->SetColor(kInk);
}

// The fill and the handle each get a stretched area as parent, so the rectangles given to the
// slider are placed relative to the whole track.
void UiFactory::SliderParts(Slider* slider, RectTransform* root, Vector2 size) {
    Image* background = Rounded(Stretched("Background", root)->GetGameObject()->AddComponent<Image>());
    background->SetColor(kFrame);
    RectTransform* fillArea = Stretched("Fill Area", root);
    Image* fill = Rounded(Stretched("Fill", fillArea)->GetGameObject()->AddComponent<Image>());
    fill->SetColor(kAccent);
    RectTransform* handleArea = Stretched("Handle Slide Area", root);
    RectTransform* handle = Stretched("Handle", handleArea);
    // For a slider 40 high this is {64, 24}. A handle stretched over the full height is then 40 +
    // 24 = 64 tall, as much as it is wide, which keeps the circle round.
    handle->SetSizeDelta({size.y * 1.6f, size.y * 0.6f});  // beyond its zero-width anchors
    auto* knob = handle->GetGameObject()->AddComponent<Image>();
    knob->SetSprite(SpriteFactory::Shared().Get("Circle"));
    slider->SetTargetGraphic(knob);
    slider->SetFillRect(fill->GetRectTransform());
    slider->SetHandleRect(handle);
}

// The root has no graphic of its own, so presses reach the toggle through the box and the label,
// from which the event search climbs to the parent. With a height of 50 the box is 50 square, the
// checkmark 27.5 and the letters 25.
void UiFactory::ToggleParts(Toggle* toggle, RectTransform* root, Vector2 size, std::string label) {
    Image* box = Rounded(CreateImage("Background", root, {}, {size.y, size.y}, kFrame));
    // Anchor and pivot both at the middle of the left edge put the box flush with the root's left
    // side, whatever the root's width.
    box->GetRectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    box->GetRectTransform()->SetPivot({0, 0.5f});
    Image* check =
        CreateImage("Checkmark", box->GetRectTransform(), {}, {size.y * 0.55f, size.y * 0.55f}, kAccent);
    check->SetSprite(SpriteFactory::Shared().Get("Circle"));
    check->SetRaycastTarget(false);
    Text* text = CreateText("Label", root, {}, {}, std::move(label), size.y * 0.5f);
    text->GetRectTransform()->Stretch();
    // The label starts 1.3 heights in: at a height of 50 that is 65, which leaves a gap of 15
    // after the box.
    text->GetRectTransform()->SetOffsetMin({size.y * 1.3f, 0});
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetRaycastTarget(true);  // the label is part of what a finger can press
    toggle->SetTargetGraphic(box);
    toggle->SetCheckmark(check);
}

InputField* UiFactory::CreateInputField(std::string name, Transform* parent, Vector2 position, Vector2 size,
                                        std::string placeholder) {
    Image* frame = Rounded(CreateImage(std::move(name), parent, position, size, kFrame));
    GameObject* o = frame->GetGameObject();
    RectTransform* area = Stretched("Text Area", frame->GetRectTransform());
    // Insets the text from the frame: a field of 400 by 60 leaves an area of 352 by 44.
    area->SetOffsetMin({24, 8});
    area->SetOffsetMax({-24, -8});
    Text* hint = Stretched("Placeholder", area)->GetGameObject()->AddComponent<Text>();
    hint->SetText(std::move(placeholder));
    hint->SetFontSize(size.y * 0.42f);
    hint->SetColor({kInk.r, kInk.g, kInk.b, 0.4f});
    hint->SetAlignment(TextAnchor::MiddleLeft);
    hint->SetWrap(false);
    Text* text = Stretched("Text", area)->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(size.y * 0.42f);
    text->SetColor(kInk);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetWrap(false);
    // The selection and the caret are children of the text, so they can be placed in the same
    // space as its caret positions. Neither is a raycast target, so presses go through them to the
    // frame.
    Image* selection =
        CreateImage("Selection", text->GetRectTransform(), {}, {}, {kAccent.r, kAccent.g, kAccent.b, 0.35f});
    selection->SetRaycastTarget(false);
    Image* caret = CreateImage("Caret", text->GetRectTransform(), {}, {3, size.y * 0.5f}, kInk);
    caret->SetRaycastTarget(false);
    auto* field = o->AddComponent<InputField>();
    field->SetTargetGraphic(frame);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    field->SetCaret(caret);
    field->SetSelectionHighlight(selection);
    return field;
}

ScrollRect* UiFactory::CreateScrollView(std::string name, Transform* parent, Vector2 position, Vector2 size,
                                        Vector2 contentSize) {
    Image* frame = Rounded(CreateImage(std::move(name), parent, position, size, kWell));
    GameObject* o = frame->GetGameObject();
    RectTransform* viewport = Stretched("Viewport", frame->GetRectTransform());
    viewport->SetOffsetMin({12, 12});
    viewport->SetOffsetMax({-12, -12});
    // The mask sits on the viewport and not on the frame, so content is cut at the 12 unit inset
    // and the frame's border stays visible.
    viewport->GetGameObject()->AddComponent<RectMask>();
    RectTransform* content = CreateRect("Content", viewport, {}, contentSize);
    // With anchor and pivot both at the top-left corner, position zero shows the start of the
    // content, and a larger content size extends it right and down.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    auto* scroll = o->AddComponent<ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    return scroll;
}

}  // namespace engine
