/*
 * Builds the avatar as one template tree, and registers the builder under the player's resource
 * path. Physics, input and the Player component sit on the root. Sprites for the body, eyes, heads
 * and wings hang under a separate visual root, while the ring and the season trails hang directly
 * from the avatar. Player finds these pieces through the fields and lists filled here, so an
 * object that is created but not stored there is out of its reach by that route. Optional looks
 * and effects start switched off.
 */
#include "content/player/player_template.h"

#include <array>
#include <string>
#include "content/content_registry.h"

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/resource_store.h"
#include "game/player/player.h"
#include "game/player/player_input_handler.h"

namespace content {
namespace {

using namespace engine;
using ZorvatGameplay::Player;
using ZorvatGameplay::SeasonID;

constexpr Color kBodyColor{0.98f, 0.98f, 1, 1};
constexpr Color kEyeColor{0.08f, 0.09f, 0.14f, 1};
constexpr Color kRingColor{1, 0.86f, 0.35f, 1};
// Drawing order: trail below the body, cosmetics and eyes above it, the ring on top.
constexpr int kTrailOrder = 40, kBodyOrder = 50, kWingOrder = 49, kEyeOrder = 51, kHeadOrder = 52,
              kRingOrder = 53;

// Position and scale are local to the parent, so they combine with the scales above them. Only x
// and y are scaled; z stays 1.
SpriteRenderer* AddSprite(const char* name, const char* sprite, Transform* parent, Vector3 position,
                          float scale, Color color, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(position);
    go->GetTransform()->SetLocalScale({scale, scale, 1});
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSprite(SpriteFactory::Shared().Get(sprite));
    renderer->SetColor(color);
    renderer->SetSortingOrder(order);
    return renderer;
}

// Each effect shares the trail's sorting order of 40, so flashes and hit bursts are also drawn
// beneath the body at 50.
ParticleSystem* AddEffect(const char* name, Transform* parent, const ParticleSettings& settings) {
    auto* effect = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    effect->SetSettings(settings);
    effect->SetSortingOrder(kTrailOrder);
    return effect;
}

// One season's trail, dash flash and hit burst, in the season's own tint.
ZorvatGameplay::PlayerTrail AddTrail(SeasonID season, const char* name, Color tint, Transform* parent) {
    Transform* root = GameObject::Create(std::string("Trail ") + name, parent)->GetTransform();
    ParticleSettings trail;
    // At 45 particles a second living 0.45 s each, about 20 are alive at once. The flash below, at
    // 160 a second for 0.25 s, holds about 40.
    trail.emissionRate = 45;
    trail.lifetime = 0.45f;
    trail.startSpeed = 0.25f;
    trail.startSize = 0.28f;
    trail.endSize = 0;
    trail.startColor = {tint.r, tint.g, tint.b, 0.55f};
    // The end colour keeps the tint and drops only alpha to 0, so particles fade out without
    // shifting hue.
    trail.endColor = {tint.r, tint.g, tint.b, 0};
    // Copied after the trail is filled in, so the flash inherits its speed, its shrinking to
    // nothing and its tinted transparent end. Only the values set below differ; it starts near
    // white and turns to the tint as it fades.
    ParticleSettings flash = trail;
    flash.emissionRate = 160;
    flash.lifetime = 0.25f;
    flash.startSize = 0.4f;
    flash.startColor = {1, 1, 1, 0.8f};
    // Starts from the default settings, not from the trail's. With no steady emission and no
    // looping, its particles come from the single burst of 18.
    ParticleSettings hit;
    hit.emissionRate = 0;
    hit.burst = 18;
    hit.looping = false;
    hit.duration = 0.1f;
    hit.lifetime = 0.45f;
    hit.startSpeed = 4;
    hit.startSize = 0.14f;
    hit.endSize = 0.02f;
    hit.startColor = tint;
    hit.endColor = {tint.r, tint.g, tint.b, 0};
    // Switching on the chosen season's objects must not set off a hit burst, so this effect waits
    // to be played explicitly.
    hit.playOnEnable = false;
    ZorvatGameplay::PlayerTrail out;
    out.SeasonID = season;
    out.Trail = AddEffect("Trail", root, trail);
    out.Trail->SetSprite(SpriteFactory::Shared().Get("RoundedSquare"));
    out.Flash = AddEffect("Flash", root, flash);
    out.Hit = AddEffect("Hit", root, hit);
    // Only the chosen season's effects wake; the avatar switches them on.
    for (auto* effect : {out.Trail.Get(), out.Flash.Get(), out.Hit.Get()})
        effect->GetGameObject()->SetActive(false);
    return out;
}

}  // namespace

GameObject* BuildPlayerTemplate() {
    GameObject* avatar = GameObject::CreateTemplate("Player");
    avatar->SetTag("Player");
    auto* body = avatar->AddComponent<Rigidbody2D>();
    body->SetType(BodyType::Dynamic);
    // Keeps contacts with the screen wall from spinning the avatar and its drawings.
    body->SetFreezeRotation(true);
    // Drawn where its velocity has carried it by the frame's time, so that its steps on screen are
    // even at any frame rate.
    body->SetInterpolation(RigidbodyInterpolation2D::Extrapolate);
    // The hit collider, switched by the states; the wall collider inside it always meets the
    // screen wall, so a dash or a knock-back cannot leave the screen.
    auto* hit = avatar->AddComponent<CircleCollider2D>();
    // As a trigger it reports overlaps without pushing the body, whereas the second circle stays
    // solid. At 0.42 against 0.4 it reaches slightly past the solid one.
    hit->SetIsTrigger(true);
    hit->SetRadius(0.42f);
    avatar->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    auto* input = avatar->AddComponent<ZorvatGameplay::PlayerInputHandler>();
    auto* player = avatar->AddComponent<Player>();
    player->Rigidbody = body;
    player->Collider = hit;
    player->InputHandler = input;

    // SetInInspector's tree: the visual root, the body look with its eyes, heads and wings.
    Transform* visual = GameObject::Create("Player Render", avatar->GetTransform())->GetTransform();
    player->ParentRender = visual;
    SpriteRenderer* square = AddSprite("Square", "RoundedSquare", visual, {}, 1, kBodyColor, kBodyOrder);
    square->GetMaterial().SetKind(MaterialKind::Fill);
    // The eyes hang from the body sprite and are stored with it in the same Renders entry, so a
    // look and its eyes stay paired. They end up at (-0.17, 0.12) and (0.17, 0.12) on the body.
    Transform* eyes = GameObject::Create("Eyes", square->GetTransform())->GetTransform();
    eyes->SetLocalPosition({0, 0.12f, 0});
    AddSprite("Left", "Dot", eyes, {-0.17f, 0, 0}, 0.5f, kEyeColor, kEyeOrder);
    AddSprite("Right", "Dot", eyes, {0.17f, 0, 0}, 0.5f, kEyeColor, kEyeOrder);
    player->Renders.push_back({ZorvatGameplay::PlayerRenderID::Square, square, eyes});

    Transform* external = GameObject::Create("Player External", visual)->GetTransform();
    Transform* heads = GameObject::Create("Head", external)->GetTransform();
    Transform* wings = GameObject::Create("Body", external)->GetTransform();
    // The number names the object, picks the sprite and is cast straight to HeadID and WingID, so
    // the enum values must match the sprite numbering from 1 to 12. No object is made for 0.
    for (int id = 1; id <= 12; ++id) {
        const std::string number = std::to_string(id);
        SpriteRenderer* head = AddSprite(number.c_str(), SpriteFactory::HeadName(id).c_str(), heads,
                                         {0, 0.62f, 0}, 0.8f, Color::White(), kHeadOrder);
        // Wings at order 49 go behind the body at 50, while heads at 52 cover both body and eyes.
        SpriteRenderer* wing = AddSprite(number.c_str(), SpriteFactory::WingName(id).c_str(), wings,
                                         {0, -0.05f, 0}, 1.3f, Color::White(), kWingOrder);
        // All twelve of each start hidden, so the template shows the plain body until one is
        // switched on through the lists below.
        head->GetGameObject()->SetActive(false);
        wing->GetGameObject()->SetActive(false);
        player->ExternalHeads.push_back({static_cast<ZorvatGameplay::HeadID>(id), head->GetGameObject()});
        player->ExternalBodies.push_back({static_cast<ZorvatGameplay::WingID>(id), wing->GetGameObject()});
    }

    // Parented to the avatar and not to the visual root, so moving, scaling or hiding that root
    // leaves the ring unaffected.
    SpriteRenderer* ring =
        AddSprite("Player Immortal", "Ring", avatar->GetTransform(), {}, 2.0f, kRingColor, kRingOrder);
    ring->GetMaterial().SetKind(MaterialKind::Ring);
    ring->GetGameObject()->SetActive(false);
    player->BorderImmortal = ring;

    // Seasons and tints are separate arrays matched by index, so a change to the order or length
    // of one must be made in the other.
    constexpr std::array<std::pair<SeasonID, const char*>, 4> kSeasons = {{{SeasonID::Spring, "Spring"},
                                                                           {SeasonID::Summer, "Summer"},
                                                                           {SeasonID::Autumn, "Autumn"},
                                                                           {SeasonID::Winter, "Winter"}}};
    constexpr std::array<Color, 4> kTints = {
        {{0.55f, 0.95f, 0.6f, 1}, {1, 0.8f, 0.3f, 1}, {1, 0.5f, 0.3f, 1}, {0.6f, 0.85f, 1, 1}}};
    for (std::size_t i = 0; i < kSeasons.size(); ++i)
        player->Trails.push_back(
            AddTrail(kSeasons[i].first, kSeasons[i].second, kTints[i], avatar->GetTransform()));
    return avatar;
}

ZORVAT_CONTENT("Player/Player") {
    ResourceStore::RegisterTemplate(kPlayerTemplatePath, BuildPlayerTemplate);
}

}  // namespace content
