/*
 * Builds a test scene wholly in code and hangs small behaviours on its objects. RegisterDemoScene
 * hands BuildDemo to the scene manager, and BuildDemo places the camera, the sprite grid, the
 * animated materials, the fountain and the steered square. DemoShake and DemoMover run on
 * countdown timers lowered by the frame time in Update, while DemoMaterials computes its values
 * from the clock and keeps no state. BuildDemo fills in the references between objects after
 * AddComponent, so the behaviours test them before use.
 */
#include "app/demo_scene.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/run/bgm_controller.h"

namespace zorvat {
namespace {

using namespace engine;

// Shared tints: the avatar's body, the steered square and the small captions.
constexpr Color kAccent{0.3f, 0.85f, 1, 1};
constexpr Color kWarm{1, 0.45f, 0.35f, 1};
constexpr Color kLabel{0.75f, 0.78f, 0.85f, 1};

// Shakes the camera's local position for a moment when K is pressed.
class DemoShake : public Behaviour {
public:
    void Update() override {
        InputSystem* input = InputSystem::Current();
        // A press during a shake sets the timer back to its full length; it does not add to it.
        if (input && input->WasKeyPressed(Key::K)) left_ = kDuration;
        Transform* t = GetTransform();
        // At rest the position is left alone, so the camera is written to only while a shake runs.
        if (left_ <= 0) return;
        left_ -= Time::deltaTime();
        // The strength fades linearly with the time left: at 0.25 s of 0.5 s it is 0.5 * 0.35 =
        // 0.175 units each way. The max keeps it from going negative in the frame that overshoots
        // zero.
        const float strength = std::max(left_, 0.0f) / kDuration * 0.35f;
        // The frame in which the timer runs out puts the camera back exactly at (0, 0, -10). That
        // is the place BuildDemo gives it, so a change there has to be made here too.
        t->SetLocalPosition(
            left_ > 0 ? Vector3{Random::Range(-strength, strength), Random::Range(-strength, strength), -10}
                      : Vector3{0, 0, -10});
    }

private:
    static constexpr float kDuration = 0.5f;
    float left_ = 0;
};

// The avatar's body filling and emptying with its outline blinking, and the ring's arc growing.
class DemoMaterials : public Behaviour {
public:
    Ref<SpriteRenderer> body, ring;
    void Update() override {
        const float t = Time::time();
        if (SpriteRenderer* b = body.Get()) {
            // The sine is shifted from -1..1 to 0..1, a full cycle taking 2 * pi / 1.5, about 4.2
            // s.
            b->GetMaterial().SetFloat(fill_, 0.5f + 0.5f * std::sin(t * 1.5f));
            // On for the first second of every two, off for the other.
            b->GetMaterial().SetInt(toggle_, std::fmod(t, 2.0f) < 1.0f ? 1 : 0);
        }
        // The arc grows by 120 a second and starts again every 3 s, from 30 and not from nothing:
        // at t = 2 it is 240 + 30 = 270.
        if (SpriteRenderer* r = ring.Get())
            r->GetMaterial().SetFloat(arc_, std::fmod(t * 120.0f, 360.0f) + 30.0f);
    }

private:
    // The property ids are looked up once per component, so Update does no lookup by name.
    int fill_ = Material::PropertyToID("_FillAmount");
    int toggle_ = Material::PropertyToID("_Toggle");
    int arc_ = Material::PropertyToID("_Arc1");
};

// The demo stands in for the home screen, so the home theme plays over it.
class DemoHomeTheme : public Behaviour {
public:
    // main.cpp builds the menu music, if it finds no BGMController, before it loads this scene.
    void Start() override { ZorvatGameplay::BGMController::PlayBGMHome(); }
};

// A square steered by the move action that dashes on the dash button.
class DemoMover : public Behaviour {
public:
    // Filled in by BuildDemo; while it is empty a dash works without the burst.
    Ref<ParticleSystem> flash;
    void OnEnable() override {
        // The callback only sets a flag, and Update does the dash, where the move direction and
        // the timers are at hand. It captures this, so OnDisable has to take it off again by its
        // handle.
        if (InputSystem* input = InputSystem::Current())
            handle_ = input->Dash().started.Add([this](const InputContext&) { dashRequested_ = true; });
    }
    void OnDisable() override {
        if (InputSystem* input = InputSystem::Current()) input->Dash().started.Remove(handle_);
    }
    void Update() override {
        InputSystem* input = InputSystem::Current();
        const Vector2 move = input ? input->Move().ReadVector2() : Vector2{};
        const float dt = Time::deltaTime();
        // The cooldown may run far below zero; only its being zero or less matters.
        cooldown_ -= dt;
        if (dashRequested_ && cooldown_ <= 0) {
            // The cooldown counts from the start of the dash, so after 0.18 s of dashing there
            // remain 0.27 s of plain steering before the next one. A dash covers about 18 * 0.18 =
            // 3.2 units.
            dashLeft_ = 0.18f;
            cooldown_ = 0.45f;
            // The direction is brought to length 1, so a half-tilted stick dashes as fast as a
            // full one. With the stick at rest, where dividing by the length would fail, the dash
            // goes right.
            dashDirection_ = move.Length() > 0.01f ? move / move.Length() : Vector2{1, 0};
            if (ParticleSystem* p = flash.Get()) p->Emit(24);
        }
        // Cleared even when the cooldown refused the dash, so an early press is dropped and does
        // not fire later.
        dashRequested_ = false;
        Vector2 velocity = move * 5.0f;
        if (dashLeft_ > 0) {
            dashLeft_ -= dt;
            // The direction was fixed when the dash began; steering has no effect until it is
            // over.
            velocity = dashDirection_ * 18.0f;
        }
        Transform* t = GetTransform();
        Vector3 p = t->LocalPosition();
        // The limits keep the square in the strip below the sprite grid; its start at y = -3.2
        // lies inside them.
        p.x = math::Clamp(p.x + velocity.x * dt, -8.3f, 8.3f);
        p.y = math::Clamp(p.y + velocity.y * dt, -4.5f, -2.0f);
        t->SetLocalPosition(p);
        // The test uses the wanted velocity, not the distance moved, so the square also spins
        // while it pushes against a limit.
        if (velocity.Length() > 0.01f)
            t->SetLocalRotation(t->LocalRotation() + dt * (dashLeft_ > 0 ? 720.0f : 90.0f));
    }

private:
    int handle_ = 0;
    bool dashRequested_ = false;
    float dashLeft_ = 0, cooldown_ = 0;
    Vector2 dashDirection_{1, 0};
};

// Position and scale are local, so with a parent they are relative to it. The renderer is returned
// so that callers can go on to set its material and sorting order, or reach its game object.
SpriteRenderer* AddSprite(const char* objectName, const std::shared_ptr<const Sprite>& sprite,
                          Vector3 position, float scale, Color color, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(objectName, parent);
    go->GetTransform()->SetLocalPosition(position);
    go->GetTransform()->SetLocalScale({scale, scale, 1});
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(color);
    return renderer;
}

TextLabel* AddLabel(const std::string& text, Vector3 position, float size, Color color) {
    GameObject* go = GameObject::Create("Label " + text);
    go->GetTransform()->SetLocalPosition(position);
    auto* label = go->AddComponent<TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    // Above every other sorting order set in this scene (1, 4, 5 and 6), so captions are not
    // covered.
    label->SetSortingOrder(10);
    return label;
}

void BuildDemo() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<DemoShake>();
    cameraObject->AddComponent<DemoHomeTheme>();

