#pragma once

// A journal of lifecycle calls and an engine on the simulated clock, shared by the core tests.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace zorvat::testing {

using Journal = std::vector<std::string>;

/// Where Recorder writes; one per test.
inline Journal* journal = nullptr;

/// Writes every lifecycle call as "<tag>:<call>".
class Recorder : public engine::Behaviour {
public:
    Recorder() = default;
    explicit Recorder(std::string tag_) : tag(std::move(tag_)) {}

    std::string tag = "r";
    engine::Ref<engine::GameObject> link;
    engine::Ref<Recorder> peer;
    bool logUpdates = true;

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        if (logUpdates) Write("Update");
    }
    void FixedUpdate() override {
        if (logUpdates) Write("FixedUpdate");
    }
    void LateUpdate() override {
        if (logUpdates) Write("LateUpdate");
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* call) {
        if (journal) journal->push_back(tag + ":" + call);
    }
};

/// An engine on the simulated clock; 100 frames a second, 50 physics steps a second.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() { journal = &log; }
    ~CoreTest() override { journal = nullptr; }

    /// A new object under `parent` (a root when null) carrying a Recorder tagged `tag`.
    Recorder* Make(const std::string& tag, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = engine::GameObject::Create(tag, parent ? parent->GetTransform() : nullptr);
        return o->AddComponent<Recorder>(tag);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    /// The journal so far, then cleared.
    Journal Take() { return std::exchange(log, {}); }

    Journal log;
    engine::Engine engine{
        engine::EngineOptions{.simulatedClock = true, .frameTime = 0.01, .fixedDeltaTime = 0.02f}};
};

}  // namespace zorvat::testing
