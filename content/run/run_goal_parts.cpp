// The parts of the "Gameplay Scene" that close a run: the score keeper, and the end point's look
// (the factory's "EndPoint" shape), its trigger and its behaviour on the scene's end-point object.
#include "content/content_registry.h"
#include "content/run/gameplay_scene.h"
#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"
#include "game/run/end_point_gameplay.h"
#include "game/run/score_controller.h"

namespace content {
namespace {

constexpr int kScoreOrder = 10, kEndPointOrder = 20;
constexpr float kEndPointSize = 1.2f;
// Over the hazards, under the avatar.
constexpr int kEndPointSortingOrder = 30;
constexpr engine::Color kEndPointColor{1, 0.85f, 0.2f, 1};

void BuildScore(GameplayScene&) {
    engine::GameObject::Create("Score Controller")->AddComponent<ZorvatGameplay::ScoreController>();
}

void BuildEndPoint(GameplayScene& scene) {
    engine::GameObject* endPoint = scene.endPoint;
    auto* sprite = endPoint->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::SpriteFactory::Shared().Get("EndPoint"));
    sprite->SetColor(kEndPointColor);
    sprite->SetSortingOrder(kEndPointSortingOrder);
    endPoint->GetTransform()->SetLocalScale({kEndPointSize, kEndPointSize, 1});
    auto* trigger = endPoint->AddComponent<engine::CircleCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.5f);
    endPoint->AddComponent<ZorvatGameplay::EndPointGameplay>();
}

}  // namespace

ZORVAT_CONTENT("Gameplay Scene/Score") {
    AddGameplayScenePart(kScoreOrder, "Score", BuildScore);
}

ZORVAT_CONTENT("Gameplay Scene/End Point") {
    AddGameplayScenePart(kEndPointOrder, "End Point", BuildEndPoint);
}

}  // namespace content
