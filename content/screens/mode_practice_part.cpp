/*
 * Builds the practice corner of the level selection and wires it to UIModePractice: a toggle above
 * a one-line checkpoint stepper. The screen must have its ScrollMode before the call, because the
 * pointer is copied here. In return the screen receives the finished practice component.
 */
#include "content/screens/mode_practice_part.h"

#include "content/screens/screen_parts.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/ui_mode.h"
#include "game/screens/ui_mode_practice.h"

namespace content::screens {

using namespace engine;

void BuildModePractice(RectTransform* safe, UISystem::UIMode* screen) {
    GameObject* object = GameObject::Create<RectTransform>("Practice", safe);
    auto* area = static_cast<RectTransform*>(object->GetTransform());
    Place(area, {1, 1}, {-50, -24})->SetSizeDelta({500, 136});
    auto* practice = object->AddComponent<UISystem::UIModePractice>();
    practice->ScrollMode = screen->ScrollMode;
    // Measured from the middle of the 136-high area, the toggle covers 4 to 68 and the list -68 to
    // -4, which leaves a gap of 8.
    practice->PracticeToggle = UiFactory::CreateToggle<UISystem::ToggleEffect>(
        "Practice Toggle", area, {90, 36}, {320, 64}, "Practice");

    // The list: one entry at a time, stepped with the arrows.
    Image* list = Panel("Checkpoints", area, {0, -36}, {500, 64}, kPanel);
    Transform* row = list->GetRectTransform();
    practice->Checkpoints = list->GetGameObject();
    practice->PreviousButton = Button("Previous Button", row, {-218, 0}, {56, 56}, "<", kDimInk);
    practice->NextButton = Button("Next Button", row, {218, 0}, {56, 56}, ">", kDimInk);
    Text* text = Label("Checkpoint Text", row, {0, 0}, {360, 60}, "From the start", 28, kInk, true);
    text->SetBestFit(true, 16, 28);
    practice->CheckpointText = text;
    // The list starts hidden; the toggle is its sibling, so it stays visible.
    list->GetGameObject()->SetActive(false);
    screen->Practice = practice;
}

}  // namespace content::screens
