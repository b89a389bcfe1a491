/*
 * Builds the plain look that the boot scenes stand on, and gives the caller the canvas through
 * `canvas`, which must not be null, and the title as the result, so that further texts and tweens
 * can be put on them.
 */
#include "content/scenes/boot_look.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace content {

using namespace engine;

namespace {
constexpr Color kBackdrop{0.05f, 0.06f, 0.09f, 1};
constexpr Color kName{0.96f, 0.55f, 0.7f, 1};
}  // namespace

Text* BuildBootLook(const char* canvasName, int order, Canvas** canvas) {
    GameObject* camera = GameObject::Create("Boot Camera");
    camera->GetTransform()->SetLocalPosition({0, 0, -10});
    camera->AddComponent<Camera>()->SetBackgroundColor(kBackdrop);
    *canvas = UiFactory::CreateCanvas(canvasName, order);
    Transform* root = (*canvas)->GetTransform();
    // The same colour as the camera clears to, so the image and the cleared screen can't be told
    // apart.
    UiFactory::CreateImage("Backdrop", root, {0, 0}, {1920, 1080}, kBackdrop)->GetRectTransform()->Stretch();
    Text* name = UiFactory::CreateText("Game Name", root, {0, 40}, {1600, 220}, "ZORVAT", 160);
    name->SetBold(true);
    name->SetColor(kName);
    return name;
}

}  // namespace content
