// A headless engine with a physics world stepping once per frame, and a behaviour that
// records the contacts it hears.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"

namespace physics_test {

using namespace engine;

/// Writes "enter trigger Hazard/Trap"-style lines for every contact callback.
class ContactLog : public Behaviour {
public:
    std::vector<std::string> lines;
    void OnTriggerEnter2D(Collider2D* other) override { Add("enter trigger", other); }
    void OnTriggerExit2D(Collider2D* other) override { Add("exit trigger", other); }
    void OnCollisionEnter2D(Collider2D* other) override { Add("enter solid", other); }
    void OnCollisionExit2D(Collider2D* other) override { Add("exit solid", other); }
    // Leaves the log empty, so a later call returns only the contacts heard since this one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

private:
    void Add(const std::string& what, Collider2D* other) {
        // Name and tag are copied into the string, so a line stays readable after the other object
        // is destroyed.
        lines.push_back(what + " " + other->GetGameObject()->Name() + "/" + other->GetGameObject()->Tag());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    // Frame time and physics step are the same value, so Frames(50) covers one simulated second in
    // 50 steps.
    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = kStep, .fixedDeltaTime = kStep}};
    // Must stay declared after engine, since members are initialised in declaration order and this
    // one calls into it. The unique_ptr hands ownership over; world is only a borrowed pointer.
    PhysicsWorld* world = engine.AddSubsystem(std::make_unique<PhysicsWorld>());

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    // Tag and position are set before the caller adds components, so a collider added to the
    // result starts out at the given place.
    static GameObject* Make(const std::string& name, Vector2 at, const std::string& tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->GetTransform()->SetLocalPosition({at.x, at.y, 0});
        return go;
    }
};

}  // namespace physics_test
