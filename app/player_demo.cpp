/*
 * Builds a small playground where the avatar dodges turning hazards, without the real run around
 * it. The scene builder makes the cameras, screen collider, help label, hazards and input canvas,
 * and finally the object that looks after the avatar's lives. From then on control passes through
 * the event bus: death events arrive there and are answered with a revive event or a fresh avatar.
 */
#include "app/player_demo.h"

#include "content/player/input_canvas.h"
#include "content/player/player_template.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/core/event_system_helper.h"
#include "game/run/camera_controller.h"
#include "game/run/screen_collider.h"

namespace zorvat {
namespace {

using namespace engine;
using Bus = ZorvatGameplay::EventSystemHelper;

// Turns its object, so that the hazards sweep.
class Turn : public Behaviour {
public:
    float speed = 40;
    void Update() override {
        // Scaling by the frame time makes speed a rate per second: at 40, a frame of 0.1 s turns
        // the object by 4. A negative speed turns it the other way.
        GetTransform()->SetLocalRotation(GetTransform()->LocalRotation() + speed * Time::deltaTime());
    }
};

// Answers the avatar's deaths as the run would: a revive while there is one, else a new avatar.
class DemoLives : public Behaviour {
public:
    // The listeners are in place before the first avatar is made, so events it sends from the
    // start are heard.
    void Awake() override {
        Bus::StartListening(Bus::PlayerCanRevive, this, &DemoLives::Revive);
        Bus::StartListening(Bus::PlayerCanReviveADS, this, &DemoLives::ReviveADS);
        Bus::StartListening(Bus::PlayerEndGame, this, &DemoLives::Restart);
        Spawn();
    }
    // Mirrors Awake line for line; an event added there has to be removed here as well.
    void OnDestroy() override {
        Bus::StopListening(Bus::PlayerCanRevive, this, &DemoLives::Revive);
        Bus::StopListening(Bus::PlayerCanReviveADS, this, &DemoLives::ReviveADS);
        Bus::StopListening(Bus::PlayerEndGame, this, &DemoLives::Restart);
    }

private:
    void Revive() { Bus::EmitEvent(Bus::PlayerRevive); }
    void ReviveADS() { Bus::EmitEvent(Bus::PlayerReviveADS); }
    // The old avatar must go first, because Spawn overwrites the reference; the other way round
    // the new avatar would be destroyed and the old one left behind.
    void Restart() {
        Destroy(avatar.Get());
        Spawn();
    }
    void Spawn() { avatar = Instantiate(*content::BuildPlayerTemplate()); }
    Ref<GameObject> avatar;
};

// Position is relative to the parent, so a hazard on a turning object circles its centre. The
// sprite and the collider share one size, which keeps the visible shape and the hit area equal.
void AddHazard(Transform* parent, Vector3 at, Vector2 size) {
    GameObject* part = GameObject::Create("Hazard", parent);
    part->SetTag("Trap");
    part->GetTransform()->SetLocalPosition(at);
    auto* sprite = part->AddComponent<SpriteRenderer>();
    sprite->SetSprite(SpriteFactory::Shared().Get("White"));
    sprite->SetDrawMode(SpriteDrawMode::Sliced);
    sprite->SetSize(size);
    sprite->SetColor({1, 0.35f, 0.45f, 1});
    auto* box = part->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    // As a trigger the box reports overlaps without pushing the avatar away.
    box->SetIsTrigger(true);
}

void BuildPlayerDemo() {
    GameObject* cameraObject = GameObject::Create("Gameplay Camera");
    cameraObject->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    GameObject* cameras = GameObject::Create("Camera Controller");
    cameras->AddComponent<ZorvatGameplay::CameraController>()->CameraGameplay = camera;
    GameObject::Create("Screen Collider")->AddComponent<ZorvatGameplay::ScreenCollider>();

    GameObject* label = GameObject::Create("Label");
    label->GetTransform()->SetLocalPosition({0, 4.6f, 0});
    auto* text = label->AddComponent<TextLabel>();
    text->SetText("steer: WASD / arrows / stick / a finger on the right half     dash: Space / left half");
    text->SetFontSize(0.22f);
    text->SetColor({0.75f, 0.78f, 0.85f, 1});

    GameObject* sweep = GameObject::Create("Sweep");
    sweep->GetTransform()->SetLocalPosition({3, 1, 0});
    sweep->AddComponent<Turn>();
    // Each bar is 2.2 wide and centred 1.6 from the pivot, so it reaches from 0.5 to 2.7 and the
    // pair leaves a gap of 1 in the middle.
    AddHazard(sweep->GetTransform(), {1.6f, 0, 0}, {2.2f, 0.35f});
    AddHazard(sweep->GetTransform(), {-1.6f, 0, 0}, {2.2f, 0.35f});
    GameObject* spinner = GameObject::Create("Spinner");
    spinner->GetTransform()->SetLocalPosition({-4.5f, -1, 0});
    spinner->AddComponent<Turn>()->speed = -70;
    AddHazard(spinner->GetTransform(), {0, 1.3f, 0}, {0.6f, 0.6f});
    AddHazard(spinner->GetTransform(), {0, -1.3f, 0}, {0.6f, 0.6f});

    content::BuildInputCanvas();
    // Added last, since its Awake spawns the avatar, which then finds the cameras, screen collider
    // and input canvas already created.
    GameObject::Create("Lives")->AddComponent<DemoLives>();
}

}  // namespace

void RegisterPlayerDemo() {
    SceneManager::RegisterScene("Player Demo", BuildPlayerDemo);
}

}  // namespace zorvat