    AddLabel("Zorvat engine demo", {0, 4.55f, 0}, 0.34f, Color::White())->SetBold(true);
    AddLabel("move: WASD / arrows / stick     dash: Space / J / Shift / south button     shake: K",
             {0, -4.75f, 0}, 0.2f, kLabel);

    // Every factory sprite in a grid, each scaled to fit its cell, with its name.
    const auto& sprites = SpriteFactory::Shared().All();
    constexpr int kColumns = 10;
    constexpr float kCellW = 1.7f, kCellH = 1.55f, kFit = 0.95f;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto& sprite = sprites[i];
        // Row by row from the top left: sprite 13 lands in column 3 of row 1.
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // The columns are centred on x = 0, from (0 - 4.5) * 1.7 = -7.65 to 7.65; the rows go down
        // from 3.55 in steps of 1.55.
        const Vector3 cell{(static_cast<float>(col) - (kColumns - 1) / 2.0f) * kCellW,
                           3.55f - kCellH * static_cast<float>(row), 0};
        const Vector2 size = sprite->Size();
        // The longer side becomes 0.95 units: a 2 by 1 sprite gets the scale 0.475. That is less
        // than the cell's height, which leaves room for the name below.
        const float scale = kFit / std::max(size.x, size.y);
        // A sprite's bounds need not be centred on its origin, so the scaled middle is subtracted
        // when it is placed. With bounds from 0 to 2 and a scale of 0.475, the object moves 0.475
        // to the left.
        const Vector2 centre = (sprite->BoundsMin() + sprite->BoundsMax()) / 2;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        const bool coloured = sprite->Name().rfind("Head", 0) == 0 || sprite->Name().rfind("Wing", 0) == 0;
        // Spreads the tints once round the colour circle over the whole list. Three cosines a
        // third of a turn apart give the channels, each between 0.1 and 1; the first sprite comes
        // out reddish, about (1, 0.33, 0.31).
        const float hue = static_cast<float>(i) / static_cast<float>(sprites.size());
        const Color tint = coloured ? Color::White()
                                    : Color{0.55f + 0.45f * std::cos(6.283f * hue),
                                            0.55f + 0.45f * std::cos(6.283f * (hue - 0.33f)),
                                            0.55f + 0.45f * std::cos(6.283f * (hue - 0.66f)), 1};
        AddSprite(sprite->Name().c_str(), sprite,
                  {cell.x - centre.x * scale, cell.y + 0.12f - centre.y * scale, 0}, scale, tint);
        AddLabel(sprite->Name(), {cell.x, cell.y - 0.55f, 0}, 0.19f, kLabel);
    }

