// One physics step with the avatar among 2,000 trigger parts of mixed shapes, 500 of which move
// every step; and the transform sync alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using namespace engine;

// Builds a field of 2,000 static-looking hazards plus one avatar, then times physics work on it.
// The constructor fills the scene and runs one untimed step; after that each benchmark iteration
// calls the scene's move routine before the physics call, so every pass has changed transforms to
// handle. One benchmark times moving and stepping together, the other times the transform sync
// alone.
constexpr int kParts = 2000;
constexpr int kMoving = 500;

// Hazards as the game builds them: a root per hazard, the trigger on a child part.
struct Scene2000 {
    Engine engine{EngineOptions{.simulatedClock = true}};
    // Must stay declared after the engine, because its initialiser adds the subsystem to it; the
    // engine takes the unique_ptr and this is only a borrowed pointer.
    PhysicsWorld* world = engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    std::vector<Transform*> roots;
    Rigidbody2D* avatar = nullptr;

    Scene2000() {
        GameObject* player = GameObject::Create("Avatar");
        player->SetTag("Player");
        avatar = player->AddComponent<Rigidbody2D>();
        avatar->SetFreezeRotation(true);
        player->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        const Vector2 triangle[] = {{0, 0.4f}, {-0.35f, -0.2f}, {0.35f, -0.2f}};
        const Vector2 arrow[] = {{-0.5f, -0.3f}, {0.5f, 0}, {-0.5f, 0.3f}, {-0.2f, 0}};
        const Vector2 line[] = {{-0.5f, 0}, {0.5f, 0}};
        for (int i = 0; i < kParts; ++i) {
            GameObject* root = GameObject::Create("Hazard");
            // Lays the roots out as 50 columns by 40 rows spanning x -9 to 9 and y -5 to 5; for
            // example i = 1999 gives column 49, row 39, at (9, 5).
            root->GetTransform()->SetLocalPosition({-9.0f + 18.0f * static_cast<float>(i % 50) / 49.0f,
                                                    -5.0f + 10.0f * static_cast<float>(i / 50) / 39.0f, 0});
            GameObject* part = GameObject::Create("Part", root->GetTransform());
            part->SetTag("Trap");
            part->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
            Collider2D* c = nullptr;
            switch (i % 4) {
                case 0:
                    c = part->AddComponent<CircleCollider2D>();
                    break;
                case 1:
                    c = part->AddComponent<BoxCollider2D>();
                    break;
                case 2: {
                    auto* p = part->AddComponent<PolygonCollider2D>();
                    // The arrays have 3 and 4 points, so both branches are converted to one span
                    // type; i = 2 gets the triangle, i = 6 the arrow.
                    p->SetPoints(i % 8 == 2 ? std::span<const Vector2>(triangle)
                                            : std::span<const Vector2>(arrow));
                    c = p;
                    break;
                }
                default: {
                    auto* e = part->AddComponent<EdgeCollider2D>();
                    e->SetPoints(line);
                    e->SetEdgeRadius(0.1f);
                    c = e;
                }
            }
            c->SetIsTrigger(true);
            roots.push_back(root->GetTransform());
        }
        // The first step over the new colliders happens here, outside the timed loops.
        world->FixedStep(0.02f);
    }

    // Every fourth hazard moves along a small circle, so that contacts start and stop.
    void Move(int step) {
        const float t = 0.02f * static_cast<float>(step);
        for (int k = 0; k < kMoving; ++k) {
            // The stride is 2000 / 500 = 4, so the last index is 499 * 4 = 1996. These are all
            // multiples of 4, so every moving hazard carries a circle collider.
            Transform* r = roots[static_cast<std::size_t>(k * (kParts / kMoving))];
            Vector3 p = r->LocalPosition();
            // The offsets accumulate from step to step: with t advancing 0.02 each time, they
            // trace a circle of radius about 0.05 / 0.02 = 2.5 units in roughly 314 steps, each
            // hazard at its own phase k.
            p.x += 0.05f * std::cos(t + static_cast<float>(k));
            p.y += 0.05f * std::sin(t + static_cast<float>(k));
            r->SetLocalPosition(p);
        }
        avatar->SetVelocity({3 * std::cos(0.5f * t), 3 * std::sin(0.7f * t)});
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene2000 scene;
    int step = 0;
    for (auto _ : state) {
        scene.Move(step++);
        scene.world->FixedStep(0.02f);
    }
    state.counters["colliders"] = scene.world->ColliderCount();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_SyncTransforms(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene2000 scene;
    int step = 0;
    for (auto _ : state) {
        // Moving is left out of the measured time. No step runs in this loop, so the velocity set
        // on the avatar is not integrated here.
        state.PauseTiming();
        scene.Move(step++);
        state.ResumeTiming();
        scene.world->SyncTransforms();
    }
}
BENCHMARK(BM_SyncTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace
