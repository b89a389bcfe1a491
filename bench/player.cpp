// One frame of a run with the avatar steering and dashing among 2,000 trigger parts on screen,
// 500 of them moving: input, the avatar's state machine, one physics step at 1/120 s, its
// contacts, and the tweens. Beside it the same frame without the avatar, so the avatar's own
// share shows as the difference.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/player/player_template.h"
#include "engine/anim/tween_engine.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/store/key_value_store.h"
#include "game/core/event_system_helper.h"
#include "game/player/player.h"

namespace {

using namespace engine;

constexpr int kParts = 2000;
constexpr int kMoving = 500;
constexpr double kFrame = 1.0 / 120.0;

int hits = 0;
void CountHit(const ZorvatGameplay::EventPayload&) {
    ++hits;
}

struct Run {
    Engine engine{
        EngineOptions{.simulatedClock = true, .frameTime = kFrame, .fixedDeltaTime = float(kFrame)}};
    InputSystem* input = engine.AddSubsystem(std::make_unique<InputSystem>(true));
    PhysicsWorld* world = engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    TweenEngine* tweens = engine.AddSubsystem(std::make_unique<TweenEngine>());
    std::vector<Transform*> moving;
    Transform* avatar = nullptr;
    int frame = 0;

    explicit Run(bool withAvatar) {
        for (int i = 0; i < kParts; ++i) {
            GameObject* root = GameObject::Create("Hazard");
            root->GetTransform()->SetLocalPosition({-8.5f + 17.0f * static_cast<float>(i % 50) / 49.0f,
                                                    -4.8f + 9.6f * static_cast<float>(i / 50) / 39.0f, 0});
            GameObject* part = GameObject::Create("Part", root->GetTransform());
            part->SetTag("Trap");
            part->GetTransform()->SetLocalScale({0.3f, 0.3f, 1});
            Collider2D* c = i % 2 ? static_cast<Collider2D*>(part->AddComponent<CircleCollider2D>())
                                  : part->AddComponent<BoxCollider2D>();
            c->SetIsTrigger(true);
            if (i % (kParts / kMoving) == 0) moving.push_back(root->GetTransform());
        }
        if (withAvatar) {
            // Practice keeps the avatar alive however often it is hit.
            ZorvatGameplay::Player::Practice = true;
            avatar = Instantiate(*content::BuildPlayerTemplate())->GetTransform();
        }
        for (int i = 0; i < 10; ++i) engine.RunFrame();
    }

    // The stick chases a point that wanders over the field and dash is pressed twice a second;
    // every fourth hazard circles.
    void Frame() {
        const float t = static_cast<float>(kFrame) * static_cast<float>(frame);
        const Vector3 at = avatar ? avatar->Position() : Vector3{};
        const Vector2 to = Vector2{6 * std::cos(0.8f * t), 3.5f * std::sin(1.1f * t)} - Vector2{at.x, at.y};
        input->FeedStick(to.Length() > 0.01f ? to / to.Length() : Vector2{});
        if (frame % 60 == 0) input->FeedKey(Key::Space, true);
        if (frame % 60 == 1) input->FeedKey(Key::Space, false);
        for (std::size_t k = 0; k < moving.size(); ++k) {
            Vector3 p = moving[k]->LocalPosition();
            p.x += 0.02f * std::cos(t + static_cast<float>(k));
            p.y += 0.02f * std::sin(t + static_cast<float>(k));
            moving[k]->SetLocalPosition(p);
        }
        engine.RunFrame();
        ++frame;
    }
};

void Frames(benchmark::State& state, bool withAvatar) {
    Log::SetQuiet(true);
    const auto prefs =
        std::filesystem::temp_directory_path() / ("zorvat-bench-player-" + std::to_string(getpid()));
    KeyValueStore::SetSharedFolder(prefs.string());
    using Bus = ZorvatGameplay::EventSystemHelper;
    Bus::StartListening(Bus::CountHitCheck, &CountHit);
    hits = 0;
    {
        Run run(withAvatar);
        for (auto _ : state) run.Frame();
        state.counters["colliders"] = run.world->ColliderCount();
        // Hits per second of play, to show that the avatar meets the hazards.
        state.counters["hits_per_s"] = static_cast<double>(hits) / (kFrame * run.frame);
    }
    Bus::StopListening(Bus::CountHitCheck, &CountHit);
    KeyValueStore::CloseShared();
    std::filesystem::remove_all(prefs);
}

void BM_FrameWithAvatar(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(BM_FrameWithAvatar)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutAvatar(benchmark::State& state) {
    Frames(state, false);
}
BENCHMARK(BM_FrameWithoutAvatar)->Unit(benchmark::kMicrosecond);

}  // namespace
