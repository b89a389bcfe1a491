/*
 * Lays out one scene that shows the controls of the UI toolkit side by side, in four columns
 * between a title and a footer. Each column function receives the canvas transform and the x of
 * its centre, and places its controls at fixed positions around it. Most states are set through
 * properties as the controls are made. A held press and a field in the middle of editing need
 * running frames, so the columns hand those two controls to a behaviour that brings the states
 * about in its first updates. That behaviour therefore has to exist before the columns are built.
 */
#include "app/ui_gallery.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "game/ui/pressable_controls.h"

namespace zorvat {
namespace {

using namespace engine;

constexpr Color kHeading{0.3f, 0.85f, 1, 1};
constexpr Color kNote{0.62f, 0.66f, 0.75f, 1};
constexpr Color kPanel{0.1f, 0.12f, 0.17f, 1};
// The column centres lie 460 apart, so a width of 420 leaves 40 between neighbours. The outer
// columns end at -900 and 900, which is 60 inside the 1920 reference width.
constexpr float kColumnWidth = 420;

// The position is the middle of a box as wide as a column. With the text aligned left, each
// heading starts at the column's left edge, 210 units left of the given x.
Text* Heading(Transform* parent, Vector2 at, const std::string& text) {
    Text* t = UiFactory::CreateText("Heading " + text, parent, at, {kColumnWidth, 50}, text, 34);
    t->SetBold(true);
    t->SetColor(kHeading);
    t->SetAlignment(TextAnchor::MiddleLeft);
    return t;
}

// Returns the text so that a caller can adjust it: the footer passes a width of 1800 and then
// centres it.
Text* Note(Transform* parent, Vector2 at, const std::string& text, float width = kColumnWidth) {
    Text* t = UiFactory::CreateText("Note " + text, parent, at, {width, 34}, text, 22);
    t->SetColor(kNote);
    t->SetAlignment(TextAnchor::MiddleLeft);
    return t;
}

// Presses the "Pressed" button with a finger held from the first frame, and puts the focus in
// the text field with part of its text selected.
class GalleryStates : public Behaviour {
public:
    // Both references are filled in by the column functions before the first Update; an empty one
    // just skips its step.
    Ref<Button> pressed;
    Ref<InputField> field;
    void Update() override {
        // The press lands first; the focus goes to the field once the press has been routed.
        if (++frame_ == 3)
            if (InputField* f = field.Get()) {
                // Activation comes first, so the selection made next is the one that remains. The
                // first caret call sets the start at 0; the second passes true to extend from
                // there to position 5.
                f->ActivateInputField();
                f->SetCaretPosition(0);
                f->SetCaretPosition(5, true);
            }
        // The press is fed on the first frame only; frame_ was already incremented by the test
        // above.
        if (frame_ != 1) return;
        InputSystem* input = InputSystem::Current();
        Button* b = pressed.Get();
        if (input && b) {
            RectTransform* r = b->GetRectTransform();
            // Takes the first live canvas to be the one holding the button, which is true while
            // the gallery's canvas is the front one.
            Canvas* canvas = Canvas::Live().empty() ? nullptr : Canvas::Live().front();
            if (canvas) {
                // On the first frame the layout may not have been worked out yet, and the button's
                // placement is read right after this.
                canvas->UpdateLayout();
                // The centre goes from the button's own space to canvas units, then to screen
                // pixels by the scale factor: at a factor of 0.5, 400 canvas units become 200
                // pixels.
                const Vector2 centre = r->CanvasPlacement().Apply(r->GetRect().Center());
                // No release is ever fed for finger 99, so the button stays held for as long as
                // the scene is shown.
                input->FeedTouch(99, InputSystem::kTouchDown, centre * canvas->ScaleFactor());
            }
        }
    }

private:
    int frame_ = 0;
};

void Buttons(Transform* root, float x, GalleryStates* states) {
    Heading(root, {x, 380}, "Buttons");
    const char* names[] = {"Normal", "Pressed", "Disabled"};
    // The buttons are centred at y 300, 195 and 90; being 84 high, they leave 21 between them. The
    // index also picks the state, so the order of the names matters.
    for (int i = 0; i < 3; ++i) {
        // The game's own buttons: they grow a tenth while pressed.
        Button* b = UiFactory::CreateButton<UISystem::ButtonEffect>(
            names[i], root, {x, 300 - 105.0f * static_cast<float>(i)}, {kColumnWidth, 84}, names[i]);
        if (i == 1) states->pressed = b;
        if (i == 2) b->SetInteractable(false);
    }

    Heading(root, {x, -20}, "Images");
    UiFactory::CreateImage("Plain", root, {x - 150, -100}, {110, 110}, {0.95f, 0.45f, 0.35f, 1});
    Image* sliced =
        UiFactory::CreateImage("Sliced", root, {x + 60, -100}, {300, 110}, {0.55f, 0.4f, 0.95f, 1});
    sliced->SetSprite(SpriteFactory::Shared().Get("RoundedSquare"));
    // Slicing keeps the rounded corners at their own size while the middle stretches to 300 by
    // 110.
    sliced->SetType(Image::Type::Sliced);
    Note(root, {x, -180}, "colour, and a nine-sliced sprite");

    Heading(root, {x, -250}, "Group alpha 0.5");
    Image* panel = UiFactory::CreateImage("Faded", root, {x, -350}, {kColumnWidth, 130}, kPanel);
    // The group sits on the panel and the button is the panel's child, so both are drawn at half
    // strength.
    panel->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    UiFactory::CreateButton("Faded Button", panel->GetRectTransform(), {0, 0}, {300, 80}, "Faded");
}

void SlidersAndToggles(Transform* root, float x) {
    Heading(root, {x, 380}, "Sliders");
    Slider* a = UiFactory::CreateSlider("Slider", root, {x, 310}, {kColumnWidth, 26});
    a->SetValue(0.25f);
    Note(root, {x, 270}, "0 to 1 at 0.25");
    Slider* b = UiFactory::CreateSlider("Whole Slider", root, {x, 210}, {kColumnWidth, 26});
    // The range is widened before the value is set: against the initial range of 0 to 1, a value
    // of 7 would not fit.
    b->SetRange(0, 10);
    b->SetWholeNumbers(true);
    b->SetValue(7);
    Note(root, {x, 170}, "whole numbers 0 to 10 at 7");
    Slider* c = UiFactory::CreateSlider("Disabled Slider", root, {x, 110}, {kColumnWidth, 26});
    c->SetValue(0.6f);
    c->SetInteractable(false);
    Note(root, {x, 70}, "disabled at 0.6");

    Heading(root, {x, 0}, "Toggles");
    Toggle* on = UiFactory::CreateToggle("On", root, {x, -70}, {kColumnWidth, 56}, "On");
    on->SetIsOn(true);
    UiFactory::CreateToggle("Off", root, {x, -140}, {kColumnWidth, 56}, "Off");
    Toggle* disabled =
        UiFactory::CreateToggle("Disabled", root, {x, -210}, {kColumnWidth, 56}, "Disabled, on");
    disabled->SetIsOn(true);
    disabled->SetInteractable(false);
    // This object only carries the group. The toggles are children of the root, and belong to the
    // group through SetGroup, not through the hierarchy.
    auto* group = GameObject::Create<RectTransform>("Radio Group", root)->AddComponent<ToggleGroup>();
    const char* names[] = {"Easy", "Normal", "Crazy"};
    for (int i = 0; i < 3; ++i) {
        // Centres 140 apart and a width of 136 leave gaps of 4, so the three span 416 of the
        // column's 420.
        Toggle* t = UiFactory::CreateToggle(names[i], root, {x - 140 + 140.0f * static_cast<float>(i), -290},
                                            {136, 40}, names[i]);
        // Joined before the middle one is switched on, so that the group is already in charge when
        // the choice is made.
        t->SetGroup(group);
        if (i == 1) t->SetIsOn(true);
    }
    Note(root, {x, -345}, "a group: one of three");
}

void FieldsAndText(Transform* root, float x, GalleryStates* states) {
    Heading(root, {x, 380}, "Text fields");
    UiFactory::CreateInputField("Empty Field", root, {x, 310}, {kColumnWidth, 76}, "Your name...");
    InputField* editing =
        UiFactory::CreateInputField("Editing Field", root, {x, 210}, {kColumnWidth, 76}, "");
    // Mixes an accented letter, a Greek one and a symbol, so the field is shown with characters
    // outside ASCII.
    editing->SetText("Zoë Ωmega ✓");
    states->field = editing;
    InputField* limited =
        UiFactory::CreateInputField("Limited Field", root, {x, 110}, {kColumnWidth, 76}, "");
    // The limit is set first so that it is in force when the ten letters arrive; eight of them
    // reach as far as H.
    limited->SetCharacterLimit(8);
    limited->SetText("ABCDEFGHIJ");
    Note(root, {x, 55}, "placeholder; editing with a selection; limit 8");

    Heading(root, {x, 0}, "Text");
    // Runs parallel to the names below: entry i of one describes entry i of the other.
    const TextAnchor anchors[] = {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight};
    const char* names[] = {"upper left", "middle", "lower right"};
    for (int i = 0; i < 3; ++i) {
        const float cx = x - 140 + 140.0f * static_cast<float>(i);
        // The box is 10 units larger each way than the text's rectangle, a margin of 5 per side
        // that makes the alignment easy to judge.
        UiFactory::CreateImage("Text Box", root, {cx, -70}, {130, 90}, kPanel);
        Text* t = UiFactory::CreateText(names[i], root, {cx, -70}, {120, 80}, names[i], 20);
        t->SetAlignment(anchors[i]);
    }
    Text* wrapped = UiFactory::CreateText("Wrapped", root, {x, -190}, {kColumnWidth, 110},
                                          "Lines break at spaces to fit the width of their rectangle, and a "
                                          "long word breaks inside.",
                                          24);
    wrapped->SetAlignment(TextAnchor::UpperLeft);
    UiFactory::CreateImage("Fit Box", root, {x, -300}, {kColumnWidth, 60}, kPanel);
    Text* fit = UiFactory::CreateText("Best Fit", root, {x, -300}, {kColumnWidth, 60},
                                      "Best fit shrinks a long line until it fits its box", 60);
    // The size may go from 60 down to 10; the line is too long for the box at 60, so a smaller
    // size has to be found.
    fit->SetBestFit(true, 10, 60);
    Note(root, {x, -350}, "alignment, wrapping, best fit");
}

void FillsAndScroll(Transform* root, float x) {
    Heading(root, {x, 380}, "Fills");
    // What origin means depends on the method, so a row's method and origin must be changed
    // together. The last row is the one that runs anticlockwise.
    struct Fill {
        Image::FillMethod method;
        int origin;
        float amount;
        bool clockwise;
    } fills[] = {{Image::FillMethod::Horizontal, 0, 0.6f, true},
                 {Image::FillMethod::Vertical, 0, 0.4f, true},
                 {Image::FillMethod::Radial360, 2, 0.7f, true},
                 {Image::FillMethod::Radial360, 0, 0.35f, false}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 at{x - 150 + 100.0f * static_cast<float>(i), 300};
        // A dark square of the same size lies behind each fill, so the unfilled part can be seen
        // as well.
        UiFactory::CreateImage("Fill Back", root, at, {84, 84}, kPanel);
        Image* f = UiFactory::CreateImage("Fill", root, at, {84, 84}, {0.35f, 0.9f, 0.55f, 1});
        // Radial fills get a disc and so look like pie slices; the straight ones keep the plain
        // rectangle.
        if (fills[i].method == Image::FillMethod::Radial360)
            f->SetSprite(SpriteFactory::Shared().Get("Circle"));
        f->SetType(Image::Type::Filled);
        f->SetFillMethod(fills[i].method);
        f->SetFillOrigin(fills[i].origin);
        f->SetFillAmount(fills[i].amount);
        f->SetFillClockwise(fills[i].clockwise);
    }
    Note(root, {x, 230}, "across 0.6, up 0.4, radial 0.7 and 0.35 back");

    Heading(root, {x, 160}, "Scroll view");
    // The content is 12 rows of 70, so 840 high, in a view of 420: half of it is out of sight.
    ScrollRect* scroll =
        UiFactory::CreateScrollView("Scroll", root, {x, -90}, {kColumnWidth, 420}, {396, 12 * 70});
    scroll->SetHorizontal(false);
    // Each item is centred in its row: x 198 is half of the content's 396, and y runs from -35 to
    // -805. At 60 high in a row of 70, neighbours are 10 apart. The row height and the count also
    // appear in the content size above, and must change with it.
    for (int i = 0; i < 12; ++i) {
        Button* item =
            UiFactory::CreateButton("Item", scroll->Content(), {198, -35 - 70.0f * static_cast<float>(i)},
                                    {376, 60}, "Song " + std::to_string(i + 1));
        // Anchors the item to the content's top left corner, which is what its position is
        // measured from; hence the negative y values.
        item->GetRectTransform()->SetAnchors({0, 1}, {0, 1});
    }
    // There are 420 units to scroll, and 0.6 stops between the ends with rows cut at the view's
    // edges, which shows the clipping.
    scroll->SetVerticalNormalizedPosition(0.6f);
    Note(root, {x, -330}, "12 items, clipped, scrolled part way");
}

void BuildGallery() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->SetBackgroundColor({0.05f, 0.06f, 0.09f, 1});
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    Transform* root = canvas->GetTransform();
    Text* title = UiFactory::CreateText("Title", root, {0, 480}, {1800, 70}, "Zorvat UI toolkit", 48);
    title->SetBold(true);
    Note(root, {0, -480}, "reference 1920x1080, scaled to the window; arrows move the focus, Enter presses",
         1800)
        ->SetAlignment(TextAnchor::MiddleCenter);
    // Created ahead of the columns because Buttons and FieldsAndText store their controls in it.
    auto* states = GameObject::Create("Gallery States")->AddComponent<GalleryStates>();
    Buttons(root, -690, states);
    SlidersAndToggles(root, -230);
    FieldsAndText(root, 230, states);
    FillsAndScroll(root, 690);
}

}  // namespace

// Only stores the builder under its name; the objects are made when BuildGallery is run for the
// scene.
void RegisterUiGallery() {
    SceneManager::RegisterScene("UI Gallery", BuildGallery);
}

}  // namespace zorvat