    // The avatar's two materials.
    const SpriteFactory& factory = SpriteFactory::Shared();
    SpriteRenderer* body = AddSprite("Body", factory.Get("RoundedSquare"), {-6, -3.2f, 0}, 1.1f, kAccent);
    // DemoMaterials drives the fill amount and the toggle of this material, and the arc of the
    // ring's.
    body->GetMaterial().SetKind(MaterialKind::Fill);
    SpriteRenderer* ring =
        AddSprite("Ring", factory.Get("Ring"), {-6, -3.2f, 0}, 2.1f, Color{1, 0.85f, 0.3f, 1});
    ring->GetMaterial().SetKind(MaterialKind::Ring);
    // Both sprites sit at the same point; the higher order draws the ring over the body.
    ring->SetSortingOrder(1);
    auto* materials = GameObject::Create("Materials")->AddComponent<DemoMaterials>();
    materials->body = body;
    materials->ring = ring;
    AddLabel("fill + outline, ring arc", {-6, -4.45f, 0}, 0.19f, kLabel);

    // A fountain of particles.
    GameObject* fountain = GameObject::Create("Fountain");
    fountain->GetTransform()->SetLocalPosition({6, -4.1f, 0});
    fountain->GetTransform()->SetLocalRotation(90);
    auto* particles = fountain->AddComponent<ParticleSystem>();
    ParticleSettings settings;
    settings.emissionRate = 60;
    settings.lifetime = 1.2f;
    settings.startSpeed = 3.2f;
    settings.spreadDegrees = 40;
    settings.startSize = 0.22f;
    settings.endSize = 0.05f;
    settings.gravity = {0, -3.5f};
    settings.startColor = {1, 0.8f, 0.3f, 1};
    settings.endColor = {1, 0.25f, 0.4f, 0};
    particles->SetSettings(settings);
    // A fixed seed, set before any particle is emitted, for the same fountain at each launch.
    particles->SetSeed(7);
    // Pre-warm so that the first frames already show a fountain.
    particles->Play();
    // 90 steps of 1/60 s make 1.5 s, longer than the 1.2 s a particle lives, so the fountain has
    // reached its steady state.
    for (int i = 0; i < 90; ++i) particles->Simulate(1 / 60.0f);

    // The steered square, with a trail and a dash flash.
    SpriteRenderer* square = AddSprite("Player", factory.Get("Square"), {0, -3.2f, 0}, 0.7f, kWarm);
    square->SetSortingOrder(5);
    auto* mover = square->GetGameObject()->AddComponent<DemoMover>();
    // As a child of the square, the trail's emitter moves along with it.
    GameObject* trailObject = GameObject::Create("Trail", square->GetTransform());
    auto* trail = trailObject->AddComponent<ParticleSystem>();
    ParticleSettings trailSettings;
    trailSettings.emissionRate = 40;
    trailSettings.lifetime = 0.5f;
    trailSettings.startSpeed = 0.3f;
    trailSettings.startSize = 0.35f;
    trailSettings.endSize = 0;
    trailSettings.startColor = {1, 0.45f, 0.35f, 0.6f};
    trailSettings.endColor = {1, 0.45f, 0.35f, 0};
    trail->SetSettings(trailSettings);
    trail->SetSprite(factory.Get("Square"));
    // Order 4 puts the trail behind the square at 5, and the flash below, at 6, in front of it.
    trail->SetSortingOrder(4);
    GameObject* flashObject = GameObject::Create("Dash Flash", square->GetTransform());
    auto* flash = flashObject->AddComponent<ParticleSystem>();
    ParticleSettings flashSettings;
    // No steady emission: the flash's particles come from the Emit call DemoMover makes when a
    // dash starts.
    flashSettings.emissionRate = 0;
    flashSettings.lifetime = 0.35f;
    flashSettings.startSpeed = 6;
    flashSettings.startSize = 0.16f;
    flashSettings.endSize = 0.02f;
    flashSettings.startColor = Color::White();
    flashSettings.endColor = {1, 0.9f, 0.5f, 0};
    flash->SetSettings(flashSettings);
    flash->SetSortingOrder(6);
    mover->flash = flash;
    AddLabel("steer me", {0, -4.35f, 0}, 0.19f, kLabel);
}

}  // namespace

void RegisterDemoScene() {
    // main.cpp loads the scene by this name, also as its fallback, so the two must agree.
    SceneManager::RegisterScene("Demo", BuildDemo);
}

}  // namespace zorvat
